// Recursive discovery over a private drawer tree on DH1: (the fixture's
// "data" disk): order by insert position, links, sizes, comments, failures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "common/mounted_device.h"
#include "doubles/doubles.h"
#include "fileops/fileops_services.h"
#include "listing/discovery.h"
#include "listing/current_records.h"
#include "listing_tree.h"
#include "listing/lists_setup.h"
#include "platform/dos/examine.h"
#include "platform/dos/objects.h"
#include "platform/exec/bulk_blocks.h"
#include "prefs/prefs_record.h"
#include "support/memory.h"
#include "support/system_tree_fixture.h"

namespace fs = std::filesystem;

namespace {

class ListingDiscovery : public ListingTree {
  protected:
    void SetUp() override {
        ListingTree::SetUp();
        DDFList = DOSList;
        TotalBytes = 0;
        ForPaste = 0;
        doubles::Reset();
        WriteHost("data/A/f", "12345");
        WriteHost("data/A/B/g", "x");
        MakeHostDir("data/A/Empty");
    }
    std::vector<struct DOSNode*> Records() const {
        std::vector<struct DOSNode*> out;
        for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            out.push_back(reinterpret_cast<struct DOSNode*>(n));
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto* r : Records()) out.push_back(r->dn_Name);
        return out;
    }
    struct DOSNode* Named(const std::string& name) const {
        for (auto* r : Records())
            if (name == r->dn_Name) return r;
        return nullptr;
    }
};

TEST_F(ListingDiscovery, TailInsertionIsPreOrderAndHeadInsertionItsReverse) {
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 3));
    std::vector<std::string> tail = Names();
    ASSERT_EQ(tail.size(), 4u);  // f, B, g, Empty; never A itself
    const auto at = [&](const std::string& n) { return std::find(tail.begin(), tail.end(), n) - tail.begin(); };
    EXPECT_EQ(at("g"), at("B") + 1);  // a drawer's contents follow it at once

    Vek_ClearGenericList(DOSList);
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 0));
    std::vector<std::string> head = Names();
    std::reverse(head.begin(), head.end());
    EXPECT_EQ(head, tail);
    EXPECT_EQ(Named("g")->dn_EntryType, ET_FILE);
    EXPECT_EQ(Named("B")->dn_EntryType, ET_DRAWER);
    EXPECT_STREQ(Named("B")->dn_Path, "DH1:A/B");
    EXPECT_STREQ(Named("g")->dn_Path, "DH1:A/B/g");
    EXPECT_STREQ(Named("f")->dn_IconName, "def_project.info");
    EXPECT_STREQ(Named("B")->dn_IconName, "");
    EXPECT_EQ(TotalBytes, 12u);  // 6 bytes, walked twice
}

TEST_F(ListingDiscovery, LinksAreRecordedAndNeverEntered) {
    fs::create_symlink("B", Host("data/A/toDrawer"));
    fs::create_symlink("f", Host("data/A/toFile"));
    fs::create_symlink("gone", Host("data/A/dangling"));
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 3));
    EXPECT_EQ(Names().size(), 7u);  // g is found once, below B only
    EXPECT_EQ(Named("toDrawer")->dn_EntryType, ET_SOFTLINK_DRAWER);
    EXPECT_EQ(Named("toFile")->dn_EntryType, ET_SOFTLINK_FILE);
    EXPECT_EQ(Named("dangling")->dn_EntryType, ET_SOFTLINK_DRAWER);
    EXPECT_STREQ(Named("toFile")->dn_Path, "DH1:A/toFile");
    EXPECT_EQ(Named("toFile")->dn_Size, 0u);
    EXPECT_STREQ(Named("toFile")->dn_ProtectionText, "");
}

