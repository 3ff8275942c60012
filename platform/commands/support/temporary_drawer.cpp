#include "platform/commands/support/temporary_drawer.h"

#include <stdlib.h>

#include <system_error>

namespace cmd {

TemporaryDrawer::TemporaryDrawer(const std::filesystem::path& parent, const std::string& what) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    std::string pattern = (parent / (dos::WorkNamePrefix() + what + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return;
    marked_ = pattern;
    // Locked before it is marked: a reader that finds the marker finds the
    // lock held.
    lock_ = std::make_unique<dos::WorkLock>(pattern);
    const std::filesystem::path work = marked_ / "work";
    if (dos::MarkWorkDrawer(pattern) && std::filesystem::create_directory(work, ec)) path_ = work;
}

TemporaryDrawer::~TemporaryDrawer() {
    std::error_code ec;
    if (!marked_.empty()) std::filesystem::remove_all(marked_, ec);
}

}  // namespace cmd
