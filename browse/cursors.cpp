#include "browse/cursors.h"

struct BookmarksNode* BookmarksNode = nullptr;
struct FavoritesNode* FavoritesNode = nullptr;
struct FTPSitesNode* FTPSitesNode = nullptr;
struct ContentNode* WorkbenchNode = nullptr;
struct ContentNode* SearchNode = nullptr;
struct ContentNode* DuplicateFileNode = nullptr;
