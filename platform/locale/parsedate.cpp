// ParseDate: reads a text with a template of date codes into a DateStamp.
#include <cctype>
#include <ctime>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/locale/internal.h"
#include "platform/locale/utf8.h"

namespace locale {

namespace {

// Reads the text from the hook into a buffer, matches it against the template and turns the result
// into a DateStamp. Parser only collects what the codes give into Fields; Resolve then lays these
// over the time already in date and checks them together, since the codes may come in any order,
// such as %p before %I. ToLocal follows when an offset was read. The DateStamp is written at the
// very end, so a failure leaves it as it was.
constexpr size_t kMaxInput = 4096;

// An empty optional means that the template did not give the field, which differs from a given 0.
// hour12 stays apart from hour until it is known whether %p was read.
struct Fields {
    std::optional<long long> year;
    std::optional<int> month, day, yearDay, hour, hour12, minute, second, offset;
    std::optional<bool> pm;
};

class Parser {
public:
    Parser(const Locale* loc, std::string input) : loc_(loc), in_(std::move(input)) {}

    // Plain characters must match byte for byte, with case. A failure leaves pos_ and f as far as
    // they got, so a Parser serves for one attempt.
    bool Match(std::string_view fmt, int depth = 0) {
        for (size_t i = 0; i < fmt.size(); ++i) {
            if (fmt[i] != '%' || i + 1 >= fmt.size() || depth > 2) {
                if (pos_ >= in_.size() || in_[pos_] != fmt[i]) return false;
                ++pos_;
                continue;
            }
            char modifier = 0;
            if (std::string_view("-+^<>").find(fmt[i + 1]) != std::string_view::npos && i + 2 < fmt.size())
                modifier = fmt[++i];
            if (!Code(modifier, fmt[++i], depth)) return false;
        }
        return true;
    }

    bool AtEnd() {
        while (pos_ < in_.size() && std::isspace(UBYTE(in_[pos_]))) ++pos_;
        return pos_ == in_.size();
    }

    Fields f;

private:
    bool Code(char modifier, char code, int depth) {
        switch (code) {
            // The weekday is read past but not kept, so it has no say in the resulting date.
            case 'a': case 'A': return Name(Series({DAY_1, ABDAY_1, ALTDAY_1}, 7), nullptr);
            case 'b': case 'B': case 'h': {
                int month;
                if (!Name(Series({MON_1, ABMON_1, ALTMON_1}, 12), &month)) return false;
                f.month = month + 1;
                return true;
            }
            case 'p': {
                int which;
                if (!Name({{AM_STR, 0}, {PM_STR, 1}}, &which)) return false;
                f.pm = which == 1;
                return true;
            }
            case 'c': return Match("%a %b %d %H:%M:%S %Y", depth + 1);
            case 'D': case 'x': return Match("%m/%d/%y", depth + 1);
            case 'F': return Match("%Y-%m-%d", depth + 1);
            case 'r': return Match("%I:%M:%S %p", depth + 1);
            case 'R': return Match("%H:%M", depth + 1);
            case 'T': case 'X': return Match("%H:%M:%S", depth + 1);
            // %e skips blanks first because FormatDate pads a one-digit day with one.
            case 'd': case 'e': return Int(2, f.day, code == 'e');
            case 'm': return Int(2, f.month);
            case 'H': case 'q': return Int(2, f.hour);
            case 'I': case 'Q': return Int(2, f.hour12);
            case 'M': return Int(2, f.minute);
            case 'S': return Int(2, f.second);
            case 'j': return Int(3, f.yearDay);
            case 'y': {
                std::optional<int> y;
                if (!Int(2, y)) return false;
                // Two digits stand for 1978 to 2077: 78 gives 1978 and 77 gives 2077.
                f.year = *y < 78 ? 2000 + *y : 1900 + *y;
                return true;
            }
            case 'Y': {
                std::optional<int> y;
                if (!Int(4, y)) return false;
                f.year = *y;
                return true;
            }
            case 'z': return Offset();
            // Matches a run of white space of whatever length, even none.
            case 'n': case 't':
                while (pos_ < in_.size() && std::isspace(UBYTE(in_[pos_]))) ++pos_;
                return true;
            case '%': return pos_ < in_.size() && in_[pos_++] == '%';
            default:
                (void)modifier;
                // An unknown code fails the parse, whereas FormatDate copies it into its text.
                return false;
        }
    }

