// The archive commands on a temporary tree, with the unpacker and LhA of
// the program's Tools drawer: recognition, browsing levels, extraction
// (also of hostile archives), tests and packing.
#include <archive_entry.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/clipboard.h"
#include "fileops/cut_copy.h"
#include "fileops/delete_files.h"
#include "fileops/fileops_fixture.h"
#include "listing/content_fill.h"
#include "listing/lookup.h"
#include "online/online_services.h"
#include "platform/asl/asl.h"
#include "platform/commands/command_fixture.h"
#include "platform/dos/locks.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/mainthread.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "support/bounded_copy.h"

namespace {

namespace fs = std::filesystem;
using commands_test::Member;
using Listed = std::vector<std::string>;

class ArchivesTest : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        // The tools are copied, so the tree's PROGDIR: holds them as the
        // program's drawer does.
        const fs::path tools = fs::path(root_) / "home/user/Orvane/Tools";
        fs::create_directories(tools);
        for (const char* tool : {"xadunfile", "LhA", "xad2lha"})
            fs::copy_file(fs::path(PROGRAM_DRAWER) / "Tools" / tool, tools / tool);
        setenv("ORVANE_COMMANDS", tools.c_str(), 1);
        std::strcpy(ProgramDir, "PROGDIR:");
        Prefs->EnableRinghio = FALSE;
        Prefs->OpenExtractionPath = FALSE;
        commands_test::WriteArchive(Fix("t.zip"), "zip",
                                    {{"docs/", "", true},
                                     {"docs/readme.txt", "read me"},
                                     {"docs/en/x.txt", "english"},
                                     {"top.txt", std::string(3000, 'a')}});
    }
    void TearDown() override {
        unsetenv("ORVANE_COMMANDS");
        FileopsTree::TearDown();
    }

    // Opens the archive at its top level as a double-click does.
    void Open(const std::string& amiga) {
        ASSERT_TRUE(CheckIfKnownArchive(amiga.c_str()));
        ASSERT_TRUE(ArchiveListFiles(amiga.c_str()));
        ArchiveBrowser(ArchiveBrowsePath);
    }
    // Into a drawer entry of the shown level.
    void Enter(const std::string& name) {
        if (ArchiveLevel > 0 || ArchiveBrowsePath[0]) BoundedAppend(ArchiveBrowsePath, "/", sizeof ArchiveBrowsePath);
        BoundedAppend(ArchiveBrowsePath, (name + "/").c_str(), sizeof ArchiveBrowsePath);
        ArchiveBrowser(ArchiveBrowsePath);
    }
    // "d:name" or "f:name size" for the shown archive records.
    Listed Shown() const {
        Listed out;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* r = reinterpret_cast<struct ArchiveNode*>(n);
            out.push_back(r->ar_EntryType == ET_DRAWER ? std::string("d:") + r->ar_Name
                                                       : std::string("f:") + r->ar_Name + " " + r->ar_UnpackedSizeText);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    void SelectArchiveRows(std::initializer_list<const char*> names) {
        for (exec::Node* row : Rows()) {
            auto* record = reinterpret_cast<struct ArchiveNode*>(RowRecord(row));
            bool wanted = false;
            for (const char* name : names) wanted = wanted || std::string(record->ar_Name) == name;
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, wanted ? TRUE : FALSE, utility::TAG_END);
        }
    }
    // The texts of the requester windows shown so far.
    static std::vector<std::string> Windows() {
        std::vector<std::string> out;
        for (const auto& r : intuition::RecordedRequests())
            if (r.kind == "window") out.push_back(r.body);
        return out;
    }
    // A shell script as the archive manager, started through WBRun.
    void UseArchiveManager(const std::string& script) {
        fs::copy_file(fs::path(PROGRAM_DRAWER) / "Tools/WBRun", fs::path(root_) / "home/user/Orvane/Tools/WBRun");
        Write(Host("manager"), "#!/bin/sh\n" + script);
        fs::permissions(Host("manager"), fs::perms::owner_all);
        BoundedCopy(Prefs->ArchiveManager, "data:manager", sizeof Prefs->ArchiveManager);
    }
    // The bodies of the requesters shown so far.
    static std::vector<std::string> Requesters() {
        std::vector<std::string> out;
        for (const auto& r : intuition::RecordedRequests())
            if (r.kind == "requester") out.push_back(r.body);
        return out;
    }
};

TEST_F(ArchivesTest, RecognisesArchivesAndTheirKind) {
    commands_test::WriteLhaArchive(Fix("a.lha"), {{"one.txt", "1"}});
    Write(Fix("plain.txt"), "not an archive");
    IsLhAArchive = FALSE;
    EXPECT_TRUE(CheckIfKnownArchive("data:Fix/a.lha"));
    EXPECT_TRUE(IsLhAArchive);
    EXPECT_TRUE(CheckIfKnownArchive("data:Fix/t.zip"));
    EXPECT_FALSE(IsLhAArchive);
    IsLhAArchive = TRUE;
    EXPECT_FALSE(CheckIfKnownArchive("data:Fix/plain.txt"));
    EXPECT_FALSE(CheckIfKnownArchive("data:Fix/missing.zip"));
    EXPECT_TRUE(IsLhAArchive);  // a failed test leaves it

    // The unpacker is found by its version string, and missed when gone.
    EXPECT_TRUE(CheckxadUnFileVersion());
    fs::remove(fs::path(root_) / "home/user/Orvane/Tools/xadunfile");
    EXPECT_FALSE(CheckxadUnFileVersion());
}

// With nothing selected each command says so and asks or runs nothing.
TEST_F(ArchivesTest, CommandsWithNothingSelectedSaySo) {
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    const struct {
        const char* name;
        void (*command)();
        const char* told;
    } cases[] = {
        {"AddToArchive", AddToArchive, "No drawers or files selected."},
        {"ArchiveThisItem", ArchiveThisItem, "No drawers or files selected."},
        {"ArchiveEachItemSeparately", ArchiveEachItemSeparately, "No drawers or files selected."},
        {"ExtractArchive", ExtractArchive, "No files selected."},
        {"ExtractHere", ExtractHere, "No files selected."},
        {"TestArchive", TestArchive, "No files selected."},
    };
    for (const auto& c : cases) {
        SelectRows({});
        const size_t before = intuition::RecordedRequests().size();
        intuition::QueueScriptedNumber(1);
        c.command();
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), before + 1) << c.name;
        EXPECT_EQ(requests.back().body, c.told) << c.name;
    }
    EXPECT_FALSE(Exists(Fix("Fix.lha")));
}

