// Files all copies share in T: ("T:OVx_..."). Each is written under a name
// of the writer's own and then renamed into place, so no copy ever reads one
// half written and no two writers write into one file.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/exec/types.h"

// A work name beside sharedName, unique to this process and this call.
void SharedTempWorkName(CONST_STRPTR sharedName, char* out, size_t size);
// Puts the finished work file in the place of the shared one in one step.
BOOL PublishSharedTempFile(CONST_STRPTR workName, CONST_STRPTR sharedName);
// Runs write with a work name and publishes what it wrote; when write fails
// (FALSE) the work file is removed and the shared file stays as it was.
BOOL WriteSharedTempFile(CONST_STRPTR sharedName, const std::function<BOOL(CONST_STRPTR workName)>& write);
