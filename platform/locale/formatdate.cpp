// FormatDate: the date codes, each with its case or padding modifier
// ('-', '+', '^', '<', '>') where the code takes one.
#include <cstdio>
#include <string_view>

#include "platform/locale/internal.h"
#include "platform/locale/utf8.h"

namespace locale {

namespace {

// Turns a template and a DateStamp into text, which is built whole before the hook sees its first
// byte. Expand walks the template, copies plain characters and hands each code to Code, which
// appends a name, a number or a character. Composite codes such as %c go back through Expand with
// a deeper level, so the two functions call each other.
enum class Case { Keep, FirstLower, FirstUpper, AllUpper };

// Only the characters to be changed are decoded; the others are copied as bytes. The position
// moves by the length in the source, because the changed character may take a different number of
// bytes.
std::string ChangeCase(const Locale* loc, const std::string& text, Case how) {
    if (how == Case::Keep || text.empty()) return text;
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        size_t len;
        ULONG c = DecodeUtf8(text, pos, len);
        bool first = pos == 0;
        if (how == Case::AllUpper || first) {
            c = (how == Case::FirstLower) ? ConvToLower(loc, c) : ConvToUpper(loc, c);
            AppendUtf8(out, c);
        } else {
            out.append(text, pos, len);
        }
        pos += len;
    }
    return out;
}

Case CaseOf(char modifier) {
    switch (modifier) {
        case '-': case '<': return Case::FirstLower;
        case '+': case '>': return Case::FirstUpper;
        case '^': return Case::AllUpper;
        default: return Case::Keep;
    }
}

// The width is a minimum, so a longer year is written in full. '-' drops the padding and the other
// modifiers do nothing here: day 5 is "05" for %d, "5" for %-d and " 5" for %e.
std::string Number(long long value, int width, char modifier, char pad = '0') {
    char buf[32];
    if (modifier == '-' || width <= 1)
        std::snprintf(buf, sizeof buf, "%lld", value);
    else if (pad == ' ')
        std::snprintf(buf, sizeof buf, "%*lld", width, value);
    else
        std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    return buf;
}

// Hours 0 and 12 both give 12, and 13 gives 1.
int Hour12(int hour) {
    return hour % 12 == 0 ? 12 : hour % 12;
}

void Expand(const Locale* loc, const char* fmt, const CivilTime& t, std::string& out, int depth);

// One code; returns false when it is not a date code.
bool Code(const Locale* loc, char modifier, char code, const CivilTime& t, std::string& out, int depth) {
    auto name = [&](ULONG id) { return ChangeCase(loc, GetLocaleStr(loc, id), CaseOf(modifier)); };
    bool alt = modifier == '<' || modifier == '>';
    switch (code) {
        case 'a': out += name(ABDAY_1 + ULONG(t.weekday)); return true;
        case 'A': out += name((alt ? ALTDAY_1 : DAY_1) + ULONG(t.weekday)); return true;
        case 'b': case 'h': out += name(ABMON_1 + ULONG(t.month - 1)); return true;
        case 'B': out += name((alt ? ALTMON_1 : MON_1) + ULONG(t.month - 1)); return true;
        case 'p': out += name(t.hour < 12 ? AM_STR : PM_STR); return true;
        // The modifier is not passed on to the inner codes, so %^c writes the same text as %c.
        case 'c': Expand(loc, "%a %b %d %H:%M:%S %Y", t, out, depth + 1); return true;
        case 'D': case 'x': Expand(loc, "%m/%d/%y", t, out, depth + 1); return true;
        case 'F': Expand(loc, "%Y-%m-%d", t, out, depth + 1); return true;
        case 'r': Expand(loc, "%I:%M:%S %p", t, out, depth + 1); return true;
        case 'R': Expand(loc, "%H:%M", t, out, depth + 1); return true;
        case 'T': case 'X': Expand(loc, "%H:%M:%S", t, out, depth + 1); return true;
        case 'd': out += Number(t.day, 2, modifier); return true;
        case 'e': out += Number(t.day, 2, modifier, ' '); return true;
        case 'H': out += Number(t.hour, 2, modifier); return true;
        case 'I': out += Number(Hour12(t.hour), 2, modifier); return true;
        case 'j': out += Number(t.yearDay, 3, modifier); return true;
        case 'm': out += Number(t.month, 2, modifier); return true;
        case 'M': out += Number(t.minute, 2, modifier); return true;
        case 'q': out += Number(t.hour, 1, modifier); return true;
        case 'Q': out += Number(Hour12(t.hour), 1, modifier); return true;
        case 'S': out += Number(t.second, 2, modifier); return true;
        // The second step keeps years before 0 in range: -1 gives -1, then 99.
        case 'y': out += Number(((t.year % 100) + 100) % 100, 2, modifier); return true;
        case 'Y': out += Number(t.year, 4, modifier); return true;
        case 'z': {
            // The sign is written apart from the digits, since half an hour west has 0 hours and
            // would lose it: -30 gives "-0030", and 90 gives "+0130".
            int off = LocalOffsetMinutes(t);
            out += off < 0 ? '-' : '+';
            if (off < 0) off = -off;
            out += Number(off / 60, 2, 0) + Number(off % 60, 2, 0);
            return true;
        }
        case 'n': out += '\n'; return true;
        case 't': out += '\t'; return true;
        case '%': out += '%'; return true;
        default: return false;
    }
}

void Expand(const Locale* loc, const char* fmt, const CivilTime& t, std::string& out, int depth) {
    for (const char* p = fmt; *p; ++p) {
        // Below the second nested level '%' is copied as text, which bounds the recursion. The
        // composite formats above hold only simple codes and so reach depth 1.
        if (*p != '%' || depth > 2) {
            out += *p;
            continue;
        }
        const char* start = p;
        char modifier = 0;
        // A modifier counts only when a code follows it. In a template ending in "%-" the '-' is
        // taken as the code itself, is not known, and "%-" is copied out.
        if (p[1] && std::string_view("-+^<>").find(p[1]) != std::string_view::npos && p[2]) modifier = *++p;
        if (!p[1]) {
            out.append(start, size_t(p - start) + 1);
            return;
        }
        char code = *++p;
        if (!Code(loc, modifier, code, t, out, depth)) out.append(start, size_t(p - start) + 1);
    }
}

}  // namespace

void FormatDate(const Locale* locale, CONST_STRPTR fmtTemplate, const DateStamp* date,
                utility::Hook* putCharFunc) {
    // With no template or no date the hook still gets its closing 0.
    if (!putCharFunc || !putCharFunc->h_Entry) return;
    std::string text;
    if (fmtTemplate && date) Expand(locale, fmtTemplate, CivilFromStamp(*date), text, 0);
    // Going through UBYTE keeps bytes from 0x80 up from being sign-extended: 0xC3 arrives as 0xC3.
    for (char c : text)
        putCharFunc->h_Entry(putCharFunc, const_cast<Locale*>(locale), reinterpret_cast<APTR>(IPTR(UBYTE(c))));
    putCharFunc->h_Entry(putCharFunc, const_cast<Locale*>(locale), nullptr);
}

}  // namespace locale
