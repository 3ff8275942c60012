// The Aminet index conversion and readme addresses.
#include <gtest/gtest.h>

#include "online/aminet_index.h"

namespace {

using online::AminetReadmePath;
using online::ConvertAminetIndex;
using online::SplitAminetLine;

// Checks how a raw Aminet index line is split at its @ signs, how a whole raw index is rewritten
// for browsing, and how a file's path gives its readme path. The limits on single fields show up
// again in the converted text, where a long description ends at 79 characters. The inputs are
// strings built in place, so the tests share no state.
TEST(AminetIndex, SplitsTheFieldsItUsesAndCutsThem) {
    const auto f = SplitAminetLine("1700000000@biz/dbase@Base.lha@12345@x@y@z@A database@extra");
    EXPECT_EQ(f.time, "1700000000");
    EXPECT_EQ(f.drawer, "biz/dbase");
    EXPECT_EQ(f.name, "Base.lha");
    EXPECT_EQ(f.size, "12345");
    EXPECT_EQ(f.description, "A database");

    const auto empty = SplitAminetLine("@@name.lha@@@@@");
    EXPECT_EQ(empty.time, "");
    EXPECT_EQ(empty.drawer, "");
    EXPECT_EQ(empty.name, "name.lha");
    EXPECT_EQ(empty.description, "");

    // A line that ends early leaves its remaining fields empty instead of failing.
    const auto shortLine = SplitAminetLine("1@util/arc");
    EXPECT_EQ(shortLine.drawer, "util/arc");
    EXPECT_EQ(shortLine.name, "");

    const auto wide = SplitAminetLine(std::string(20, '9') + "@" + std::string(60, 'd') + "@" + std::string(200, 'n') +
                                      "@1@@@@" + std::string(300, 'w'));
    EXPECT_EQ(wide.time.size(), 14u);
    EXPECT_EQ(wide.drawer.size(), 49u);
    EXPECT_EQ(wide.name.size(), 127u);
    EXPECT_EQ(wide.description.size(), 79u);
}

TEST(AminetIndex, ConvertsIntoHeadersPathsAndDataLines) {
    const std::string raw =
        "header line\n"
        "1700000000@biz/dbase@Base.lha@12345@@@@A database\n"
        "\n"
        "1700000001@BIZ/DBASE@More.lha@1@@@@Word\n"
        "1700000002@biz/misc@Misc.lha@2@@@@\n"
        "1700000003@util/arc@lha.lha@3@@@@Archiver for " + std::string(300, 'x') + "\n";
    uint32_t files = 0;
    const std::string converted = ConvertAminetIndex(raw, &files);
    EXPECT_EQ(files, 5u);  // every line after the header, the empty one too
    // A drawer header is written for each path level that changes: biz/misc needs only its own
    // because biz/ is already open, while util/arc needs two. BIZ/DBASE adds none, as case is
    // ignored, yet its file keeps its spelling. The last description is 13 characters plus 66 x,
    // which makes 79.
    const std::string expected =
        "biz/\n\nbiz/dbase/\n\n"
        "biz/dbase/Base.lha\n12345 1700000000  :A database\n"
        "BIZ/DBASE/More.lha\n1 1700000001  :Word\n"
        "biz/misc/\n\n"
        "biz/misc/Misc.lha\n2 1700000002  :\n"
        "util/\n\nutil/arc/\n\n"
        "util/arc/lha.lha\n3 1700000003  :Archiver for " + std::string(79 - 13, 'x') + "\n"
        "#5\n";
    EXPECT_EQ(converted, expected);
    EXPECT_EQ(ConvertAminetIndex("only the header\n"), "#0\n");
    EXPECT_EQ(ConvertAminetIndex(""), "#0\n");
}

TEST(AminetIndex, ReadmeReplacesTheExtensionInThePathOnly) {
    struct Case {
        const char* path;
        const char* readme;
    };
    // Both parts of .tar.gz go, in either case. The dot in net/x.net/tool belongs to a drawer, so
    // that file has no extension and the result is empty.
    const Case cases[] = {
        {"util/arc/lha.lha", "util/arc/lha.readme"},
        {"dev/c/tool.tar.gz", "dev/c/tool.readme"},
        {"dev/c/tool.TAR.BZ2", "dev/c/tool.readme"},
        {"game/shoot/Blast.LHA", "game/shoot/Blast.readme"},
        {"net/x.net/tool", ""},
        {"misc/noextension", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AminetReadmePath(c.path), c.readme) << c.path;
}

}  // namespace