    // Takes as many digits as it can up to maxDigits, and at least one, so codes with nothing
    // between them need full width: "%d%m" reads "512" as day 51 and month 2. Ranges are left to
    // the caller.
    bool Int(int maxDigits, std::optional<int>& out, bool skipBlanks = false) {
        if (skipBlanks)
            while (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        int value = 0, digits = 0;
        while (digits < maxDigits && pos_ < in_.size() && std::isdigit(UBYTE(in_[pos_]))) {
            value = value * 10 + (in_[pos_++] - '0');
            ++digits;
        }
        if (digits == 0) return false;
        out = value;
        return true;
    }

    // Reads the form that FormatDate writes for %z: "-0130" gives -90. A colon between hours and
    // minutes is refused.
    bool Offset() {
        if (pos_ >= in_.size() || (in_[pos_] != '+' && in_[pos_] != '-')) return false;
        int sign = in_[pos_++] == '-' ? -1 : 1;
        std::optional<int> hh, mm;
        if (!Int(2, hh) || !Int(2, mm) || *hh > 23 || *mm > 59) return false;
        f.offset = sign * (*hh * 60 + *mm);
        return true;
    }

    // Matches the longest of the candidate names (id, value), ignoring case.
    bool Name(const std::vector<std::pair<ULONG, int>>& candidates, int* which) {
        // The longest match has to win: if "Mar" were taken from "March", the "ch" would be left
        // over and fail against the template.
        size_t best = 0;
        int value = -1;
        for (const auto& [id, v] : candidates) {
            size_t len = Prefix(GetLocaleStr(loc_, id));
            if (len > best) {
                best = len;
                value = v;
            }
        }
        if (value < 0) return false;
        pos_ += best;
        if (which) *which = value;
        return true;
    }

    // The value is the place in the series, not the id, so "Sunday" and "Sun" both give 0.
    static std::vector<std::pair<ULONG, int>> Series(std::initializer_list<ULONG> bases, int count) {
        std::vector<std::pair<ULONG, int>> out;
        for (ULONG base : bases)
            for (int i = 0; i < count; ++i) out.emplace_back(base + ULONG(i), i);
        return out;
    }

    // Length of the input at pos_ that equals name without regard to case, or 0.
    size_t Prefix(const std::string& name) {
        if (name.empty()) return 0;
        // Name and input advance separately, as two characters equal in lower case may differ in
        // byte length. The result counts input bytes, which is what Name adds to pos_.
        size_t a = 0, b = pos_;
        while (a < name.size()) {
            if (b >= in_.size()) return 0;
            size_t la, lb;
            ULONG ca = ConvToLower(loc_, DecodeUtf8(name, a, la));
            ULONG cb = ConvToLower(loc_, DecodeUtf8(in_, b, lb));
            if (ca != cb) return 0;
            a += la;
            b += lb;
        }
        return b - pos_;
    }

    const Locale* loc_;
    std::string in_;
    size_t pos_ = 0;
};

// Applies the fields to t; false when they do not make a valid date.
bool Resolve(const Fields& f, CivilTime& t) {
    if (f.year) t.year = *f.year;
    // The day of the year counts only when neither month nor day was given.
    if (f.yearDay && !f.month && !f.day) {
        int yd = *f.yearDay;
        if (yd < 1 || yd > (IsLeapYear(t.year) ? 366 : 365)) return false;
        // Takes off whole months until the rest fits: day 60 of 2023 goes 60, 29, 1 and ends at 1
        // March, while in 2024 it stops at 29 February.
        t.month = 1;
        while (yd > DaysInMonth(t.year, t.month)) yd -= DaysInMonth(t.year, t.month++);
        t.day = yd;
    }
    if (f.month) t.month = *f.month;
    if (f.day) t.day = *f.day;
    if (f.hour) t.hour = *f.hour;
    if (f.hour12) {
        if (*f.hour12 < 1 || *f.hour12 > 12) return false;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12 and 3 PM gives 15. Without %p the hour is taken as it stands.
        t.hour = f.pm ? *f.hour12 % 12 + (*f.pm ? 12 : 0) : *f.hour12;
    }
    if (f.minute) t.minute = *f.minute;
    if (f.second) t.second = *f.second;
    // Checked after the fields are combined, because a kept day may not suit a new month: 31
    // January with only %m read as 2 fails.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return false;
    if (t.hour > 23 || t.minute > 59 || t.second > 59) return false;
    return t.year >= 1978 && t.year <= 9999;
}

// Moves a wall-clock time given at a UTC offset to local wall-clock time.
bool ToLocal(CivilTime& t, int offsetMinutes) {
    long long days = DaysFromCivil(t.year, t.month, t.day);
    long long utc = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second - offsetMinutes * 60LL;
    // The constant is the 2922 days from 1 January 1970 to 1 January 1978, in seconds.
    time_t unixTime = time_t(utc + 252460800LL);
    struct tm tm {};
    if (!localtime_r(&unixTime, &tm)) return false;
    t.year = tm.tm_year + 1900LL;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    // Asked again because the shift can cross the new year: 1978-01-01 00:30 at +0200 is still
    // 1977 in UTC.
    return t.year >= 1978;
}

}  // namespace

BOOL ParseDate(const Locale* locale, DateStamp* date, CONST_STRPTR fmtTemplate, utility::Hook* getCharFunc) {
    if (!date || !fmtTemplate || !getCharFunc || !getCharFunc->h_Entry) return FALSE;
    std::string input;
    // The limit also ends the loop for a hook that does not return 0.
    while (input.size() < kMaxInput) {
        auto c = static_cast<char>(getCharFunc->h_Entry(getCharFunc, const_cast<Locale*>(locale), nullptr));
        if (c == '\0') break;
        input += c;
    }
    Parser parser(locale, std::move(input));
    if (!parser.Match(fmtTemplate) || !parser.AtEnd()) return FALSE;
    // Starting from the caller's date is what lets fields missing from the template keep their
    // value.
    CivilTime t = CivilFromStamp(*date);
    if (!Resolve(parser.f, t)) return FALSE;
    if (parser.f.offset && !ToLocal(t, *parser.f.offset)) return FALSE;
    date->ds_Days = LONG(DaysFromCivil(t.year, t.month, t.day));
    date->ds_Minute = t.hour * 60 + t.minute;
    date->ds_Tick = t.second * dos::TICKS_PER_SECOND;
    return TRUE;
}

}  // namespace locale
