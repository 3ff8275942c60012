// Server listings: MLSD facts, or the Unix "ls -l" lines of LIST. A listing
// is outside input: a name that could reach another object is left out.
#include <cctype>
#include <charconv>
#include <cstring>

#include "platform/dos/ftp_internal.h"
#include "platform/dos/internal.h"

namespace dos::detail {

namespace {

// The views point into text, so it must outlive them. Blank lines are dropped, and one trailing
// carriage return goes with the line feed.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        // A last line without a line feed ends the loop here: npos + 1 wraps to 0, so the
        // remove_prefix below would take nothing off and the loop would not end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// n is set only from a whole, non-negative number: a server's "-234-rw-" leaves it.
bool ToNumber(std::string_view text, QUAD& n) {
    QUAD read = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
    // The whole text has to be digits read to the end, so "12a", an empty text and a number too
    // large for QUAD all fail. n then keeps what the caller had in it.
    if (ec != std::errc() || end != text.data() + text.size() || read < 0) return false;
    n = read;
    return true;
}

// "YYYYMMDDHHMMSS[.sss]" in UTC.
time_t MachineTime(std::string_view text) {
    if (text.size() < 14) return 0;
    struct tm t {};
    auto field = [&](size_t at, size_t len) {
        int n = 0;
        std::from_chars(text.data() + at, text.data() + at + len, n);
        return n;
    };
    // struct tm counts years from 1900 and months from 0: "20240305101500" gives tm_year 124 and
    // tm_mon 2.
    t.tm_year = field(0, 4) - 1900;
    t.tm_mon = field(4, 2) - 1;
    t.tm_mday = field(6, 2);
    t.tm_hour = field(8, 2);
    t.tm_min = field(10, 2);
    t.tm_sec = field(12, 2);
    return ::timegm(&t);
}

// Only a is folded, so b has to be given in lower case.
bool Lower(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// The result is 0 to 11, as tm_mon takes it, or -1 for a name that is no month.
int MonthOf(std::string_view name) {
    static constexpr const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                              "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int m = 0; m < 12; ++m)
        if (Lower(name, kMonths[m])) return m;
    return -1;
}

constexpr time_t kListingClockSlack = 24 * 60 * 60;

// "Mon DD HH:MM" (within the last year) or "Mon DD YYYY".
time_t UnixListTime(std::string_view month, std::string_view day, std::string_view yearOrTime, time_t now) {
    struct tm t {};
    t.tm_mon = MonthOf(month);
    if (t.tm_mon < 0) return 0;
    std::from_chars(day.data(), day.data() + day.size(), t.tm_mday);
    struct tm today {};
    ::gmtime_r(&now, &today);
    size_t colon = yearOrTime.find(':');
    if (colon == std::string_view::npos) {
        int year = 1970;
        std::from_chars(yearOrTime.data(), yearOrTime.data() + yearOrTime.size(), year);
        t.tm_year = year - 1900;
    } else {
        std::from_chars(yearOrTime.data(), yearOrTime.data() + colon, t.tm_hour);
        std::from_chars(yearOrTime.data() + colon + 1, yearOrTime.data() + yearOrTime.size(), t.tm_min);
        t.tm_year = today.tm_year;
        // A time later than now was last year's; a day's slack for a server
        // whose clock or time zone is ahead.
        struct tm thisYear = t;
        // With now at 2 January 2025, "Dec 31 23:10" first reads as December 2025, beyond the
        // slack, and so becomes 2024. "Jan 2 15:00" seen at 10:00 stays in 2025. The test runs on
        // a copy because timegm rewrites the struct it is given.
        if (::timegm(&thisYear) > now + kListingClockSlack) --t.tm_year;
    }
    return ::timegm(&t);
}

// "0644" (octal, also as "0o644"); -1 when it is none.
LONG OctalMode(std::string_view text) {
    // from_chars takes no base prefix, so "0o" has to go first; a plain leading 0 does no harm.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'o' || text[1] == 'O')) text.remove_prefix(2);
    LONG mode = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), mode, 8);
    return ec == std::errc() && end == text.data() + text.size() && mode >= 0 && mode <= 07777 ? mode : -1;
}

// "rwxr-xr-x" (the nine letters after the type); -1 when it is none.
LONG LetterMode(std::string_view letters) {
    // Letters past the ninth are ignored, such as the "+" some servers append.
    if (letters.size() < 9) return -1;
    LONG mode = 0;
    for (size_t i = 0; i < 9; ++i) {
        const char c = letters[i];
        const char granted = "rwxrwxrwx"[i];
        // Letter i stands for bit 8 - i, so "rwxr-xr-x" gives 0755. In an execute place a small s
        // or t means execute is granted too, a capital one that it is not; the special bit itself
        // is not kept in the mode.
        if (c == granted || (i % 3 == 2 && (c == 's' || c == 't'))) mode |= 1 << (8 - i);
        else if (c != '-' && !(i % 3 == 2 && (c == 'S' || c == 'T'))) return -1;
    }
    return mode;
}

// What of the mode and of the login's rights (the MLSD "perm" fact)
// stands against each protection bit.
ULONG ProtectionOf(const RemoteEntry& e, const std::string* perm) {
    // A set bit here denies the right. Mode and perm only ever add bits, so a right that either
    // withholds is denied, and with neither known the result is 0.
    ULONG bits = 0;
    if (e.mode >= 0) {
        if (!(e.mode & 0400)) bits |= FIBF_READ;
        if (!(e.mode & 0200)) bits |= FIBF_WRITE;
        if (!(e.mode & 0100)) bits |= FIBF_EXECUTE;
        bits |= SharingOfMode(static_cast<mode_t>(e.mode));
    }
    if (perm) {
        auto has = [&](const char* any) { return perm->find_first_of(any) != std::string::npos; };
        // One of the letters is enough. A drawer counts as readable when it can be entered (e) or
        // listed (l), and as writable when files (c) or drawers (m) can be made in it; a file is
        // writable by append (a) or store (w).
        if (!has(e.drawer ? "el" : "r")) bits |= FIBF_READ;
        if (!has(e.drawer ? "cm" : "aw")) bits |= FIBF_WRITE;
        if (!has("d")) bits |= FIBF_DELETE;
    }
    return bits;
}

}  // namespace

