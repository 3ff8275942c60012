/*
 * Turns the text listing of an archive into the files and drawers of one browsed level.
 * ReadArchiveLevel skips to the header, takes the column positions from it and feeds each later
 * line to a LevelReader, which cuts the line and sorts it by the number of slashes in its path. A
 * member at the level becomes a file entry, and deeper ones yield the drawer they lie in. Separate
 * helpers turn the size and date texts into numbers.
 */
#include "online/archive_listing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <set>

#include "platform/dos/dates.h"

namespace {

constexpr std::string_view kHeaderMark = "Size     ";
constexpr std::string_view kDrawerMark = "<drawer>";
constexpr size_t kRatioWidth = 6;
constexpr size_t kDateWidth = 18;
constexpr size_t kProtectionWidth = 8;
constexpr size_t kProtectionOffset = 8;  // the drawer mark comes first
// Only the text used to place a member is cut to this length; its slashes are counted, and its
// memberPath kept, in full.
constexpr size_t kPlacedPathLength = 127;
constexpr size_t kFilenoteLength = 79;

// The last place of word in the header; 0 when it is missing or at 0.
size_t lastPosition(std::string_view header, std::string_view word) {
    const size_t at = header.rfind(word);
    return at == std::string_view::npos ? 0 : at;
}

// count characters from start, as far as the line reaches.
std::string_view slice(std::string_view line, size_t start, size_t count) {
    // substr throws when start lies past the end, so short lines give empty text instead.
    if (start >= line.size()) return {};
    return line.substr(start, count);
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t') out += c;
    return out;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast is needed because tolower is undefined for negative char values, which letters
    // beyond ASCII can have.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool sameNoCase(std::string_view a, std::string_view b) { return lowered(a) == lowered(b); }

// The drawer part of a path (before its last "/") and its file part.
std::string_view drawerPart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}
std::string_view filePart(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// path cut just after its count-th "/"; whole when it has fewer.
std::string_view cutAfterSlash(std::string_view path, long count) {
    size_t at = 0;
    for (long seen = 0; seen < count; ++seen) {
        const size_t slash = path.find('/', at);
        if (slash == std::string_view::npos) return path;
        at = slash + 1;
    }
    return path.substr(0, at);
}

// Listing lines keep their whole length: cutting them at a fixed width
// would turn the rest of a long member path into an entry of its own.
bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// The level is the number of slashes in the paths of its files: 0 at the root, 2 inside
// "Docs/Guide". browse_ is only a view, so the caller's path must outlive the reader.
class LevelReader {
public:
    LevelReader(std::string_view browsePath, long level) : browse_(browsePath), level_(level) {}

    void Take(std::string_view text, const ArchiveColumns& columns) {
        // A line starting with ":" is the filenote of the member before it. It has to be handled
        // before lastFile_ is reset.
        if (!text.empty() && text.front() == ':') {
            takeFilenote(text);
            return;
        }
        // Reset for each member line, so that a note following a drawer or a member of another
        // level is dropped instead of landing on an earlier file.
        lastFile_ = -1;
        ArchiveMemberLine line = CutArchiveMemberLine(text, columns);
        if (line.memberPath.empty()) return;  // too short to name a member
        const std::string_view placed = std::string_view(line.memberPath).substr(
            0, std::min(line.memberPath.size(), kPlacedPathLength));
        const long slashes = long(std::count(line.memberPath.begin(), line.memberPath.end(), '/'));
        // For "Docs/Guide/a.txt" this is "Docs" at level 0 and "Docs/Guide" at levels 1 and 2. At
        // level 2 that is the file's own drawer, at level 1 the subdrawer to show. It is a copy
        // because line, into which placed points, is moved away below.
        const std::string drawer(drawerPart(cutAfterSlash(placed, level_ + 1)));
        if (slashes == level_)
            takeLevelMember(std::move(line), drawer);
        else if (slashes > level_)
            takeDeeperMember(drawer);
    }

    // Moves the listing out, so it is called once, after the last line.
    ArchiveLevelListing Result() { return std::move(result_); }

private:
    void takeFilenote(std::string_view text) {
        if (lastFile_ < 0) return;
        // The first two characters, the colon and the one after it, are not part of the note.
        result_.entries[size_t(lastFile_)].filenote = std::string(slice(text, 2, kFilenoteLength));
    }

    void takeLevelMember(ArchiveMemberLine line, std::string_view drawer) {
        if (!sameNoCase(drawer, browse_)) return;
        // Set before the drawer test, so the level counts as found even when it yields no entry.
        result_.levelFound = true;
        // A drawer of the shown level is listed through what lies inside it.
        if (line.drawer) return;
        ArchiveLevelEntry entry;
        entry.name = line.name;
        entry.memberPath = line.memberPath;
        entry.line = std::move(line);
        // An index rather than a pointer, since the vector may move its entries as it grows.
        lastFile_ = long(result_.entries.size());
        result_.entries.push_back(std::move(entry));
    }

    void takeDeeperMember(std::string_view drawer) {
        const std::string_view name = filePart(drawer);
        if (name.empty()) return;  // "/x" or "a//b": no drawer has an empty name
        // The drawer must lie directly in the browsed one: browsing "Docs", the drawer
        // "Docs/Guide" is accepted and "Tools/Guide" is not.
        const std::string expected = browse_.empty() ? std::string(name) : std::string(browse_) + "/" + std::string(name);
        if (!sameNoCase(expected, drawer)) return;
        result_.levelFound = true;
        // Every member below a drawer leads here, but only the first adds an entry. Its spelling
        // is the one shown: "Docs/a/x" and "docs/A/y" give one drawer.
        if (!drawersSeen_.insert(lowered(drawer)).second) return;
        ArchiveLevelEntry entry;
        entry.drawer = true;
        entry.name = std::string(name);
        entry.memberPath = std::string(drawer);
        result_.entries.push_back(std::move(entry));
    }

    std::string_view browse_;
    long level_;
    ArchiveLevelListing result_;
    std::set<std::string> drawersSeen_;
    long lastFile_ = -1;  // the file entry the line before added
};

}  // namespace

bool IsArchiveListingHeader(std::string_view line) { return line.find(kHeaderMark) != std::string_view::npos; }

ArchiveColumns ArchiveListingColumns(std::string_view header) {
    ArchiveColumns c;
    c.crndSize = lastPosition(header, "CrndSize");
    c.ratio = lastPosition(header, "Ratio");
    c.date = lastPosition(header, "Date");
    c.protection = lastPosition(header, "Protection");
    c.name = lastPosition(header, "Name");
    return c;
}

ArchiveMemberLine CutArchiveMemberLine(std::string_view line, const ArchiveColumns& columns) {
    ArchiveMemberLine out;
    // A header without CrndSize, or with its columns out of order, gives
    // empty columns rather than negative widths.
    if (columns.crndSize > 0) out.unpacked = withoutBlanks(slice(line, 0, columns.crndSize - 1));
    if (columns.ratio > columns.crndSize)
        out.packed = withoutBlanks(slice(line, columns.crndSize, columns.ratio - columns.crndSize - 1));
    out.ratio = withoutBlanks(slice(line, columns.ratio, kRatioWidth));
    out.date = std::string(slice(line, columns.date, kDateWidth));
    const size_t protection = columns.protection ? columns.protection + kProtectionOffset : 0;
    out.protection = std::string(slice(line, protection, kProtectionWidth));
    out.name = std::string(filePart(slice(line, columns.name, std::string_view::npos)));
    // The path starts at a fixed column, not at one found in the header.
    out.memberPath = std::string(slice(line, kArchiveMemberPathColumn, std::string_view::npos));
    out.drawer = line.find(kDrawerMark) != std::string_view::npos;
    return out;
}

// Accepts decimal digits only; empty text, a sign or more than 20 characters gives no value.
std::optional<uint64_t> ArchiveSizeValue(std::string_view text) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = uint64_t(c - '0');
        // Tests before multiplying, so value cannot wrap. After 1844674407370955161 a digit 5
        // still fits and gives the largest 64-bit number, while a 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Reads dates such as "12.Mar.95 10:20:30", with the month in any case. All six parts must be
// read; text after the seconds is not looked at.
std::optional<uint32_t> ArchiveDateSeconds(std::string_view text) {
    static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
    const std::string s(text);
    int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    char month[4] = {};
    if (std::sscanf(s.c_str(), "%2d.%3[A-Za-z].%2d %2d:%2d:%2d%n", &day, month, &year, &hour, &minute, &second,
                    &used) != 6)
        return std::nullopt;
    const auto found = std::find(kMonths.begin(), kMonths.end(), lowered(month));
    if (found == kMonths.end() || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    std::tm t{};
    t.tm_mday = day;
    t.tm_mon = int(found - kMonths.begin());
    // tm_year counts from 1900, so 95 stays 95 for 1995 and 3 becomes 103 for 2003.
    t.tm_year = year < 78 ? year + 100 : year;  // two digits: 1978 to 2077
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // Lets mktime work out whether summer time applied, as the listing's time is taken as local.
    t.tm_isdst = -1;
    const std::time_t when = std::mktime(&t);
    if (when == std::time_t(-1)) return std::nullopt;
    const struct dos::DateStamp stamp = dos::DateStampFromUnix(timespec{when, 0});
    return dos::DateStampToSeconds(&stamp);
}

// Lines before the header are ignored. Without a header no line is taken and the result has no
// entries.
ArchiveLevelListing ReadArchiveLevel(std::istream& listing, std::string_view browsePath, long level) {
    std::string line;
    bool header = false;
    while (!header && readLine(listing, line)) header = IsArchiveListingHeader(line);
    LevelReader reader(browsePath, level);
    if (!header) return reader.Result();
    // line still holds the header here, because the loop above stops as soon as it finds one.
    const ArchiveColumns columns = ArchiveListingColumns(line);
    while (readLine(listing, line)) reader.Take(line, columns);
    return reader.Result();
}

std::string ArchivePathUpToLevel(std::string_view path, long level) {
    // The "/" after the last kept part stays: level 1 of "a/b/c" gives "a/b/". Level 0 or below
    // returns the path whole.
    return std::string(level <= 0 ? path : cutAfterSlash(path, level + 1));
}
