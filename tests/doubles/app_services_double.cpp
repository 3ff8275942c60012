// Stand-in for the application core's built services (for tests of other
// subsystems; tests of the core itself link the real ones and take only
// app_unbuilt_double.cpp and app_ringhio_image_double.cpp from here).
#include "app/app_services.h"
#include "app/not_available.h"
#include "doubles/doubles.h"
#include "platform/exec/exec.h"
#include "support/catalog.h"

LONG PortNumber = 1;
BOOL QuitNoSave = FALSE;
BOOL done2 = FALSE;
BOOL OpenWindowAtStart = FALSE;
LONG JumpToCount = 0;
BOOL SameJumpTo = FALSE;
intuition::Screen* ActiveScreen = nullptr;
char DefaultPubScreenID[140] = "";
char RequesterTitle[100] = "Orvane";
char ProgramDir[1024] = "PROGDIR:";
char SYSDevice[128] = "DH0:";
workbench::WBStartup* wbmsg = nullptr;
BOOL Vek_FoundBSDSocketLibrary4 = FALSE;


utility::Hook getWBItemsHook;
char PortBuffer[50] = "Orvane_1.port";
exec::MsgPort* UserPort = nullptr;
intuition::Class* TandrelClass = nullptr;
namespace {
IPTR NoHookCall(utility::Hook*, APTR, APTR) { return 0; }
}  // namespace
utility::Hook appMsgHook = {{}, NoHookCall, nullptr, nullptr}, idcmpHook = {{}, NoHookCall, nullptr, nullptr},
              contextMenuHook = {{}, NoHookCall, nullptr, nullptr},
              navlistbrowserHintInfoHook = {{}, NoHookCall, nullptr, nullptr},
              conlistbrowserHintInfoHook = {{}, NoHookCall, nullptr, nullptr},
              VolumeSliderHook = {{}, NoHookCall, nullptr, nullptr};
utility::Hook putCharHook = {{}, PutCharFunc, nullptr, nullptr};

BOOL MPS_SetUp() {
    doubles::Record("MPS_SetUp");
    return TRUE;
}
void MPS_ShutDown() { doubles::Record("MPS_ShutDown"); }
LONG MyProgram() {
    doubles::Record("MyProgram");
    return 0;
}

namespace {
APTR keptWindowPtr = nullptr;
}

void DisableRequesters() {
    doubles::Record("DisableRequesters");
    exec::Task* me = exec::FindTask(nullptr);
    keptWindowPtr = me->pr_WindowPtr;
    me->pr_WindowPtr = reinterpret_cast<APTR>(-1);
}

void EnableRequesters() {
    doubles::Record("EnableRequesters");
    exec::FindTask(nullptr)->pr_WindowPtr = keptWindowPtr;
}

// Keeps the buffer terminated: a text of 100 bytes or more is cut to 99.
IPTR PutCharFunc(utility::Hook*, APTR, APTR character) {
    char c = char(reinterpret_cast<IPTR>(character));
    if (LocaleFormatBufferPos < LONG(sizeof LocaleFormatBuffer) - 1) {
        LocaleFormatBuffer[LocaleFormatBufferPos] = c;
        if (c) ++LocaleFormatBufferPos;
    }
    LocaleFormatBuffer[LocaleFormatBufferPos] = '\0';
    return 0;
}

void ShowNotAvailable() { doubles::Record("ShowNotAvailable"); }
