// xadunfile: tells, lists and extracts archives, over libarchive.
//   xadunfile <archive> info             first line "ClientName: <kind>", or
//                                        ": filetype is unknown" (no line end)
//   xadunfile <archive> info showprot    that line, then the column listing
//   xadunfile from <archive> [dest <drawer>] [file <pattern>]
//             [password <text> | passwordinput | passwordenv] [quiet]
//             [overwrite] [notree]
// passwordinput takes the password from the first line of the input
// stream, passwordenv from the variable XADUNFILE_PASSWORD of its own
// environment, so that it never stands in the argument list that ps shows.
// The file pattern is an AmigaDOS pattern matched without regard to case
// against each member's path, and against its file part when the pattern
// holds no '/'. Without overwrite an existing file is kept unless the user
// answers y on the input stream. A member whose path would leave the
// destination is never written; device nodes, FIFOs, sockets and links
// leading out are left out and listed (support/left_out.h).
// Return codes: 0 done, 10 bad arguments, no archive, nothing matched, a
// member refused or not written, 20 the archive cannot be read.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/commands/support/archive_extract.h"
#include "platform/commands/support/archive_input.h"
#include "platform/commands/support/archive_listing.h"
#include "platform/commands/support/command_args.h"
#include "platform/commands/support/member_patterns.h"
#include "platform/commands/support/zip_sizes.h"

namespace {

[[maybe_unused]] volatile const char kVersion[] = "$VER: xadunfile 1.0 (14.12.2026)";

constexpr std::string_view kName = "xadunfile";
constexpr char kPasswordVariable[] = "XADUNFILE_PASSWORD";

struct Options {
    std::string archive, dest = ".", pattern, password;
    bool info = false, showprot = false, quiet = false, overwrite = false, notree = false;
    bool hasPattern = false;
    bool passwordInput = false, passwordEnv = false;
};

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        std::string* value = cmd::KeywordIs(word, "from")       ? &o.archive
                             : cmd::KeywordIs(word, "dest")     ? &o.dest
                             : cmd::KeywordIs(word, "file")     ? &o.pattern
                             : cmd::KeywordIs(word, "password") ? &o.password
                                                                : nullptr;
        if (value) {
            if (i + 1 >= argc) {
                cmd::Complain(kName, std::string(word) + ": value missing");
                return false;
            }
            *value = argv[++i];
            o.hasPattern |= value == &o.pattern;
        } else if (cmd::KeywordIs(word, "info")) {
            o.info = true;
        } else if (cmd::KeywordIs(word, "passwordinput")) {
            o.passwordInput = true;
        } else if (cmd::KeywordIs(word, "passwordenv")) {
            o.passwordEnv = true;
        } else if (cmd::KeywordIs(word, "showprot")) {
            o.showprot = true;
        } else if (cmd::KeywordIs(word, "quiet")) {
            o.quiet = true;
        } else if (cmd::KeywordIs(word, "overwrite")) {
            o.overwrite = true;
        } else if (cmd::KeywordIs(word, "notree")) {
            o.notree = true;
        } else if (o.archive.empty()) {
            o.archive = word;
        } else {
            cmd::Complain(kName, std::string(word) + ": unknown argument");
            return false;
        }
    }
    if (o.archive.empty()) {
        cmd::Complain(kName, "required argument missing: the archive");
        return false;
    }
    if (o.passwordInput) {
        char line[256];
        o.password = std::fgets(line, sizeof line, stdin) ? line : "";
        while (!o.password.empty() && (o.password.back() == '\n' || o.password.back() == '\r'))
            o.password.pop_back();
    }
    if (o.passwordEnv) {
        const char* secret = std::getenv(kPasswordVariable);
        o.password = secret ? secret : "";
        ::unsetenv(kPasswordVariable);
    }
    return true;
}

