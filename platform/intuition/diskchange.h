// Disk changes: a watcher of the host's mount table. When a file system is
// mounted or unmounted it refreshes the dos namespace and sends every open
// window one IDCMP_DISKINSERTED for each volume that came and one
// IDCMP_DISKREMOVED for each volume that went. A volume relabelled by any
// copy of the program (the table of volume labels rewritten) gives one
// IDCMP_DISKINSERTED after the refresh.
#pragma once

#include "platform/exec/types.h"

namespace intuition {

// Watches `mountTable` (nullptr: the table the dos layer reads, from
// ORVANE_MOUNTINFO or /proc/self/mountinfo). A table under /proc is polled
// for the kernel's change events; any other file (a fixture) is watched for
// being rewritten. labelsFile (nullptr: the one of the namespace's system
// tree, dos::VolumeLabelsFile) is watched the same way. FALSE when the mount
// table cannot be watched; starting again restarts.
BOOL StartDiskChangeWatcher(CONST_STRPTR mountTable, CONST_STRPTR labelsFile = nullptr);
void StopDiskChangeWatcher();

}  // namespace intuition
