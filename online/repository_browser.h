// The steps the Aminet and OS4Depot lists share: the index fetched once a
// day and converted, one level of it made into records and rows, a file's
// readme fetched. Each list describes itself with a RepositoryProfile.
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "online/aminet_levels.h"
#include "online/service_hosts.h"
#include "platform/exec/types.h"

namespace online {

// Feeds one raw line to a converter; the second call gives the closing line
// and the number of files.
struct IndexConversion {
    std::function<void(std::string_view, std::string&)> line;
    std::function<uint32_t(std::string&)> finish;
};

// A conversion over a fresh converter with Line and Finish.
template <typename Converter>
IndexConversion ConversionBy() {
    auto converter = std::make_shared<Converter>();
    return {[converter](std::string_view line, std::string& out) { converter->Line(line, out); },
            [converter](std::string& out) { return converter->Finish(out); }};
}

struct RepositoryProfile {
    Service service;
    const char* recentCache;  // the recent index as fetched
    const char* fullCache;    // the converted full index
    const char* fullRaw;      // the full index as fetched
    const char* recentUrl;    // URL paths of the two indexes
    const char* fullUrl;
    LONG recentLabel, fullLabel;  // history labels and keys
    const char* recentKey;
    const char* fullKey;
    LONG listKind;
    const char* keyPrefix;  // of the row keys, "[Ami]"
    ULONG missingDrawerImage;  // of the requester for a level the index lacks
    unsigned recentSkip;    // header lines of the recent index
    UWORD* which;           // 0 recent, 1 full
    ULONG* level;
    ULONG* files;
    char* completePath;
    std::size_t completeSize;
    std::function<IndexConversion()> conversion;
    std::function<AminetEntry(std::string_view)> recentLine;
    std::function<bool(const std::string&, std::time_t&)> entryTime;
    std::function<std::string(std::string_view)> readmePath;  // "" when there is none
    std::function<void()> sortAndBuild;
};

BOOL ProcessFullIndex(const RepositoryProfile& profile);
BOOL RepositoryListFiles(const RepositoryProfile& profile, CONST_STRPTR path);
template <typename Node>
void RepositoryBrowser(const RepositoryProfile& profile, STRPTR browsePath, Node*& current);
// Fetches the current record's readme into readmeFile.
void RepositoryPreview(const RepositoryProfile& profile, const char* recordPath, const char* readmeFile);

}  // namespace online
