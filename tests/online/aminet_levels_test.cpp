// Browsing the converted Aminet index level by level.
#include <gtest/gtest.h>

#include "online/aminet_index.h"
#include "online/aminet_levels.h"

namespace {

using online::AminetLevel;
using online::ReadAminetLevel;

// Reads single levels out of a converted Aminet index and checks which rows each shows, in which
// order and with which details. The raw lines below go through ConvertAminetIndex first, and
// ReadAminetLevel then works on the converted text with the path of the wanted drawer. Names
// reduces a level to short strings, so that the kind, path and order of its rows are compared at
// once.
const std::string kRaw =
    "header\n"
    "1700000000@biz/dbase@Base.lha@12345@@@@A database\n"
    "1700000001@biz/dbase@More.lha@1@@@@Word\n"
    "1700000002@biz/misc@Misc.lha@2@@@@\n"
    "1700000003@util/arc@lha.lha@3@@@@Archiver\n"
    "1700000004@misc@Top.lha@4@@@@At the top\n";

// The D: or F: prefix makes a drawer differ from a file of the same path.
std::vector<std::string> Names(const AminetLevel& level) {
    std::vector<std::string> names;
    for (const auto& e : level.entries) names.push_back((e.drawer ? "D:" : "F:") + e.path);
    return names;
}

TEST(AminetLevels, TopThenDrawersThenFiles) {
    const std::string converted = online::ConvertAminetIndex(kRaw);
    const AminetLevel top = ReadAminetLevel(converted, "");
    EXPECT_TRUE(top.found);
    // Counts the files of the whole index, not the rows of this level, which are three.
    EXPECT_EQ(top.files, 5u);
    EXPECT_EQ(Names(top), (std::vector<std::string>{"D:biz", "D:util", "D:misc"}));

    const AminetLevel biz = ReadAminetLevel(converted, "biz/");
    EXPECT_TRUE(biz.found);
    EXPECT_EQ(Names(biz), (std::vector<std::string>{"D:biz/dbase", "D:biz/misc"}));

    // The drawer is found whatever its case, and the rows keep the spelling of the index. The
    // names are asserted because the entries are indexed afterwards.
    const AminetLevel dbase = ReadAminetLevel(converted, "BIZ/DBASE/");
    ASSERT_EQ(Names(dbase), (std::vector<std::string>{"F:biz/dbase/Base.lha", "F:biz/dbase/More.lha"}));
    const auto& base = dbase.entries[0];
    EXPECT_EQ(base.name, "Base.lha");
    EXPECT_EQ(base.directory, "biz/dbase");
    EXPECT_EQ(base.size, "12345");
    EXPECT_EQ(base.time, "1700000000");
    EXPECT_EQ(base.version, "");
    EXPECT_EQ(base.description, "A database");
    EXPECT_EQ(dbase.entries[1].description, "Word");

    // The top drawer misc must not be mixed up with biz/misc, which holds Misc.lha.
    const AminetLevel misc = ReadAminetLevel(converted, "misc/");
    EXPECT_EQ(Names(misc), (std::vector<std::string>{"F:misc/Top.lha"}));

    const AminetLevel none = ReadAminetLevel(converted, "nothing/here/");
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.entries.empty());
}

// A drawer met again further down the index is one row, and its files met
// later are listed with the others.
TEST(AminetLevels, ADrawerMetAgainLaterIsOneRow) {
    const std::string converted =
        online::ConvertAminetIndex(kRaw + "1700000005@biz/dbase@Late.lha@5@@@@Late\n");
    EXPECT_EQ(Names(ReadAminetLevel(converted, "")), (std::vector<std::string>{"D:biz", "D:util", "D:misc"}));
    EXPECT_EQ(Names(ReadAminetLevel(converted, "biz/")), (std::vector<std::string>{"D:biz/dbase", "D:biz/misc"}));
    // The path is given without its closing slash here and still finds the drawer.
    const AminetLevel dbase = ReadAminetLevel(converted, "biz/dbase");
    ASSERT_EQ(Names(dbase), (std::vector<std::string>{"F:biz/dbase/Base.lha", "F:biz/dbase/More.lha",
                                                      "F:biz/dbase/Late.lha"}));
    EXPECT_EQ(dbase.entries[2].description, "Late");
    EXPECT_EQ(dbase.files, 6u);
}

TEST(AminetLevels, PathUpToLevel) {
    EXPECT_EQ(online::AminetPathUpToLevel("a/b/c/d", 0), "a/b/c/d");
    // Level n keeps n + 1 parts and the slash after them, so level 1 gives a/b/. Level 0 returns
    // the path unchanged, and so does a path with too few parts, such as a/b at level 3.
    EXPECT_EQ(online::AminetPathUpToLevel("a/b/c/d", 1), "a/b/");
    EXPECT_EQ(online::AminetPathUpToLevel("a/b/c/d", 2), "a/b/c/");
    EXPECT_EQ(online::AminetPathUpToLevel("a/b", 3), "a/b");
}

}  // namespace