TEST_F(ArchivesTest, BrowsesDownAndUpTheLevels) {
    Open("data:Fix/t.zip");
    EXPECT_EQ(LBLocation, LBL_ARCHIVE);
    EXPECT_STREQ(ArchiveCompletePath, "data:Fix/t.zip");
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "data:Fix/t.zip") << "the path shown is not the archive's";
    EXPECT_EQ(Shown(), (Listed{"d:docs", "f:top.txt 3,000"}));
    Enter("docs");
    EXPECT_EQ(ArchiveLevel, 1);
    EXPECT_STREQ(ArchiveBrowsePath, "docs");
    EXPECT_EQ(Shown(), (Listed{"d:en", "f:readme.txt 7"}));
    Enter("en");
    EXPECT_STREQ(ArchiveBrowsePath, "docs/en");
    EXPECT_EQ(Shown(), (Listed{"f:x.txt 7"}));
    std::strcpy(ArchiveBrowsePath, "docs/");  // up one level
    ArchiveBrowser(ArchiveBrowsePath);
    EXPECT_EQ(Shown(), (Listed{"d:en", "f:readme.txt 7"}));
    std::strcpy(ArchiveBrowsePath, "nowhere/");
    intuition::QueueScriptedNumber(0);
    ArchiveBrowser(ArchiveBrowsePath);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Requesters().back(), "Drawer does not exist.");
}

// An archive that cannot be listed leaves the drawer it lies in shown and
// current: what is done next (a paste, a new drawer, a reload) acts there.
// A member's row carries the columns of the unpacker's listing.
TEST_F(ArchivesTest, MembersCarryTheListingsColumns) {
    Open("data:Fix/t.zip");
    const auto named = [](const std::string& name) -> struct ArchiveNode* {
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            if (name == reinterpret_cast<struct ArchiveNode*>(n)->ar_Name) return reinterpret_cast<struct ArchiveNode*>(n);
        return nullptr;
    };
    const struct ArchiveNode* top = named("top.txt");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->ar_EntryType, ET_FILE);
    EXPECT_STREQ(top->ar_Path, "top.txt");
    EXPECT_EQ(top->ar_UnpackedSize, 3000u);
    EXPECT_GT(top->ar_PackedSize, 0u);
    EXPECT_LT(top->ar_PackedSize, 3000u);
    EXPECT_EQ(std::string(top->ar_PackedSizeText), std::to_string(top->ar_PackedSize));
    EXPECT_EQ(std::string(top->ar_RatioText).back(), '%');
    EXPECT_EQ(std::string(top->ar_ProtectionText).size(), 8u);
    EXPECT_NE(top->ar_Date, 0u);
    EXPECT_STRNE(top->ar_DateText, "");
    const struct ArchiveNode* docs = named("docs");
    ASSERT_NE(docs, nullptr);
    EXPECT_EQ(docs->ar_EntryType, ET_DRAWER);
    EXPECT_STREQ(docs->ar_UnpackedSizeText, "");
    EXPECT_EQ(docs->ar_Date, 0u);
    Enter("docs");
    ASSERT_NE(named("readme.txt"), nullptr);
    EXPECT_STREQ(named("readme.txt")->ar_Path, "docs/readme.txt");
}

// Members of a solid archive show "<merged>" for their packed size and
// count their whole size in its place; an unknown size is shown as such;
// a filenote line belongs to the member before it.
TEST_F(ArchivesTest, MergedAndUnknownSizesAreShownAsTheListingSays) {
    const auto member = [](const char* size, const char* packed, const char* path) {
        char text[160];
        std::snprintf(text, sizeof text, "%10s %10s %6s %-18s %-8s%-8s %s\n", size, packed, "28.6%",
                      "19.Jun.19 13:05:42", "", "----rwed", path);
        return std::string(text);
    };
    Write(Fix("listing"), "ClientName: LhA\nSize       CrndSize   Ratio  Date               Protection       Name\n" +
                              member("4000", "<merged>", "a.txt") + member("<unknown>", "9", "b.txt") + ": a note\n");
    BoundedCopy(OV_ArchiveName, "data:Fix/listing", sizeof OV_ArchiveName);
    char top[8] = "";
    ArchiveBrowser(top);
    std::map<std::string, const struct ArchiveNode*> shown;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        shown[reinterpret_cast<struct ArchiveNode*>(n)->ar_Name] = reinterpret_cast<struct ArchiveNode*>(n);
    ASSERT_EQ(shown.size(), 2u);
    const struct ArchiveNode* a = shown["a.txt"];
    const struct ArchiveNode* b = shown["b.txt"];
    ASSERT_TRUE(a && b);
    EXPECT_STREQ(a->ar_PackedSizeText, "<merged>");
    EXPECT_EQ(a->ar_PackedSize, 4000u);
    EXPECT_STREQ(a->ar_UnpackedSizeText, "4,000");
    EXPECT_STREQ(a->ar_Filenote, "");
    EXPECT_STREQ(b->ar_UnpackedSizeText, "<unknown>");
    EXPECT_EQ(b->ar_UnpackedSize, 0u);
    EXPECT_EQ(b->ar_PackedSize, 9u);
    EXPECT_STREQ(b->ar_Filenote, "a note");
}

