// Cut and copy: the selected entries become clipboard records in list
// order, replacing or appending, with the "[:]" path form.
#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "fileops/cut_copy.h"
#include "fileops_fixture.h"
#include "platform/intuition/scripted.h"

namespace {

class CutCopyTest : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        for (const char* name : {"a", "b", "c", "d", "e"}) Write(Fix(name), name);
        std::filesystem::create_directories(Fix("Dir"));
        ASSERT_TRUE(Scan("data:Fix"));
        BoundedCopyText(CurrentPath, "data:Fix");
        Qualifier = 0;
        doubles::Reset();
    }
    static void BoundedCopyText(char* to, const char* from) { std::strcpy(to, from); }
    // The stored records as "action path" lines.
    std::vector<std::string> Stored() {
        std::vector<std::string> out;
        if (CCP_ReadWholeClipboard() != 0) return {"unreadable"};
        for (auto* n = Vek_FirstGenericListNode(ClipboardList); n; n = Vek_NextGenericListNode(ClipboardList)) {
            auto* r = static_cast<struct ClipboardNode*>(n);
            out.push_back(std::to_string(r->cl_Action) + " " + r->cl_Path);
        }
        CCP_EmptyClipboardList();
        return out;
    }
};

TEST_F(CutCopyTest, CopyReplacesAndShiftOrAppendAddsAfterTheStoredRecords) {
    SelectRows({"a", "b", "Dir"});
    CCP_Copy(TRUE, FALSE);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"0 data:Fix/[:]Dir", "0 data:Fix/[:]a", "0 data:Fix/[:]b"}));
    EXPECT_NE(doubles::LastArguments()["RinghioMessage"].find("copied"), std::string::npos);
    EXPECT_EQ(doubles::CallCount("PasteStatusAllWindows"), 1);

    SelectRows({"c", "d"});
    Qualifier = 0x01;  // left Shift
    CCP_Cut(TRUE, FALSE);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"0 data:Fix/[:]Dir", "0 data:Fix/[:]a", "0 data:Fix/[:]b",
                                                  "1 data:Fix/[:]c", "1 data:Fix/[:]d"}));
    EXPECT_NE(doubles::LastArguments()["RinghioMessage"].find("appended"), std::string::npos);

    Qualifier = 0;
    SelectRows({"e"});
    CCP_Copy(TRUE, FALSE);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"0 data:Fix/[:]e"}));
    CCP_Append = 1;
    CCP_Copy(FALSE, FALSE);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"0 data:Fix/[:]e", "0 data:Fix/[:]e"}));
    EXPECT_EQ(CCP_Append, 0);
}

TEST_F(CutCopyTest, RootPathsAndDrawersAreRecordedInTheirForm) {
    ASSERT_TRUE(Scan("data:"));
    BoundedCopyText(CurrentPath, "data:");
    SelectRows({"Fix"});
    CCP_Cut(TRUE, FALSE);
    ASSERT_EQ(CCP_ReadWholeClipboard(), 0);
    auto* r = static_cast<struct ClipboardNode*>(Vek_FirstGenericListNode(ClipboardList));
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->cl_Path, "data:[:]Fix");
    EXPECT_EQ(r->cl_Type, ULONG(ET_DRAWER));
    EXPECT_EQ(r->cl_Size, 0u);
    EXPECT_STREQ(r->cl_SizeText, "");
}

// A path cut at the record's size would name another object.
TEST_F(CutCopyTest, AnEntryWhosePathDoesNotFitIsLeftOutAndAloneChangesNothing) {
    const std::string longName(100, 'n');
    Write(Fix(longName), "long");
    ASSERT_TRUE(Scan("data:Fix"));
    // A drawer name that leaves room for "a" but not for the long name.
    const std::string drawer = "data:Fix/" + std::string(1000 - 9, 'd');
    BoundedCopyText(CurrentPath, drawer.c_str());
    SelectRows({"a", longName.c_str()});
    CCP_Copy(TRUE, FALSE);
    const std::vector<std::string> stored{"0 " + drawer + "/[:]a"};
    EXPECT_EQ(Stored(), stored);
    EXPECT_NE(doubles::LastArguments()["RinghioMessage"].find("copied"), std::string::npos);

    SelectRows({longName.c_str()});
    CCP_Cut(TRUE, FALSE);
    Qualifier = 0x01;  // appending reads the stored records first
    CCP_Cut(TRUE, FALSE);
    EXPECT_EQ(Stored(), stored);
    EXPECT_EQ(doubles::CallCount("PasteStatusAllWindows"), 1);
}

