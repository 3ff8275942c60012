// What the Preferences window offers the rest of the program.
#pragma once

#include "platform/exec/types.h"

// Set while the Preferences window is up and until the main window has been
// rebuilt after it.
extern BOOL AtPreferences;
// Set when the window's outcome is to be saved once the main window has been
// rebuilt (never after Cancel, which leaves the file as it was); the other
// copies are told to read the file once that save has succeeded.
extern BOOL SaveAfterRebuild;
// Opens the Preferences window at the page (0 first, 12 columns, 13
// bookmarks, 14 favorites, 18 FTP sites) and returns when it is closed;
// CancelPrefs (app/main_loop.h) set means nothing changed and only the menus
// need refreshing; otherwise the main window is rebuilt (after Cancel too:
// the settings were read again).
void Preferences(LONG page);
// Before the preferences are loaded again from the dictionary.
void PrePreferencesReloadPrefs();

#include "platform/utility/tagitem.h"
// The hook of the colour requester's gadget updates.
IPTR PaletteReqHookFunc(utility::Hook* hook, APTR object, APTR message);
