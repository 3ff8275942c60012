// Keys inside an archive: Backspace one drawer up, and from the archive's
// first level to its top, shown as when the archive was opened; Return
// enters a drawer and unpacks the selected file to run it. Backspace in an
// index of the repositories climbs it a level at a time.
#include <sys/stat.h>

#include <QKeyEvent>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "input_fixture.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/special_rows.h"
#include "app/app_services.h"
#include "platform/dos/commands.h"
#include "platform/exec/lists.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "window/gadget_ids.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

class ArchiveParent : public WindowInputTest {
  protected:
    // The archive's level shown from records of these names (a trailing
    // "/" makes a drawer), as its lister leaves them.
    static void ShowLevel(const std::vector<std::string>& names) {
        FreeContentList(TRUE);
        for (const std::string& name : names) {
            const bool drawer = name.ends_with('/');
            auto* r = reinterpret_cast<struct ArchiveNode*>(Vek_CreateGenericListNode(sizeof(struct ArchiveNode), ""));
            DefaultArchiveNode(r);
            const std::string bare = drawer ? name.substr(0, name.size() - 1) : name;
            BoundedCopy(r->ar_Name, bare.c_str(), sizeof r->ar_Name);
            BoundedCopy(r->ar_Path, bare.c_str(), sizeof r->ar_Path);
            BoundedCopy(r->ar_Key, ("[Arc]" + bare).c_str(), sizeof r->ar_Key);
            r->ar_EntryType = drawer ? 0 : 1;
            Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
        }
        LBLocation = LBL_ARCHIVE;
        BoundedCopy(ArchiveCompletePath, "data:Fix/t.lha", sizeof ArchiveCompletePath);
        ArchiveBrowsePath[0] = '\0';
        BuildArchiveList();
    }
    // The unpacker stood in for by a recorder of its arguments; returns the
    // record's host path.
    std::string RecordUnpacking() {
        const std::string record = Host("xad-record"), recorder = Host("xad");
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" << record << "'\n";
        ::chmod(recorder.c_str(), 0755);
        programDir_ = ProgramDir;
        BoundedCopy(ProgramDir, "data:Prog", sizeof ProgramDir);
        dos::AddHostCommand({{"data:Prog/Tools/xadunfile"}, recorder, dos::XadunfilePathWords});
        return record;
    }
    void TearDown() override {
        if (!programDir_.empty()) BoundedCopy(ProgramDir, programDir_.c_str(), sizeof ProgramDir);
        WindowInputTest::TearDown();
    }
    std::string programDir_;
};

// The members named to the unpacker, in turn.
std::vector<std::string> UnpackedMembers(const std::string& record) {
    std::vector<std::string> members;
    std::ifstream in(record, std::ios::binary);
    for (std::string word, last; std::getline(in, word, '\0'); last = word)
        if (last == "file") members.push_back(word);
    return members;
}

TEST_F(ArchiveParent, ReturnEntersADrawerAndUnpacksTheSelectedFile) {
    const std::string record = RecordUnpacking();

    ShowLevel({"docs/", "a.txt", "b.txt"});
    SelectRow(1);
    Key(Qt::Key_Return);
    EXPECT_EQ(UnpackedMembers(record), std::vector<std::string>{"a.txt"});

    doubles::Reset();
    SelectRow(0);
    Key(Qt::Key_Return);
    EXPECT_EQ(doubles::LastArguments()["ArchiveBrowser"], "docs/");
    EXPECT_EQ(UnpackedMembers(record).size(), 1u);

    ArchiveCompletePath[0] = ArchiveBrowsePath[0] = '\0';
    FreeContentList(TRUE);
    LBLocation = LBL_CONTENT;
}

// A double-click on a member: a drawer is entered (its path added to the
// one browsed), a file is unpacked and run; neither does the other's work.
TEST_F(ArchiveParent, ADoubleClickEntersADrawerAndUnpacksAFile) {
    const std::string record = RecordUnpacking();

    ShowLevel({"docs/", "a.txt"});
    doubles::Reset();
    SelectRow(1);
    ForceRelEvent = gadgets::LBRE_DOUBLECLICK;
    GadgetUp(OID_CONTENT);
    EXPECT_EQ(UnpackedMembers(record), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(doubles::CallCount("ArchiveBrowser"), 0);

    ShowLevel({"docs/", "a.txt"});
    doubles::Reset();
    SelectRow(0);
    ForceRelEvent = gadgets::LBRE_DOUBLECLICK;
    GadgetUp(OID_CONTENT);
    EXPECT_EQ(doubles::LastArguments()["ArchiveBrowser"], "docs/");
    EXPECT_STREQ(ArchiveBrowsePath, "docs/");
    EXPECT_EQ(UnpackedMembers(record).size(), 1u) << "the drawer is not unpacked";

    ArchiveCompletePath[0] = ArchiveBrowsePath[0] = '\0';
    FreeContentList(TRUE);
    LBLocation = LBL_CONTENT;
}

TEST_F(ArchiveParent, BackspaceClimbsTheArchiveADrawerAtATime) {
    struct Case {
        const char* browsed;
        const char* shown;  // the browse path handed to the archive's lister
        const char* current;  // its start: whether it ends in "/" is the field's business
    } cases[] = {
        {"docs/more/", "docs/", "data:Fix/t.lha/docs"},
        {"docs/", "", "data:Fix/t.lha"},
    };
    FreeContentList(TRUE);  // the drawer's records are no archive's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.browsed);
        LBLocation = LBL_ARCHIVE;
        BoundedCopy(ArchiveCompletePath, "data:Fix/t.lha", sizeof ArchiveCompletePath);
        BoundedCopy(ArchiveBrowsePath, c.browsed, sizeof ArchiveBrowsePath);
        doubles::Reset();
        Key(Qt::Key_Backspace);
        EXPECT_EQ(doubles::LastArguments()["ArchiveBrowser"], c.shown);
        EXPECT_EQ(std::string(CurrentPath).rfind(c.current, 0), 0u) << CurrentPath;
        if (!c.shown[0]) {
            EXPECT_STREQ(CurrentPath, "data:Fix/t.lha") << "the top as the archive was opened";
        }
    }
    ArchiveCompletePath[0] = ArchiveBrowsePath[0] = '\0';
    LBLocation = LBL_CONTENT;
}

