// New drawers: levels made from the top down, the multiple form, refused
// names, and icons never copied over an icon without asking.
#include <cstring>

#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "fileops/fileops_fixture.h"
#include "fileops/fileops_services.h"
#include "fileops/new_drawer.h"
#include "platform/dos/errors.h"
#include "platform/intuition/scripted.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

enum : LONG { ND_OK = 11 };

class NewDrawerTest : public FileopsTree {
protected:
    void Show() {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
    }
    static void Answer(LONG number, const std::string& text = "") { QueueScriptedAnswer(ScriptedAnswer{number, text}); }
};

TEST(NewDrawerNames, ExpandsLevelsTopDownAndRefusesBadNames) {
    struct Case {
        std::string text;
        bool multiple;
        std::vector<std::string> paths;  // empty: refused
    } cases[] = {
        {"a/b/c", false, {"0 Work:a", "1 Work:a/b", "2 Work:a/b/c"}},
        {"a/", false, {"0 Work:a"}},
        {"x\n\ny/z\n", true, {"0 Work:y", "1 Work:y/z", "0 Work:x"}},
        {"/up", false, {}},
        {"x\n/up", true, {}},
        {"a//b", false, {}},
        {"Dev:x", false, {}},
        {std::string(128, 'n'), false, {}},
    };
    for (const Case& c : cases) {
        std::string refused;
        std::vector<std::string> got;
        for (const auto& level : ExpandNewDrawerNames("Work:", c.text, c.multiple, &refused))
            got.push_back(std::to_string(level.depth) + " " + level.path);
        EXPECT_EQ(got, c.paths) << c.text;
        EXPECT_EQ(refused.empty(), !c.paths.empty()) << c.text;
    }
}

TEST_F(NewDrawerTest, ThreeLevelsAreMadeAndOnlyTheTopOneIsListed) {
    MakeDrawer("Fix/a");
    Show();
    const size_t before = Records().size();
    Answer(1);  // "a" already exists: Continue
    NewDrawer("a/b/c", 0);
    EXPECT_TRUE(std::filesystem::is_directory(Fix("a/b/c")));
    EXPECT_EQ(Records().size(), before);

    Answer(ND_OK, "10=0;5=p/q");  // without an icon
    NewDrawer("", 0);
    EXPECT_TRUE(std::filesystem::is_directory(Fix("p/q")));
    ASSERT_NE(Record("p"), nullptr);
    EXPECT_EQ(Record("p")->cn_EntryType, ULONG(ET_DRAWER));
    EXPECT_EQ(Record("q"), nullptr);
}

TEST_F(NewDrawerTest, TheMultipleFormMakesEveryLineAndRefusesALeadingSlash) {
    Show();
    Answer(0, "7=1;10=0;6=x\n\ny");
    Answer(ND_OK);
    NewDrawer("", 0);
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"x", "y"}));

    Answer(0, "7=1;10=0;6=z\n/etc");
    Answer(ND_OK);
    Answer(1);  // the refusal
    intuition::QueueScriptedAnswer(ScriptedAnswer{0, "", true});  // close gadget
    NewDrawer("", 0);
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"x", "y"}));
}

TEST_F(NewDrawerTest, AnExistingIconIsReplacedOnlyWhenTheUserSaysSo) {
    std::string envarc;
    ASSERT_TRUE(dos::AmigaToHostPath("ENVARC:Sys", envarc));
    Write(envarc + "/def_drawer.info", "default");
    Write(Fix("d.info"), "own");
    Write(Fix("e.info"), "own");
    Show();
    Answer(2);  // do not copy
    NewDrawer("d", 1);
    EXPECT_EQ(Read(Fix("d.info")), "own");
    Answer(1);  // copy and replace
    NewDrawer("e", 1);
    EXPECT_EQ(Read(Fix("e.info")), "default");
    NewDrawer("f", 1);
    EXPECT_EQ(Read(Fix("f.info")), "default");
    ASSERT_NE(Record("f.info"), nullptr);
    EXPECT_EQ(Record("f.info")->cn_EntryType, ULONG(ET_FILE));
}

// The rows of the new drawer and its icon show what a reading of the drawer
// would: the drawer its kind, protection and date, the icon its size and date.
TEST_F(NewDrawerTest, TheNewDrawerAndItsIconAreListedAsAReadingShowsThem) {
    std::string envarc;
    ASSERT_TRUE(dos::AmigaToHostPath("ENVARC:Sys", envarc));
    Write(envarc + "/def_drawer.info", "default icon");
    Show();
    NewDrawer("n", 1);
    const auto row = [](const struct ContentNode* r, bool drawer) {
        if (!r) return std::string("(none)");
        std::string text = std::to_string(r->cn_EntryType) + "|" + std::to_string(r->cn_Date) + "|" + r->cn_DateText +
                           "|" + r->cn_IconName.c_str() + "|";
        return text + (drawer ? std::string(r->cn_TypeText) + "|" + r->cn_ProtectionText
                              : std::to_string(r->cn_Size) + "|" + r->cn_SizeText);
    };
    const std::string drawer = row(Record("n"), true), icon = row(Record("n.info"), false);
    Show();
    EXPECT_EQ(drawer, row(Record("n"), true));
    EXPECT_EQ(icon, row(Record("n.info"), false));
}

// The requester warns of an empty name, a drawer already there and a name
// that is no drawer's, each time staying open; Open takes the tab into the
// drawer made, and the note tells of it.
TEST_F(NewDrawerTest, TheRequesterRefusesBadNamesAndOpenTakesTheTabThere) {
    MakeDrawer("Fix/old");
    Show();
    Answer(ND_OK, "5=");
    Answer(1);
    Answer(ND_OK, "5=old");
    Answer(1);
    Answer(ND_OK, "5=Dev:x");
    Answer(1);
    Answer(ND_OK, "5=new;8=1;10=0");
    doubles::Reset();
    NewDrawer("", 0);
    std::vector<std::string> warned;
    for (const intuition::ScriptedRequest& r : intuition::RecordedRequests())
        if (r.kind == "requester") warned.push_back(r.body);
    EXPECT_EQ(warned, (std::vector<std::string>{"Value can not be empty.", "Drawer already exists.",
                                                std::string("Dev:x\n") + dos::FaultText(dos::ERROR_INVALID_COMPONENT_NAME)}));
    EXPECT_TRUE(std::filesystem::is_directory(Fix("new")));
    EXPECT_FALSE(Exists(Fix("new.info")));
    EXPECT_STREQ(CurrentPath, "data:Fix/new/");
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "New drawer(s) created.");
}

// A name given by a command is refused whole when bad; an icon that cannot
// be made is told and stops what was still to make; only a drawer list
// takes new drawers.
TEST_F(NewDrawerTest, ABadNameIsToldAndAFailedIconStopsTheRest) {
    Show();
    Answer(1);
    NewDrawer("Dev:x", 0);
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{});
    const auto told = intuition::RecordedRequests();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].body, std::string("Dev:x\n") + dos::FaultText(dos::ERROR_INVALID_COMPONENT_NAME));

    std::string envarc;
    ASSERT_TRUE(dos::AmigaToHostPath("ENVARC:Sys", envarc));
    std::filesystem::remove(envarc + "/def_drawer.info");
    Answer(1);  // no default icon: the DOS error
    NewDrawer("a/b", 1);
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"a"});
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u);

    LBLocation = LBL_SEARCH;
    NewDrawer("c", 0);
    LBLocation = LBL_CONTENT;
    EXPECT_FALSE(Exists(Fix("c")));
}

}  // namespace
