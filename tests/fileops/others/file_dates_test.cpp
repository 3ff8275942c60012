// The date browser's bounds and file dates on a temporary tree.
#include <cstring>
#include <vector>

#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "fileops/date_browser.h"
#include "fileops/date_text.h"
#include "fileops/fileops_fixture.h"
#include "fileops/fileops_services.h"
#include "platform/intuition/scripted.h"
#include "platform/utility/date.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/timer.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

enum : LONG { DB_BACK = 2, DB_ON = 4, DB_YEAR = 5, DB_TODAY = 13, DB_OK = 12, FD_PICK = 6, FD_OK = 7, FD_ALL = 8, FD_SKIP = 9, FD_CANCEL = 10 };

TEST(DateBrowserMonths, SteppingStopsAtJuly1985AndAtTheOpeningMonth) {
    const DateBrowserMonth opening{14, 12, 2026};
    struct Case {
        DateBrowserMonth from;
        LONG step;
        DateBrowserMonth to;
        bool further;
    } cases[] = {
        {{10, 8, 1985}, -1, {10, 7, 1985}, true},
        {{10, 7, 1985}, -1, {23, 7, 1985}, false},
        {{10, 1, 1990}, -1, {10, 12, 1989}, true},
        {{20, 11, 2026}, 1, {20, 12, 2026}, true},
        {{20, 12, 2026}, 1, {14, 12, 2026}, false},
        {{31, 12, 2025}, 1, {31, 1, 2026}, true},
    };
    for (const Case& c : cases) {
        DateBrowserMonth m = c.from;
        EXPECT_EQ(StepDateBrowserMonth(m, c.step, opening), c.further) << c.from.month << "/" << c.from.year;
        EXPECT_EQ(m.day * 10000 + m.month * 100 + m.year % 100, c.to.day * 10000 + c.to.month * 100 + c.to.year % 100);
    }
    bool back, on;
    DateBrowserMonth m{5, 3, 1984};
    ClampDateBrowserYear(m, opening, &back, &on);
    EXPECT_FALSE(back);
    EXPECT_EQ(m.year, 1985);
}

class DateTest : public FileopsTree {
protected:
    static void Answer(LONG number, const std::string& text = "") { QueueScriptedAnswer(ScriptedAnswer{number, text}); }
};

TEST_F(DateTest, TheBrowserAcceptsFrom23July1985UpToItsOpening) {
    Answer(DB_OK, "6=22.7.1985;7=23;9=59;11=59");
    Answer(1);  // "Invalid dates."
    Answer(DB_OK, "6=31.4.2000");
    Answer(1);  // no such day
    Answer(DB_OK, "6=1.1.2100");
    Answer(1);  // later than now
    Answer(DB_OK, "6=23.7.1985;7=0;9=0;11=0");
    ASSERT_TRUE(DateBrowser(nullptr, 0));
    EXPECT_EQ(DB_ClockData, DB_BEFORE_FIRST + 1);

    intuition::QueueScriptedAnswer(ScriptedAnswer{0, "", true});
    EXPECT_FALSE(DateBrowser(nullptr, 1));
}

// The month buttons step the calendar a month, the year field moves it to
// that year within the browser's bounds, and Today goes back to now; the
// date given is the one shown with the time typed (midnight unless typed).
TEST_F(DateTest, TheMonthButtonsTheYearAndTodayMoveTheCalendar) {
    const auto moment = [](UWORD day, UWORD month, UWORD year, UWORD hour) {
        utility::ClockData c{};
        c.mday = day, c.month = month, c.year = year, c.hour = hour;
        return utility::CheckDate(&c);
    };
    const struct Case {
        const char* what;
        std::vector<ScriptedAnswer> answers;
        ULONG given;
    } cases[] = {
        {"as typed", {{0, "6=15.3.2010"}}, moment(15, 3, 2010, 0)},
        {"a month back", {{0, "6=15.1.2010"}, {DB_BACK}}, moment(15, 12, 2009, 0)},
        {"a month on", {{0, "6=15.12.2009"}, {DB_ON}}, moment(15, 1, 2010, 0)},
        {"another year", {{0, "6=15.3.2010"}, {DB_YEAR, "5=1990"}}, moment(15, 3, 1990, 0)},
        {"a year too early", {{0, "6=15.3.2010"}, {DB_YEAR, "5=1984"}}, moment(23, 7, 1985, 0)},
        {"no earlier than the first", {{0, "6=23.7.1985"}, {DB_BACK}}, moment(23, 7, 1985, 0)},
        {"the time typed", {{0, "6=15.3.2010;7=5"}}, moment(15, 3, 2010, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const ScriptedAnswer& a : c.answers) QueueScriptedAnswer(a);
        Answer(DB_OK);
        ASSERT_TRUE(DateBrowser(nullptr, 0));
        EXPECT_EQ(DB_ClockData, c.given);
    }
    utility::ClockData now{};
    Vek_GetTime(&now);
    const ULONG before = utility::CheckDate(&now);
    Answer(0, "6=15.3.2010;7=5");
    Answer(DB_TODAY);
    Answer(DB_OK);
    ASSERT_TRUE(DateBrowser(nullptr, 0));
    Vek_GetTime(&now);
    EXPECT_GE(DB_ClockData, before);
    EXPECT_LE(DB_ClockData, utility::CheckDate(&now));
}

// A moment in seconds is the same moment as a stamp, and the lists' date
// format is the active one before the custom one.
TEST_F(DateTest, SecondsBecomeTheSameMomentAndTheActiveFormatComesFirst) {
    for (ULONG seconds : {0UL, 59UL, 86399UL, 86400UL, 1234567891UL}) {
        const struct dos::DateStamp stamp = DateStampOfSeconds(seconds);
        EXPECT_EQ(dos::DateStampToSeconds(&stamp), seconds);
        EXPECT_EQ(stamp.ds_Tick % 50, 0) << seconds;
    }
    BoundedCopy(Prefs->CustomDateFormat, "%Y", sizeof Prefs->CustomDateFormat);
    Prefs->ActiveDateFormat[0] = '\0';
    EXPECT_STREQ(DateFormatInUse(), "%Y");
    BoundedCopy(Prefs->ActiveDateFormat, "%d.%m.%Y", sizeof Prefs->ActiveDateFormat);
    EXPECT_STREQ(DateFormatInUse(), "%d.%m.%Y");
    utility::ClockData moment{};
    moment.mday = 5, moment.month = 3, moment.year = 2009, moment.hour = 7, moment.min = 4, moment.sec = 9;
    EXPECT_EQ(FormatDateText(DateStampOfSeconds(utility::CheckDate(&moment)), "%d.%m.%Y %H:%M:%S"),
              "05.03.2009 07:04:09");
}

ULONG DiskDate(const char* path) {
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, path}});
    if (!d) return 0;
    const ULONG seconds = dos::DateStampToSeconds(&d->Date);
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    return seconds;
}

