// What the readers of one file share while its contents are looked at: the
// first bytes identification read, and the picture header once read (the
// animation check and the Dimensions column both ask for it).
#pragma once

#include "platform/datatypes/file_head.h"
#include "platform/exec/types.h"
#include "support/datatype_services.h"

struct FileLook {
    datatypes::FileHead head;
    bool pictureRead = false;
    BOOL picture = FALSE;
    PictureSize size;
    BOOL several = FALSE;
};

// Vek_PictureHeaderOf's answer for the file `look` (may be null) was made
// for, read once.
BOOL PictureHeaderOf(CONST_STRPTR path, FileLook* look, PictureSize* size, BOOL* several);
