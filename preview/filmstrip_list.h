// The filmstrip's picture list as the listing model uses it.
#pragma once

#include "platform/exec/types.h"

extern LONG FilmstripOffset;       // content index the next picture node gets
extern ULONG FilmstripTotalNodes;  // picture nodes in FilmstripList

// Appends a picture node (copies of both paths, the file part of the full
// path as label); FALSE, with nothing appended, when memory runs out.
BOOL ContentNodeToFilmstripList(CONST_STRPTR picturePath, CONST_STRPTR fullPath);
// Lets the picture-flow gadget drop its list, then frees every picture node
// of FilmstripList; with no nodes it only detaches the list.
void FreeFilmstripList();
