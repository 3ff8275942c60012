// jlha changes an archive by renaming it to its name less the extension
// plus ".bak" beside it, over any file of that name, and leaves that file
// there. It is therefore run on a copy in a private drawer beside the
// archive; the changed copy then replaces the archive in one rename, so a
// failed run leaves the archive as it was and the drawer gains nothing.
#include <filesystem>
#include <system_error>

#include "platform/commands/lha/lha_command.h"
#include "platform/commands/support/command_args.h"
#include "platform/commands/support/host_program.h"
#include "platform/commands/support/temporary_drawer.h"

namespace fs = std::filesystem;

namespace lha {

bool RunJlha(const std::string& verb, const std::string& archive, const std::vector<std::string>& names, bool quiet) {
    const fs::path target(archive);
    const fs::path drawer = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const cmd::TemporaryDrawer work(drawer, "lha");
    if (work.path().empty()) {
        cmd::Complain(kName, drawer.string() + ": cannot make a work drawer");
        return false;
    }
    const fs::path copy = work.path() / target.filename();
    std::error_code ec;
    if (fs::exists(target, ec))
        fs::copy_file(target, copy, ec);
    bool done = !ec;
    if (done) {
        std::vector<std::string> argv = {"jlha", verb, copy.string()};
        argv.insert(argv.end(), names.begin(), names.end());
        cmd::RunAndWait(argv, quiet);
        // jlha ends with 0 whatever happened: the caller reads the archive back.
        if (fs::exists(copy, ec))
            fs::rename(copy, target, ec);
        done = !ec;
    }
    if (!done)
        cmd::Complain(kName, archive + ": " + ec.message());
    return done;
}

}  // namespace lha
