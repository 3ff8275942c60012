// A program copy reduced to what working with the other copies needs: its
// number, one window on the default public screen and an ARexx host serving
// the commands copies send each other, carried out by the program's own
// geometry and copies code. Prints its host name once it serves, then serves
// until told to quit. "STUCK" makes it stop serving, as a copy waiting in a
// modal requester does.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "app/copies.h"
#include "app/copy_identity.h"
#include "app/window_geometry.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/arexx.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "support/screens.h"
#include "support/timer.h"
#include "window/window_services.h"

using gadgets::ARexxCmd;
using gadgets::RexxMsg;

namespace {

// Runs one copy with a single window and answers the commands that copies send each other. main
// takes the number, opens the window and makes the host, then sleeps until one of the two signals;
// the host finds a command's row in commands and calls its rexx_ function. Those functions pass
// the work on to the program's own code, or answer by pointing ac_Result at text that stays in
// place after they return. The loop ends only through quit, after which the host, the window and
// the number are given back in that order.
bool quit = false;
// Shared by four handlers, so each answer overwrites the one before. It lives outside them because
// ac_Result is read after they return, and snprintf cuts an answer at 127 characters.
char reply[128];

// A /N argument arrives as a pointer to a LONG, and a slot the sender left out is null and counts
// as 0: "X 10 W 300" gives 10, 0, 300, 0.
LONG Number(ARexxCmd* cmd, int slot) {
    return cmd->ac_ArgList[slot] ? *reinterpret_cast<LONG*>(cmd->ac_ArgList[slot]) : 0;
}

void rexx_ChangeWindow(ARexxCmd* cmd, RexxMsg*) {
    ChangeWindow(Number(cmd, 0), Number(cmd, 1), Number(cmd, 2), Number(cmd, 3));
}
void rexx_WindowToFront(ARexxCmd*, RexxMsg*) { intuition::WindowToFront(MainWindowRecord()); }
void rexx_ActivateWindow(ARexxCmd*, RexxMsg*) { intuition::ActivateWindow(MainWindowRecord()); }
// Only sets the flag, so that main disposes of the host after this handler has returned and not
// while it runs.
void rexx_QuitNoSave(ARexxCmd*, RexxMsg*) { quit = true; }
// As a modal requester would: nothing more is served until the test ends it.
void rexx_Stuck(ARexxCmd*, RexxMsg*) {
    // pause returns whenever a signal handler has run; the loop puts the process back to sleep, so
    // control never gets back to main.
    for (;;) pause();
}
void rexx_GetBox(ARexxCmd* cmd, RexxMsg*) {
    WindowBox box{};
    MainWindowBox(&box);
    std::snprintf(reply, sizeof reply, "%ld %ld %ld %ld", static_cast<long>(box.left), static_cast<long>(box.top),
                  static_cast<long>(box.width), static_cast<long>(box.height));
    cmd->ac_Result = reply;
}
void rexx_GetScreen(ARexxCmd* cmd, RexxMsg*) {
    std::snprintf(reply, sizeof reply, "%d %d %d", ActiveScreen->Width, ActiveScreen->Height, TopEdge);
    cmd->ac_Result = reply;
}
void rexx_TileVertically(ARexxCmd*, RexxMsg*) { TileVertically(); }
void rexx_TileHorizontally(ARexxCmd*, RexxMsg*) { TileHorizontally(); }
void rexx_FourCorners(ARexxCmd*, RexxMsg*) { FourCorners(); }
void rexx_Cascade(ARexxCmd*, RexxMsg*) { CascadeWindows(); }
void rexx_CloseAll(ARexxCmd*, RexxMsg*) { CloseAllButThisWindow(); }
void rexx_LoadPrefsAll(ARexxCmd*, RexxMsg*) { ReloadPrefsAllWindows(); }
void rexx_Count(ARexxCmd* cmd, RexxMsg*) {
    std::snprintf(reply, sizeof reply, "%ld", static_cast<long>(HowManyPortsOpen()));
    cmd->ac_Result = reply;
}
// What reached this copy from the others, in order.
std::string heard;
void rexx_Heard(ARexxCmd* cmd, RexxMsg*) {
    std::snprintf(reply, sizeof reply, "%s", heard.c_str());
    cmd->ac_Result = reply;
}
void rexx_LoadPrefs(ARexxCmd*, RexxMsg*) { heard += "LOADPREFS;"; }
// The bodies of the requesters this copy showed, "|" after each.
std::string requests;
void rexx_Requests(ARexxCmd* cmd, RexxMsg*) {
    // Rebuilt from the whole record, so asking again does not double the entries. A string of its
    // own holds bodies longer than reply could.
    requests.clear();
    for (const auto& r : intuition::RecordedRequests()) requests += r.body + "|";
    cmd->ac_Result = requests.data();
}

// The host gets only the array's address, so the row with the null name must stay last to end it.
// The order X, Y, W, H in the template gives the slots 0 to 3 that rexx_ChangeWindow reads.
ARexxCmd commands[] = {
    {"CHANGEWINDOW", 101, rexx_ChangeWindow, "X/K/N,Y/K/N,W/K/N,H/K/N", 0, nullptr, 0, 0, nullptr},
    {"WINDOWTOFRONT", 102, rexx_WindowToFront, nullptr, 0, nullptr, 0, 0, nullptr},
    {"ACTIVATEWINDOW", 104, rexx_ActivateWindow, nullptr, 0, nullptr, 0, 0, nullptr},
    {"QUITNOSAVE", 108, rexx_QuitNoSave, nullptr, 0, nullptr, 0, 0, nullptr},
    {"LOADPREFS", 97, rexx_LoadPrefs, nullptr, 0, nullptr, 0, 0, nullptr},
    {"TILEVERTICALLY", 76, rexx_TileVertically, nullptr, 0, nullptr, 0, 0, nullptr},
    {"TILEHORIZONTALLY", 77, rexx_TileHorizontally, nullptr, 0, nullptr, 0, 0, nullptr},
    {"FOURCORNERS", 78, rexx_FourCorners, nullptr, 0, nullptr, 0, 0, nullptr},
    {"CASCADE", 75, rexx_Cascade, nullptr, 0, nullptr, 0, 0, nullptr},
    {"CLOSEALLBUTTHISWINDOW", 73, rexx_CloseAll, nullptr, 0, nullptr, 0, 0, nullptr},
    {"LOADPREFSALL", 200, rexx_LoadPrefsAll, nullptr, 0, nullptr, 0, 0, nullptr},
    {"COUNT", 201, rexx_Count, nullptr, 0, nullptr, 0, 0, nullptr},
    {"GETBOX", 202, rexx_GetBox, nullptr, 0, nullptr, 0, 0, nullptr},
    {"GETSCREEN", 203, rexx_GetScreen, nullptr, 0, nullptr, 0, 0, nullptr},
    {"HEARD", 204, rexx_Heard, nullptr, 0, nullptr, 0, 0, nullptr},
    {"STUCK", 205, rexx_Stuck, nullptr, 0, nullptr, 0, 0, nullptr},
    {"REQUESTS", 206, rexx_Requests, nullptr, 0, nullptr, 0, 0, nullptr},
    {nullptr, 0, nullptr, nullptr, 0, nullptr, 0, 0, nullptr},
};

// Needs the number taken first: ARexxPortBuffer is the title, and main derives left from
// PortNumber, so copies 1, 2 and 3 open at 40, 80 and 120.
bool OpenWindow(LONG left) {
    ActiveScreen = intuition::LockPubScreen(nullptr);
    if (!ActiveScreen) return false;
    TopEdge = static_cast<UBYTE>(ActiveScreen->BarHeight);
    MainWindow = intuition::NewObject(nullptr, "window.class", intuition::WA_Title, ARexxPortBuffer,
                                      intuition::WA_Left, left, intuition::WA_Top, 40, intuition::WA_Width, 300,
                                      intuition::WA_Height, 200, utility::TAG_END);
    Objects[OID_WINDOW] = MainWindow;
    return MainWindow && intuition::DoMethod(MainWindow, intuition::WM_OPEN);
}

void DrainWindow() {
    UWORD code = 0;
    // One signal can stand for several events, so they are taken until none is left; the rest
    // would otherwise lie until the next signal.
    while (intuition::DoMethod(MainWindow, intuition::WM_HANDLEINPUT, &code) != intuition::WMHI_LASTMSG) {
    }
}

}  // namespace

