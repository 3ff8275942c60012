// The Zip archive of many small members the archive benchmarks open, and
// the program's opening of its top level: the unpacker's listing read by
// the browser's reader.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/bench_machine.h"
#include "online/archive_listing.h"

// `members` small files spread over 50 drawers; aborts when it cannot be written.
inline void MakeZipOfMany(const std::string& path, int members) {
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    if (archive_write_open_filename(a, path.c_str()) != ARCHIVE_OK) std::abort();
    for (int i = 0; i < members; ++i) {
        const std::string data = "member data " + std::to_string(i) + "\n";
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, ("drawer" + std::to_string(i % 50) + "/file" + std::to_string(i) + ".txt").c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, la_int64_t(data.size()));
        archive_write_header(a, e);
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// The archive's listing with the members' protection into `listing`, and
// its top level as the browser reads it: FALSE when either gives nothing.
inline bool ReadZipTopLevel(const std::string& zip, const std::string& listing) {
    if (RunQuietly({XADUNFILE, zip, "info", "showprot"}, nullptr, listing) != 0) return false;
    std::ifstream in(listing);
    return !ReadArchiveLevel(in, "", 0).entries.empty();
}