TEST_F(ListingDiscovery, EmptyDrawerAddsNothingAndCountsWhatIsThere) {
    // The caller's own record of the drawer is already in the list.
    Vek_AddGenericListNode(DOSList, Vek_CreateGenericListNode(sizeof(struct DOSNode), ""), GL_ADD_TAIL);
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A/Empty", 3));
    EXPECT_EQ(Vek_GenericListCount(DOSList), 1);
    EXPECT_EQ(doubles::LastArguments()["ProgressWindowText"], "1|1 item");
}

TEST_F(ListingDiscovery, SizesProtectionAndComments) {
    WriteHost("data/C/note", "abc");
    WriteHost("data/C/plain", "");
    fs::resize_file(Host("data/C/plain"), 5ull << 30);  // sparse
    ASSERT_TRUE(dos::SetComment("DH1:C/note", "hello"));
    ASSERT_TRUE(dos::SetProtection("DH1:C/note", 0x40 | 0x02));  // s, not executable
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:C", 3));
    struct DOSNode* note = Named("note");
    struct DOSNode* plain = Named("plain");
    ASSERT_TRUE(note && plain);
    EXPECT_STREQ(note->dn_Comment, "hello");
    EXPECT_EQ(note->dn_CommentSize, 7u);
    EXPECT_STREQ(note->dn_ProtectionText, "-s--rw-d");
    EXPECT_EQ(plain->dn_Comment, nullptr);
    EXPECT_EQ(plain->dn_CommentSize, 0u);
    EXPECT_EQ(plain->dn_Size, 5ull << 30);
    EXPECT_STREQ(plain->dn_SizeText, "5.00 GB");
    EXPECT_EQ(TotalBytes, (5ull << 30) + 3);
    EXPECT_NE(note->dn_Date, 0u);
}

// A tree's records are carved from bulk mappings (a heap block each costs a
// large tree's walk more than the walk itself), and they go with the list.
// Sanitized builds take ordinary blocks: nothing is mapped there.
TEST_F(ListingDiscovery, RecordsOfATreeComeFromBulkMappingsThatGoWithTheList) {
    constexpr int kFiles = 1500;  // more than one mapping holds
    MakeHostDir("data/Many");
    for (int i = 0; i < kFiles; ++i) std::ofstream(Host("data/Many/f" + std::to_string(i)));
    void* probe = exec::detail::BulkAlloc(16);
    const bool mapped = probe != nullptr;  // not in a sanitized build
    exec::detail::BulkFree(probe);
    const size_t before = exec::detail::BulkBytesMapped();
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:Many", 3));
    ASSERT_EQ(Vek_GenericListCount(DOSList), kFiles);
    if (mapped) {
        EXPECT_GE(exec::detail::BulkBytesMapped() - before, size_t(kFiles) * sizeof(struct DOSNode));
    }
    Vek_ClearGenericList(DOSList);
    EXPECT_EQ(exec::detail::BulkBytesMapped(), before);
}

