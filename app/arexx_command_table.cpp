// The ARexx host's command table (declared in app/arexx_command_table.h).
#include <array>

#include "app/arexx_build_hold.h"
#include "app/arexx_commands.h"
#include "app/arexx_deferred.h"
#include "listing/drawer_turns.h"

namespace {

#define ORV_AREXX_ID(word, handler, id, argTemplate) id,
constexpr std::array kCommandIds = {ORV_AREXX_COMMANDS(ORV_AREXX_ID)};
#undef ORV_AREXX_ID

// Ids 0 to 111 with 24 left out, each once.
constexpr bool IdsAreTheAssignedOnes() {
    std::array<int, AREXX_COMMAND_COUNT + 1> seen {};
    for (int id : kCommandIds) {
        if (id < 0 || id > AREXX_COMMAND_COUNT || id == 24 || seen[static_cast<size_t>(id)]++) return false;
    }
    return true;
}

static_assert(kCommandIds.size() == AREXX_COMMAND_COUNT);
static_assert(IdsAreTheAssignedOnes());

// Every command first lets the work of the commands before it be done.
template <void (*Handler)(gadgets::ARexxCmd*, gadgets::RexxMsg*)>
void AfterDeferredWork(gadgets::ARexxCmd* cmd, gadgets::RexxMsg* msg) {
    const ULONG sender = ARexxCommandSender();
    RunDeferredWorkFirst();
    HoldScriptOfLeftWork();
    // A drawer a command of this batch went to is shown whole before that
    // script's next command; the host holds its later ones, and this one too
    // where it can, so that the build goes on in turns.
    if (ARexxBuildWaitsFor(sender)) {
        if (ARexxAnswerAfterBuild(sender)) return;
        FinishDrawerBuild();
    }
    Handler(cmd, msg);
    NoteARexxCommandRan(sender);
}

}  // namespace

#define ORV_AREXX_ROW(word, handler, id, argTemplate) \
    {word, id, AfterDeferredWork<rexx_##handler>, argTemplate, 0, nullptr, 0, 0, nullptr},
gadgets::ARexxCmd ARexxCommands[AREXX_COMMAND_COUNT + 1] = {
    ORV_AREXX_COMMANDS(ORV_AREXX_ROW)
    {nullptr, 0, nullptr, nullptr, 0, nullptr, 0, 0, nullptr},
};
#undef ORV_AREXX_ROW