TEST_F(ArchivesTest, AnUnreadableArchiveLeavesTheDrawerCurrent) {
    commands_test::WriteLhaArchive(Fix("a.lha"), {{"one.txt", "1"}});
    Write(Fix("broken.lha"), Read(Fix("a.lha")).substr(0, 30));
    Open("data:Fix/a.lha");
    ASSERT_EQ(Shown(), (Listed{"f:one.txt 1"}));
    BoundedCopy(CurrentPath, "data:Fix", sizeof CurrentPath);
    intuition::QueueScriptedNumber(0);  // "Could not read archive contents."
    EXPECT_FALSE(ArchiveListFiles("data:Fix/broken.lha"));
    EXPECT_EQ(Requesters(), (std::vector<std::string>{"Could not read archive contents."}));
    EXPECT_STREQ(CurrentPath, "data:Fix");
    EXPECT_STREQ(ArchiveCompletePath, "data:Fix/a.lha") << "the archive browsed before stays browsable";
}

// A member deleted by another program while the archive is shown: LhA
// refuses the delete, and the list is read again so it no longer shows it.
TEST_F(ArchivesTest, AFailedMemberDeleteReadsTheArchiveAgain) {
    commands_test::WriteLhaArchive(Fix("a.lha"), {{"one.txt", "1"}, {"two.txt", "22"}});
    Open("data:Fix/a.lha");
    ASSERT_EQ(Shown(), (Listed{"f:one.txt 1", "f:two.txt 2"}));
    commands_test::WriteLhaArchive(Fix("a.lha"), {{"one.txt", "1"}});
    SelectArchiveRows({"two.txt"});
    intuition::QueueScriptedNumber(0);  // "Could not read archive contents."
    DeleteFiles(FALSE);
    EXPECT_EQ(Requesters(), (std::vector<std::string>{"Could not read archive contents."}));
    EXPECT_EQ(Shown(), (Listed{"f:one.txt 1"}));
}

TEST_F(ArchivesTest, SameNamedArchivesOfTwoTabsKeepTheirOwnListings) {
    fs::create_directories(Fix("other"));
    commands_test::WriteArchive(Fix("other/t.zip"), "zip", {{"only.txt", "x"}});
    Open("data:Fix/t.zip");
    const std::string first = OV_ArchiveName;
    struct TabsNode tab {};
    tab.TabID = 7;
    TabsNode = &tab;
    Open("data:Fix/other/t.zip");
    TabsNode = nullptr;
    EXPECT_NE(first, OV_ArchiveName);
    BoundedCopy(OV_ArchiveName, first.c_str(), sizeof OV_ArchiveName);
    ArchiveBrowsePath[0] = '\0';
    ArchiveBrowser(ArchiveBrowsePath);
    EXPECT_EQ(Shown(), (Listed{"d:docs", "f:top.txt 3,000"}));
}

TEST_F(ArchivesTest, ExtractHereFromTheArchiveListByteForByte) {
    for (const char* kind : {"zip", "lha"}) {
        SCOPED_TRACE(kind);
        const std::string archive = std::string("data:Fix/t.") + kind;
        if (std::string(kind) == "lha")
            commands_test::WriteLhaArchive(Fix("t.lha"), {{"docs/readme.txt", "read me"}, {"docs/en/x.txt", "english"},
                                                          {"top.txt", std::string(3000, 'a')}});
        Open(archive);
        Enter("docs");
        SelectArchiveRows({"readme.txt", "en"});
        ExtractHere();
        // The file without its drawers, the drawer with its path.
        EXPECT_EQ(Read(Fix("readme.txt")), "read me");
        EXPECT_EQ(Read(Fix("docs/en/x.txt")), "english");
        fs::remove(Fix("readme.txt"));
        fs::remove_all(Fix("docs"));
    }
    EXPECT_TRUE(Requesters().empty());
}

// Members are no files a paste can take: Copy and Cut in the archive list
// say so and leave the clipboard empty, so the next paste brings back
// nothing copied before.
TEST_F(ArchivesTest, CopyInTheArchiveListSaysSoAndLeavesNothingToPaste) {
    Open("data:Fix/t.zip");
    for (void (*command)(BOOL, BOOL) : {CCP_Copy, CCP_Cut}) {
        CCP_EmptyClipboardList();
        auto* copied = CCP_NewClipboardNode();
        ASSERT_NE(copied, nullptr);
        std::strcpy(copied->cl_Name, "before.txt");
        std::strcpy(copied->cl_Path, "data:Fix/[:]before.txt");
        copied->cl_Type = ET_FILE;
        ClipCount = 1;
        ASSERT_TRUE(CCP_OpenClipboard());
        ASSERT_TRUE(CCP_WriteClipboard());
        CCP_CloseClipboard();
        SelectArchiveRows({"top.txt"});
        const size_t shown = Requesters().size();
        intuition::QueueScriptedNumber(0);
        command(TRUE, FALSE);
        ASSERT_EQ(Requesters().size(), shown + 1);
        EXPECT_EQ(Requesters().back(),
                  "Members of an archive cannot be cut or copied: extract them first.\nThe clipboard is now empty.");
        EXPECT_FALSE(ClipExists);
        ASSERT_EQ(CCP_ReadWholeClipboard(), 0);
        EXPECT_EQ(Vek_GenericListCount(ClipboardList), 0);
    }
    // With nothing selected the clipboard stays as it is.
    SelectArchiveRows({});
    ClipCount = 1;
    CCP_NewClipboardNode();
    ASSERT_TRUE(CCP_OpenClipboard());
    ASSERT_TRUE(CCP_WriteClipboard());
    CCP_CloseClipboard();
    CCP_Copy(TRUE, FALSE);
    EXPECT_TRUE(ClipExists);
    ASSERT_EQ(CCP_ReadWholeClipboard(), 0);
    EXPECT_EQ(Vek_GenericListCount(ClipboardList), 1);
    CCP_EmptyClipboardList();
}

// TRUE while a child process of this program runs the named program.
bool ChildRuns(const std::string& program) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, name, state;
        long parent = 0;
        if (stat >> pid >> name >> state >> parent && parent == long(getpid()) && name == "(" + program + ")")
            return true;
    }
    return false;
}

