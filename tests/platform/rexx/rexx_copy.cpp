// A stand-in program copy with an ARexx host, for the tests and the
// benchmark: takes the lowest free number as the program's entry does,
// makes the host "ORVANE.<n>" and serves it on the main thread.
// Commands: VERSION, ECHO TEXT/F, NOTE NUMBER/A/N, NOTES ("<count> in
// order" when the numbers noted so far were 1, 2, 3 ..., else "<count> out
// of order"), FAIL (RC 10), SLOW MS/A/N (writes "slow", answers "slept" that much later),
// QUITNOSAVE.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/exec/exec.h"
#include "platform/gadgets/arexx.h"

using namespace gadgets;

namespace {

char ARexxReply[1024];
long gNotes = 0;
bool gInOrder = true;
bool gQuit = false;

void SetResult(ARexxCmd* cmd, const std::string& text) {
    std::snprintf(ARexxReply, sizeof ARexxReply, "%s", text.c_str());
    cmd->ac_Result = ARexxReply;
}

void rexx_Version(ARexxCmd* cmd, RexxMsg*) { SetResult(cmd, "2.4"); }
void rexx_Echo(ARexxCmd* cmd, RexxMsg*) {
    SetResult(cmd, cmd->ac_ArgList[0] ? reinterpret_cast<const char*>(cmd->ac_ArgList[0]) : "");
}
void rexx_Note(ARexxCmd* cmd, RexxMsg*) {
    gInOrder = gInOrder && *reinterpret_cast<LONG*>(cmd->ac_ArgList[0]) == ++gNotes;
}
void rexx_Notes(ARexxCmd* cmd, RexxMsg*) {
    SetResult(cmd, std::to_string(gNotes) + (gInOrder ? " in order" : " out of order"));
}
void rexx_Fail(ARexxCmd* cmd, RexxMsg*) { cmd->ac_RC = 10; }
void rexx_Slow(ARexxCmd* cmd, RexxMsg*) {
    std::printf("slow\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(*reinterpret_cast<LONG*>(cmd->ac_ArgList[0])));
    SetResult(cmd, "slept");
}
void rexx_QuitNoSave(ARexxCmd*, RexxMsg*) { gQuit = true; }

ARexxCmd ARexxCommands[] = {
    {"VERSION", 0, rexx_Version, nullptr, 0, nullptr, 0, 0, nullptr},
    {"ECHO", 1, rexx_Echo, "TEXT/F", 0, nullptr, 0, 0, nullptr},
    {"NOTE", 2, rexx_Note, "NUMBER/A/N", 0, nullptr, 0, 0, nullptr},
    {"NOTES", 3, rexx_Notes, nullptr, 0, nullptr, 0, 0, nullptr},
    {"FAIL", 4, rexx_Fail, nullptr, 0, nullptr, 0, 0, nullptr},
    {"SLOW", 5, rexx_Slow, "MS/A/N", 0, nullptr, 0, 0, nullptr},
    {"QUITNOSAVE", 108, rexx_QuitNoSave, nullptr, 0, nullptr, 0, 0, nullptr},
    {nullptr, 0, nullptr, nullptr, 0, nullptr, 0, 0, nullptr},
};

}  // namespace

int main() {
    char PortBuffer[50], ARexxPortBuffer[50];
    ULONG PortNumber = 1;
    exec::Forbid();
    std::snprintf(PortBuffer, sizeof PortBuffer, "Orvane_%lu.port", static_cast<unsigned long>(PortNumber));
    while (exec::FindPort(PortBuffer)) {
        if (++PortNumber > 50) {
            exec::Permit();
            return 0;
        }
        std::snprintf(PortBuffer, sizeof PortBuffer, "Orvane_%lu.port", static_cast<unsigned long>(PortNumber));
    }
    exec::MsgPort* port = exec::CreateMsgPort();
    port->mp_Node.ln_Name = PortBuffer;
    exec::AddPort(port);
    exec::Permit();
    std::snprintf(ARexxPortBuffer, sizeof ARexxPortBuffer, "ORVANE.%lu", static_cast<unsigned long>(PortNumber));

    intuition::Object* ARexxObj = intuition::NewObject(ARexxClass(), nullptr, AREXX_HostName, ARexxPortBuffer,
                                                       AREXX_NoSlot, TRUE, AREXX_Commands, ARexxCommands,
                                                       utility::TAG_END);
    if (!ARexxObj) return 20;
    IPTR ARexxSignal = 0;
    intuition::GetAttr(AREXX_SigMask, ARexxObj, &ARexxSignal);
    std::printf("%lu\n", static_cast<unsigned long>(PortNumber));
    std::fflush(stdout);
    while (!gQuit) {
        exec::Wait(static_cast<ULONG>(ARexxSignal));
        intuition::DoMethod(ARexxObj, AM_HANDLEEVENT);
    }
    intuition::DisposeObject(ARexxObj);
    exec::RemPort(port);
    exec::DeleteMsgPort(port);
    return 0;
}
