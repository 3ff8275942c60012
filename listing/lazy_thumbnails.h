// Thumbnails of pictures (and sound covers) are made for the rows on show
// only, as they come into view: reading and scaling every picture of a large
// drawer before the window answered took 1.2 ms a picture, 25 s for 20,000.
// Until then a row shows its type's default icon, as a row without a
// picture does.
#pragma once

#include "listing/records.h"

// Makes the thumbnails still waiting among the shown rows from ordinal first
// on, count of them; TRUE when one was made.
bool MakeThumbnailsOfRows(LONG first, LONG count);
// The same for the rows the content list shows now, repainting it.
void MakeShownThumbnails();
