#include "platform/commands/support/archive_listing.h"

#include <cstdio>

namespace cmd {

namespace {

// Column starts. The reader takes the unpacked size from the characters
// before CrndSize, the packed size up to Ratio, 6 characters of ratio, 18 of
// date, the protection 8 characters after the start of "Protection", and
// the member path from column 65, where the name column starts too. The 8
// columns under "Protection" carry the drawer mark.
constexpr const char* kHeader =
    "Size       CrndSize   Ratio  Date               Protection       Name";

// A number wider than its 10 columns would move every column after it.
std::string sizeText(const std::optional<uint64_t>& size, const char* unknown) {
    return size && *size <= 9999999999ULL ? std::to_string(*size) : unknown;
}

std::string ratioText(const ListingEntry& e) {
    if (!e.size || !e.packedSize || *e.size == 0)
        return "0.0%";
    double ratio = 100.0 * (1.0 - static_cast<double>(*e.packedSize) / static_cast<double>(*e.size));
    if (ratio < -99.9)
        ratio = -99.9;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", ratio);
    return text;
}

// "19.Jun.19 13:05:42", with English month names whatever the locale.
std::string dateText(time_t when) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    struct tm t {};
    localtime_r(&when, &t);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%s.%02d %02d:%02d:%02d", t.tm_mday, kMonths[t.tm_mon], t.tm_year % 100,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// A line end or other control character in a member name would start a
// forged line of the listing; '?' stands for it and still matches it when
// the path is used as an extraction pattern.
std::string printablePath(std::string path) {
    for (char& c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return path;
}

}  // namespace

std::string ListingHeader() { return kHeader; }

std::string ProtectionText(unsigned mode, bool drawer) {
    std::string text = "----";
    text += (mode & 0400) ? 'r' : '-';
    text += (mode & 0200) ? 'w' : '-';
    text += (mode & 0100) || drawer ? 'e' : '-';
    text += (mode & 0200) ? 'd' : '-';
    return text;
}

std::string ListingLine(const ListingEntry& e) {
    std::string size = e.drawer ? "" : sizeText(e.size, "<unknown>");
    std::string packed = e.drawer ? "" : sizeText(e.packedSize, "<merged>");
    std::string ratio = e.drawer ? "" : ratioText(e);
    char line[128];
    std::snprintf(line, sizeof line, "%10s %10s %6s %-18s %-8s%-8s ", size.c_str(), packed.c_str(), ratio.c_str(),
                  dateText(e.modified).c_str(), e.drawer ? "<drawer>" : "", ProtectionText(e.mode, e.drawer).c_str());
    return line + printablePath(e.path);
}

}  // namespace cmd