// The date the requester answers below pick: 5.3.2009 7:04:09.
ULONG PickedDate() {
    utility::ClockData moment;
    moment.mday = 5, moment.month = 3, moment.year = 2009, moment.hour = 7, moment.min = 4, moment.sec = 9;
    return utility::CheckDate(&moment);
}

// A date picked at the first entry and All give every entry that date; an
// entry whose date cannot be set keeps its old date in the list.
TEST_F(DateTest, APickedDateAndAllReachEveryEntryAndAFailureKeepsTheOldDate) {
    for (const char* f : {"a", "b", "gone"}) Write(Fix(f), f);
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"a", "b", "gone"});
    const ULONG goneBefore = Record("gone")->cn_Date;
    std::filesystem::remove(Fix("gone"));
    Answer(FD_PICK);
    Answer(DB_OK, "6=5.3.2009;7=7;9=4;11=9");
    Answer(FD_ALL);
    Answer(1);  // the DOS error for "gone": Continue
    SetFileDate();
    const ULONG expected = PickedDate();
    EXPECT_EQ(DiskDate("data:Fix/a"), expected);
    EXPECT_EQ(DiskDate("data:Fix/b"), expected);
    ASSERT_NE(Record("gone"), nullptr);
    EXPECT_EQ(Record("gone")->cn_Date, goneBefore);
}

// Each dated entry takes its icon along (as spelt, else in another case):
// the icon is not asked about nor dated on its own.
TEST_F(DateTest, AnEntrysIconGoesWithItAndIsNotDatedOnItsOwn) {
    for (const char* f : {"a", "a.info", "b", "B.INFO"}) Write(Fix(f), f);
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    Prefs->ProcessInfoFiles = TRUE;
    SelectRows({"a", "a.info", "b", "B.INFO"});
    const ULONG iconDates[] = {DiskDate("data:Fix/a.info"), DiskDate("data:Fix/B.INFO")};
    Answer(FD_PICK);
    Answer(DB_OK, "6=5.3.2009;7=7;9=4;11=9");
    Answer(FD_ALL);
    SetFileDate();
    const ULONG expected = PickedDate();
    EXPECT_EQ(DiskDate("data:Fix/a"), expected);
    EXPECT_EQ(DiskDate("data:Fix/b"), expected);
    EXPECT_EQ(DiskDate("data:Fix/a.info"), iconDates[0]);
    EXPECT_EQ(DiskDate("data:Fix/B.INFO"), iconDates[1]);
}

// Each entry is asked about under its name: Skip keeps its date, OK sets
// the picked one (on disk and in its row), Cancel ends the walk; the note
// counts the dates set. With one entry All and Skip are off.
TEST_F(DateTest, SkipKeepsCancelEndsAndTheDatesSetAreCounted) {
    for (const char* f : {"a", "b", "c", "d"}) Write(Fix(f), f);
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"a", "b", "c", "d"});
    const ULONG before[] = {DiskDate("data:Fix/a"), DiskDate("data:Fix/c")};
    Answer(FD_SKIP);  // a
    Answer(FD_PICK);  // b
    Answer(DB_OK, "6=5.3.2009;7=7;9=4;11=9");
    Answer(FD_OK);
    Answer(FD_CANCEL);  // c, and d is not asked about
    doubles::Reset();
    SetFileDate();
    EXPECT_EQ(DiskDate("data:Fix/a"), before[0]);
    EXPECT_EQ(DiskDate("data:Fix/b"), PickedDate());
    EXPECT_EQ(DiskDate("data:Fix/c"), before[1]);
    std::vector<std::string> asked;
    for (const intuition::ScriptedRequest& r : intuition::RecordedRequests())
        if (r.body.starts_with("Select new date for file\n")) asked.push_back(r.body.substr(25, 1));
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b", "b", "c"}));
    EXPECT_EQ(intuition::RecordedRequests().size(), 5u) << "the four and the calendar";
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "1 file date(s) set.");
    ASSERT_NE(Record("b"), nullptr);
    EXPECT_EQ(Record("b")->cn_Date, PickedDate());
    EXPECT_EQ(std::string(Record("b")->cn_DateText),
              FormatDateText(DateStampOfSeconds(PickedDate()), DateFormatInUse()));

    SelectRows({"a"});
    Answer(FD_ALL);
    Answer(FD_SKIP);
    Answer(FD_CANCEL);
    const size_t asking = intuition::RecordedRequests().size();
    SetFileDate();
    EXPECT_EQ(intuition::RecordedRequests().size() - asking, 3u) << "the requester stayed open";
}

}  // namespace
