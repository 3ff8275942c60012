// FormatDate and ParseDate with every date code, through character hooks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/locale/internal.h"
#include "platform/locale/locale.h"

using namespace locale;

namespace {

// The character travels in the message pointer itself, as a value and not as an address. The
// closing zero is dropped so that the collected string holds the text alone.
IPTR PutChar(utility::Hook* hook, APTR, APTR message) {
    auto c = static_cast<char>(reinterpret_cast<IPTR>(message));
    if (c) static_cast<std::string*>(hook->h_Data)->push_back(c);
    return 0;
}

// pos is the next byte to hand out and stops at the size of the text.
struct Source {
    std::string text;
    size_t pos = 0;
};

// Gives one byte per call, then 0 for the end, and 0 again however often it is called after that.
// The step through UBYTE matters for bytes from 0x80 up: where char is signed they would widen to
// a huge IPTR instead of 128 to 255.
IPTR GetChar(utility::Hook* hook, APTR, APTR) {
    auto* s = static_cast<Source*>(hook->h_Data);
    return s->pos < s->text.size() ? IPTR(UBYTE(s->text[s->pos++])) : 0;
}

std::string Format(const Locale* loc, const char* fmt, const DateStamp& ds) {
    std::string out;
    utility::Hook hook{};
    hook.h_Entry = PutChar;
    hook.h_Data = &out;
    FormatDate(loc, fmt, &ds, &hook);
    return out;
}

// ds is input as well as output: fields the template does not name keep the value the caller put
// there, so the starting stamp matters.
bool Parse(const Locale* loc, const char* fmt, const std::string& text, DateStamp& ds) {
    Source src{text};
    utility::Hook hook{};
    hook.h_Entry = GetChar;
    hook.h_Data = &src;
    return ParseDate(loc, &ds, fmt, &hook) != 0;
}

// A stamp holds days since 1 January 1978, minutes of the day and ticks within the minute.
// 14:07:09 becomes 14 * 60 + 7 = 847 minutes and 9 seconds of ticks, 450 at 50 a second. Nothing
// is range checked here.
DateStamp Stamp(int y, int m, int d, int hh, int mm, int ss) {
    return DateStamp{LONG(DaysFromCivil(y, m, d)), hh * 60 + mm, ss * dos::TICKS_PER_SECOND};
}

// The C locale and UTC make names, formats and %z the same on each machine. tzset has to follow
// each change of TZ, as the reentrant time functions need not read the variable again. A test may
// switch the zone without restoring it, because TearDown unsets TZ.
class DateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ORVANE_LOCALE", "C", 1);
        setenv("TZ", "UTC", 1);
        tzset();
        loc_ = OpenLocale(nullptr);
    }
    void TearDown() override {
        CloseLocale(loc_);
        unsetenv("ORVANE_LOCALE");
        unsetenv("TZ");
        tzset();
    }
    Locale* loc_ = nullptr;
};

}  // namespace

TEST(Civil, DaysRoundTripAcrossLeapYearsAndCenturies) {
    EXPECT_EQ(DaysFromCivil(1978, 1, 1), 0);
    EXPECT_EQ(DaysFromCivil(1978, 1, 2), 1);
    EXPECT_EQ(DaysFromCivil(1979, 1, 1), 365);
    EXPECT_EQ(DaysFromCivil(2000, 3, 1) - DaysFromCivil(2000, 2, 28), 2);  // 2000 is a leap year
    EXPECT_EQ(DaysFromCivil(2100, 3, 1) - DaysFromCivil(2100, 2, 28), 1);  // 2100 is not
    // Some of these days sit on edges: 59 is 1 March 1978, 789 is 29 February 1980, 8035 is 1
    // January 2000. 100000 lies beyond 2100, the century year without a leap day.
    for (long long d : {0LL, 59LL, 789LL, 8035LL, 16436LL, 33000LL, 100000LL}) {
        CivilTime t = CivilFromStamp({LONG(d), 0, 0});
        EXPECT_EQ(DaysFromCivil(t.year, t.month, t.day), d);
    }
    CivilTime t = CivilFromStamp({0, 0, 0});
    EXPECT_EQ(t.weekday, 0);  // 1 January 1978 was a Sunday
    // Minutes and ticks beyond their range carry into the next day.
    t = CivilFromStamp({0, 1440 + 61, 50 * 61});
    // 1440 + 61 minutes are one day and 01:01. 50 * 61 ticks are 61 seconds, which add a minute
    // and leave one second, so the result is day 2 at 01:02:01.
    EXPECT_EQ(t.day, 2);
    EXPECT_EQ(t.hour, 1);
    EXPECT_EQ(t.minute, 2);
    EXPECT_EQ(t.second, 1);
}

