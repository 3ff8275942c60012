#include "app/arexx_build_hold.h"

#include "app/app_services.h"
#include "app/arexx_deferred.h"
#include "listing/drawer_turns.h"
#include "platform/gadgets/arexx.h"

namespace {
ULONG leftWorkSender = 0;  // of the command whose work waits for the loop
ULONG heldBuild = 0;       // the held build whose script is known; 0: none
ULONG heldSender = 0;      // its script, whose commands the host holds (0: the host's own)

void SetHostHold(ULONG sender) {
    if (ARexxObj) intuition::SetAttrs(ARexxObj, gadgets::AREXX_HoldSender, sender, utility::TAG_END);
}

// A held build started since the last look is the sender's; the script
// held for a build it replaced goes on.
void HoldScript(ULONG sender) {
    if (!DrawerBuildHoldsARexx() || heldBuild == DrawerBuildNumber()) return;
    heldBuild = DrawerBuildNumber();
    heldSender = sender;
    SetHostHold(sender);
}
}  // namespace

ULONG ARexxCommandSender() {
    IPTR sender = 0;
    if (ARexxObj) intuition::GetAttr(gadgets::AREXX_Sender, ARexxObj, &sender);
    return static_cast<ULONG>(sender);
}

void NoteARexxCommandRan(ULONG sender) {
    HoldScript(sender);
    if (DeferredARexxCommandsWaiting()) leftWorkSender = sender;
}

void HoldScriptOfLeftWork() { HoldScript(leftWorkSender); }

BOOL ARexxBuildWaitsFor(ULONG sender) {
    return DrawerBuildHoldsARexx() && (heldBuild == 0 || heldSender == 0 || heldSender == sender) ? TRUE : FALSE;
}

BOOL ARexxAnswerAfterBuild(ULONG sender) {
    if (!ARexxObj || sender == 0 || sender != heldSender || !DrawerBuildHoldsARexx()) return FALSE;
    intuition::SetAttrs(ARexxObj, gadgets::AREXX_AnswerLater, TRUE, utility::TAG_END);
    return TRUE;
}

BOOL ARexxBuildHoldsPort() {
    return DrawerBuildHoldsARexx() && (heldBuild == 0 || heldSender == 0) ? TRUE : FALSE;
}

void ReleaseScriptAfterBuild() {
    if (heldBuild == 0 || DrawerBuildHoldsARexx()) return;
    heldBuild = 0;
    heldSender = 0;
    SetHostHold(0);
}