int main() {
    intuition::EnsureGui();
    if (TakeCopyNumber() != CopyNumber::Taken || !Vek_CreateTimeRequest()) return 1;
    if (!OpenWindow(40 * PortNumber)) return 2;
    // The name already ends in the copy's number; AREXX_NoSlot keeps the class from adding one of
    // its own.
    ARexxObj = intuition::NewObject(gadgets::ARexxClass(), nullptr, gadgets::AREXX_HostName, ARexxPortBuffer,
                                    gadgets::AREXX_NoSlot, TRUE, gadgets::AREXX_Commands, commands, utility::TAG_END);
    if (!ARexxObj) return 3;
    IPTR hostSignal = 0;
    intuition::GetAttr(gadgets::AREXX_SigMask, ARexxObj, &hostSignal);
    IPTR windowSignal = 0;
    intuition::GetAttr(intuition::WINDOW_SigMask, MainWindow, &windowSignal);
    std::printf("%s\n", ARexxPortBuffer);
    // The tests wait for this line before they send a command. Into a pipe it would stay in the
    // buffer while the loop runs, so it is flushed.
    std::fflush(stdout);
    while (!quit) {
        // Wait clears the signals it returns and does not say below which one came, so both the
        // host and the window are served in every round.
        exec::Wait(static_cast<ULONG>(hostSignal | windowSignal));
        intuition::DoMethod(ARexxObj, gadgets::AM_HANDLEEVENT);
        DrainWindow();
    }
    intuition::DisposeObject(ARexxObj);
    intuition::DisposeObject(MainWindow);
    FreePublicPort();
    return 0;
}
