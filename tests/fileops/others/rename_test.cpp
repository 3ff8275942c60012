// Rename on temporary trees: the requester's refusals, a change of case,
// the icon that follows its entry, and no rename that replaces an entry.
#include <unistd.h>

#include <QTest>
#include <QTimer>
#include <cstring>

#include "browse/browse_services.h"
#include "common/requester_field.h"
#include "doubles/doubles.h"
#include "fileops/fileops_fixture.h"
#include "fileops/fileops_services.h"
#include "fileops/new_names.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

enum : LONG { RN_OK = 6, RN_SKIP = 7, RN_CANCEL = 8 };

class RenameTest : public FileopsTree {
protected:
    void Show() {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
    }
    static void Type(const std::string& name) { QueueScriptedAnswer(ScriptedAnswer{RN_OK, name}); }
    static void Press(LONG id) { QueueScriptedAnswer(ScriptedAnswer{id}); }
};

TEST(NewNames, RefusedWhenEmptyHoldingASeparatorOrTooLong) {
    struct Case {
        std::string name;
        LONG fault;
    } cases[] = {{"", dos::ERROR_REQUIRED_ARG_MISSING},
                 {"a:b", dos::ERROR_INVALID_COMPONENT_NAME},
                 {"a/b", dos::ERROR_INVALID_COMPONENT_NAME},
                 {std::string(108, 'x'), dos::ERROR_INVALID_COMPONENT_NAME},
                 {std::string(107, 'x'), 0},
                 {"Ä b.txt", 0}};
    for (const Case& c : cases) EXPECT_EQ(NewNameFault(c.name, 107), c.fault) << c.name;
}

// Every refusal keeps the requester open; the last name is accepted.
TEST_F(RenameTest, TheRequesterRefusesBadNamesAndExistingEntriesThenRenames) {
    WriteFile("Fix/a", "a");
    WriteFile("Fix/taken", "t");
    MakeDrawer("Fix/Dir");
    Show();
    SelectRows({"a"});
    Type("5=");        // empty
    Press(1);          // its warning
    Type("x/y");
    Press(1);
    Type("taken");     // a file of that name
    Press(1);
    Type("Dir");       // a drawer: left to the rename, which refuses to replace it
    Press(1);          // the DOS error: Continue
    EXPECT_FALSE(RenameFiles("", ""));
    EXPECT_EQ(Read(Fix("a")), "a");
    EXPECT_EQ(Read(Fix("taken")), "t");
    EXPECT_TRUE(std::filesystem::is_directory(Fix("Dir")));

    Show();
    SelectRows({"a"});
    Type("b");
    EXPECT_TRUE(RenameFiles("", ""));
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"Dir", "b", "taken"}));
}

// Typed into the real requester: the Return that ends the edit of the name
// does not answer, a further Return does, as it would once the field had
// let go of the keys.
TEST_F(RenameTest, TheNameTypedAndReturnTwiceRenames) {
    WriteFile("Fix/a", "a");
    Show();
    SelectRows({"a"});
    BOOL renamed = FALSE;
    EXPECT_TRUE(requester_field::TypedAndReturnedTwice("b", [&] { renamed = RenameFiles("", ""); }))
        << "one Return ended only the edit";
    EXPECT_TRUE(renamed);
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"b"}));
}

TEST_F(RenameTest, ACaseOnlyChangeRenamesAndTheIconFollows) {
    WriteFile("Fix/pic", "p");
    WriteFile("Fix/pic.info", "i");
    Prefs->ProcessInfoFiles = 1;
    Show();
    SelectRows({"pic"});
    Type("PIC");
    EXPECT_TRUE(RenameFiles("", ""));
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"PIC", "PIC.info"}));
    ASSERT_NE(Record("PIC"), nullptr);
    EXPECT_STREQ(ContentPath(Record("PIC")), "data:Fix/PIC");
}

TEST_F(RenameTest, AnIconWhoseNewNameIsTakenKeepsItsName) {
    WriteFile("Fix/Picture", "p");
    WriteFile("Fix/Picture.info", "i");
    WriteFile("Fix/Photo.info", "other");
    Prefs->ProcessInfoFiles = 1;
    Show();
    EXPECT_TRUE(RenameFiles("Picture", "Photo"));
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"Photo", "Photo.info", "Picture.info"}));
    EXPECT_EQ(Read(Fix("Photo.info")), "other");
}

