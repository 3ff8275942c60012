// A hidden drawer made inside another one (so that what is made there can
// be renamed into place) and removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace cmd {

class TemporaryDrawer {
public:
    // Makes parent when needed; path() is empty when nothing could be made.
    TemporaryDrawer(const std::filesystem::path& parent, const std::string& prefix);
    ~TemporaryDrawer();
    TemporaryDrawer(const TemporaryDrawer&) = delete;
    TemporaryDrawer& operator=(const TemporaryDrawer&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace cmd
