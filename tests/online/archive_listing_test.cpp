// The archive listing reader: column cutting, level rules and hostile rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "online/archive_listing.h"

namespace {

// Feeds made-up unpacker listings to the archive listing reader and checks the columns, dates,
// sizes, filenotes and rows it gets from them. The header line supplies the column offsets, each
// entry line is cut at them, and ReadArchiveLevel keeps what belongs to the browsed drawer. The
// helpers line, listing and level build the text, wrap it with a header and reduce the result to
// short names, so most cases are a listing and the rows expected from it.
const std::string kHeader = "Size       CrndSize   Ratio  Date               Protection       Name";

// An entry line as the unpacker writes it.
std::string line(const std::string& path, const std::string& size = "7", const std::string& packed = "5",
                 bool drawer = false) {
    // The fixed part is 65 characters wide, which puts the path under Name in kHeader:
    // 10+1+10+1+6+1+18+1+8+8+1. A change to one of these widths must be matched in the header. The
    // path is appended outside the buffer, so that long ones aren't cut here.
    char text[128];
    std::snprintf(text, sizeof text, "%10s %10s %6s %-18s %-8s%-8s ", drawer ? "" : size.c_str(),
                  drawer ? "" : packed.c_str(), drawer ? "" : "28.6%", "19.Jun.19 13:05:42", drawer ? "<drawer>" : "",
                  "----rwed");
    return text + path;
}

std::string listing(const std::vector<std::string>& lines, const std::string& header = kHeader) {
    // A line before the header, which the reader has to pass over.
    std::string out = "ClientName: Zip\n" + header + "\n";
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// "d:name" for drawers, "f:name" for files, in listing order.
// With byPath the entries are named by their member paths.
std::vector<std::string> level(const std::string& text, const std::string& browse, long depth, bool* found = nullptr,
                               bool byPath = false) {
    // The depth has to equal the number of parts in browse: 0 for the top, 1 for docs, 2 for
    // docs/en.
    std::istringstream in(text);
    ArchiveLevelListing result = ReadArchiveLevel(in, browse, depth);
    if (found) *found = result.levelFound;
    std::vector<std::string> out;
    for (const auto& e : result.entries) out.push_back((e.drawer ? "d:" : "f:") + (byPath ? e.memberPath : e.name));
    return out;
}

using Names = std::vector<std::string>;

TEST(ArchiveListing, ColumnsOfTheUnpackersLine) {
    const ArchiveColumns c = ArchiveListingColumns(kHeader);
    EXPECT_EQ(c.crndSize, 11u);
    EXPECT_EQ(c.ratio, 22u);
    EXPECT_EQ(c.date, 29u);
    EXPECT_EQ(c.protection, 48u);
    EXPECT_EQ(c.name, 65u);
    // The size takes up all ten places of its column, and the path holds a blank, so the line
    // can't simply be split at blanks.
    const ArchiveMemberLine m = CutArchiveMemberLine(line("docs/read me.txt", "5000000000", "<merged>"), c);
    EXPECT_EQ(m.memberPath, "docs/read me.txt");
    EXPECT_EQ(m.name, "read me.txt");
    EXPECT_EQ(m.unpacked, "5000000000");
    EXPECT_EQ(ArchiveSizeValue(m.unpacked), 5000000000ull);  // beyond 32 bits
    EXPECT_EQ(m.packed, "<merged>");
    // A packed size that is text gives no value, which differs from a size of 0.
    EXPECT_EQ(ArchiveSizeValue(m.packed), std::nullopt);
    EXPECT_EQ(m.ratio, "28.6%");
    EXPECT_EQ(m.date, "19.Jun.19 13:05:42");
    EXPECT_EQ(m.protection, "----rwed");
    EXPECT_FALSE(m.drawer);
    EXPECT_TRUE(ArchiveDateSeconds(m.date).has_value());
    EXPECT_FALSE(ArchiveDateSeconds("32.Foo.19 99:05:42").has_value());
}

// Two-digit years run from 1978 to 2077; a field out of its range is no date.
TEST(ArchiveListing, DatesOfTheUnpackersLine) {
    // Each of the first six has one field just out of range or unknown; the last two are
    // incomplete or empty.
    for (const char* wrong : {"00.Jan.20 10:00:00", "32.Jan.20 10:00:00", "01.Foo.20 10:00:00", "01.Jan.20 24:00:00",
                              "01.Jan.20 10:60:00", "01.Jan.20 10:00:60", "01.Jan.20 10:00", ""})
        EXPECT_FALSE(ArchiveDateSeconds(wrong).has_value()) << wrong;
    const auto seconds = [](const char* text) {
        const auto value = ArchiveDateSeconds(text);
        EXPECT_TRUE(value.has_value()) << text;
        return int64_t(value.value_or(0));
    };
    // Crossing the year's end by one second must give 1, and the month is read in any case.
    EXPECT_EQ(seconds("01.jan.20 00:00:00") - seconds("31.DEC.19 23:59:59"), 1);
    EXPECT_EQ(seconds("31.Dec.19 23:59:59") - seconds("31.Dec.19 23:59:00"), 59);
    EXPECT_EQ(seconds("31.Dec.19 23:59:00") - seconds("31.Dec.19 23:00:00"), 59 * 60);
    // Year 78 is 1978, 00 is 2000 and 77 is 2077, so 78 comes before 00 and 00 before 77.
    EXPECT_LT(seconds("01.Jan.78 00:00:00"), seconds("01.Jan.00 00:00:00"));
    EXPECT_LT(seconds("01.Jan.00 00:00:00"), seconds("31.Dec.77 23:59:59"));
}

TEST(ArchiveListing, LevelRules) {
    // Rows come from the file lines: docs is listed once for several members, and docs/en shows as
    // en because of x.txt. The drawer line empty has no file below it, so it gives no row at the
    // top and browsing it finds no level.
    const std::string text = listing({line("docs", "", "", true), line("docs/readme.txt"), line("Docs/b.txt"),
                                      line("docs/en", "", "", true), line("docs/en/x.txt"), line("a/b/c/deep.txt"),
                                      line("top.txt"), line("empty", "", "", true)});
    struct Case {
        const char* browse;
        long depth;
        Names expected;
        bool found;
    };
    const Case cases[] = {
        // Deep members list their top drawer too, so an archive without
        // drawer lines is browsable.
        {"", 0, {"d:docs", "d:a", "f:top.txt"}, true},
        {"docs", 1, {"f:readme.txt", "f:b.txt", "d:en"}, true},  // Docs/ and docs/ are one drawer
        {"docs/en", 2, {"f:x.txt"}, true},
        {"a", 1, {"d:b"}, true},
        {"empty", 1, {}, false},
        {"missing", 1, {}, false},
    };
    for (const Case& c : cases) {
        bool found = false;
        EXPECT_EQ(level(text, c.browse, c.depth, &found), c.expected) << c.browse;
        EXPECT_EQ(found, c.found) << c.browse;
    }
}

TEST(ArchiveListing, FilenotesBelongToTheFileLineJustBefore) {
    // Only the second of two notes after a.txt remains. A note after the header or after a drawer
    // line has no file to go to, and the one after sub/b.txt must not slip on to c.txt.
    const std::string text = listing({": after the header", line("a.txt"), ": first", ": second", line("d", "", "", true),
                                      ": after a drawer", line("sub/b.txt"), ": other level", line("c.txt")});
    std::istringstream in(text);
    ArchiveLevelListing result = ReadArchiveLevel(in, "", 0);
    // The drawer line d adds no row, so the three are a.txt, sub and c.txt.
    ASSERT_EQ(result.entries.size(), 3u);
    EXPECT_EQ(result.entries[0].filenote, "second");
    EXPECT_EQ(result.entries[1].name, "sub");
    EXPECT_EQ(result.entries[2].filenote, "");
}

TEST(ArchiveListing, HostileListingsGiveNoForgedOrBrokenEntries) {
    const std::string longPath = "d/" + std::string(300, 'x') + ".txt";
    struct Case {
        const char* what;
        std::string text;
        std::string browse;
        long depth;
        Names expected;
    };
    // The entry lines keep the usual layout even where the header differs. Without CrndSize the
    // header puts Name at 54 while the path still starts at 65, and a.txt must come out whole. A
    // path with an empty first part gives no row, whereas a//b still shows its drawer a.
    const Case cases[] = {
        {"no header", "ClientName: Zip\n" + line("a.txt") + "\n", "", 0, {}},
        {"no CrndSize", listing({line("a.txt")}, "Size       Ratio  Date               Protection       Name"), "", 0,
         {"f:a.txt"}},
        {"columns out of order", listing({line("a.txt")}, "Size     Name Protection Date Ratio CrndSize"), "", 0,
         {"f:a.txt"}},
        // Read whole: cut at 255 characters its rest would be an entry.
        {"line longer than 255 characters", listing({line(longPath)}), "d", 1, {"f:" + longPath}},
        {"short line", listing({"abc"}), "", 0, {}},
        {"absolute and empty parts", listing({line("/etc/passwd"), line("a//b")}), "", 0, {"d:a"}},
        {"name with a line end, as escaped by the unpacker", listing({line("a?b.txt")}), "", 0, {"f:a?b.txt"}},
    };
    // Compares member paths instead of names, so a path that was cut or altered would show.
    for (const Case& c : cases) EXPECT_EQ(level(c.text, c.browse, c.depth, nullptr, true), c.expected) << c.what;
    // Out-of-order columns cut nothing negative.
    const ArchiveColumns odd = ArchiveListingColumns("Size     Name Protection Date Ratio CrndSize");
    const ArchiveMemberLine m = CutArchiveMemberLine(line("a.txt"), odd);
    EXPECT_EQ(m.memberPath, "a.txt");
    // A number too large for 64 bits gives no value instead of a wrapped one.
    EXPECT_EQ(ArchiveSizeValue("99999999999999999999999"), std::nullopt);
}

TEST(ArchiveListing, PathUpToLevel) {
    // Level 1 keeps two parts and the closing slash; level 0, or a path with too few parts,
    // returns the path as it is.
    EXPECT_EQ(ArchivePathUpToLevel("a/b/c/d.txt", 0), "a/b/c/d.txt");
    EXPECT_EQ(ArchivePathUpToLevel("a/b/c/d.txt", 1), "a/b/");
    EXPECT_EQ(ArchivePathUpToLevel("a/b", 2), "a/b");
}

}  // namespace
