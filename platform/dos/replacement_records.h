// What proves a named temporary file of a replacement (".OVcopy-<pid>-<n>",
// replacement_files.h) to be the program's own: anyone may give a file
// such a name, so its maker keeps a record of it in this user's private
// runtime drawer, keyed by the file's device and inode and naming the
// maker (process id and start) and the file's host path. The record is
// written as soon as the file is made, and taken away once the file is put
// in place or taken away; a file made but never recorded (its maker killed
// in between) is never taken for the program's: leaving it is safe.
#pragma once

#include <string>

namespace dos {

// The record of the temporary just made at hostPath and open as fd; taken
// away when this goes. None when it could not be written.
class ReplacementRecord {
public:
    ReplacementRecord() = default;
    ReplacementRecord(int fd, const std::string& hostPath);
    ~ReplacementRecord();
    ReplacementRecord(const ReplacementRecord&) = delete;
    ReplacementRecord& operator=(const ReplacementRecord&) = delete;

private:
    std::string record_;
};

// The maker named by a record that proves hostPath the program's.
struct ReplacementMaker {
    long pid = 0;
    unsigned long long start = 0;
    std::string record;  // where the record lies, to take it away with the file
};

// Whether hostPath is a plain file (not a link) of this user recorded by
// the program for that very path and inode; its maker in *maker.
bool FindReplacementRecord(const std::string& hostPath, ReplacementMaker* maker = nullptr);

}  // namespace dos
