// The thumbnail of the details pane for the fill functions: by the current
// drawer, and by the selection in the list kind shown.
#pragma once

// A drawer, device or assign root shown as a location (after a file
// operation changed it).
void ShowCurrentDrawerThumbnail();
// By the number of selected entries and the list kind.
void ShowThumbnailBySelection();
