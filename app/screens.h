// The screen the window opens on: the default or a named public screen, or
// in own-screen mode a screen of the program's own (on this host a
// full-screen window); fonts with character sets for the catalog languages.
#pragma once

#include "platform/exec/types.h"
#include "platform/graphics/text.h"
#include "platform/intuition/screen.h"
#include "platform/utility/tagitem.h"

extern intuition::Screen* MainScreen;  // the own screen while held
extern char ScreenTitle[100];          // title and public name of the own screen
extern ULONG CurrentScreenDepth;

// The character-set tag of a tagged text attribute (our own number).
constexpr utility::Tag TA_CharSet = utility::TAG_USER + 0x0C00;

// A text attribute tagged with a character set (IANA MIBenum).
struct TaggedTextAttr {
    CONST_STRPTR tta_Name;
    UWORD tta_YSize;
    UBYTE tta_Style;  // with FSF_TAGGED
    UBYTE tta_Flags;
    utility::TagItem* tta_Tags;
    utility::TagItem tta_TagList[2];
};
constexpr int CHAR_SET_FONTS = 4;
extern TaggedTextAttr fiso[CHAR_SET_FONTS];  // US-ASCII, ISO-8859-1, -7 and -15

BOOL OpenMainScreen();
// Whether MainScreen is another copy's screen, locked by this one.
bool MainScreenOfAnotherCopy();
BOOL SetActiveScreen();
void ReleaseActiveScreen();
// Whether this copy opened a screen that it has left, running on elsewhere,
// and that stays for other copies' windows.
bool ScreenLeftToVisitors();
// Closes that screen once no visitor is on it; whether it is still open.
bool CloseLeftScreenWhenFree();
// At the end of a copy that left its own screen to other copies: waits until
// their windows have gone from it, then closes it.
void CloseScreenLeftToVisitors();
BOOL SetUpCharSets(intuition::Screen* screen);
void ShutDownCharSets();

// How often the last copy asks the user to close a visitor window before it
// gives up closing its own screen.
constexpr int VISITOR_ASKS = 10;
// How long the last copy lets visitors that are quitting leave before it
// asks, and how often it looks, in ticks.
constexpr int VISITOR_LEAVE_TICKS = 100;
constexpr int VISITOR_POLL_TICKS = 5;