// Work handed to the main thread meanwhile sees the program run: the
// window is drawn and read while the command works.
template <typename Command>
bool AnsweredWhileRunning(const std::string& program, Command command) {
    std::atomic<bool> done = false, seenRunning = false;
    std::thread poster([&] {
        while (!done) {
            intuition::RunOnMainThread([&, program] { seenRunning = seenRunning || ChildRuns(program); });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    command();
    done = true;
    poster.join();
    intuition::ProcessMainThreadQueue();
    return seenRunning;
}

// Unpacking a large member takes seconds; meanwhile the program keeps
// handling its windows (drawing, the progress window's Cancel): work handed
// to the main thread is done while the unpacker still runs.
TEST_F(ArchivesTest, TheWindowKeepsAnsweringWhileALargeMemberIsUnpacked) {
    constexpr size_t kLarge = 128u << 20;
    commands_test::WriteArchive(Fix("large.zip"), "zip", {{"large.bin", std::string(kLarge, '\0')}});
    Open("data:Fix/large.zip");
    SelectArchiveRows({"large.bin"});
    EXPECT_TRUE(AnsweredWhileRunning("xadunfile", [] { ExtractHere(); }));
    EXPECT_EQ(fs::file_size(Fix("large.bin")), kLarge);
}

// Testing a large archive takes time too; the window answers meanwhile.
TEST_F(ArchivesTest, TheWindowKeepsAnsweringWhileALargeArchiveIsTested) {
    commands_test::WriteLhaArchive(Fix("large.lha"), {{"large.bin", std::string(16u << 20, 'x')}});
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"large.lha"});
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{7, ""});  // OK
    EXPECT_TRUE(AnsweredWhileRunning("LhA", [] { TestArchive(); }));
    EXPECT_EQ(Windows(), (std::vector<std::string>{"\nArchives passed:\n1\nArchives failed:\n0"}));
}

// The requester that ends the extraction names each member refused for
// its path, with the reason.
TEST_F(ArchivesTest, HostileMembersNeverLeaveTheDestinationAndAreNamed) {
    const std::string outside = tmp_ + "/absolute.txt";
    commands_test::WriteArchive(Fix("bad.tar.gz"), "tar.gz",
                                {{"../evil.txt", "evil"},
                                 {outside, "abs"},
                                 {"dir/../../up.txt", "up"},
                                 {"good.txt", "good"},
                                 {"passwd", "", false, 0, "", 0, 0, "../../etc/passwd"}});
    commands_test::WriteLhaArchive(Fix("bad.lha"), {{"../evil.txt", "evil"}, {"good.txt", "good"}});
    const std::string leaves = ": path leaves the destination, not extracted";
    const struct {
        const char* archive;
        std::string named;
    } cases[] = {
        {"bad.tar.gz", "bad.tar.gz\nbad.tar.gz: ../evil.txt" + leaves + "\nbad.tar.gz: " + outside + leaves +
                           "\nbad.tar.gz: dir/../../up.txt" + leaves +
                           "\nbad.tar.gz: passwd: hard link to a path outside the destination, not extracted"},
        {"bad.lha", "bad.lha\nbad.lha: ../evil.txt: path leaves the destination, nothing of the archive extracted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        SelectRows({c.archive});
        intuition::QueueScriptedNumber(0);
        ExtractHere();
        EXPECT_FALSE(Exists(Host("evil.txt")));
        EXPECT_FALSE(Exists(Host("up.txt")));
        EXPECT_FALSE(Exists(root_ + "/evil.txt"));
        EXPECT_FALSE(Exists(outside));
        ASSERT_FALSE(Requesters().empty());
        EXPECT_EQ(Requesters().back(), "These could not be extracted:\n\n" + c.named);
    }
}

// A tar made by root elsewhere: Extract here writes its file and names the
// device node, the FIFO and the link leading out, which it leaves out, in
// the requester that ends the extraction.
TEST_F(ArchivesTest, UnsafeMembersAreLeftOutAndNamed) {
    commands_test::WriteArchive(Fix("sys.tar"), "tar",
                                {{"ok.txt", "fine"},
                                 {"null", "", false, AE_IFCHR},
                                 {"pipe", "", false, AE_IFIFO},
                                 {"link", "", false, AE_IFLNK, "/tmp/outside"}});
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"sys.tar"});
    intuition::QueueScriptedNumber(0);
    ExtractHere();
    EXPECT_EQ(Read(Fix("ok.txt")), "fine");
    for (const char* name : {"null", "pipe", "link"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(Fix(name)))) << name;
    ASSERT_FALSE(Requesters().empty());
    EXPECT_EQ(Requesters().back(), "These could not be extracted:\n\n"
                                   "sys.tar: null: neither file, drawer nor link, not extracted\n"
                                   "sys.tar: pipe: neither file, drawer nor link, not extracted\n"
                                   "sys.tar: link: link leads outside the destination, not extracted");
}

// The archive manager gets the path of an archive named with blanks and
// quotes as one argument, in the drawer list and in the archive list.
TEST_F(ArchivesTest, AnArchiveNamedWithBlanksAndQuotesOpens) {
    const std::string opened = Host("opened.txt");
    UseArchiveManager("for a in \"$@\"; do printf '%s|' \"$a\"; done >> '" + opened + "'\n");
    const std::string name = "old \"best\" files.zip";
    fs::copy_file(Fix("t.zip"), Fix(name));
    ASSERT_TRUE(Scan("data:Fix"));
    SelectRows({name.c_str()});
    OpenArchive();
    Open("data:Fix/" + name);
    OpenArchive();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Read(opened).size() < 2 * (Fix(name).size() + 1) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Read(opened), Fix(name) + "|" + Fix(name) + "|");
}

// An archive manager that does not start is not started again for each
// further archive selected.
TEST_F(ArchivesTest, AManagerThatFailsIsNotStartedForTheRestOfTheSelection) {
    const std::string tried = Host("tried.txt");
    UseArchiveManager("printf '%s|' \"$1\" >> '" + tried + "'\nexit 1\n");
    fs::copy_file(Fix("t.zip"), Fix("u.zip"));
    ASSERT_TRUE(Scan("data:Fix"));
    SelectRows({"t.zip", "u.zip"});
    OpenArchive();
    const std::string log = Read(tried);
    EXPECT_EQ(std::count(log.begin(), log.end(), '|'), 1) << log;
}

