/*
 * Puts up the program's requesters with RequesterTitle and one fixed image, handing over the main
 * window's Intuition window when that can be found.
 */
#include "prefs/prefs_requesters.h"

#include "app/app_services.h"
#include "platform/intuition/windowclass.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

constexpr ULONG kErrorImage = 3;

// Gives nullptr when there is no main window object or it does not answer the attribute query.
intuition::Window* OpenMainWindow() {
    IPTR window = 0;
    if (!MainWindow || !intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window)) return nullptr;
    return reinterpret_cast<intuition::Window*>(window);
}

}  // namespace

LONG ProgramRequest(CONST_STRPTR text, CONST_STRPTR buttons) {
    // The text travels as the argument of "%s", so a percent sign in it is not read as a format.
    return Vek_EasyRequest(Objects[OID_WINDOW], OpenMainWindow(), RequesterTitle, kErrorImage, 0, "%s", buttons,
                           text);
}

LONG ProgramIOError(LONG errorCode, CONST_STRPTR text, CONST_STRPTR buttons) {
    return Vek_IOError(Objects[OID_WINDOW], OpenMainWindow(), RequesterTitle, kErrorImage, 0, errorCode, "%s",
                       buttons, text);
}