// In an index Backspace shows the level above, named under the index's
// title, and at the index's top it stays there.
TEST_F(ArchiveParent, BackspaceClimbsAnIndexALevelAtATime) {
    struct Index {
        LONG kind;
        char* browsePath;
        ULONG* level;
        const char* title;
        const char* browser;
    } const indexes[] = {{LBL_OS4DEPOT, OS4DepotBrowsePath, &OS4DepotLevel, "OS4Depot Full", "OS4DepotBrowser"},
                         {LBL_AMINET, AminetBrowsePath, &AminetLevel, "Aminet Full", "AminetBrowser"}};
    for (const Index& x : indexes) {
        SCOPED_TRACE(x.title);
        LBLocation = x.kind;
        // The index's browser keeps a level without its last "/".
        BoundedCopy(x.browsePath, "game/demo", 1024);
        const struct {
            const char* level;
            std::string shown;
            ULONG depth;
        } steps[] = {{"game/", std::string(x.title) + "/game/", 1}, {"", x.title, 0}};
        for (const auto& step : steps) {
            doubles::Reset();
            Key(Qt::Key_Backspace);
            EXPECT_EQ(*x.level, step.depth);
            EXPECT_EQ(std::string(CurrentPath), step.shown);
            EXPECT_EQ(doubles::CallCount(x.browser), 1);
            EXPECT_EQ(doubles::LastArguments()[x.browser], step.level);
            if (const size_t n = std::strlen(x.browsePath); n && x.browsePath[n - 1] == '/') x.browsePath[n - 1] = '\0';
        }
        doubles::Reset();
        Key(Qt::Key_Backspace);
        EXPECT_EQ(doubles::CallCount(x.browser), 0) << "the top has no level above";
        EXPECT_EQ(LBLocation, x.kind);
    }
    LBLocation = LBL_CONTENT;
}

// Return on a drawer of an index enters it, its level added to the one
// browsed; a file of the index is not entered.
TEST_F(ArchiveParent, ReturnInAnIndexEntersADrawerLevel) {
    FreeContentList(TRUE);
    for (const char* name : {"game", "demo.lha"}) {
        auto* r = reinterpret_cast<struct OS4DepotNode*>(Vek_CreateGenericListNode(sizeof(struct OS4DepotNode), ""));
        DefaultOS4DepotNode(r);
        BoundedCopy(r->rn_Name, name, sizeof r->rn_Name);
        BoundedCopy(r->rn_Path, name, sizeof r->rn_Path);
        BoundedCopy(r->rn_Key, (std::string("[OS4]") + name).c_str(), sizeof r->rn_Key);
        r->rn_EntryType = std::string(name) == "game" ? 0 : 1;
        Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
    }
    LBLocation = LBL_OS4DEPOT;
    BuildOS4DepotList();
    const auto rowOf = [](const char* name) {
        LONG row = 0;
        for (exec::Node* n = exec::GetHead(lblist2); n; n = exec::GetSucc(n), ++row)
            if (std::string(reinterpret_cast<struct OS4DepotNode*>(RowRecord(n))->rn_Name) == name) return row;
        return LONG(-1);
    };
    struct Case {
        const char *shown, *browsed;
        ULONG level;
        const char *enteredPath, *enteredLevel;
    } const cases[] = {{"OS4Depot Full", "", 0, "OS4Depot Full/game", "game/"},
                       {"OS4Depot Full/util", "util", 1, "OS4Depot Full/util/game", "util/game/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        BoundedCopy(CurrentPath, c.shown, sizeof CurrentPath);
        BoundedCopy(OS4DepotBrowsePath, c.browsed, sizeof OS4DepotBrowsePath);
        OS4DepotLevel = c.level;
        doubles::Reset();
        SelectRow(rowOf("demo.lha"));
        Key(Qt::Key_Return);
        EXPECT_EQ(doubles::CallCount("OS4DepotBrowser"), 0) << "a file is no level";
        SelectRow(rowOf("game"));
        Key(Qt::Key_Return);
        EXPECT_STREQ(CurrentPath, c.enteredPath);
        EXPECT_EQ(doubles::LastArguments()["OS4DepotBrowser"], c.enteredLevel);
    }
    OS4DepotBrowsePath[0] = '\0';
    OS4DepotLevel = 0;
    FreeContentList(TRUE);
    LBLocation = LBL_CONTENT;
}

}  // namespace