// A slash or colon would make the name a path of its own, and "." and ".." lead to other drawers.
// Bytes from 0x80 up pass, which is why c is unsigned: as negative values they would count as
// control characters.
bool IsSafeRemoteName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == ':') return false;
    return true;
}

std::vector<RemoteEntry> ParseMachineListing(std::string_view text) {
    std::vector<RemoteEntry> entries;
    for (std::string_view line : Lines(text)) {
        // The facts hold no space, so the first one ends them and the name keeps its own:
        // "type=file;size=12; my file" names "my file".
        size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        RemoteEntry e;
        e.name = std::string(line.substr(space + 1));
        std::string_view facts = line.substr(0, space);
        std::string type, perm;
        bool hasPerm = false;
        while (!facts.empty()) {
            size_t semi = facts.find(';');
            std::string_view fact = facts.substr(0, semi);
            facts = semi == std::string_view::npos ? std::string_view() : facts.substr(semi + 1);
            size_t eq = fact.find('=');
            if (eq == std::string_view::npos) continue;
            std::string_view key = fact.substr(0, eq), value = fact.substr(eq + 1);
            if (Lower(key, "type")) {
                for (char c : value) type += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            } else if (Lower(key, "size")) {
                // A size that is no number leaves the entry's 0.
                ToNumber(value, e.size);
            } else if (Lower(key, "modify")) {
                e.modified = MachineTime(value);
            } else if (Lower(key, "unix.mode")) {
                e.mode = OctalMode(value);
            } else if (Lower(key, "perm")) {
                hasPerm = true;
                for (char c : value) perm += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        // cdir and pdir are the listed drawer itself and its parent, not entries in it.
        if (type == "cdir" || type == "pdir" || !IsSafeRemoteName(e.name)) continue;
        e.drawer = type == "dir";
        // The value was cut at the first "=" only, so a link's type may read
        // "os.unix=slink:/target"; hence a search within it rather than a comparison.
        e.link = type.find("symlink") != std::string::npos || type.find("slink") != std::string::npos;
        if (e.drawer) e.size = 0;
        // An empty perm fact differs from none: it grants nothing and so denies read, write and
        // delete, while a null pointer leaves these to the mode.
        e.protection = ProtectionOf(e, hasPerm ? &perm : nullptr);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<RemoteEntry> ParseUnixListing(std::string_view text, time_t now) {
    std::vector<RemoteEntry> entries;
    for (std::string_view line : Lines(text)) {
        // mode, links, owner, group, size, month, day, time or year, then the name
        std::string_view fields[8];
        std::string_view rest = line;
        bool complete = true;
        // Runs of spaces between columns count as one. After the eighth field, rest begins with
        // the space before the name.
        for (auto& field : fields) {
            size_t start = rest.find_first_not_of(' ');
            if (start == std::string_view::npos) {
                complete = false;
                break;
            }
            rest.remove_prefix(start);
            size_t end = rest.find(' ');
            field = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        }
        // This drops lines such as "total 12", which run out of fields. What remains needs a space
        // and at least one character of name, and a first field of a type letter and nine mode
        // letters.
        if (!complete || rest.size() < 2 || fields[0].size() < 10) continue;
        RemoteEntry e;
        const char kind = fields[0][0];
        e.drawer = kind == 'd';
        e.link = kind == 'l';
        e.mode = LetterMode(fields[0].substr(1));
        e.protection = ProtectionOf(e, nullptr);
        // Only the one separating space is taken off, so a name that itself begins with a space
        // keeps it.
        std::string_view name = rest.substr(1);
        // A link is listed as "name -> target". The target is cut before the name is checked
        // below, as a slash in it would otherwise drop the link.
        if (e.link) name = name.substr(0, name.find(" -> "));
        e.name = std::string(name);
        if (!e.drawer) ToNumber(fields[4], e.size);
        e.modified = UnixListTime(fields[5], fields[6], fields[7], now);
        if (IsSafeRemoteName(e.name)) entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace dos::detail