// An emptied work list's records serve the next walks: whatever the last
// operation wrote into them (flags, new names, texts, comments), each reads
// as a record made new, field by field.
TEST_F(ListingDiscovery, RecordsKeptFromAnEmptiedListReadAsNewOnes) {
    WriteHost("data/A/note", "abc");
    ASSERT_TRUE(dos::SetComment("DH1:A/note", "hello"));
    DiscoverSettings namesAndTypes;  // as the delete walks
    namesAndTypes.factsOnly = true;
    namesAndTypes.fields = 0;
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 0, namesAndTypes));
    std::vector<struct DOSNode> fresh;
    for (auto* r : Records()) fresh.push_back(*r);

    DiscoverEmptyWorkList(DOSList);
    ASSERT_EQ(Vek_GenericListCount(DOSList), 0);
    GlobalClipAction = 1;
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 3));  // every fact and text, and the comment
    GlobalClipAction = 0;
    std::vector<struct DOSNode*> used = Records();
    for (auto* r : used) {
        r->dn_UseNewName = r->dn_Created = r->dn_Deleted = 1;
        std::strcpy(r->dn_NewName, "renamed");
        r->dn_DTGroup = 3;
        std::strcpy(r->dn_TypeText, "Text");
    }
    DiscoverEmptyWorkList(DOSList);
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 0, namesAndTypes));
    ASSERT_EQ(Records().size(), fresh.size());
    EXPECT_TRUE(std::find(used.begin(), used.end(), Records().front()) != used.end());
    for (const struct DOSNode& expected : fresh) {
        const struct DOSNode* r = Named(expected.dn_Name);
        ASSERT_TRUE(r) << expected.dn_Name;
        EXPECT_EQ(r->dn_Action, 0) << r->dn_Name;
        EXPECT_EQ(r->dn_UseNewName + r->dn_Created + r->dn_Deleted, 0) << r->dn_Name;
        EXPECT_STREQ(r->dn_NewName, "") << r->dn_Name;
        EXPECT_STREQ(r->dn_Path, expected.dn_Path);
        EXPECT_EQ(r->dn_EntryType, expected.dn_EntryType) << r->dn_Name;
        EXPECT_EQ(r->dn_DTGroup, 0u) << r->dn_Name;
        EXPECT_STREQ(r->dn_TypeText, "") << r->dn_Name;
        EXPECT_STREQ(r->dn_IconName, expected.dn_IconName) << r->dn_Name;
        EXPECT_EQ(r->dn_Size, expected.dn_Size) << r->dn_Name;
        EXPECT_EQ(r->dn_Protection, expected.dn_Protection) << r->dn_Name;
        EXPECT_EQ(r->dn_Date, expected.dn_Date) << r->dn_Name;
        EXPECT_STREQ(r->dn_SizeText, expected.dn_SizeText) << r->dn_Name;
        EXPECT_STREQ(r->dn_ProtectionText, "") << r->dn_Name;
        EXPECT_STREQ(r->dn_DateText, "") << r->dn_Name;
        EXPECT_EQ(r->dn_Comment, nullptr) << r->dn_Name;
        EXPECT_EQ(r->dn_CommentSize, 0u) << r->dn_Name;
        ASSERT_NE(r->ln_Name, nullptr);
        EXPECT_STREQ(r->ln_Name, "");
    }
}

// A walk that leaves the texts for later (the paste) makes the same ones
// where they are asked for; links stay without any.
TEST_F(ListingDiscovery, TextsLeftForLaterAreTheWalksOwn) {
    WriteHost("data/C/note", "abc");
    fs::create_directories(Host("data/C/D"));
    fs::create_symlink("note", Host("data/C/toNote"));
    ASSERT_TRUE(dos::SetProtection("DH1:C/note", 0x40 | 0x02));
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:C", 3));
    std::vector<struct DOSNode> withTexts;
    for (auto* r : Records()) withTexts.push_back(*r);
    Vek_ClearGenericList(DOSList);
    DiscoverSettings later;
    later.textsLater = true;
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:C", 3, later));
    ASSERT_EQ(Records().size(), withTexts.size());
    for (const struct DOSNode& expected : withTexts) {
        struct DOSNode* r = Named(expected.dn_Name);
        ASSERT_TRUE(r) << expected.dn_Name;
        EXPECT_STREQ(r->dn_DateText, "") << r->dn_Name;
        EXPECT_STREQ(r->dn_SizeText, "") << r->dn_Name;
        DiscoverFillTexts(r);
        EXPECT_STREQ(r->dn_DateText, expected.dn_DateText) << r->dn_Name;
        EXPECT_STREQ(r->dn_SizeText, expected.dn_SizeText) << r->dn_Name;
        EXPECT_STREQ(r->dn_ProtectionText, expected.dn_ProtectionText) << r->dn_Name;
    }
    EXPECT_STREQ(Named("note")->dn_SizeText, "3 B");
    EXPECT_STREQ(Named("note")->dn_ProtectionText, "-s--rw-d");
    EXPECT_STREQ(Named("toNote")->dn_DateText, "");
}