TEST_F(ArchivesTest, ExtractToDefaultPathAndTestArchives) {
    Write(Fix("broken.zip"), "PK\x03\x04 this is no zip");
    BoundedCopy(Prefs->DefaultExtractPath, "data:Out", sizeof Prefs->DefaultExtractPath);
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"t.zip"});
    ExtractToDefaultPath();
    EXPECT_EQ(Read(Host("Out/docs/readme.txt")), "read me");
    EXPECT_EQ(Read(Host("Out/top.txt")), std::string(3000, 'a'));

    // No default path names no drawer: nothing is unpacked into the
    // program's current drawer (the system drawer), and the user is told.
    Prefs->DefaultExtractPath[0] = '\0';
    const size_t asked = Requesters().size();
    SelectRows({"t.zip"});
    intuition::QueueScriptedNumber(0);
    ExtractToDefaultPath();
    EXPECT_FALSE(Exists(HomeHost("System/top.txt")));
    ASSERT_EQ(Requesters().size(), asked + 1);
    EXPECT_EQ(Requesters().back(), "Value can not be empty.");

    // LhA's test of an LhA archive made by packing, and of a broken file.
    Write(Fix("notes.txt"), "some notes");
    ASSERT_TRUE(Scan("data:Fix"));
    SelectRows({"notes.txt"});
    ArchiveEachItemSeparately();
    ASSERT_TRUE(Exists(Fix("notes.lha")));
    ASSERT_TRUE(Scan("data:Fix"));
    SelectRows({"notes.lha", "broken.zip", "t.zip"});
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{7, ""});  // OK
    TestArchive();
    // LhA's test fails the zip archives too.
    EXPECT_EQ(Windows(), (std::vector<std::string>{"\nArchives passed:\n1\nArchives failed:\n2"}));

    // The members of an archive's list are no archives to test.
    Open("data:Fix/t.zip");
    SelectArchiveRows({"top.txt"});
    TestArchive();
    EXPECT_EQ(Windows().size(), 1u);
}

// Converting an LhA archive would only pack it again: the user is told
// instead, and the file is left as it is.
TEST_F(ArchivesTest, AnLhAArchiveIsNotConvertedAgainAndTheUserIsTold) {
    Write(Fix("notes.txt"), "some notes");
    ASSERT_TRUE(Scan("data:Fix"));
    SelectRows({"notes.txt"});
    ArchiveEachItemSeparately();
    ASSERT_TRUE(Exists(Fix("notes.lha")));
    const std::string packed = Read(Fix("notes.lha"));
    ASSERT_TRUE(Scan("data:Fix"));
    StartContentFill();  // as a drawer shown starts it: the types come from the fill
    SelectRows({"notes.lha"});
    const size_t asked = Requesters().size();
    intuition::QueueScriptedNumber(1);
    ConvertArchiveToLhA();
    ASSERT_EQ(Requesters().size(), asked + 1);
    EXPECT_EQ(Requesters().back(), "notes.lha\n\nis already an LhA archive.");
    EXPECT_EQ(Read(Fix("notes.lha")), packed);
}

// Converting packs each selected archive again as LhA beside it, shows the
// new archive in the list and names the one that could not be converted.
TEST_F(ArchivesTest, ConvertingMakesAnLhAArchiveBesideEachAndNamesFailures) {
    Write(Fix("broken.zip"), "PK\x03\x04 this is no zip");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    StartContentFill();
    SelectRows({"t.zip", "broken.zip"});
    intuition::QueueScriptedNumber(1);
    ConvertArchiveToLhA();
    ASSERT_EQ(Requesters().size(), 1u);
    EXPECT_EQ(Requesters()[0], "Failed to convert archive.\n\nbroken.zip");
    bool shown = false;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        shown = shown || std::string(reinterpret_cast<struct ContentNode*>(n)->cn_Name) == "t.lha";
    EXPECT_TRUE(shown) << "the new archive is not shown";
    Open("data:Fix/t.lha");
    EXPECT_TRUE(IsLhAArchive);
    EXPECT_EQ(Shown(), (Listed{"d:docs", "f:top.txt 3,000"}));
}

// A long list of failures names the first twelve.
TEST_F(ArchivesTest, TwelveFailuresAreNamedAndMoreAreDots) {
    BoundedCopy(Prefs->DefaultExtractPath, "data:Out", sizeof Prefs->DefaultExtractPath);
    std::string named = "These could not be extracted:\n";
    std::vector<std::string> names;
    for (int i = 1; i <= 13; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%02d.txt", i);
        Write(Fix(name), "plain");
        names.push_back(name);
        if (i <= 12) named += std::string("\n") + name;
    }
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    std::vector<const char*> rows;
    for (const std::string& name : names) rows.push_back(name.c_str());
    for (const size_t count : {size_t(12), size_t(13)}) {
        SelectRows(std::vector<const char*>(rows.begin(), rows.begin() + count));
        intuition::QueueScriptedNumber(0);
        ExtractToDefaultPath();
        EXPECT_EQ(Requesters().back(), count == 12 ? named : named + "\n...");
    }
}

TEST_F(ArchivesTest, PackingRoundTripsAndFailuresAreReported) {
    fs::create_directories(Fix("Docs/sub"));
    Write(Fix("Docs/sub/a b.txt"), Pattern(5000));
    Write(Fix("notes.txt"), "notes");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"Docs", "notes.txt"});
    ArchiveThisItem();
    ASSERT_TRUE(Exists(Fix("Fix.lha")));
    EXPECT_TRUE(Requesters().empty());

    Open("data:Fix/Fix.lha");
    EXPECT_EQ(Shown(), (Listed{"d:Docs", "f:notes.txt 5"}));
    fs::remove_all(Fix("Docs"));
    fs::remove(Fix("notes.txt"));
    SelectArchiveRows({"Docs", "notes.txt"});
    ExtractHere();
    EXPECT_EQ(Read(Fix("Docs/sub/a b.txt")), Pattern(5000));
    EXPECT_EQ(Read(Fix("notes.txt")), "notes");

    // A drawer in the archive's place: LhA cannot write it.
    fs::create_directories(Fix("notes.lha"));
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"notes.txt"});
    intuition::QueueScriptedNumber(0);
    ArchiveEachItemSeparately();
    ASSERT_FALSE(Requesters().empty());
    EXPECT_EQ(Requesters().back(), "These could not be added to the archive:\n\nnotes.txt");
}


