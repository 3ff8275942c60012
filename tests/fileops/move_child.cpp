// A program copy that only pastes: it points the namespace at the tree the
// kill test made (argv[1], the drawer tests' layout) and pastes the
// clipboard into argv[2] with Paste to. The kill test stops it at random.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "common/private_tree_config.h"
#include "fileops/clipboard.h"
#include "fileops/fileops_globals.h"
#include "fileops/paste.h"
#include "fileops/progress_window.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "platform/dos/dos.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/infodata_class.h"
#include "support/memory.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (!dos::InitNamespace(MachineTreeConfig(argv[1])) || !Vek_MemorySetup(3720, 93000) || !DefaultPrefs() ||
        !SetUpGenericLists() || !InfoData_Init() || !CCP_CreateClipboard())
        return 3;
    intuition::EnableScriptedAnswers(true);  // a question would be a failure of the test
    ProgressCloseDelayMs = 0;
    LBLocation = LBL_CONTENT;  // the tab shows a drawer, which Paste to leaves as it is
    std::snprintf(CurrentPath, sizeof CurrentPath, "data:");
    Code = 999;
    std::snprintf(Misc4Buffer, sizeof Misc4Buffer, "%s", argv[2]);
    PasteTo();
    return intuition::RecordedRequests().empty() ? 0 : 4;
}
