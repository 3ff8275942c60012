/*
 * Runs a window modally and turns its input into an answer. RunModalWindow opens the object,
 * passes each event to the caller's handle and ends when done holds; it closes the window but
 * leaves the object to the caller to dispose. Callers can route their events through
 * HandleModalEvent, which writes the answer that done then looks at.
 */
#include "tools/modal_window.h"

#include "app/app_services.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

constexpr ULONG kErrorImage = 3;
constexpr LONG MSG_CONTINUE = 32, MSG_NO_WINDOW = 46;
constexpr UWORD KEY_RETURN = 0x0D, KEY_ESCAPE = 0x1B;

}  // namespace

bool RunModalWindow(intuition::Object* windowObject, const std::function<void(intuition::Window*)>& opened,
                    const std::function<void(ULONG event, UWORD code)>& handle, const std::function<bool()>& done) {
    using namespace intuition;
    Window* win = windowObject ? reinterpret_cast<Window*>(DoMethod(windowObject, WM_OPEN)) : nullptr;
    if (!win) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s",
                        Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_NO_WINDOW));
        return false;
    }
    opened(win);
    // Every pending event is handled before the answer is looked at.
    ModalLoop([&] {
        UWORD code = 0;
        // Since the queue is emptied first, a later event can change the answer: OK followed by a
        // waiting Escape sets 1, then 0.
        for (ULONG event; (event = static_cast<ULONG>(DoMethod(windowObject, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;)
            handle(event, code);
        return done();
    });
    DoMethod(windowObject, WM_CLOSE);
    return true;
}

void HandleModalEvent(ULONG event, UWORD code, LONG& result, const std::function<void()>& accept,
                      const std::function<void(LONG id)>& gadgetUp) {
    using namespace intuition;
    switch (event & WMHI_CLASSMASK) {
        case WMHI_CLOSEWINDOW: result = 0; break;
        case WMHI_VANILLAKEY:
            if (code == KEY_ESCAPE) result = 0;
            else if (code == KEY_RETURN) accept();
            break;
        // The event word holds the class and the gadget's number together; the masks take them
        // apart.
        case WMHI_GADGETUP: gadgetUp(static_cast<LONG>(event & WMHI_GADGETMASK)); break;
        default: break;
    }
}
