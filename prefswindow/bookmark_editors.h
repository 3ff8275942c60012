// The Bookmarks and Favorites pages of the Preferences window: their rows,
// made once the window is open, their handlers and starting states.
#pragma once

#include <span>

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "prefswindow/pages.h"

intuition::Object* BookmarksPage();
intuition::Object* FavoritesPage();
// The rows of both lists; FALSE when a row could not be made.
BOOL FillBookmarkEditors();
// The rows and Add menus taken off their gadgets and freed as the window goes.
void ReleaseBookmarkEditors();
GadgetChanges BookmarkEditorStates();
std::span<const PageHandler> BookmarkEditorHandlers();
