// The selected entry's record (declared in preview/selected_record.h).
#include "preview/selected_record.h"

#include "browse/cursors.h"
#include "listing/current_records.h"

const struct ContentNode* PreviewSelectedRecord() {
    switch (LBLocation) {
        case LBL_WORKBENCH: return WorkbenchNode;
        case LBL_SEARCH: return SearchNode;
        case LBL_DUPLICATES: return DuplicateFileNode;
        default: return ContentNode;
    }
}
