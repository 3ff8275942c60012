// The messages the Workbench sends a program about its AppIcons, AppMenu
// items and AppWindows. Every message is answered with exec::ReplyMsg; the
// library frees answered messages together with their arguments.
#pragma once

#include "platform/exec/ports.h"
#include "platform/exec/types.h"

namespace workbench {

// One icon handed over: a lock on the drawer that holds the object and the
// object's name in it. A disk or drawer comes as a lock on itself with an
// empty name.
struct WBArg {
    BPTR wa_Lock = ZERO;
    STRPTR wa_Name = nullptr;
};

// am_Type
enum : UWORD {
    AMTYPE_APPWINDOW = 7,
    AMTYPE_APPICON = 8,
    AMTYPE_APPMENUITEM = 9,
};

// am_Class: the plain open or drop of icons; the only one this desktop sends.
constexpr UWORD AMCLASSICON_Open = 0;

struct AppMessage {
    exec::Message am_Message;
    UWORD am_Type = 0;
    IPTR am_UserData = 0;       // as given when the App object was added
    ULONG am_ID = 0;            // as given when the App object was added
    LONG am_NumArgs = 0;        // 0: the AppIcon was opened or the menu item picked without icons
    WBArg* am_ArgList = nullptr;
    UWORD am_Version = 1;
    UWORD am_Class = AMCLASSICON_Open;
    WORD am_MouseX = 0;         // AppWindow drops: where in the window
    WORD am_MouseY = 0;
    ULONG am_Seconds = 0;       // when it happened
    ULONG am_Micros = 0;
};

}  // namespace workbench
