/*
 * Turns moments into text through the locale's FormatDate, whose hook builds a string, and picks
 * the template in use.
 */
#include "fileops/date_text.h"

#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "platform/utility/tagitem.h"
#include "support/catalog.h"

namespace {

IPTR AppendChar(utility::Hook* hook, APTR, APTR message) {
    const char c = static_cast<char>(reinterpret_cast<IPTR>(message));
    // FormatDate ends with a NUL, which must not enter the string.
    if (c) static_cast<std::string*>(hook->h_Data)->push_back(c);
    return 0;
}

}  // namespace

std::string FormatDateText(const struct dos::DateStamp& date, CONST_STRPTR format) {
    std::string text;
    utility::Hook hook;
    hook.h_Entry = AppendChar;
    hook.h_Data = &text;
    locale::FormatDate(Locale, format, &date, &hook);
    return text;
}

struct dos::DateStamp DateStampOfSeconds(ULONG seconds) {
    struct dos::DateStamp d;
    d.ds_Days = LONG(seconds / 86400);
    d.ds_Minute = LONG(seconds % 86400 / 60);
    // A second has 50 ticks: 90061 seconds give day 1, minute 61, tick 50.
    d.ds_Tick = LONG(seconds % 60 * 50);
    return d;
}

CONST_STRPTR DateFormatInUse() {
    // An empty active format falls through to the custom one.
    if (Prefs && Prefs->ActiveDateFormat[0]) return Prefs->ActiveDateFormat;
    return Prefs ? Prefs->CustomDateFormat : "%d-%b-%y %H:%M:%S";
}