// Null, after saying why, when the archive cannot be read at all.
cmd::ArchiveHandle openOrComplain(const Options& o, cmd::Reading reading = cmd::Reading::Seeking) {
    struct stat st;
    if (stat(o.archive.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        cmd::Complain(kName, o.archive + ": object not found");
        return nullptr;
    }
    std::string error;
    cmd::ArchiveHandle a = cmd::OpenArchive(o.archive, o.password, error, reading);
    if (!a)
        cmd::Complain(kName, o.archive + ": " + error);
    return a;
}

cmd::ListingEntry listingEntry(archive* a, archive_entry* entry, const std::string& archivePath) {
    cmd::ListingEntry e;
    e.path = cmd::CleanMemberPath(cmd::MemberPath(a, entry, archivePath));
    e.drawer = archive_entry_filetype(entry) == AE_IFDIR;
    if (archive_entry_size_is_set(entry))
        e.size = static_cast<uint64_t>(archive_entry_size(entry));
    e.modified = archive_entry_mtime(entry);
    e.mode = archive_entry_perm(entry);
    return e;
}

// The kind of archive from its first header, empty when there is none.
std::string clientOf(archive* a, archive_entry*& entry, int& r) {
    r = archive_read_next_header(a, &entry);
    return r == ARCHIVE_OK || r == ARCHIVE_WARN ? cmd::ClientName(a) : std::string();
}

// Whether the file starts with a Zip member, whose seeking reader would
// take in the whole central directory before the first header.
bool startsWithZipMember(const std::string& path) {
    char magic[4] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const bool read = file && std::fread(magic, 1, sizeof magic, file) == sizeof magic;
    if (file)
        std::fclose(file);
    return read && std::memcmp(magic, "PK\3\4", 4) == 0;
}

// Telling the kind of a Zip file alone reads it in order, which reaches
// the first header soonest; other formats seek to it as before, and what
// reading in order cannot tell the seeking reader tells.
int runKindOnly(const Options& o) {
    archive_entry* entry;
    int r;
    std::string client;
    if (startsWithZipMember(o.archive)) {
        cmd::ArchiveHandle a = openOrComplain(o, cmd::Reading::InOrder);
        if (!a)
            return cmd::kFail;
        client = clientOf(a.get(), entry, r);
    }
    if (client.empty()) {
        cmd::ArchiveHandle a = openOrComplain(o);
        if (!a)
            return cmd::kFail;
        client = clientOf(a.get(), entry, r);
    }
    if (client.empty()) {
        std::fputs(": filetype is unknown", stdout);
        return cmd::kError;
    }
    std::printf("ClientName: %s\n", client.c_str());
    return cmd::kOk;
}

int runInfo(const Options& o) {
    if (!o.showprot)
        return runKindOnly(o);
    cmd::ArchiveHandle a = openOrComplain(o);
    if (!a)
        return cmd::kFail;
    archive_entry* entry;
    int r;
    std::string client = clientOf(a.get(), entry, r);
    if (client.empty()) {
        std::fputs(": filetype is unknown", stdout);
        return cmd::kError;
    }
    std::printf("ClientName: %s\n", client.c_str());
    std::printf("%s\n", cmd::ListingHeader().c_str());
    std::map<std::string, uint64_t> zipSizes;
    if (client == "Zip")
        zipSizes = cmd::ZipPackedSizes(o.archive);
    while (r == ARCHIVE_OK || r == ARCHIVE_WARN) {
        cmd::ListingEntry e = listingEntry(a.get(), entry, o.archive);
        // Where the data is read in order, what reading it moves through
        // the file is what it takes there; nothing means it lies in a block
        // shared with others. Zip data is reached by seeking instead.
        la_int64_t before = archive_filter_bytes(a.get(), -1);
        if (archive_read_data_skip(a.get()) != ARCHIVE_OK)
            break;
        la_int64_t taken = archive_filter_bytes(a.get(), -1) - before;
        const char* stored = archive_entry_pathname(entry);
        if (auto zip = zipSizes.find(stored ? stored : ""); zip != zipSizes.end())
            e.packedSize = zip->second;
        else if (!e.drawer && client != "Zip" && (taken > 0 || (e.size && *e.size == 0)))
            e.packedSize = static_cast<uint64_t>(taken);
        if (!e.path.empty())
            std::printf("%s\n", cmd::ListingLine(e).c_str());
        r = archive_read_next_header(a.get(), &entry);
    }
    if (r != ARCHIVE_EOF) {
        cmd::Complain(kName, std::string("listing incomplete: ") + archive_error_string(a.get()));
        return cmd::kError;
    }
    return cmd::kOk;
}

// The member paths, read once before extracting, so that a plain name
// picks the member spelt so rather than every one that differs in case.
std::vector<std::string> memberPaths(const Options& o) {
    std::vector<std::string> paths;
    std::string error;
    cmd::ArchiveHandle a = cmd::OpenArchive(o.archive, o.password, error);
    if (!a)
        return paths;
    archive_entry* entry;
    int r;
    while ((r = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        paths.push_back(cmd::CleanMemberPath(cmd::MemberPath(a.get(), entry, o.archive)));
        if (archive_read_data_skip(a.get()) != ARCHIVE_OK)
            break;
    }
    return paths;
}

int runExtract(Options o) {
    cmd::MemberPatterns filter;
    if (!filter.Parse(o.hasPattern ? std::vector<std::string>{o.pattern} : std::vector<std::string>{}, true)) {
        cmd::Complain(kName, o.pattern + ": bad pattern");
        return cmd::kError;
    }
    o.archive = std::filesystem::absolute(o.archive).string();
    cmd::ArchiveHandle a = openOrComplain(o);
    if (!a)
        return cmd::kFail;
    if (filter.HasPlainNames())
        filter.PreferExactSpelling(memberPaths(o));
    if (!cmd::EnterDestination(kName, o.dest))
        return cmd::kFail;
    return cmd::Extractor(kName, {o.archive, o.quiet, o.overwrite, o.notree}).Run(a.get(), filter);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o))
        return cmd::kError;
    return o.info ? runInfo(o) : runExtract(o);
}
