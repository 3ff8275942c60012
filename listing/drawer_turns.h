// A drawer the user opens (by the window or by ARexx) is built between turns
// of the main loop once it takes longer than one turn, so that the window
// and ARexx go on answering while a large drawer is read; the list shown
// before stays whole and answers until the new one is adopted.
#pragma once

#include <functional>

#include "platform/exec/types.h"

// While one lives, a drawer shown with a completion may be built in turns.
// A build started under ARexx holds the port (its commands wait, unread)
// until it is adopted, so a script's next command sees the new list whole.
class DrawerOpensInTurns {
  public:
    explicit DrawerOpensInTurns(BOOL holdARexx);
    ~DrawerOpensInTurns();
    DrawerOpensInTurns(const DrawerOpensInTurns&) = delete;
    DrawerOpensInTurns& operator=(const DrawerOpensInTurns&) = delete;

  private:
    LONG outerHold_;
};

// Builds CurrentPath (checked by ScanDrawer): at once, or, under
// DrawerOpensInTurns when one turn is not enough, in the turns that follow;
// TRUE in that case, where the caller puts the shown location back
// (ShownLocation): the build keeps its path to itself. enter names the
// drawer as the shown location just before its rows show, and shown runs
// once they do (either may be empty).
BOOL BuildDrawerThen(void (*shown)(), const std::function<void()>& enter);
// The path of the location the window shows, kept as it is named
// (SetCurrentPath) and as a drawer's rows show: what CurrentPath is while
// another drawer is built.
void NoteShownLocation(CONST_STRPTR path);
CONST_STRPTR ShownLocation();
// A change signalled for the drawer being built waits for its adoption:
// TRUE when one was running to take it. TakeChangeAfterBuild answers TRUE
// once, when the adopted drawer is to be read again.
BOOL DrawerBuildTakesChange();
BOOL TakeChangeAfterBuild();
// TRUE while a build runs, or frees the drawer its adoption replaced.
BOOL DrawerBuildRunning();
// The entries the last turn of a build (its first, in BuildDrawerThen, too)
// read, made rows of or freed: a few steps' share, whatever the drawer's size.
ULONG DrawerBuildEntriesLastTurn();
BOOL DrawerBuildHoldsARexx();
// Counts the builds started in turns: tells the running one from the next.
ULONG DrawerBuildNumber();
// One turn of a running build; TRUE when it was adopted in this turn. The
// turn after that runs its completion (shown), first thing.
BOOL RunDrawerBuildTurn();
// The completion of a build adopted in the last turn, if one is due: the
// main loop runs it at the start of the next pass, before any input is
// served. TRUE when one ran.
BOOL ShowAdoptedDrawer();
// A running build ends unshown (a new read, a tab switch, the window closing).
void CancelDrawerBuild();
// The same, and what an adopted build still had to free goes now (the
// program's end).
void EndDrawerBuilds();
// A running build is finished now, for a caller that needs the list.
void FinishDrawerBuild();
