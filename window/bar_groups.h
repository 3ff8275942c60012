// The three bars under the tab strip (bookmarks, toolbar, user buttons):
// a row of speed-bar buttons between two scroll arrows over a dividing line.
// Building a bar first lets go of the previous bar's buttons, so the same
// functions serve the window build and a bar rebuilt while it is open.
#pragma once

#include "platform/exec/types.h"

// TRUE when the whole-bar layout (slot 4, 17 or 25) was made.
BOOL CreateBookmarksBarGroup();
BOOL CreateToolbarGroup();
BOOL CreateUserButtonsToolbarGroup();
// The button rows of the toolbar and the user-buttons bar; TRUE when the row
// and its three children were made.
BOOL CreateToolbarSpeedBar();
BOOL CreateUserButtonsToolbarSpeedBar();

// Toolbar command id (1 to 24) to its hint message and picture slot.
struct ToolbarCommand {
    LONG hintMessage;
    LONG imageSlot;
};
// nullptr for an id outside 1 to 24.
const ToolbarCommand* FindToolbarCommand(LONG id);
constexpr UWORD TOOLBAR_FIRST_SEPARATOR_NUMBER = 70;

// The pictures of the user buttons that have an image path (Part of the
// user buttons, needed by their bar).
void LoadUserButtonsImages();
void FreeUserButtonsImages();