TEST_F(RenameTest, TheDirectFormNeverReplacesAndHalfGivenTextsDoNothing) {
    WriteFile("Fix/a", "a");
    WriteFile("Fix/b", "b");
    Show();
    EXPECT_FALSE(RenameFiles("a", ""));
    EXPECT_FALSE(RenameFiles("", "b"));
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    Press(1);  // the DOS error: Continue
    EXPECT_FALSE(RenameFiles("a", "b"));
    EXPECT_EQ(Read(Fix("a")), "a");
    EXPECT_EQ(Read(Fix("b")), "b");
    Press(1);
    EXPECT_FALSE(RenameFiles("a", "c:d"));
    InlineRename = 1;
    EXPECT_TRUE(RenameFiles("a", "c"));
    EXPECT_EQ(InlineRename, 0);
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"b", "c"}));
}

// A name another entry holds is taken, even when that entry is a hard link
// of the same file; the entry's own name may change its case. A name that
// differs only in case is a name of its own on this file system.
TEST_F(RenameTest, ANameTakenIsRefusedEvenForAHardLinkAndAnotherCaseIsANameOfItsOwn) {
    WriteFile("Fix/hl1", "h");
    ASSERT_EQ(::link(Fix("hl1").c_str(), Fix("hl2").c_str()), 0);
    Show();
    Press(1);  // the DOS error: Continue
    EXPECT_FALSE(RenameFiles("hl1", "hl2"));
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"hl1", "hl2"}));
    EXPECT_TRUE(RenameFiles("hl1", "HL1"));
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"HL1", "hl2"}));
    EXPECT_TRUE(RenameFiles("HL1", "HL2"));
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"HL2", "hl2"}));
}

TEST_F(RenameTest, SkipAndCancelKeepWhatWasDone) {
    for (const char* f : {"a", "b", "c"}) WriteFile(std::string("Fix/") + f, f);
    Show();
    SelectRows({"a", "b", "c"});
    Type("a2");
    Press(RN_SKIP);
    Press(RN_CANCEL);
    EXPECT_TRUE(RenameFiles("", ""));
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"a2", "b", "c"}));
}

// An entry that cannot be renamed (gone since the drawer was read) asks
// whether to go on: Abort ends the walk, Continue asks about the next one.
TEST_F(RenameTest, ARenameThatFailsAsksWhetherToGoOn) {
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        for (const char* f : {"a", "b", "c"}) WriteFile(std::string("Fix/") + f, f);
        Show();
        SelectRows({"a", "b", "c"});
        std::filesystem::remove(Fix("a"));
        const size_t before = intuition::RecordedRequests().size();
        Type("a2");
        Press(goOn ? 1 : 0);  // the DOS error
        if (goOn) {
            Type("b2");
            Press(RN_CANCEL);
        }
        RenameFiles("", "");
        EXPECT_EQ(intuition::RecordedRequests().size() - before, goOn ? 4u : 2u);
        EXPECT_EQ(Names(Fix("")), goOn ? (std::vector<std::string>{"b2", "c"}) : (std::vector<std::string>{"b", "c"}));
        for (const std::string& f : Names(Fix(""))) std::filesystem::remove(Fix(f));
    }
}

// A search hit is renamed in its own drawer, not in the one the tab showed
// last, and keeps its place among the hits; the note counts the renames.
TEST_F(RenameTest, ASearchHitIsRenamedInItsOwnDrawerAndTheRenamesAreCounted) {
    WriteFile("Fix/a", "a");
    Show();
    LBLocation = LBL_SEARCH;
    std::strcpy(CurrentPath, "Home:w");
    SelectRows({"a"});
    Type("a2");
    doubles::Reset();
    EXPECT_TRUE(RenameFiles("", ""));
    LBLocation = LBL_CONTENT;
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"a2"});
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "1 item(s) renamed.");
    ASSERT_NE(Record("a2"), nullptr);
    EXPECT_STREQ(ContentPath(Record("a2")), "data:Fix/a2");
    EXPECT_STREQ(ContentKey(Record("a2")), "[Sea]data:Fix/a2");
}

// With one entry Skip is off: pressing it leaves the requester open.
TEST_F(RenameTest, WithOneEntrySkipIsOff) {
    WriteFile("Fix/a", "a");
    Show();
    SelectRows({"a"});
    Press(RN_SKIP);
    Type("b");
    EXPECT_TRUE(RenameFiles("", ""));
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"b"});
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u);
}

}  // namespace
