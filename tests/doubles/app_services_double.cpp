// Stand-in for the application core's built services (for tests of other
// subsystems; tests of the core itself link the real ones and take only
// app_unbuilt_double.cpp from here).
#include <cstdarg>
#include <cstdio>

#include "app/app_services.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "doubles/doubles.h"
#include "platform/exec/exec.h"
#include "support/catalog.h"

// Gives tests of other subsystems the application core's globals and functions without the core
// itself. A call leaves its name in the doubles log through Record or asks Succeeds for its
// outcome, and some calls also leave their arguments as text in LastArguments, where a test reads
// them back. A few functions do real work because callers depend on the effect: the requester
// switch changes the task, PutCharFunc fills the format buffer, and HowManyPortsOpen answers with
// a number the test has chosen. The globals are shared by the whole process and nothing here
// resets them, so a test that changes one must put it back.
LONG PortNumber = 1;
BOOL WindowClosed = FALSE;
BOOL QuitNoSave = FALSE;
BOOL done2 = FALSE;
BOOL OpenWindowAtStart = FALSE;
BOOL DownloadAs = FALSE;
LONG JumpToCount = 0;
// What the start-up names.
char OV_OS4ReadMe[128] = "T:OV1_OS4ReadMe";
char OV_AmiReadMe[128] = "T:OV1_AmiReadMe";
char OV_ArchivePreview[128] = "T:OV1_ArchivePreview";
char OV_MP3Pic[128] = "";
char OV_EXIF[128] = "", OV_jpegtran[128] = "", OV_MusicBrainz[128] = "", OV_MusicBrainzPreview[128] = "";
// The machine facts, as a test sets them.
ULONG gmit_machine = 0;
char gmit_MachineString[30] = "";
UQUAD gmit_memorysize = 0;
char gmit_Extensions[100] = "";
BOOL SameJumpTo = FALSE;
intuition::Screen* ActiveScreen = nullptr;
char DefaultPubScreenID[140] = "";
char RequesterTitle[100] = "Orvane";
char ProgramDir[1024] = "PROGDIR:";
char SYSDevice[128] = "DH0:";
workbench::WBStartup* wbmsg = nullptr;
BOOL Vek_FoundBSDSocketLibrary4 = FALSE;
APTR FileReq = nullptr;
char ScreenTitle[100] = "";
APTR FontReq = nullptr;


utility::Hook getWBItemsHook;
// The 1 in this name agrees with PortNumber above, but it is fixed text: a test that changes
// PortNumber has to change the name as well.
char PortBuffer[50] = "Orvane_1.port";
exec::MsgPort* UserPort = nullptr;
intuition::Class* TandrelClass = nullptr;
namespace {
IPTR NoHookCall(utility::Hook*, APTR, APTR) { return 0; }
}  // namespace
// These hooks have an entry that returns 0, so code that calls one of them gets a quiet answer
// instead of jumping through a null function pointer.
utility::Hook appMsgHook = {{}, NoHookCall, nullptr, nullptr}, idcmpHook = {{}, NoHookCall, nullptr, nullptr},
              contextMenuHook = {{}, NoHookCall, nullptr, nullptr},
              navlistbrowserHintInfoHook = {{}, NoHookCall, nullptr, nullptr},
              conlistbrowserHintInfoHook = {{}, NoHookCall, nullptr, nullptr},
              VolumeSliderHook = {{}, NoHookCall, nullptr, nullptr},
              PaletteReqHook = {{}, NoHookCall, nullptr, nullptr};
// Unlike the hooks above, this one has a working entry, since formatted text reaches
// LocaleFormatBuffer one character at a time through it.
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

// A window pointer of -1 is the AmigaDOS sign that DOS must not open requesters for this task. The
// old pointer goes into a single slot, so calls must come in pairs and not nest: a second call in
// a row would keep -1 as the value to restore.
void DisableRequesters() {
    doubles::Record("DisableRequesters");
    exec::Task* me = exec::FindTask(nullptr);
    keptWindowPtr = me->pr_WindowPtr;
    me->pr_WindowPtr = reinterpret_cast<APTR>(-1);
}

// Must run on the task that called DisableRequesters, because FindTask(nullptr) finds the caller
// and the kept pointer belongs to that task. Without an earlier call it writes the slot's initial
// null.
void EnableRequesters() {
    doubles::Record("EnableRequesters");
    exec::FindTask(nullptr)->pr_WindowPtr = keptWindowPtr;
}

// Keeps the buffer terminated: a text of 100 bytes or more is cut to 99.
IPTR PutCharFunc(utility::Hook*, APTR, APTR character) {
    // The character travels in the pointer value itself; the pointer is not an address and must
    // not be followed.
    char c = char(reinterpret_cast<IPTR>(character));
    // The last byte is reserved for the terminator. With 100 bytes, position 98 still takes a
    // character and moves on to 99; at 99 the test 99 < 99 fails, and the character is dropped.
    if (LocaleFormatBufferPos < LONG(sizeof LocaleFormatBuffer) - 1) {
        LocaleFormatBuffer[LocaleFormatBufferPos] = c;
        // A zero byte does not advance the position, so it stays at the end of the text and a
        // later character continues there. Whoever starts a new text must set the position back to
        // 0 first.
        if (c) ++LocaleFormatBufferPos;
    }
    LocaleFormatBuffer[LocaleFormatBufferPos] = '\0';
    return 0;
}


