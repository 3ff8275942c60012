/*
 * Builds work names, hands one to a writer and puts the finished file in the shared one's place;
 * if writing or publishing fails, the work file is deleted.
 */
#include "support/shared_temp_files.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/dos/objects.h"
#include "platform/dos/safe_replace.h"

namespace {

constexpr size_t kWorkNameSize = 1100;

std::atomic<unsigned long> gWorkNumber{0};

}  // namespace

void SharedTempWorkName(CONST_STRPTR sharedName, char* out, size_t size) {
    // The process id separates programs and the atomic counter separates threads: process 70's
    // first call for "a" gives "a.70.1.part".
    std::snprintf(out, size, "%s.%ld.%lu.part", sharedName, static_cast<long>(::getpid()), ++gWorkNumber);
}

BOOL PublishSharedTempFile(CONST_STRPTR workName, CONST_STRPTR sharedName) {
    return dos::ReplaceFile(workName, sharedName);
}

BOOL WriteSharedTempFile(CONST_STRPTR sharedName, const std::function<BOOL(CONST_STRPTR workName)>& write) {
    char work[kWorkNameSize];
    SharedTempWorkName(sharedName, work, sizeof work);
    if (write(work) && PublishSharedTempFile(work, sharedName)) return TRUE;
    dos::DeleteFile(work);
    return FALSE;
}