TEST_F(ListingDiscovery, PasteMarksEveryPathBelowTheItem) {
    ForPaste = 1;
    std::strcpy(Misc4Buffer, "dh1:a");
    std::strcpy(Misc3Buffer, "DH1:[:]A");
    GlobalClipAction = 1;
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 3));
    EXPECT_STREQ(Named("g")->dn_Path, "DH1:[:]A/B/g");
    EXPECT_EQ(Named("g")->dn_Action, 1);
    GlobalClipAction = 0;
    ForPaste = 0;
}

TEST_F(ListingDiscovery, DevicePathsAreRecordedInVolumeFormButLinksAreNot) {
    AddMountedDevice("DH1:", "data:");
    fs::create_symlink("f", Host("data/A/toFile"));
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:A", 3));
    EXPECT_STREQ(Named("g")->dn_Path, "data:A/B/g");
    EXPECT_STREQ(Named("toFile")->dn_Path, "DH1:A/toFile");
}

TEST_F(ListingDiscovery, DrawersThatCannotBeReadAnswerFalse) {
    EXPECT_FALSE(DiscoverDrawersFiles("DH1:Missing", 3));
    EXPECT_EQ(Vek_GenericListCount(DOSList), 0);
    // Without a list to record into, or without a path, nothing was read.
    DDFList = nullptr;
    EXPECT_FALSE(DiscoverDrawersFiles("DH1:A", 3));
    DDFList = DOSList;
    EXPECT_FALSE(DiscoverDrawersFiles(nullptr, 3));
    EXPECT_EQ(Vek_GenericListCount(DOSList), 0);
    // A drawer below that cannot be read fails the whole walk (its owner's
    // protection holds for root too).
    fs::permissions(Host("data/A/B"), fs::perms::none);
    EXPECT_FALSE(DiscoverDrawersFiles("DH1:A", 3));
    EXPECT_NE(Named("B"), nullptr);  // the records made so far stay
    EXPECT_EQ(Named("g"), nullptr);
    fs::permissions(Host("data/A/B"), fs::perms::owner_all);
}

// The names a walk handed over; the drawer B is moved out of A and a link
// to A put in its place as it is handed over (before the walk goes into it).
std::vector<std::string> taken;
std::string hostData;
bool TakeAndSwapB(struct DOSNode& record) {
    taken.emplace_back(record.dn_Name);
    if (taken.back() == "B") {
        fs::rename(hostData + "/A/B", hostData + "/B");
        fs::create_symlink(".", hostData + "/A/B");
    }
    return true;
}

TEST_F(ListingDiscovery, ADrawerSwappedForALinkAsItIsReachedIsNotEntered) {
    taken.clear();
    hostData = Host("data");
    DiscoverSettings settings;
    settings.take = &TakeAndSwapB;
    DiscoverDrawersFiles("DH1:A", 3, settings);
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<std::string>{"B", "Empty", "f"})) << "nothing of A twice, nothing of B.old";
}

// Paths are recorded in volume form ("data:" is a byte longer than "DH1:"):
// a path that fits the 1,024-byte record only in device form fails the
// walk, or is handed over whole to a walk that goes on past it.
TEST_F(ListingDiscovery, PathsTooLongForTheRecordAreNeverCut) {
    AddMountedDevice("DH1:", "data:");
    std::string deep = "Deep";
    for (char c : {'a', 'b', 'c', 'd'}) deep += "/" + std::string(250, c);
    const std::string fits(9, 'f'), over(10, 'o');  // 1,023 and 1,024 bytes as data:
    WriteHost("data/" + deep + "/" + fits, "123");
    WriteHost("data/" + deep + "/" + over + "/below", "x");
    EXPECT_FALSE(DiscoverDrawersFiles("DH1:Deep", 3)) << "a walk that cannot go past it fails";
    DiscoverEmptyWorkList(DOSList);
    TotalBytes = 0;

    std::vector<std::string> handed;
    DiscoverSettings settings;
    settings.tooLong = [&](const std::string& path) { handed.push_back(path); };
    ASSERT_TRUE(DiscoverDrawersFiles("DH1:Deep", 3, settings));
    EXPECT_EQ(handed, std::vector<std::string>{"DH1:" + deep + "/" + over});
    ASSERT_NE(Named(fits), nullptr);
    EXPECT_EQ(std::string(Named(fits)->dn_Path), "data:" + deep + "/" + fits);
    EXPECT_EQ(Named(over), nullptr);
    EXPECT_EQ(Named("below"), nullptr);
    EXPECT_EQ(TotalBytes, 3u);
}