// Tuesday 5 March 2024, 14:07:09 (afternoon) and Sunday 9 January 2005,
// 00:03:04 (just after midnight), each with every code.
TEST_F(DateTest, EveryCodeFormats) {
    // The two moments fall in different halves of the day, which is what the twelve-hour codes
    // need: hour 14 prints as 02 PM and hour 0 as 12 AM. The day of the year for 5 March 2024
    // counts the leap day: 31 + 29 + 5 = 65.
    const DateStamp pm = Stamp(2024, 3, 5, 14, 7, 9);
    const DateStamp am = Stamp(2005, 1, 9, 0, 3, 4);
    // On names '-' makes the first letter small and '+' makes it a capital, which %-p shows by
    // turning PM into pM; '^' raises the whole word. On numbers '-' drops the leading zero, so 05
    // becomes 5.
    struct Case {
        const char* code;
        const char* pm;
        const char* am;
    } cases[] = {
        {"%a", "Tue", "Sun"},
        {"%-a", "tue", "sun"},
        {"%+a", "Tue", "Sun"},
        {"%^a", "TUE", "SUN"},
        {"%A", "Tuesday", "Sunday"},
        {"%-A", "tuesday", "sunday"},
        {"%+A", "Tuesday", "Sunday"},
        {"%^A", "TUESDAY", "SUNDAY"},
        {"%<A", "tuesday", "sunday"},
        {"%>A", "Tuesday", "Sunday"},
        {"%b", "Mar", "Jan"},
        {"%-b", "mar", "jan"},
        {"%+b", "Mar", "Jan"},
        {"%^b", "MAR", "JAN"},
        {"%B", "March", "January"},
        {"%-B", "march", "january"},
        {"%+B", "March", "January"},
        {"%^B", "MARCH", "JANUARY"},
        {"%<B", "march", "january"},
        {"%>B", "March", "January"},
        {"%c", "Tue Mar 05 14:07:09 2024", "Sun Jan 09 00:03:04 2005"},
        {"%d", "05", "09"},
        {"%-d", "5", "9"},
        {"%D", "03/05/24", "01/09/05"},
        {"%e", " 5", " 9"},
        {"%F", "2024-03-05", "2005-01-09"},
        {"%H", "14", "00"},
        {"%I", "02", "12"},
        {"%m", "03", "01"},
        {"%-m", "3", "1"},
        {"%M", "07", "03"},
        {"%-M", "7", "3"},
        {"%p", "PM", "AM"},
        {"%-p", "pM", "aM"},
        {"%+p", "PM", "AM"},
        {"%^p", "PM", "AM"},
        {"%q", "14", "0"},
        {"%Q", "2", "12"},
        {"%r", "02:07:09 PM", "12:03:04 AM"},
        {"%R", "14:07", "00:03"},
        {"%S", "09", "04"},
        {"%-S", "9", "4"},
        {"%T", "14:07:09", "00:03:04"},
        {"%x", "03/05/24", "01/09/05"},
        {"%X", "14:07:09", "00:03:04"},
        {"%y", "24", "05"},
        {"%-y", "24", "5"},
        {"%Y", "2024", "2005"},
        {"%-Y", "2024", "2005"},
        {"%z", "+0000", "+0000"},
        // Beyond the user's list: the ones the program itself uses and the plain characters.
        {"%j", "065", "009"},
        {"%-j", "65", "9"},
        {"%h", "Mar", "Jan"},
        {"100%% %n%t", "100% \n\t", "100% \n\t"},
        {"%d-%b-%y %T", "05-Mar-24 14:07:09", "09-Jan-05 00:03:04"},
        // What is not a code is kept as it stands.
        {"%k %", "%k %", "%k %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Format(loc_, c.code, pm), c.pm);
        EXPECT_EQ(Format(loc_, c.code, am), c.am);
    }
}

TEST_F(DateTest, TimeZoneOffsetFollowsTheDate) {
    // A POSIX zone string counts hours west of UTC, so CET-1 lies one hour east and prints as
    // +0100. Summer time runs from the last Sunday of March to the last Sunday of October, so the
    // July stamp gets +0200 whatever today's date is.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    EXPECT_EQ(Format(loc_, "%z", Stamp(2024, 1, 15, 12, 0, 0)), "+0100");
    EXPECT_EQ(Format(loc_, "%z", Stamp(2024, 7, 15, 12, 0, 0)), "+0200");
    // A zone without a summer rule keeps its offset in July: five hours west prints as -0500.
    setenv("TZ", "EST5", 1);
    tzset();
    EXPECT_EQ(Format(loc_, "%z", Stamp(2024, 7, 15, 12, 0, 0)), "-0500");
}

TEST_F(DateTest, PutCharHookGetsEveryByteThenZero) {
    std::string raw;
    utility::Hook hook{};
    hook.h_Data = &raw;
    // PutChar would drop the closing zero, so this hook stores each byte it is given.
    hook.h_Entry = [](utility::Hook* h, APTR, APTR message) -> IPTR {
        static_cast<std::string*>(h->h_Data)->push_back(static_cast<char>(reinterpret_cast<IPTR>(message)));
        return 0;
    };
    DateStamp ds = Stamp(1978, 1, 1, 0, 0, 0);
    FormatDate(loc_, "%Y", &ds, &hook);
    // The length is spelled out because a string made from the literal alone would end before the
    // zero.
    EXPECT_EQ(raw, std::string("1978\0", 5));
}

// Every code that carries a part of the date parses back to the same moment.
TEST_F(DateTest, FormattedTextsParseBack) {
    // 1978 and 2077 are the two ends of what a two-digit year can mean: 78 reads back as 1978 and
    // 77 as 2077. Noon and just after midnight check that 12 PM and 12 AM come back as hours 12
    // and 0.
    const DateStamp moments[] = {Stamp(2024, 3, 5, 14, 7, 9), Stamp(2005, 1, 9, 0, 3, 4),
                                      Stamp(1978, 1, 1, 12, 0, 0), Stamp(2077, 12, 31, 23, 59, 59)};
    // Each template has to carry a full date and a time down to the second, since all three fields
    // of the stamp are compared. Those with %I, %Q or %r also print the half of the day, without
    // which the hour would be ambiguous.
    const char* templates[] = {
        "%a %d-%b-%Y %H:%M:%S", "%-a %-d %-b %-Y %q:%-M:%-S", "%^A %e %^B %Y %I:%M:%S %p",
        "%<A %>B %d %Y %r",     "%c",                         "%D %T",
        "%F %X",                "%x %R:%S",                   "%d.%m.%y %Q.%M.%S %-p",
        "%Y %j %T",             "%-Y/%-m/%-d %H:%M:%S %z",    "%+A %+b %d %Y %T",
    };
    for (const auto& ds : moments) {
        for (const char* fmt : templates) {
            std::string text = Format(loc_, fmt, ds);
            SCOPED_TRACE(std::string(fmt) + " -> " + text);
            // Starts at zero, so a field the parser left alone would differ from the moment, apart
            // from values that are zero anyway.
            DateStamp back{};
            ASSERT_TRUE(Parse(loc_, fmt, text, back));
            EXPECT_EQ(back.ds_Days, ds.ds_Days);
            EXPECT_EQ(back.ds_Minute, ds.ds_Minute);
            EXPECT_EQ(back.ds_Tick, ds.ds_Tick);
        }
    }
}

TEST_F(DateTest, ParsesTheProgramsTemplates) {
    // Reading is looser than writing: jan and SEPTEMBER match whatever their case, and %d takes a
    // 7 without its zero. Templates with only a date expect midnight, which comes from the zeroed
    // stamp in the loop.
    struct Case {
        const char* fmt;
        const char* text;
        DateStamp expected;
    } cases[] = {
        {"%d.%b.%y %H:%M:%S", "19.Jun.19 13:05:42", Stamp(2019, 6, 19, 13, 5, 42)},
        {"%d-%m-%-Y %H:%M:%S", "29-02-2000 00:00:00", Stamp(2000, 2, 29, 0, 0, 0)},
        {"%Y/%m/%d-%H.%M.%S", "2021/11/03-09.41.00", Stamp(2021, 11, 3, 9, 41, 0)},
        {"%d-%b-%y", "01-jan-78", Stamp(1978, 1, 1, 0, 0, 0)},
        {"%d %B %Y", "7 SEPTEMBER 2031", Stamp(2031, 9, 7, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateStamp ds{};
        ASSERT_TRUE(Parse(loc_, c.fmt, c.text, ds));
        EXPECT_EQ(ds.ds_Days, c.expected.ds_Days);
        EXPECT_EQ(ds.ds_Minute, c.expected.ds_Minute);
        EXPECT_EQ(ds.ds_Tick, c.expected.ds_Tick);
    }
}

TEST_F(DateTest, ParseKeepsFieldsTheTemplateDoesNotGive) {
    DateStamp ds = Stamp(2010, 5, 6, 7, 8, 9);
    // The template gives hour and minute only, so the day stays 6 May 2010 and the 9 seconds
    // remain in ds_Tick rather than becoming 0.
    ASSERT_TRUE(Parse(loc_, "%H:%M", "22:30", ds));
    EXPECT_EQ(ds.ds_Days, Stamp(2010, 5, 6, 0, 0, 0).ds_Days);
    EXPECT_EQ(ds.ds_Minute, 22 * 60 + 30);
    EXPECT_EQ(ds.ds_Tick, 9 * dos::TICKS_PER_SECOND);
}

TEST_F(DateTest, ParseRefusesWhatIsNoDate) {
    // The whole text has to fit the template: a wrong separator, a missing year and text left over
    // at the end are all refused. The day is checked against the month of that year, so 29
    // February fails for 2023 although the templates above accept it for 2000.
    struct Case {
        const char* fmt;
        const char* text;
    } cases[] = {
        {"%d-%m-%-Y %H:%M:%S", "01-01-1970 00:00:00"},  // before the system's first day
        {"%d-%m-%Y", "30-02-2021"},
        {"%d-%m-%Y", "29-02-2023"},
        {"%H:%M", "24:00"},
        {"%H:%M:%S", "12:60:00"},
        {"%d-%b-%y", "01-Foo-20"},
        {"%d-%b-%y", "01-Jan-"},
        {"%d-%b-%y", "01-Jan-20 trailing"},
        {"%d.%m.%Y", "01-02-2020"},
        {"%I %p", "13 PM"},
        {"%Y", ""},
        {"%z", "+2500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The stamp is valid before the call, so a refusal has to come from the text. What ds
        // holds after a refusal is not checked.
        DateStamp ds = Stamp(2000, 1, 1, 0, 0, 0);
        EXPECT_FALSE(Parse(loc_, c.fmt, c.text, ds));
    }
}

TEST_F(DateTest, ParseMovesAnOffsetToLocalTime) {
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    DateStamp ds{};
    // The offset in the text is taken off and that of the local zone on that date is added: 10:00
    // UTC in July is 12:00 in CEST, or 720 minutes.
    ASSERT_TRUE(Parse(loc_, "%F %T %z", "2024-07-15 10:00:00 +0000", ds));
    EXPECT_EQ(ds.ds_Minute, 12 * 60);
}
