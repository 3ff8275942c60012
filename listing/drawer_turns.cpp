#include "listing/drawer_turns.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "browse/browse_services.h"
#include "listing/drawer_build.h"
#include "listing/drawer_reading.h"
#include "platform/intuition/windowclass.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

using Clock = std::chrono::steady_clock;
// Work a turn does before the loop reads the window and ports again: this
// long at most, and no more entries than a few steps take (a fast machine
// would otherwise hold the loop as long, for more). Short: with every core
// busy a turn's wall time doubles, and a step's more can follow the last look.
constexpr auto kTurn = std::chrono::milliseconds(8);
constexpr ULONG kEntriesATurn = 8192;

struct Running {
    std::unique_ptr<DrawerBuild> build;
    void (*shown)() = nullptr;
    std::function<void()> enter;
    bool holdsARexx = false;
    bool started = false;  // in this pass, which has had its first turn
    bool ready = false;    // adopted in a turn of its own
    bool adopted = false;  // its rows show; shown runs at the start of the next pass
    bool keepsKeys = false;  // another drawer than the one shown
};

Running running;
std::unique_ptr<DrawerBuild> replacing;  // adopted, freeing the drawer it replaced
LONG turnsAllowed = 0;  // DrawerOpensInTurns alive
LONG holdARexx = -1;    // of the innermost one
std::string shownLocation;
bool changedWhileBuilt = false;
ULONG entriesLastTurn = 0;
ULONG buildsInTurns = 0;
bool keysKept = false;
bool showing = false;  // the running build is out of `running` while its rows and texts are put up

// Keys typed while a drawer the user went to is built are meant for it: the
// window keeps them until its rows and texts show (a letter selects in the
// new list, a requester opens over it). A drawer read again keeps none. An
// Amiga key among them picks from the menus as the shown drawer sets them.
void KeepKeysWhileBuilt() {
    const bool keep = (running.build || running.adopted) && running.keepsKeys;
    if (showing || keep == keysKept) return;
    keysKept = keep;
    if (!keep) SetMenuStateNow();
    intuition::SetAttrs(Objects[OID_WINDOW], intuition::WINDOW_KeepKeys, keep ? TRUE : FALSE, utility::TAG_END);
}

bool SameLocation(std::string a, std::string b) {
    while (!a.empty() && a.back() == '/') a.pop_back();
    while (!b.empty() && b.back() == '/') b.pop_back();
    return a == b;
}

// Steps until the build is ready or the turn is spent; TRUE when ready. A
// step that does all its records at once (the sort) begins a turn.
bool StepsForOneTurn(DrawerBuild& build) {
    const auto end = Clock::now() + kTurn;
    entriesLastTurn = 0;
    for (bool first = true; Clock::now() < end && entriesLastTurn < kEntriesATurn; first = false) {
        if (!first && build.NextStepIsLong()) return false;
        const bool ready = build.Step();
        entriesLastTurn += build.EntriesOfLastStep();
        if (ready) return true;
    }
    return false;
}

// The drawer becomes the shown location with its rows.
void Show(DrawerBuild& build, const std::function<void()>& enter) {
    build.EnterOwnPath();
    if (enter) enter();
    build.Adopt();
    NoteShownLocation(CurrentPath);
}

void AdoptRunning() {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // Not the running build while it is shown: freeing the shown list (of
    // another kind, or iconified) cancels the running build, which would be
    // this one, mid-adoption. A change signalled while it was built stays.
    Running adopting = std::exchange(running, {});
    const bool changed = changedWhileBuilt;
    showing = true;
    Show(*adopting.build, adopting.enter);
    showing = false;
    changedWhileBuilt = changed;
    replacing = std::move(adopting.build);
    adopting.adopted = true;
    running = std::move(adopting);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    TellDrawerReadError();  // a directory of it that could not be read
}

}  // namespace

DrawerOpensInTurns::DrawerOpensInTurns(BOOL hold) : outerHold_(holdARexx) {
    ++turnsAllowed;
    holdARexx = hold ? 1 : 0;
}

DrawerOpensInTurns::~DrawerOpensInTurns() {
    --turnsAllowed;
    holdARexx = outerHold_;
}

BOOL BuildDrawerThen(void (*shown)(), const std::function<void()>& enter) {
    CancelDrawerBuild();
    auto build = std::make_unique<DrawerBuild>();
    if (!shown || turnsAllowed == 0 || !DrawerBuild::FitsInTurns() || StepsForOneTurn(*build)) {
        Show(*build, enter);
        // A large drawer it replaced goes in the turns that follow, too.
        if (turnsAllowed > 0 && !replacing) replacing = std::move(build);
        build.reset();
        if (shown) shown();
        return FALSE;
    }
    ++buildsInTurns;
    running.started = true;
    running.build = std::move(build);
    running.shown = shown;
    running.enter = enter;
    running.holdsARexx = holdARexx == 1;
    running.keepsKeys = !SameLocation(CurrentPath, shownLocation);
    KeepKeysWhileBuilt();
    return TRUE;
}

void NoteShownLocation(CONST_STRPTR path) { shownLocation = path; }
CONST_STRPTR ShownLocation() { return shownLocation.c_str(); }

BOOL ShowAdoptedDrawer() {
    if (!running.adopted) return FALSE;
    void (*shown)() = running.shown;
    running = {};
    if (shown) {
        // Showing its texts saves the tab, which cancels any build of it and
        // with that forgets a change seen while this one was built: the
        // files gone meanwhile would stay on show.
        const bool changed = changedWhileBuilt;
        Vek_BlockWindow(Objects[OID_WINDOW], 1);
        showing = true;
        shown();
        showing = false;
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        if (!running.build) changedWhileBuilt = changedWhileBuilt || changed;
    }
    KeepKeysWhileBuilt();
    return TRUE;
}

BOOL DrawerBuildTakesChange() {
    if (!running.build) return FALSE;
    changedWhileBuilt = true;
    return TRUE;
}

BOOL TakeChangeAfterBuild() {
    if (running.build || running.adopted || !changedWhileBuilt) return FALSE;
    changedWhileBuilt = false;
    return TRUE;
}

ULONG DrawerBuildEntriesLastTurn() { return entriesLastTurn; }

BOOL DrawerBuildRunning() { return running.build || running.adopted || replacing ? TRUE : FALSE; }
ULONG DrawerBuildNumber() { return buildsInTurns; }
BOOL DrawerBuildHoldsARexx() { return (running.build || running.adopted) && running.holdsARexx ? TRUE : FALSE; }

BOOL RunDrawerBuildTurn() {
    entriesLastTurn = 0;
    if (ShowAdoptedDrawer()) return FALSE;
    if (replacing) {
        const bool freed = replacing->FreeSomeReplaced();
        entriesLastTurn = replacing->EntriesOfLastStep();
        if (freed) replacing.reset();
        return FALSE;
    }
    if (!running.build) return FALSE;
    if (running.started) {
        running.started = false;
        return FALSE;
    }
    if (!running.ready) {
        running.ready = StepsForOneTurn(*running.build);
        return FALSE;
    }
    AdoptRunning();
    return TRUE;
}

void CancelDrawerBuild() {
    running = {};
    changedWhileBuilt = false;  // the read that replaces it sees the change
    KeepKeysWhileBuilt();
}

void EndDrawerBuilds() {
    CancelDrawerBuild();
    replacing.reset();
}

void FinishDrawerBuild() {
    if (running.build) AdoptRunning();
    ShowAdoptedDrawer();
}