TEST_F(CutCopyTest, NothingSelectedOrAnotherListKindDoesNothing) {
    SelectRows({});
    CCP_Copy(TRUE, FALSE);
    LBLocation = LBL_COMPUTER;
    SelectRows({"a"});
    CCP_Copy(TRUE, FALSE);
    LBLocation = LBL_CONTENT;  // the shown records are still drawer entries
    EXPECT_FALSE(Exists(UnitFile()));
    EXPECT_EQ(doubles::CallCount("PasteStatusAllWindows"), 0);
}

// The note counts what went to the clipboard: all of it after a copy or a
// cut, only what was added after an append.
TEST_F(CutCopyTest, TheNoteCountsWhatWasCopiedCutOrAppended) {
    const struct Case {
        std::vector<const char*> names;
        bool cut;
        UWORD qualifier;
        const char* note;
    } cases[] = {
        {{"a", "b", "Dir"}, false, 0, "3 item(s) copied to the clipboard."},
        {{"c"}, true, 0, "1 item(s) cut to the clipboard."},
        {{"d", "e"}, true, 0x02, "2 item(s) appended to the clipboard."},
    };
    for (const Case& c : cases) {
        SelectRows(c.names);
        Qualifier = c.qualifier;
        if (c.cut) CCP_Cut(TRUE, FALSE);
        else CCP_Copy(TRUE, FALSE);
        EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], c.note);
    }
    EXPECT_EQ(Stored().size(), 3u);
}

// A file's record carries what the list showed of it: name, size, date,
// protection and its note.
TEST_F(CutCopyTest, AFilesRecordCarriesItsSizeDateProtectionAndNote) {
    Write(Fix("noted"), "12345");
    ASSERT_TRUE(dos::SetComment("data:Fix/noted", "a note"));
    ASSERT_TRUE(dos::SetProtection("data:Fix/noted", dos::FIBF_WRITE));
    ASSERT_TRUE(Scan("data:Fix"));
    SelectRows({"noted"});
    const struct ContentNode* entry = Record("noted");
    ASSERT_NE(entry, nullptr);
    CCP_Copy(TRUE, FALSE);
    ASSERT_EQ(CCP_ReadWholeClipboard(), 0);
    auto* r = static_cast<struct ClipboardNode*>(Vek_FirstGenericListNode(ClipboardList));
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->cl_Name, "noted");
    EXPECT_EQ(r->cl_Type, ULONG(ET_FILE));
    EXPECT_EQ(r->cl_Size, 5u);
    EXPECT_STREQ(r->cl_SizeText, entry->cn_SizeText);
    EXPECT_EQ(r->cl_Date, entry->cn_Date);
    EXPECT_STREQ(r->cl_DateText, entry->cn_DateText);
    EXPECT_EQ(r->cl_Protection, entry->cn_Protection);
    EXPECT_STREQ(r->cl_ProtectionText, entry->cn_ProtectionText);
    ASSERT_NE(r->cl_Comment, nullptr);
    EXPECT_STREQ(r->cl_Comment, "a note");
    CCP_EmptyClipboardList();
}

// In a list of search hits each entry is recorded by its own drawer, not
// by the drawer the tab last showed.
TEST_F(CutCopyTest, SearchHitsAreRecordedInTheirOwnDrawers) {
    LBLocation = LBL_SEARCH;
    BoundedCopyText(CurrentPath, "Home:w");
    SelectRows({"a"});
    CCP_Copy(TRUE, FALSE);
    LBLocation = LBL_CONTENT;
    EXPECT_EQ(Stored(), std::vector<std::string>{"0 data:Fix/[:]a"});
}

// Members of an archive are refused and the clipboard emptied, so that a
// paste never brings back what was copied before; nothing selected there
// leaves the clipboard as it was.
TEST_F(CutCopyTest, ArchiveMembersAreRefusedAndEmptyTheClipboard) {
    SelectRows({"a"});
    CCP_Copy(TRUE, FALSE);
    LBLocation = LBL_ARCHIVE;
    SelectRows({});
    CCP_Copy(TRUE, FALSE);
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    EXPECT_EQ(Stored(), std::vector<std::string>{"0 data:Fix/[:]a"});

    SelectRows({"b"});
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{1});
    CCP_Cut(TRUE, FALSE);
    LBLocation = LBL_CONTENT;
    const auto told = intuition::RecordedRequests();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].body,
              "Members of an archive cannot be cut or copied: extract them first.\nThe clipboard is now empty.");
    EXPECT_EQ(Stored(), std::vector<std::string>{});
}

}  // namespace