// Packed each alone, an item's archive takes its name without the
// extension; one item packed alone keeps its whole name; a link is passed
// over.
TEST_F(ArchivesTest, ItemsPackedAloneAreNamedAfterThemselves) {
    Write(Fix("Docs/a.txt"), "a");
    Write(Fix("notes.txt"), "notes");
    fs::create_symlink("notes.txt", Fix("link.txt"));
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"Docs", "notes.txt", "link.txt"});
    ArchiveEachItemSeparately();
    EXPECT_TRUE(Requesters().empty());
    EXPECT_FALSE(Exists(Fix("link.lha")));
    Open("data:Fix/Docs.lha");
    EXPECT_EQ(Shown(), (Listed{"d:Docs"}));
    Open("data:Fix/notes.lha");
    EXPECT_EQ(Shown(), (Listed{"f:notes.txt 5"}));

    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"notes.txt"});
    ArchiveThisItem();
    EXPECT_TRUE(Requesters().empty());
    Open("data:Fix/notes.txt.lha");
    EXPECT_EQ(Shown(), (Listed{"f:notes.txt 5"}));
}

// A name longer than the list shows is packed by its whole name.
TEST_F(ArchivesTest, AFileWithALongNameIsPacked) {
    const std::string name = std::string(196, 'L') + ".txt";
    Write(Fix(name), "long");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    for (exec::Node* row : Rows()) {
        const bool wanted = std::string(reinterpret_cast<struct ContentNode*>(RowRecord(row))->cn_Name).starts_with("LLL");
        gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, wanted ? TRUE : FALSE, utility::TAG_END);
    }
    ArchiveThisItem();
    EXPECT_TRUE(Requesters().empty());
    ASSERT_TRUE(Exists(Fix(name + ".lha")));
    Open("data:Fix/" + name + ".lha");
    fs::remove(Fix(name));
    SelectArchiveRows({});
    for (exec::Node* row : Rows()) gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    ExtractHere();
    EXPECT_EQ(Read(Fix(name)), "long");
}

}  // namespace

namespace {

// The requester window's answer: fields set by "id=value;..." and the
// gadget id pressed.
void AnswerWindow(LONG button, const std::string& fields) {
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{button, fields});
}

TEST_F(ArchivesTest, ExtractArchiveAsksForDestinationModesAndPassword) {
    commands_test::WriteArchive(Fix("secret.zip"), "zip", {{"hidden.txt", "the secret"}}, "pass word");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"t.zip"});
    AnswerWindow(15, "5=data:Flat;8=1");  // no pathnames
    ExtractArchive();
    EXPECT_EQ(Read(Host("Flat/readme.txt")), "read me");
    EXPECT_EQ(Read(Host("Flat/x.txt")), "english");
    EXPECT_FALSE(Exists(Host("Flat/docs")));

    // The password with a blank reaches the unpacker whole, never in its
    // arguments; a wrong one is reported.
    SelectRows({"secret.zip"});
    AnswerWindow(15, "5=data:Secret;12=pass word");
    ExtractArchive();
    EXPECT_EQ(Read(Host("Secret/hidden.txt")), "the secret");
    SelectRows({"secret.zip"});
    AnswerWindow(15, "5=data:Wrong;12=guess");
    intuition::QueueScriptedNumber(0);
    ExtractArchive();
    EXPECT_FALSE(Exists(Host("Wrong/hidden.txt")));
    EXPECT_EQ(Requesters().back(),
              "These could not be extracted:\n\nsecret.zip\nsecret.zip: hidden.txt: Incorrect passphrase");
}

// A selected file that is no archive is not offered a destination: it is
// named among the failures, and the archive beside it is extracted.
TEST_F(ArchivesTest, ExtractArchiveAsksOnlyForArchives) {
    Write(Fix("plain.txt"), "just text");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"plain.txt", "t.zip"});
    const size_t before = intuition::RecordedRequests().size();
    AnswerWindow(15, "5=data:Only");
    intuition::QueueScriptedNumber(0);
    ExtractArchive();
    EXPECT_EQ(Read(Host("Only/docs/readme.txt")), "read me");
    const auto requests = intuition::RecordedRequests();
    LONG windows = 0;
    for (size_t i = before; i < requests.size(); ++i) {
        if (requests[i].kind == "window") {
            ++windows;
            EXPECT_NE(requests[i].body.find("t.zip"), std::string::npos) << requests[i].body;
        }
    }
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(Requesters().back(), "These could not be extracted:\n\nplain.txt");
}

// Extracted into the drawer shown, by Extract here or by naming it in the
// requester, the new entries are shown at once.
TEST_F(ArchivesTest, WhatIsExtractedIntoTheShownDrawerIsShown) {
    const auto shownNames = [] {
        std::vector<std::string> names;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            names.push_back(reinterpret_cast<struct ContentNode*>(n)->cn_Name);
        std::sort(names.begin(), names.end());
        return names;
    };
    commands_test::WriteArchive(Fix("u.zip"), "zip", {{"u.txt", "you"}});
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"t.zip"});
    ExtractHere();
    EXPECT_EQ(shownNames(), (Listed{"docs", "t.zip", "top.txt", "u.zip"}));

    SelectRows({"u.zip"});
    AnswerWindow(15, "5=data:Fix");
    ExtractArchive();
    EXPECT_EQ(shownNames(), (Listed{"docs", "t.zip", "top.txt", "u.txt", "u.zip"}));
    EXPECT_TRUE(Requesters().empty());
}

