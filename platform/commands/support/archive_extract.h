// Writing the members of an archive read through libarchive into the
// current directory, by paths that never leave it, leaving out the kinds
// left_out.h names.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/commands/support/archive_input.h"
#include "platform/commands/support/member_patterns.h"

namespace cmd {

struct ExtractOptions {
    std::string archive;  // for member names of lone compressed files and messages
    bool quiet = false;
    bool overwrite = false;  // replace existing files without asking
    bool notree = false;     // members without their drawers
};

// Makes dest (and its parents) and makes it the current directory: members
// are written by relative paths, so that libarchive's guards against
// absolute paths apply too. FALSE after saying why.
bool EnterDestination(std::string_view command, const std::string& dest);

class Extractor {
public:
    Extractor(std::string_view command, ExtractOptions options);
    ~Extractor();
    Extractor(const Extractor&) = delete;
    Extractor& operator=(const Extractor&) = delete;

    // Writes the members that match; kOk, or kError when the archive is
    // unknown or unreadable, nothing matched, or a member was refused or
    // not written (the others are written). Members left out as unsafe
    // kinds are no failure.
    int Run(archive* a, const MemberPatterns& patterns);

private:
    void fail(const std::string& member, std::string_view why);
    void extractOne(archive* a, archive_entry* entry, const std::string& member);
    bool copyData(archive* a);
    std::string errorText(archive* a);

    std::string command_;
    ExtractOptions o_;
    archive* disk_;
    mode_t umask_;
    int matched_ = 0;
    bool failed_ = false, readFailed_ = false;
};

}  // namespace cmd
