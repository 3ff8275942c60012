// The window's input by class: what the main loop reads from the window
// object goes to the gadget, menu, key and mouse-button handlers.
#include "app/window_dispatch.h"

#include "app/app_services.h"
#include "app/main_loop.h"
#include "browse/history.h"
#include "browse/window_gadgets.h"
#include "platform/intuition/inputevent.h"
#include "platform/devices/input.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "tandrel/tandrel.h"
#include "window/window_services.h"

LONG MenuType = 0;

namespace {

constexpr UWORD RAWKEY_BACKSPACE = 0x41, RAWKEY_RETURN = 0x44;

// A mouse button standing for a key: the key with these qualifiers.
void Key(UWORD qualifier, UWORD rawKey) {
    Qualifier = qualifier;
    Code = rawKey;
    HandleRawKeys();
}

// The qualifiers held with the input in hand: a key typed quickly on a busy
// machine is read after its Ctrl has already gone up again.
void ReadQualifier() {
    IPTR event = 0;
    intuition::GetAttr(intuition::WINDOW_InputEvent, MainWindow, &event);
    Qualifier = event ? reinterpret_cast<const intuition::InputEvent*>(event)->ie_Qualifier : devices::PeekQualifier();
}

void CloseWindowGadget() {
    if (Prefs->UseCommodity) CloseMainWindow();
    else done = TRUE;
}

// The window's box changed: the bars' arrows, the saved box, and the
// filmstrip's pictures scaled again for the new size.
void WindowBoxChanged() {
    UpdateAllSpeedBars();
    SavePrefs(FALSE);
    SetWindowGadgetAttrs(OID_PICTUREFLOW, tandrel::TANDREL_Style, Prefs->FilmstripStyle, utility::TAG_END);
}

void MenuPick(ULONG value) {
    ReadQualifier();
    IPTR type = 0;
    intuition::GetAttr(intuition::WINDOW_MenuType, MainWindow, &type);
    MenuType = static_cast<LONG>(type);
    if (MenuType == 0) {
        DispatchMainMenuPicks();
    } else {
        Code = static_cast<UWORD>(value);
        HandleContextMenuPick();
    }
}

void JumpScreen() {
    IPTR screen = 0;
    intuition::GetAttr(intuition::WINDOW_JumpScreen, MainWindow, &screen);
    JumpToScreen = reinterpret_cast<intuition::Screen*>(screen);
    if (JumpToScreen) ScreenJump();
}

}  // namespace

void DispatchMouseButtons() {
    LONG action = 0;
    switch (Code) {
    case intuition::MIDDLEUP: action = Prefs->MiddleButtonAction; break;
    case intuition::FOURTHUP: action = Prefs->FourthButtonAction; break;
    case intuition::FIFTHUP: action = Prefs->FifthButtonAction; break;
    default: return;
    }
    switch (action) {
    case 1: Key(0, RAWKEY_RETURN); break;
    case 2: Key(0, RAWKEY_BACKSPACE); break;
    case 3:
        HistoryNode = HistoryBack();
        HandleHistory();
        break;
    case 4:
        HistoryNode = HistoryForward();
        HandleHistory();
        break;
    case 5: Key(devices::IEQUALIFIER_CONTROL, RAWKEY_RETURN); break;
    default: break;
    }
}

void DispatchWindowResult(ULONG result) {
    const ULONG value = result & intuition::WMHI_GADGETMASK;
    switch (result & intuition::WMHI_CLASSMASK) {
    case intuition::WMHI_CLOSEWINDOW: CloseWindowGadget(); break;
    case intuition::WMHI_GADGETUP:
        ReadQualifier();
        DispatchGadgetUp(value);
        break;
    case intuition::WMHI_NEWSIZE:
    case intuition::WMHI_CHANGEWINDOW: WindowBoxChanged(); break;
    case intuition::WMHI_MENUPICK: MenuPick(value); break;
    case intuition::WMHI_ICONIFY: Iconify(); break;
    case intuition::WMHI_RAWKEY:
        ReadQualifier();
        Code = static_cast<UWORD>(result & intuition::WMHI_KEYMASK);
        HandleRawKeys();
        break;
    case intuition::WMHI_INTUITICK: WindowTick(); break;
    case intuition::WMHI_MOUSEBUTTONS:
        ReadQualifier();
        DispatchMouseButtons();
        break;
    case intuition::WMHI_JUMPSCREEN: JumpScreen(); break;
    default: break;
    }
}
