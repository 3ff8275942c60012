// The OS4Depot index files (declared in online/os4depot_index.h).
#include "online/os4depot_index.h"

#include <algorithm>
#include <cctype>

#include "online/text_case.h"

namespace online {

namespace {

// Parses OS4Depot's blank-separated index lines by cutting words off the front of a view. The
// converter is fed every raw line in order through Line and closed once by Finish; it carries the
// line count and the header state between calls, so one converter serves one index. The remaining
// functions keep no state and handle a recent-index line, a date and a readme path.
constexpr uint32_t kFullHeaderLines = 6;
constexpr std::size_t kPathLineMax = 199, kDataLineMax = 149;
constexpr std::size_t kCategoryMax = 49, kNameMax = 127;

// The text before the next blank; the rest after it (npos when none).
std::string_view Word(std::string_view& rest, bool& ended) {
    // Two blanks in a row give an empty word, as exactly one blank is consumed.
    const std::size_t blank = rest.find(' ');
    const std::string_view word = rest.substr(0, blank);
    ended = blank == std::string_view::npos;
    rest = ended ? std::string_view{} : rest.substr(blank + 1);
    return word;
}

}  // namespace

void OS4DepotIndexConverter::Line(std::string_view line, std::string& out) {
    if (++lines_ <= kFullHeaderLines) return;
    line = line.substr(0, kAminetLineMax);
    const std::size_t slash = line.find('/');
    if (slash != std::string_view::npos) headers_.Top(line.substr(0, slash + 1), out);
    std::string_view rest = line;
    bool ended = false;
    const std::string_view drawer = Word(rest, ended);
    // A line with fewer than two blanks has no data fields and yields no entry.
    if (ended) return;
    headers_.Drawer(drawer, out);
    const std::string_view name = Word(rest, ended);
    if (ended) return;
    // Each file takes two lines: "game/action foo.lha 1234 ..." becomes "game/action/foo.lha" and
    // then "1234 ...". The cuts come before the line end is added, so an overlong field cannot
    // join two lines.
    out += (std::string(drawer) + "/" + std::string(name)).substr(0, kPathLineMax) + "\n";
    out += std::string(rest.substr(0, kDataLineMax)) + "\n";
}

uint32_t OS4DepotIndexConverter::Finish(std::string& out) {
    // Ten lines read give "#4". The test keeps the unsigned subtraction from wrapping when the
    // file is shorter than its header. Lines that gave no entry are counted too.
    const uint32_t files = lines_ > kFullHeaderLines ? lines_ - kFullHeaderLines : 0;
    out += "#" + std::to_string(files) + "\n";
    return files;
}

AminetEntry ReadOS4DepotRecentLine(std::string_view line) {
    AminetEntry entry;
    bool ended = false;
    entry.directory = std::string(Word(line, ended).substr(0, kCategoryMax));
    // Word has already moved line past the category, so this takes the second field and leaves the
    // data fields for ReadDataLine.
    if (!ended) entry.name = std::string(Word(line, ended).substr(0, kNameMax));
    entry.path = entry.directory + "/" + entry.name;
    if (!ended) ReadDataLine(line, entry);
    return entry;
}

bool ParseOS4DepotDate(std::string_view text, std::time_t& when) {
    // A 9 stands for any digit; the other characters must match exactly. The fixed form is what
    // lets the fields below be read by position.
    constexpr std::string_view kForm = "99999999-99.99";
    if (text.size() != kForm.size()) return false;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kForm[i] == '9' ? !digit : text[i] != kForm[i]) return false;
    }
    auto number = [text](std::size_t at, std::size_t width) {
        int value = 0;
        for (std::size_t i = at; i < at + width; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    std::tm fields{};
    // "20240315-14.05" gives year 124, month 2, day 15, hour 14 and minute 5, since tm counts
    // years from 1900 and months from 0.
    fields.tm_year = number(0, 4) - 1900;
    fields.tm_mon = number(4, 2) - 1;
    fields.tm_mday = number(6, 2);
    fields.tm_hour = number(9, 2);
    fields.tm_min = number(12, 2);
    // Leaves it to mktime to find out whether summer time applied on that date.
    fields.tm_isdst = -1;
    // Month 00 would be taken as December of the year before.
    if (fields.tm_mon < 0 || fields.tm_mon > 11 || fields.tm_mday < 1 || fields.tm_mday > 31 || fields.tm_hour > 23 ||
        fields.tm_min > 59)
        return false;
    when = std::mktime(&fields);
    return when != std::time_t(-1);
}

std::string OS4DepotReadmePath(std::string_view path) {
    std::string readme(path);
    const std::size_t at = FindIgnoringCase(path, ".lha");
    // A path without ".lha" keeps its name: "game/foo.zip" gives "game/foo.zip.readme".
    if (at != std::string_view::npos) readme.replace(at, 4, "_lha");
    return readme + ".readme";
}

}  // namespace online
