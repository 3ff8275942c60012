// Bookmarks and favorites are records the user made, not settings: each
// change is written at once, so a crash or a kill loses none of them.
#pragma once

#include "platform/exec/types.h"

// Replaces the "Bookmarks" and "Favorites" of the stored dictionary with the
// master lists and writes it back through a temporary file; the other
// settings stay as last saved. A stored file that cannot be read is left
// alone. FALSE after a failure it reported, or when the file was left.
BOOL SaveBookmarksAndFavorites();