// A destination drawers deep that is not there yet is made, drawer by
// drawer, as named with or without its final slash.
TEST_F(ArchivesTest, ADestinationSeveralDrawersDeepIsMade) {
    commands_test::WriteArchive(Fix("u.zip"), "zip", {{"u.txt", "you"}});
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    for (const char* destination : {"data:New/deeper/still", "data:Other/deeper/"}) {
        SelectRows({"u.zip"});
        AnswerWindow(15, std::string("5=") + destination);
        ExtractArchive();
    }
    EXPECT_EQ(Read(Host("New/deeper/still/u.txt")), "you");
    EXPECT_EQ(Read(Host("Other/deeper/u.txt")), "you");
    EXPECT_TRUE(Requesters().empty());
}

// The drawer proposed is the default one with the archive's name less its
// extension; a dot in the default drawer is no extension of the archive.
TEST_F(ArchivesTest, TheProposedDestinationDropsOnlyTheArchivesExtension) {
    commands_test::WriteArchive(Fix("u.zip"), "zip", {{"u.txt", "you"}});
    commands_test::WriteArchive(Fix("plain"), "zip", {{"p.txt", "plain"}});
    BoundedCopy(Prefs->DefaultExtractPath, "data:Out.d", sizeof Prefs->DefaultExtractPath);
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    for (const char* archive : {"u.zip", "plain"}) {
        SelectRows({archive});
        AnswerWindow(15, "");
        ExtractArchive();
    }
    EXPECT_EQ(Read(Host("Out.d/u/u.txt")), "you");
    EXPECT_EQ(Read(Host("Out.d/plain/p.txt")), "plain");
    EXPECT_TRUE(Requesters().empty());
}

// Cancel in the extract requester ends the run before the next archive;
// Cancel in the add requester packs nothing, and OK with no archive named
// says so and waits.
TEST_F(ArchivesTest, CancelInTheArchiveRequestersDoesNothing) {
    commands_test::WriteArchive(Fix("u.zip"), "zip", {{"u.txt", "you"}});
    BoundedCopy(Prefs->DefaultExtractPath, "data:Out", sizeof Prefs->DefaultExtractPath);
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"t.zip", "u.zip"});
    AnswerWindow(17, "");
    ExtractArchive();
    EXPECT_EQ(Windows().size(), 1u);
    EXPECT_FALSE(Exists(Host("Out")));
    EXPECT_TRUE(Requesters().empty());

    SelectRows({"u.zip"});
    AnswerWindow(13, "");
    AddToArchive();
    EXPECT_FALSE(Exists(Fix("u.zip.lha")));
    EXPECT_TRUE(Requesters().empty());

    SelectRows({"u.zip"});
    AnswerWindow(12, "4=");
    intuition::QueueScriptedNumber(1);
    AnswerWindow(13, "");
    AddToArchive();
    EXPECT_FALSE(Exists(Fix("u.zip.lha")));
    EXPECT_EQ(Requesters(), (std::vector<std::string>{"Value can not be empty."}));
}

// An archive or destination path longer than a name is taken whole from
// the requester, not cut.
TEST_F(ArchivesTest, LongPathsTypedInTheArchiveRequestersAreTakenWhole) {
    const std::string drawer = "data:Fix/" + std::string(150, 'd');
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"t.zip"});
    AnswerWindow(15, "5=" + drawer);
    ExtractArchive();
    EXPECT_EQ(Read(Fix(std::string(150, 'd') + "/top.txt")), std::string(3000, 'a'));

    SelectRows({"t.zip"});
    AnswerWindow(12, "4=" + drawer + "/packed.lha");
    AddToArchive();
    EXPECT_TRUE(Exists(Fix(std::string(150, 'd') + "/packed.lha")));
    EXPECT_TRUE(Requesters().empty());
}

// Among several archives one may be skipped; the only one selected offers
// no Skip, and the window waits for another answer.
TEST_F(ArchivesTest, ExtractArchiveSkipsOnlyAmongSeveral) {
    commands_test::WriteArchive(Fix("u.zip"), "zip", {{"u.txt", "you"}});
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"t.zip", "u.zip"});
    AnswerWindow(16, "");  // Skip for t.zip
    AnswerWindow(15, "5=data:Two");
    ExtractArchive();
    EXPECT_EQ(Read(Host("Two/u.txt")), "you");
    EXPECT_FALSE(Exists(Host("Two/docs")));

    SelectRows({"u.zip"});
    AnswerWindow(16, "");
    AnswerWindow(15, "5=data:One");
    ExtractArchive();
    EXPECT_EQ(Read(Host("One/u.txt")), "you");
}

// With OpenExtractionPath each destination extracted into opens in a tab
// of its own, named by its last part; a failed extraction opens none.
TEST_F(ArchivesTest, DestinationsOpenInNewTabsWhenAsked) {
    Prefs->OpenExtractionPath = TRUE;
    commands_test::WriteArchive(Fix("u.zip"), "zip", {{"u.txt", "you"}});
    Write(Fix("broken.zip"), "PK\x03\x04 this is no zip");
    BoundedCopy(Prefs->DefaultExtractPath, "data:Out", sizeof Prefs->DefaultExtractPath);
    const auto extract = [this](std::initializer_list<const char*> rows, std::initializer_list<const char*> answers,
                                void (*command)()) {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        SelectRows(rows);
        for (const char* fields : answers) AnswerWindow(15, fields);
        doubles::Reset();
        command();
    };
    extract({"t.zip", "u.zip"}, {"5=data:A", "5=data:B/"}, ExtractArchive);
    EXPECT_EQ(doubles::CallCount("OpenNewTab"), 2);
    EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "B|data:B/");
    extract({"t.zip"}, {}, ExtractToDefaultPath);
    EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "Out|data:Out");
    intuition::QueueScriptedNumber(0);  // the failure's report
    extract({"broken.zip"}, {}, ExtractToDefaultPath);
    EXPECT_EQ(doubles::CallCount("OpenNewTab"), 0);

    Open("data:Fix/t.zip");
    SelectArchiveRows({"top.txt"});
    AnswerWindow(15, "5=data:Entries");
    doubles::Reset();
    ExtractArchive();
    EXPECT_EQ(Read(Host("Entries/top.txt")), std::string(3000, 'a'));
    EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "Entries|data:Entries");
}

