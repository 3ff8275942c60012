// One column of the Details, Archive or Computer column set: which column,
// whether it is shown, and its width. The column sets keep these records in
// display order, and the preferences store them.
#pragma once

#include "platform/exec/types.h"
#include "support/generic_list.h"

struct ColumnInfoNode : GenericNode {
    ULONG ci_ID;     // the column id (0 is the icon column)
    ULONG ci_Shown;  // 1 shown, 0 hidden
    ULONG ci_Width;  // pixels
};
