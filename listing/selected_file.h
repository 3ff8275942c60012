// The one file a single-file tool (hex view, cover art) works on: what the
// user selected, not the entry a lookup last made current.
#pragma once

struct ContentNode;

// The current entry of the shown list: Workbench items, search and duplicate
// results have cursors of their own; every other kind uses ContentNode.
struct ContentNode* CurrentEntryOfShownList();

// Among the selected rows of the file kinds (Workbench, search results,
// duplicates, drawer): the current entry when its row is selected, else the
// first selected file in row order; with no row selected, the current entry.
// nullptr when the entry so found is no file (a Workbench item must be a tool
// or project) or the list holds no files.
struct ContentNode* SelectedFileOfShownList();