// ---- the walk read ahead against a walk from one thread ----

// What a record tells of its entry.
struct Entry {
    std::string path;
    char kind;  // d, f or l (a link)
    UQUAD size = 0;
    ULONG date = 0;
    ULONG protection = 0;
    std::string note;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << e.path << ' ' << e.kind << ' ' << e.size << ' ' << e.note; }

Entry EntryOf(const struct DOSNode& r, bool facts) {
    const char kind = r.dn_EntryType == ET_DRAWER ? 'd' : r.dn_EntryType == ET_FILE ? 'f' : 'l';
    if (!facts || kind == 'l') return {r.dn_Path, kind};
    return {r.dn_Path, kind, r.dn_Size, r.dn_Date, r.dn_Protection, r.dn_Comment ? r.dn_Comment : ""};
}

// The tree as one thread reads it with examine.h: each drawer's entries in
// the order read, a drawer's contents right after it. goOn: past a drawer
// below that cannot be read, which then fails nothing (as a walk with a
// taker goes on).
bool ReadInOrder(const std::string& path, dos::DirContext* parent, bool goOn, bool facts, std::vector<Entry>& out) {
    dos::DirContext* context = parent ? dos::ObtainDirEntryContext(parent, dos::EXF_ALL)
                                      : dos::ObtainDirContextTags({{dos::EX_StringNameInput, path.c_str()}});
    if (!context) return false;
    bool whole = true;
    while (dos::ExamineData* e = dos::ExamineDir(context)) {
        const ULONG type = e->Type & dos::FSO_TYPE_MASK;
        const char kind = type == dos::FSO_TYPE_SOFTLINK ? 'l' : type == dos::FSO_TYPE_DIRECTORY ? 'd' : 'f';
        Entry entry{path + "/" + e->Name, kind};
        if (facts && kind != 'l') {
            entry.size = kind == 'f' ? UQUAD(e->FileSize) : 0;
            entry.date = dos::DateStampToSeconds(&e->Date);
            entry.protection = e->Protection;
            entry.note = e->Comment;
        }
        out.push_back(entry);
        if (kind == 'd' && !ReadInOrder(entry.path, context, goOn, facts, out) && !goOn) {
            whole = false;
            break;
        }
    }
    const bool ended = dos::IoErr() == dos::ERROR_NO_MORE_ENTRIES;
    dos::ReleaseDirContext(context);
    return whole && ended;
}

