// The current record of the list kinds whose cursor the listing model does
// not keep itself; the click code sets them and a tab keeps them.
#pragma once

struct BookmarksNode;
struct FavoritesNode;
struct FTPSitesNode;
struct ContentNode;

extern struct BookmarksNode* BookmarksNode;
extern struct FavoritesNode* FavoritesNode;
extern struct FTPSitesNode* FTPSitesNode;
extern struct ContentNode* WorkbenchNode;
extern struct ContentNode* SearchNode;
extern struct ContentNode* DuplicateFileNode;