// The picture button beside the destination picks a drawer with the file
// requester; the password field is hidden and still reaches the unpacker.
TEST_F(ArchivesTest, ExtractArchiveDestinationPickedByItsButton) {
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"t.zip"});
    AnswerWindow(6, "");                                          // the drawer button
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{0, "data:Picked"});  // the drawer requester
    AnswerWindow(15, "");                                         // OK
    ExtractArchive();
    EXPECT_EQ(Read(Host("Picked/docs/readme.txt")), "read me");
    const auto requests = intuition::RecordedRequests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[1].kind, "file");
    EXPECT_EQ(requests[1].title, "Select destination drawer");
    // Cancel in the drawer requester keeps the destination typed.
    SelectRows({"t.zip"});
    AnswerWindow(6, "5=data:Typed");
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{.cancel = true});
    AnswerWindow(15, "");
    ExtractArchive();
    EXPECT_EQ(Read(Host("Typed/docs/readme.txt")), "read me");
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
}

// With ShowArchiveOutputWindow each archive runs in its own console, which
// waits for a key; a password still reaches the unpacker (its input is the
// console). Without a console nothing further is extracted.
TEST_F(ArchivesTest, OutputConsoleShowsEachRunAndWaitsForAKey) {
    const fs::path tools = fs::path(root_) / "home/user/Orvane/Tools";
    fs::copy_file(fs::path(PROGRAM_DRAWER) / "Tools/Console", tools / "Console");
    const std::string transcript = tmp_ + "/transcript";
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORVANE_CONSOLE_TRANSCRIPT", transcript.c_str(), 1);
    setenv("ORVANE_CONSOLE_ANSWERS", "\n", 1);
    commands_test::WriteArchive(Fix("secret.zip"), "zip", {{"hidden.txt", "the secret"}}, "pass word");
    Prefs->ShowArchiveOutputWindow = TRUE;
    Prefs->CloseOutputWindow = FALSE;
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"t.zip"});
    ExtractHere();
    EXPECT_EQ(Read(Fix("docs/readme.txt")), "read me");
    EXPECT_NE(Read(transcript).find("Press [Enter]..."), std::string::npos) << Read(transcript);

    SelectRows({"secret.zip"});
    AnswerWindow(15, "5=data:Secret;12=pass word");
    ExtractArchive();
    EXPECT_EQ(Read(Host("Secret/hidden.txt")), "the secret");

    fs::remove(tools / "Console");
    BoundedCopy(Prefs->DefaultExtractPath, "data:Out", sizeof Prefs->DefaultExtractPath);
    SelectRows({"secret.zip", "t.zip"});
    intuition::QueueScriptedNumber(0);
    ExtractToDefaultPath();
    EXPECT_FALSE(Exists(Host("Out/top.txt")));
    EXPECT_EQ(Requesters().back(), "These could not be extracted:\n\nsecret.zip");
    unsetenv("ORVANE_CONSOLE_TRANSCRIPT");
    unsetenv("ORVANE_CONSOLE_ANSWERS");
}

// The Workbench list holds items of several drawers: each is packed from
// its own drawer, and a relative archive name lies in the first one's.
TEST_F(ArchivesTest, AddToArchiveFromTheWorkbenchList) {
    Write(Fix("Docs/a.txt"), "a");
    Write(Fix("Sub/deep.txt"), "deep");
    Write(Fix("notes.txt"), "notes");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* e = reinterpret_cast<struct ContentNode*>(n);
        if (std::string(e->cn_Name) == "notes.txt") {
            SetContentName(e, "deep.txt");
            SetContentPath(e, "data:Fix/Sub/deep.txt");
        }
        e->cn_EntryType = e->cn_EntryType == ET_DRAWER ? 2 : 4;  // desktop drawers and projects
    }
    LBLocation = LBL_WORKBENCH;
    SelectRows({"Docs", "deep.txt"});
    AnswerWindow(12, "4=packed.lha");
    AddToArchive();
    LBLocation = LBL_CONTENT;
    ASSERT_TRUE(Exists(Fix("packed.lha")));
    Open("data:Fix/packed.lha");
    EXPECT_EQ(Shown(), (Listed{"d:Docs", "f:deep.txt 4"}));
}

// The picture button beside the archive's name picks it with the file
// requester; Cancel there keeps the name typed.
TEST_F(ArchivesTest, AddToArchivePathPickedByItsButton) {
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    Write(Fix("a.txt"), "a");
    const struct {
        const char* typed;
        intuition::ScriptedAnswer picked;
        const char* archive;
    } cases[] = {
        {"", {.text = "data:Fix/picked.lha"}, "picked.lha"},
        {"4=data:Fix/typed.lha", {.cancel = true}, "typed.lha"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        SelectRows({"a.txt"});
        AnswerWindow(5, c.typed);
        intuition::QueueScriptedAnswer(c.picked);
        AnswerWindow(12, "");
        AddToArchive();
        EXPECT_TRUE(Exists(Fix(c.archive))) << c.archive;
    }
    EXPECT_EQ(intuition::RecordedRequests()[1].title, "Select archive path and name");
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
}

TEST_F(ArchivesTest, AddToArchiveWithTheRequestersChoices) {
    Write(Fix("my notes.txt"), "notes");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"my notes.txt"});
    AnswerWindow(12, "4=data:Fix/packed.lha;7=1");
    const BPTR currentDrawer = dos::GetCurrentDir();
    AddToArchive();
    // Packed inside the items' drawer, the program is back in its own after.
    EXPECT_EQ(dos::GetCurrentDir(), currentDrawer);
    ASSERT_TRUE(Exists(Fix("packed.lha")));
    Open("data:Fix/packed.lha");
    EXPECT_TRUE(IsLhAArchive);
    EXPECT_EQ(Shown(), (Listed{"f:my notes.txt 5"}));
}

}  // namespace
