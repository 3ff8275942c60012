/*
 * Builds candidate names from stem, catalog suffix, counter and extension, and tries them in turn
 * until one cannot be locked in the drawer.
 */
#include "fileops/keep_both_names.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fileops/fileops_messages.h"
#include "platform/dos/locks.h"
#include "support/catalog.h"
#include "support/paths.h"

BOOL KeepBothName(CONST_STRPTR name, BOOL drawer, ULONG n, STRPTR out) {
    const std::string whole = name ? name : "";
    const char* copy = Vek_LocaleString(MSG_FO_COPY_SUFFIX);
    // Only the last dot counts: "a.tar.gz" splits into "a.tar" and ".gz". A drawer named "v1.2" is
    // not split.
    const size_t dot = drawer ? std::string::npos : whole.rfind('.');
    const bool hasExtension = dot != std::string::npos;
    const std::string stem = hasExtension ? whole.substr(0, dot) : whole;
    const std::string extension = hasExtension ? whole.substr(dot) : "";
    char counter[24] = "";
    if (n > 1) std::snprintf(counter, sizeof counter, " (%lu)", static_cast<unsigned long>(n));
    const std::string result = stem + copy + counter + extension;
    if (result.size() > 127) return FALSE;
    std::memcpy(out, result.c_str(), result.size() + 1);
    return TRUE;
}

BOOL FreeKeepBothName(CONST_STRPTR drawer, CONST_STRPTR name, BOOL isDrawer, STRPTR out) {
    for (ULONG n = 1; n < 100000; ++n) {
        char path[1024];
        // Later candidates are never shorter, so the first that does not fit ends the search.
        if (!KeepBothName(name, isDrawer, n, out) || !Vek_JoinFilename(path, drawer, out)) return FALSE;
        BPTR lock = dos::Lock(path, dos::SHARED_LOCK);
        // The name is not reserved; the caller still has to create the entry.
        if (!lock) return TRUE;
        dos::UnLock(lock);
    }
    return FALSE;
}
