// The selected entry's record (declared in preview/selected_record.h).
#include "preview/selected_record.h"

#include "listing/selected_file.h"

const struct ContentNode* PreviewSelectedRecord() { return CurrentEntryOfShownList(); }
