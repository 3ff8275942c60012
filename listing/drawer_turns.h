// A drawer the user opens (by the window or by ARexx) is built between turns
// of the main loop once it takes longer than one turn, so that the window
// and ARexx go on answering while a large drawer is read; the list shown
// before stays whole and answers until the new one is adopted.
#pragma once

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
// DrawerOpensInTurns when one turn is not enough, in the turns that follow.
// shown runs once the rows show (nullptr: nothing).
void BuildDrawerThen(void (*shown)());
// TRUE while a build runs, or frees the drawer its adoption replaced.
BOOL DrawerBuildRunning();
BOOL DrawerBuildHoldsARexx();
// One turn of a running build; TRUE when it was adopted in this turn.
BOOL RunDrawerBuildTurn();
// A running build ends unshown (a new read, a tab switch, the window closing).
void CancelDrawerBuild();
// The same, and what an adopted build still had to free goes now (the
// program's end).
void EndDrawerBuilds();
// A running build is finished now, for a caller that needs the list.
void FinishDrawerBuild();
