// The navigation keys that name the special lists, and how kinds, titles and
// paths map to them.
#pragma once

#include "platform/exec/types.h"

// "Bookmarks", "Favorites", "Workbench", "Computer", "Assigns" or "FTPSites"
// for the kinds 2 to 7; nullptr for any other kind.
CONST_STRPTR NavigationKeyOfKind(LONG listKind);
// The key of the repository index a tab of kind 8 or 9 shows, from its
// title: the recent index for the recent title, else the full one.
CONST_STRPTR RepositoryKeyOfTitle(LONG listKind, CONST_STRPTR title);
// The list key a tab path names (a key or a list's title, without regard
// to case; "" is the Computer list); nullptr for a drawer.
CONST_STRPTR ListKeyOfPath(CONST_STRPTR path);