size_t ThreadCount() {
    return size_t(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

class ReadAhead : public ListingDiscovery {
  protected:
    void SetUp() override {
        ListingDiscovery::SetUp();
        // More drawers than are read ahead at once, links to drawers and
        // files, a link to the drawer above (a loop), empty drawers, an
        // unreadable drawer, notes, and a drawer of more entries than one
        // read ahead holds, with drawers among the last.
        for (int i = 0; i < 40; ++i) {
            const std::string d = "data/T/wide/d" + std::to_string(i);
            for (int f = 0; f < 3; ++f) WriteHost(d + "/f" + std::to_string(f), std::string(size_t(i + f), 'x'));
            WriteHost(d + "/inner/g", "g");
        }
        MakeHostDir("data/T/wide/d3/empty");
        MakeHostDir("data/T/empty");
        fs::create_symlink("../d1", Host("data/T/wide/d0/toDrawer"));
        fs::create_symlink("f1", Host("data/T/wide/d0/toFile"));
        fs::create_symlink("..", Host("data/T/wide/d2/inner/loop"));
        fs::create_symlink("nowhere", Host("data/T/wide/dangling"));
        ASSERT_TRUE(dos::SetComment("DH1:T/wide/d5/f1", "note"));
        WriteHost("data/T/shut/f", "f");
        MakeHostDir("data/T/shut/in");
        fs::permissions(Host("data/T/shut"), fs::perms::none);
        const std::string big = Host("data/T/big/");
        MakeHostDir("data/T/big");
        for (int i = 0; i < 4400; ++i) std::ofstream(big + "f" + std::to_string(i)) << i;
        for (int i = 0; i < 30; ++i) WriteHost("data/T/big/d" + std::to_string(i) + "/h", "h");
    }
    void TearDown() override {
        fs::permissions(Host("data/T/shut"), fs::perms::owner_all);
        ListingDiscovery::TearDown();
    }
};

// Every kind of walk gives the records, facts, order and answer of a walk
// from one thread, for a whole tree and for one with an unreadable drawer.
TEST_F(ReadAhead, RecordsComeAsFromOneThread) {
    struct Case {
        const char* name;
        const char* path;
        bool taker;
        ULONG fields;
        bool allFactsOfSome;
    };
    const Case cases[] = {
        {"list", "DH1:T/wide", false, dos::EXF_ALL, false},
        {"list, unreadable drawer", "DH1:T", false, dos::EXF_ALL, false},
        {"names and types", "DH1:T", true, 0, false},
        {"facts read by the taker", "DH1:T", true, dos::EXF_NAME | dos::EXF_TYPE | dos::EXF_LINK, true},
        {"facts of the drawer read", "DH1:T/wide", true, dos::EXF_ALL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool facts = !c.taker || c.fields == dos::EXF_ALL || c.allFactsOfSome;
        std::vector<Entry> expected;
        const bool wholeAlone = ReadInOrder(c.path, nullptr, c.taker, facts, expected);
        std::vector<Entry> got;
        DiscoverSettings settings;
        settings.fields = c.fields;
        if (c.taker) {
            settings.factsOnly = true;
            settings.take = [&](struct DOSNode& r) {
                if (c.allFactsOfSome) {
                    EXPECT_NE(DiscoverReadAllFacts(&r), nullptr) << r.dn_Path;
                }
                got.push_back(EntryOf(r, facts));
                return true;
            };
        }
        if (c.allFactsOfSome) settings.wantsAllFacts = [](CONST_STRPTR name) { return name[0] == 'f'; };
        for (auto* r : Records()) FreeDOSNodeComment(r);
        Vek_ClearGenericList(DOSList);
        const BOOL whole = DiscoverDrawersFiles(c.path, 3, settings);
        if (!c.taker)
            for (auto* r : Records()) got.push_back(EntryOf(*r, facts));
        EXPECT_EQ(bool(whole), wholeAlone);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(got, expected);
    }
}

// A taker's false ends the walk at once, and the threads that read ahead
// end with it.
TEST_F(ReadAhead, ACancelStopsAtOnceAndLeavesNoThread) {
    const size_t before = ThreadCount();
    size_t taken = 0, during = 0;
    DiscoverSettings settings;
    settings.factsOnly = true;
    settings.take = [&](struct DOSNode&) {
        if (++taken == 30) during = ThreadCount();
        return taken < 60;
    };
    EXPECT_FALSE(DiscoverDrawersFiles("DH1:T/wide", 3, settings));
    EXPECT_EQ(taken, 60u);
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(during, before) << "read ahead on threads of its own";
    }
    EXPECT_EQ(ThreadCount(), before);
}

}  // namespace
