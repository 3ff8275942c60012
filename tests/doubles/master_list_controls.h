// What a test sets to see the shown list at the moment the bookmarks or
// favorites stand-in copies it to its master list.
#pragma once

extern void (*CopyToMasterAction)();
