// The OS4Depot index conversion, its date form and readme addresses.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "online/os4depot_index.h"

namespace {

// Feeds a raw index to the converter as a download would be, line by line without the newlines,
// and checks the converted text, the dates and the readme paths. One converter must see all lines
// in order, since it skips the header lines and remembers the current drawer; Finish comes last,
// appending the "#" count line and returning that count. A last line without a newline is still
// passed on, and a final newline adds no empty line.
std::string Convert(const std::string& raw, uint32_t& files) {
    online::OS4DepotIndexConverter converter;
    std::string out;
    std::size_t at = 0;
    while (at < raw.size()) {
        const std::size_t end = raw.find('\n', at);
        converter.Line(std::string_view(raw).substr(at, end - at), out);
        at = end == std::string::npos ? raw.size() : end + 1;
    }
    files = converter.Finish(out);
    return out;
}

// Each new drawer level gets a path line and an empty data line. Game/Puzzle differs from
// game/puzzle only in case, so it opens no new drawer but keeps its spelling in the file's path.
// Data is cut to 149 characters, here from 300.
TEST(OS4DepotIndex, ConvertsIntoHeadersPathsAndDataLines) {
    uint32_t files = 0;
    const std::string out = Convert(
        "1\n2\n3\n4\n5\n6\n"
        "game/puzzle Foo.lha 1 20190102-13.45 1.0  One\n"
        "Game/Puzzle Two.lha 2 20190102-13.45 1.0  Two\n"
        "game/noname\n"
        "nodrawer\n"
        "util/misc Bar.lha " + std::string(300, 'x') + "\n",
        files);
    EXPECT_EQ(out,
              "game/\n\ngame/puzzle/\n\n"
              "game/puzzle/Foo.lha\n1 20190102-13.45 1.0  One\n"
              "Game/Puzzle/Two.lha\n2 20190102-13.45 1.0  Two\n"
              "util/\n\nutil/misc/\n\nutil/misc/Bar.lha\n" + std::string(149, 'x') + "\n"
              "#5\n");
    // Foo, Two and Bar are written; the two lines without a blank are not, but they count: 3 + 2 =
    // 5.
    EXPECT_EQ(files, 5u);
}

TEST(OS4DepotIndex, RecentLineAndDate) {
    const online::AminetEntry one = online::ReadOS4DepotRecentLine("game/puzzle Foo.lha 9 20190102-13.45 1.2  Word");
    EXPECT_EQ(one.path, "game/puzzle/Foo.lha");
    EXPECT_EQ(one.directory, "game/puzzle");
    EXPECT_EQ(one.size, "9");
    EXPECT_EQ(one.version, "1.2");
    EXPECT_EQ(one.description, "Word");
    EXPECT_EQ(online::ReadOS4DepotRecentLine("a/b c.lha 9 20190102-13.45 1.2").description, "");

    // Year, month from 0, day, hour, minute and second of the local time.
    const auto local = [](const char* text) {
        std::time_t when = 0;
        EXPECT_TRUE(online::ParseOS4DepotDate(text, when)) << text;
        std::tm t{};
        // The time is read back in the local zone it was parsed in, so the result does not hang on
        // the zone of the machine.
        localtime_r(&when, &t);
        return std::vector<int>{t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
    };
    // tm_year counts from 1900 and tm_mon from 0, so January 2019 is 119 and 0.
    EXPECT_EQ(local("20190102-13.45"), (std::vector<int>{119, 0, 2, 13, 45, 0}));
    EXPECT_EQ(local("20191231-23.59"), (std::vector<int>{119, 11, 31, 23, 59, 0}));
    std::time_t when = 0;
    // Wrong lengths, values just outside their range, wrong separators and non-digits. The one
    // with a plus sign has the right length, so only a check of each character for a digit refuses
    // it.
    for (const char* bad : {"", "2019", "20190102-13", "20191302-13.45", "20190002-13.45", "20190100-13.45",
                            "20190132-13.45", "20190102-24.00", "20190102-13.60", "2019010x-13.45",
                            "20190102-13.45.00", "20190102 13.45", "20190102-13:45", "+2019010-13.45"})
        EXPECT_FALSE(online::ParseOS4DepotDate(bad, when)) << bad;
}

TEST(OS4DepotIndex, ReadmeReplacesTheFirstLhaOnly) {
    EXPECT_EQ(online::OS4DepotReadmePath("game/puzzle/Foo.LHA"), "game/puzzle/Foo_lha.readme");
    EXPECT_EQ(online::OS4DepotReadmePath("util/Bar.zip"), "util/Bar.zip.readme");
    EXPECT_EQ(online::OS4DepotReadmePath("a/x.lha.lha"), "a/x_lha.lha.readme");
}

}  // namespace
