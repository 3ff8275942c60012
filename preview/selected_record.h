// The record of the entry selected in the list shown, whose type, size and
// dimensions the picture and animation pages' info lines give.
#pragma once

struct ContentNode;

// Workbench items, search and duplicate results have their own cursors;
// every other list kind uses ContentNode. nullptr when there is none.
const struct ContentNode* PreviewSelectedRecord();
