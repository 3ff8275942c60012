/*
 * Turns year-month-day text into the locale's short date by parsing it into a DateStamp and
 * formatting that stamp. Two hooks carry the characters: one feeds the parser from the string, the
 * other collects the formatter's output. Without a locale, a parsed date or any output, the input
 * text comes back.
 */
#include "support/short_date.h"

#include "platform/dos/dates.h"
#include "platform/locale/locale.h"
#include "support/catalog.h"

namespace {

struct Reader {
    const std::string& text;
    size_t at = 0;
};

IPTR NextChar(utility::Hook* hook, APTR, APTR) {
    auto* reader = static_cast<Reader*>(hook->h_Data);
    // Past the end each call gives 0, the end of input for the parser.
    return reader->at < reader->text.size() ? static_cast<UBYTE>(reader->text[reader->at++]) : 0;
}

IPTR AppendChar(utility::Hook* hook, APTR, APTR character) {
    if (const char c = static_cast<char>(reinterpret_cast<IPTR>(character))) static_cast<std::string*>(hook->h_Data)->push_back(c);
    return 0;
}

}  // namespace

std::string ShortDateOfYearMonthDay(const std::string& yearMonthDay) {
    if (!Locale || !Locale->loc_ShortDateFormat) return yearMonthDay;
    Reader reader{yearMonthDay};
    utility::Hook in{{}, NextChar, nullptr, &reader};
    struct dos::DateStamp stamp{};
    if (!locale::ParseDate(Locale, &stamp, "%Y-%m-%d", &in)) return yearMonthDay;
    std::string shown;
    utility::Hook out{{}, AppendChar, nullptr, &shown};
    locale::FormatDate(Locale, Locale->loc_ShortDateFormat, &stamp, &out);
    return shown.empty() ? yearMonthDay : shown;
}
