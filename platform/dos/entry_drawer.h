// A drawer met in a drawer read, read in turn by its name there.
#pragma once

#include "platform/dos/examine.h"

namespace dos {

// The drawer ExamineDir gave last, read as ObtainDirContext would with the
// context's fields, but by its name in the drawer read (no path resolved
// again; a link put in its place is not followed: ERROR_OBJECT_WRONG_TYPE).
// nullptr with IoErr when it cannot be; ERROR_ACTION_NOT_KNOWN for a drawer
// that is not the host's (read such a drawer by its path).
DirContext* ObtainEntryDirContext(DirContext* context);

}  // namespace dos
