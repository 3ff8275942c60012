// Adding and removing icons on a temporary tree: an existing icon replaced
// only when the user says so, and a protected icon kept.
#include <cstring>

#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "others_fixture.h"
#include "fileops/fileops_services.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

class IconsTest : public ShownDrawerTest {
protected:
    std::string envarc_;
    void SetUp() override {
        ShownDrawerTest::SetUp();
        ASSERT_TRUE(dos::AmigaToHostPath("ENVARC:Sys", envarc_));
        Write(envarc_ + "/def_drawer.info", "drawer icon");
    }
    static size_t Asked() { return intuition::RecordedRequests().size(); }
    static std::string Noted() { return doubles::LastArguments()["RinghioMessage text"]; }
};

// A file gets the default icon of its kind and a drawer the drawer's; an
// icon selected (listed as a row of its own) gets none; the list read anew
// shows what was added.
TEST_F(IconsTest, EachEntryGetsTheIconOfItsKindAndAnIconGetsNone) {
    Write(Fix("a.txt"), "text");
    Write(Fix("B/x"), "x");
    Write(Fix("e.info"), "own e");
    Prefs->ProcessInfoFiles = 0;  // icons listed as rows of their own
    Show({"a.txt", "B", "e.info"});
    const std::string fileIcon = Record("a.txt")->cn_IconName.c_str();
    ASSERT_NE(fileIcon, "def_drawer.info");
    Write(envarc_ + "/" + fileIcon, "file icon");
    doubles::Reset();
    AddIcon();
    EXPECT_EQ(Read(Fix("a.txt.info")), "file icon");
    EXPECT_EQ(Read(Fix("B.info")), "drawer icon");
    EXPECT_FALSE(Exists(Fix("e.info.info")));
    EXPECT_EQ(Read(Fix("e.info")), "own e");
    EXPECT_EQ(Asked(), 0u);
    EXPECT_EQ(Noted(), "Icons were added to their owners.");
    EXPECT_NE(Record("B.info"), nullptr) << "the drawer is read anew";
}

// OK replaces an existing icon; Cancel at one leaves it and adds no more;
// an icon that cannot be copied is told, and Abort there adds no more.
TEST_F(IconsTest, OkReplacesCancelStopsAndAFailedCopyIsTold) {
    for (const char* d : {"C/x", "D/x", "F/x", "G/x"}) Write(Fix(d), "x");
    Write(Fix("C.info"), "own C");
    Show({"C"});
    Answer(1);  // OK
    AddIcon();
    EXPECT_EQ(Read(Fix("C.info")), "drawer icon");
    const std::vector<std::string> asked = {intuition::RecordedRequests()[0].body};
    EXPECT_EQ(asked, std::vector<std::string>{"C.info\n\nalready exists.  Replace it?"});

    Write(Fix("C.info"), "own C");
    Show({"C", "D"});
    Answer(0);  // Cancel
    doubles::Reset();
    AddIcon();
    EXPECT_EQ(Read(Fix("C.info")), "own C");
    EXPECT_FALSE(Exists(Fix("D.info")));
    EXPECT_EQ(Noted(), "") << "nothing was added";

    std::filesystem::remove(envarc_ + "/def_drawer.info");
    Show({"F", "G"});
    const size_t before = Asked();
    Answer(0);  // the DOS error: Abort
    AddIcon();
    EXPECT_EQ(Asked(), before + 1);
    EXPECT_FALSE(Exists(Fix("F.info")));
    EXPECT_FALSE(Exists(Fix("G.info")));
}

TEST_F(IconsTest, AnExistingIconIsReplacedOnlyWhenAskedAndAllHoldsForTheRest) {
    Write(Fix("A/x"), "x");
    Write(Fix("B/x"), "x");
    Write(Fix("C/x"), "x");
    Write(Fix("A.info"), "own A");
    Write(Fix("B.info"), "own B");
    Write(Fix("C.info"), "own C");
    Show({"A", "B", "C"});
    Answer(3);  // A: skip
    Answer(2);  // B: all
    AddIcon();
    EXPECT_EQ(Read(Fix("A.info")), "own A");
    EXPECT_EQ(Read(Fix("B.info")), "drawer icon");
    EXPECT_EQ(Read(Fix("C.info")), "drawer icon");
}

TEST_F(IconsTest, RemovingTakesIconsAwayButKeepsAProtectedOne) {
    Write(Fix("a"), "a");
    Write(Fix("a.info"), "i");
    Write(Fix("b"), "b");
    Write(Fix("b.info"), "i");
    Write(Fix("c"), "c");
    ASSERT_TRUE(dos::SetProtection("data:Fix/b.info", dos::FIBF_DELETE));
    Show({"a", "b", "c"});
    Answer(1);  // b.info: the DOS error, Continue
    RemoveIcon();
    EXPECT_FALSE(Exists(Fix("a.info")));
    EXPECT_TRUE(Exists(Fix("b.info")));
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
}

// Abort at an icon that will not go removes no more; the note tells of those
// removed, and nothing removed tells nothing.
TEST_F(IconsTest, AbortAtAnIconThatWillNotGoRemovesNoMore) {
    for (const char* f : {"a", "a.info", "b", "b.info", "c"}) Write(Fix(f), f);
    ASSERT_TRUE(dos::SetProtection("data:Fix/a.info", dos::FIBF_DELETE));
    Show({"a", "b"});
    Answer(0);  // a.info: the DOS error, Abort
    doubles::Reset();
    RemoveIcon();
    EXPECT_TRUE(Exists(Fix("a.info")));
    EXPECT_TRUE(Exists(Fix("b.info")));
    EXPECT_EQ(Noted(), "");

    Show({"b", "c"});
    RemoveIcon();
    EXPECT_FALSE(Exists(Fix("b.info")));
    EXPECT_EQ(Noted(), "Icons were removed from their owners.");
    EXPECT_EQ(Record("b.info"), nullptr) << "the drawer is read anew";
}

}  // namespace
