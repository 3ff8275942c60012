// The update server's version file: five lines naming the latest release,
// read with every field bounded, and how it compares with this program.
#pragma once

#include <string>
#include <string_view>

namespace online {

struct LatestRelease {
    long major = 0, minor = 0, build = 0;
    std::string date;     // line 3 as given, at most 14 characters
    std::string archive;  // line 4: the release archive's name, at most 127 characters
    std::string md5;      // line 5, at most 64 characters
};

// FALSE when the text has fewer than four lines or line 4 is empty; missing
// numbers read as 0, a line without '.' gives minor 0.
bool ParseVersionFile(std::string_view text, LatestRelease& release);

enum class UpdateStatus { Older, Same, Newer };  // of the latest release against ours

UpdateStatus CompareRelease(const LatestRelease& latest, long ownMajor, long ownMinor, long ownBuild);

// An archive name from a server may only name a file in the download drawer:
// FALSE for "", ".", "..", and names holding '/', ':', '\\' or control
// characters, or longer than 107 bytes.
bool IsSafeDownloadName(std::string_view name);

}  // namespace online
