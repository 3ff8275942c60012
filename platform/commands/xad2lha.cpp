// xad2lha: converts an archive of another kind into an LhA archive beside
// it, named after it less its extension, with ".lha".
//   xad2lha <archive> [quiet]
// The members are unpacked (over libarchive, never outside a hidden work
// drawer next to the archive) and packed again by jlha with ISO-8859-1
// names; the new archive is read back before it takes its name, and a
// file of that name is never replaced.
// Return codes: 0 converted, 10 bad arguments, an LhA archive already, no
// archive, a member refused, a name ISO-8859-1 cannot hold, the name taken;
// 20 the archive cannot be read, jlha missing or the new archive not written.
#include <fcntl.h>
#include <stdio.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/commands/support/archive_extract.h"
#include "platform/commands/support/archive_input.h"
#include "platform/commands/support/command_args.h"
#include "platform/commands/support/host_program.h"
#include "platform/commands/support/latin1.h"
#include "platform/commands/support/lha_members.h"
#include "platform/commands/support/temporary_drawer.h"

namespace fs = std::filesystem;

namespace {

[[maybe_unused]] volatile const char kVersion[] = "$VER: xad2lha 1.0 (14.12.2026)";

constexpr std::string_view kName = "xad2lha";

// The archive's kind, read from its first member; empty for none known.
std::string clientOf(const std::string& path, std::string& error) {
    cmd::ArchiveHandle a = cmd::OpenArchive(path, "", error);
    archive_entry* entry;
    if (!a)
        return {};
    int r = archive_read_next_header(a.get(), &entry);
    return r == ARCHIVE_OK || r == ARCHIVE_WARN ? cmd::ClientName(a.get()) : std::string();
}

// The names jlha stores for what lies below the current directory: the
// top-level entries it is given, and every path below them.
bool collectNames(std::vector<std::string>& topLevel, std::set<std::string>& expected) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(".", ec))
        topLevel.push_back(e.path().filename().string());
    for (auto it = fs::recursive_directory_iterator(".", ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        expected.insert(it->path().lexically_relative(".").generic_string() + (it->is_directory() ? "/" : ""));
    bool fit = true;
    std::string latin1;
    for (const std::string& name : expected)
        if (!cmd::Utf8ToLatin1(name, latin1)) {
            cmd::Complain(kName, name + ": name cannot be written in an LhA archive (ISO-8859-1)");
            fit = false;
        }
    return fit && !ec;
}

bool allPacked(const std::string& archive, const std::set<std::string>& expected) {
    std::vector<cmd::LhaMember> members;
    if (cmd::ListLhaMembers(archive, members) != cmd::Listing::Ok)
        return false;
    std::set<std::string> packed;
    for (const cmd::LhaMember& m : members)
        packed.insert(m.path);
    for (const std::string& name : expected)
        if (!packed.contains(name)) {
            cmd::Complain(kName, name + ": not packed");
            return false;
        }
    return true;
}

int convert(const fs::path& source, const fs::path& target, bool quiet) {
    cmd::TemporaryDrawer work(target.parent_path(), "xad2lha");
    if (work.path().empty()) {
        cmd::Complain(kName, target.parent_path().string() + ": cannot write there");
        return cmd::kFail;
    }
    std::string error;
    cmd::ArchiveHandle a = cmd::OpenArchive(source, "", error);
    if (!a || !cmd::EnterDestination(kName, (work.path() / "members").string()))
        return cmd::kFail;
    if (int rc = cmd::Extractor(kName, {source.string(), true, true, false}).Run(a.get(), cmd::MemberPatterns()))
        return rc;
    std::vector<std::string> topLevel;
    std::set<std::string> expected;
    if (!collectNames(topLevel, expected))
        return cmd::kError;
    if (topLevel.empty()) {
        cmd::Complain(kName, source.string() + ": archive holds nothing");
        return cmd::kError;
    }
    if (cmd::FindHostProgram("jlha").empty()) {
        cmd::Complain(kName, "jlha is not installed on this host");
        return cmd::kFail;
    }
    std::string packed = (work.path() / "new.lha").string();
    std::vector<std::string> argv = {"jlha", "aqo5", packed};
    argv.insert(argv.end(), topLevel.begin(), topLevel.end());
    cmd::RunAndWait(argv, true);
    if (!allPacked(packed, expected) ||
        renameat2(AT_FDCWD, packed.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        cmd::Complain(kName, target.string() + ": not written");
        return cmd::kFail;
    }
    if (!quiet)
        std::printf("%s converted to %s\n", source.c_str(), target.c_str());
    return cmd::kOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::string archive;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        if (cmd::KeywordIs(argv[i], "quiet")) {
            quiet = true;
        } else if (archive.empty()) {
            archive = argv[i];
        } else {
            cmd::Complain(kName, std::string(argv[i]) + ": unknown argument");
            return cmd::kError;
        }
    }
    if (archive.empty()) {
        cmd::Complain(kName, "required argument missing: the archive");
        return cmd::kError;
    }
    fs::path source = fs::absolute(archive);
    if (!fs::is_regular_file(source)) {
        cmd::Complain(kName, archive + ": object not found");
        return cmd::kFail;
    }
    std::string error;
    std::string client = clientOf(source.string(), error);
    if (client.empty() || client == "LhA") {
        cmd::Complain(kName, archive + (client.empty() ? ": filetype is unknown" : ": is already an LhA archive"));
        return cmd::kError;
    }
    fs::path target = source.parent_path() / (source.stem().string() + ".lha");
    if (fs::exists(fs::symlink_status(target))) {
        cmd::Complain(kName, target.string() + ": object exists");
        return cmd::kError;
    }
    return convert(source, target, quiet);
}