// The application core's desktop and copies services.
ULONG appID = 0;
BOOL Iconified = FALSE;
void CloseMainWindow() { doubles::Record("CloseMainWindow"); }
void LoadApplicationPrefs() { doubles::Record("LoadApplicationPrefs"); }
BOOL RegisterApp() { return doubles::Succeeds("RegisterApp"); }
void UnregisterApp() { doubles::Record("UnregisterApp"); }
void SaveApplicationPrefs() { doubles::Record("SaveApplicationPrefs"); }
LONG RinghioMessage(CONST_STRPTR title, CONST_STRPTR text, CONST_STRPTR pubScreen, CONST_STRPTR,
                    CONST_STRPTR backMessage, ...) {
    doubles::Record("RinghioMessage");
    // The text is kept here as the caller passed it, before formatting. Title, text and screen
    // name must not be null, since they are joined as strings.
    doubles::LastArguments()["RinghioMessage"] = std::string(title) + "|" + text + "|" + pubScreen;
    // The note as shown, its values put in.
    char shown[1024];
    va_list values;
    va_start(values, backMessage);
    // The text serves as the printf format, so the values after backMessage must match its
    // placeholders. A note longer than 1023 characters is cut.
    std::vsnprintf(shown, sizeof shown, text, values);
    va_end(values);
    doubles::LastArguments()["RinghioMessage text"] = shown;
    return 0;
}
void Uniconify() { doubles::Record("Uniconify"); }
void ShutDownAppMenuItem() { doubles::Record("ShutDownAppMenuItem"); }
void ShutDownCommodity() { doubles::Record("ShutDownCommodity"); }
LONG HowManyPortsOpen() {
    doubles::Record("HowManyPortsOpen");
    // Here LastArguments carries an answer in rather than a record out: a test that stores "3"
    // under this name gets 3, and without an entry the count is 1. The entry must begin with a
    // number, or std::stol throws.
    auto it = doubles::LastArguments().find("HowManyPortsOpen");
    return it == doubles::LastArguments().end() ? 1 : std::stol(it->second);
}
void OpenNewOrvaneWindow(CONST_STRPTR path) {
    doubles::Record("OpenNewOrvaneWindow");
    doubles::LastArguments()["OpenNewOrvaneWindow"] = path;
}
IPTR AppMsgFunc(utility::Hook*, APTR, APTR) {
    doubles::Record("AppMsgFunc");
    return 0;
}
void OpenMultipleNewOrvaneWindows() { doubles::Record("OpenMultipleNewOrvaneWindows"); }
void PasteStatusAllWindows() { doubles::Record("PasteStatusAllWindows"); }
BOOL StartNewCopy(const std::vector<std::string>& paths) {
    doubles::Record("StartNewCopy");
    std::string joined;
    // Paths "a" and "b" are kept as "a|b", and an empty list as an empty string. This is stored
    // before the outcome is asked for, so a test of a failed start can still read the paths.
    for (const std::string& p : paths) joined += (joined.empty() ? "" : "|") + p;
    doubles::LastArguments()["StartNewCopy"] = joined;
    return doubles::Succeeds("StartNewCopy");
}
void CloneWindow() { doubles::Record("CloneWindow"); }
void CloseAllButThisWindow() { doubles::Record("CloseAllButThisWindow"); }
void CascadeWindows() { doubles::Record("CascadeWindows"); }
void TileVertically() { doubles::Record("TileVertically"); }
void TileHorizontally() { doubles::Record("TileHorizontally"); }
void FourCorners() { doubles::Record("FourCorners"); }
// The numbers given to this and the next two functions are dropped; a test can tell that the call
// came, but not with which values.
void MoveWindow(LONG, LONG) { doubles::Record("MoveWindow"); }
void SizeWindow(LONG, LONG) { doubles::Record("SizeWindow"); }
void ChangeWindow(LONG, LONG, LONG, LONG) { doubles::Record("ChangeWindow"); }
void CenterWindow() { doubles::Record("CenterWindow"); }
void ThreeFourthsScreenSize() { doubles::Record("ThreeFourthsScreenSize"); }
void FiveEighthsScreenSize() { doubles::Record("FiveEighthsScreenSize"); }
void OneHalfScreenSize() { doubles::Record("OneHalfScreenSize"); }
void FullScreen() { doubles::Record("FullScreen"); }
void Iconify() { doubles::Record("Iconify"); }
void AboutProgram() { doubles::Record("AboutProgram"); }
