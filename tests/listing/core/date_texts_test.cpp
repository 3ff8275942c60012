// The date texts a drawer read and a search share: a text from the table by
// the second is the text made afresh for the same moment, whatever its
// ticks, whichever moment shared its slot before, and a changed format shows
// once the table is forgotten.
#include <string>

#include "listing/entry_facts.h"
#include "listing_fixture.h"
#include "platform/dos/dates.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"

namespace {

using DateTexts = ListingTest;

std::string Afresh(const struct dos::DateStamp& date) {
    struct ContentNode r {};
    SetEntryDate(&r, &date, true);
    return r.cn_DateText;
}

std::string FromTable(const struct dos::DateStamp& date, DateTextCache& table) {
    struct ContentNode r {};
    SetEntryDate(&r, &date, true, &table);
    EXPECT_EQ(r.cn_Date, dos::DateStampToSeconds(&date));
    return r.cn_DateText;
}

TEST_F(DateTexts, TheTableGivesTheTextMadeAfresh) {
    BoundedCopy(Prefs->ActiveDateFormat, "%d-%b-%Y %H:%M:%S", sizeof Prefs->ActiveDateFormat);
    DateTextCache table;
    const struct {
        const char* what;
        struct dos::DateStamp date;
    } kCases[] = {
        {"a moment", {17000, 600, 10 * dos::TICKS_PER_SECOND + 7}},
        {"the same second, other ticks", {17000, 600, 10 * dos::TICKS_PER_SECOND + 40}},
        {"256 seconds later, the same slot", {17000, 604, 26 * dos::TICKS_PER_SECOND}},
        {"the first again", {17000, 600, 10 * dos::TICKS_PER_SECOND}},
        {"the start of the epoch", {0, 0, 0}},
        {"another day", {17001, 0, 59 * dos::TICKS_PER_SECOND + 49}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Afresh(c.date).empty());
        EXPECT_EQ(FromTable(c.date, table), Afresh(c.date));
    }
    BoundedCopy(Prefs->ActiveDateFormat, "%Y-%m-%d", sizeof Prefs->ActiveDateFormat);
    table.Forget();
    EXPECT_EQ(FromTable(kCases[0].date, table), Afresh(kCases[0].date));
    EXPECT_EQ(Afresh(kCases[0].date).size(), 10u);
}

}  // namespace
