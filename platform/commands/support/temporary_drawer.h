// A hidden drawer made inside another one (so that what is made there can
// be renamed into place) and removed with everything in it at the end. Its
// name, lock and marker tell a later reader of that drawer when the maker
// was killed before the end (platform/dos/work_names.h).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/dos/work_names.h"

namespace cmd {

class TemporaryDrawer {
public:
    // Makes parent when needed; path() is empty when nothing could be made.
    // what names the work in the drawer's name.
    TemporaryDrawer(const std::filesystem::path& parent, const std::string& what);
    ~TemporaryDrawer();
    TemporaryDrawer(const TemporaryDrawer&) = delete;
    TemporaryDrawer& operator=(const TemporaryDrawer&) = delete;
    // The drawer to work in, inside the marked one: whatever the work names
    // there cannot meet the marker.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path marked_, path_;
    std::unique_ptr<dos::WorkLock> lock_;
};

}  // namespace cmd
