#include "platform/commands/support/temporary_drawer.h"

#include <stdlib.h>

#include <system_error>

namespace cmd {

TemporaryDrawer::TemporaryDrawer(const std::filesystem::path& parent, const std::string& what) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    std::string pattern = (parent / (dos::WorkNamePrefix() + what + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) {
        path_ = pattern;
        lock_ = std::make_unique<dos::WorkLock>(pattern);
    }
}

TemporaryDrawer::~TemporaryDrawer() {
    std::error_code ec;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ec);
}

}  // namespace cmd
