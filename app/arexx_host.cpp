// The copy's ARexx host: its object, its signal, the sending of commands to
// other copies and the conventions the handlers share (declared in
// app/app_services.h and app/arexx_commands.h).
#include <cinttypes>
#include <cstdio>

#include "app/app_services.h"
#include "app/arexx_commands.h"
#include "app/copy_identity.h"
#include "app/hooks.h"
#include "platform/exec/semaphores.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/open_main_window.h"

using gadgets::ARexxCmd;

intuition::Object* ARexxObj = nullptr;
ULONG ARexxSignal = 0;
char ARexxReply[AREXX_REPLY_SIZE] = "";

namespace {
constexpr LONG MSG_CONTINUE = 32;
constexpr LONG MSG_NO_AREXX_PORT = 621;
constexpr ULONG REQIMAGE_ERROR = 3;

// The result a handler points at when it has nothing to say.
char kEmptyResult[1] = "";
}  // namespace

// On failure ARexxObj stays nullptr and ARexxSignal keeps its value, 0 at start, so no signal is
// waited for.
BOOL SetUpARexx() {
    ULONG error = 0;
    ARexxObj = intuition::NewObject(gadgets::ARexxClass(), nullptr, gadgets::AREXX_HostName, ARexxPortBuffer,
                                    gadgets::AREXX_NoSlot, TRUE, gadgets::AREXX_Commands, ARexxCommands,
                                    gadgets::AREXX_ReplyHook, &arexxReplyHook, gadgets::AREXX_ErrorCode, &error,
                                    utility::TAG_END);
    if (!ARexxObj) return FALSE;
    // GetAttr stores a whole IPTR; handing it the ULONG ARexxSignal directly could overwrite what
    // lies behind it where IPTR is wider.
    IPTR mask = 0;
    intuition::GetAttr(gadgets::AREXX_SigMask, ARexxObj, &mask);
    ARexxSignal = static_cast<ULONG>(mask);
    return TRUE;
}

BOOL SendARexxMessage(CONST_STRPTR portName, CONST_STRPTR command, BOOL quiet) {
    // Forbid keeps the port list still during the search. The port may vanish after Permit, so
    // only the yes or no is kept, not the pointer.
    exec::Forbid();
    const bool found = exec::FindPort(portName) != nullptr;
    exec::Permit();
    if (found && ARexxObj) {
        // Nobody waits for the answer: it comes back to the reply hook.
        return intuition::DoMethod(ARexxObj, gadgets::AM_EXECUTE, command, portName, nullptr, nullptr, nullptr,
                                   nullptr) != 0;
    }
    // Also reached when the port exists but this copy has no host object to send with.
    if (!quiet) {
        Vek_EasyRequest(MainWindow, OpenMainWindow(), RequesterTitle, REQIMAGE_ERROR, 0,
                        Vek_LocaleString(MSG_NO_AREXX_PORT), Vek_LocaleString(MSG_CONTINUE), portName);
    }
    return FALSE;
}

// No operation uses what another copy answered.
IPTR ARexxReplyHookFunc(utility::Hook*, APTR, APTR) { return 0; }

void ARexxAnswerEmpty(ARexxCmd* cmd) {
    cmd->ac_RC = 0;
    cmd->ac_Result = kEmptyResult;
}

// The answer is set before the window is tested, so a handler may simply return on false.
bool ARexxWindowIsOpen(ARexxCmd* cmd) {
    ARexxAnswerEmpty(cmd);
    return MainWindow != nullptr;
}

void ARexxAnswerText(ARexxCmd* cmd, const char* text) {
    // The "%s" keeps a percent sign in a path from being read as a format.
    std::snprintf(ARexxReply, sizeof ARexxReply, "%s", text ? text : "");
    cmd->ac_RC = 0;
    cmd->ac_Result = ARexxReply;
}

void ARexxAnswerNumber(ARexxCmd* cmd, uint64_t number) {
    std::snprintf(ARexxReply, sizeof ARexxReply, "%" PRIu64, number);
    cmd->ac_RC = 0;
    cmd->ac_Result = ARexxReply;
}

// RC 10 lets a script tell a missing window from an answer that is empty.
void ARexxAnswerNoWindow(ARexxCmd* cmd) {
    cmd->ac_RC = 10;
    cmd->ac_Result = kEmptyResult;
}

// The slot is not checked against the template: for "OLD/K,NEW/K" only 0 and 1 are valid.
const char* ARexxArgText(const ARexxCmd* cmd, int slot) {
    return cmd->ac_ArgList ? reinterpret_cast<const char*>(cmd->ac_ArgList[slot]) : nullptr;
}

// Returns a pointer so that a given 0, as in DRAWERSORDER 0, differs from no argument.
const LONG* ARexxArgNumber(const ARexxCmd* cmd, int slot) {
    return cmd->ac_ArgList ? reinterpret_cast<const LONG*>(cmd->ac_ArgList[slot]) : nullptr;
}

bool ARexxArgSwitch(const ARexxCmd* cmd, int slot) { return cmd->ac_ArgList && cmd->ac_ArgList[slot] != 0; }

const char* const* ARexxArgList(const ARexxCmd* cmd, int slot) {
    return cmd->ac_ArgList ? reinterpret_cast<const char* const*>(cmd->ac_ArgList[slot]) : nullptr;
}
