// The update server's version file (declared in online/version_file.h).
#include "online/version_file.h"

#include <array>
#include <tuple>

namespace online {

namespace {

// Reads the version file's text into a LatestRelease, ranks releases and checks download names.
// ParseVersionFile splits the text with FirstLines, takes the numbers with LeadingNumber and cuts
// each text field to its limit. CompareRelease then works on the parsed numbers alone.
constexpr std::size_t kLineMax = 127;
constexpr std::size_t kMajorScan = 9;
constexpr std::size_t kNameMax = 107;  // leaves room in a name field of 128 for ".info" and more

// A decimal number at the start of text, at most 9 digits; 0 when none.
long LeadingNumber(std::string_view text) {
    long value = 0;
    for (std::size_t i = 0; i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// The views point into text, which has to outlive them. Entries from count on stay empty, and a
// newline at the end of the text starts no further line.
std::array<std::string_view, 5> FirstLines(std::string_view text, std::size_t& count) {
    std::array<std::string_view, 5> lines{};
    count = 0;
    while (count < lines.size() && !text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines[count++] = line.substr(0, kLineMax);
    }
    return lines;
}

}  // namespace

bool ParseVersionFile(std::string_view text, LatestRelease& release) {
    release = {};
    std::size_t count = 0;
    const auto lines = FirstLines(text, count);
    if (count < 4 || lines[3].empty()) return false;
    const std::string_view version = lines[0];
    release.major = LeadingNumber(version);
    const std::size_t dot = version.substr(0, kMajorScan).find('.');
    // The minor is a number of its own, so "2.10" gives 10 and ranks above "2.9".
    if (dot != std::string_view::npos) release.minor = LeadingNumber(version.substr(dot + 1));
    release.build = LeadingNumber(lines[1]);
    release.date = std::string(lines[2].substr(0, 14));
    release.archive = std::string(lines[3]);
    // With four lines in the file this entry is empty, and so is md5.
    release.md5 = std::string(lines[4].substr(0, 64));
    return true;
}

UpdateStatus CompareRelease(const LatestRelease& latest, long ownMajor, long ownMinor, long ownBuild) {
    const auto theirs = std::tie(latest.major, latest.minor, latest.build);
    const auto ours = std::tie(ownMajor, ownMinor, ownBuild);
    if (theirs < ours) return UpdateStatus::Older;
    return theirs == ours ? UpdateStatus::Same : UpdateStatus::Newer;
}

bool IsSafeDownloadName(std::string_view name) {
    if (name.empty() || name.size() > kNameMax || name == "." || name == "..") return false;
    for (char c : name) {
        // Through unsigned char, or bytes from 0x80 up could be negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '/' || c == ':' || c == '\\') return false;
    }
    return true;
}

}  // namespace online
