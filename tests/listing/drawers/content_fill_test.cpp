// The content fill: rows from the scan alone, then the types and versions
// the contents tell, the same as when they were read at once; sorts by a
// filled column wait for it; freed records are never written; and a large
// drawer never holds the main thread for long while it fills.
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>

#include "common/drawer_events.h"
#include "doubles/doubles.h"
#include "drawer_fixture.h"
#include "browse/browse_services.h"
#include "heap_in_use.h"
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/content_fill.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/drawer_turns.h"
#include "listing/global_lists.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "platform/dos/examine.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/listbrowser_internal.h"
#include "prefs/prefs_record.h"
#include "support/background_release.h"
#include "support/bounded_copy.h"
#include "support/heap_trim.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Found {
    std::string type;
    std::string group;
    std::string version;
    std::string dimensions;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << f.type << " / " << f.group << " / " << f.version << " / " << f.dimensions;
}

class ContentFill : public DrawerTest {
  protected:
    void SetUp() override {
        DrawerTest::SetUp();
        Prefs->DetermineDatatype = 0;  // the defaults: types from the contents, every column shown
        ASSERT_TRUE(ColInfo_GetVersion);
    }
    void TearDown() override {
        EndContentFill();
        DrawerTest::TearDown();
    }

    void MakeKinds() {
        const std::string hunk("\0\0\x03\xf3", 4);
        WriteFile("Fix/tool", hunk + std::string(40, '\x01') + "$VER: tool 3.7 (1.1.2020)" + std::string(8, '\0'));
        WriteFile("Fix/notes.txt", "plain words\n$VER: notes 1.2\n");
        WriteFile("Fix/pic.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, '\0'));
        WriteFile("Fix/anim.gif", "GIF89a" + std::string(40, '\0'));
        WriteFile("Fix/empty");
        WriteFile("Fix/song.mp3", "ID3" + std::string(200, '\0'));
        WriteFile("Fix/data.bin", std::string("\x7f\x01\x02\x03\xfe", 5));
        MakeDrawer("Fix/Sub");
    }

    std::map<std::string, Found> Seen() const {
        std::map<std::string, Found> seen;
        for (struct ContentNode* r : Records())
            seen[r->cn_Name] = {r->cn_TypeText, r->cn_GroupName.c_str(), r->cn_VersionText, r->cn_Dimensions};
        return seen;
    }

    // A drawer of `count` files, each named and filled by nameAndText(i).
    template <class NameAndText>
    void MakeNumberedFiles(const std::string& drawer, int count, NameAndText nameAndText) {
        MakeDrawer(drawer);
        const std::string host = Host(drawer);
        for (int i = 0; i < count; ++i) {
            const auto [name, text] = nameAndText(i);
            std::ofstream(host + "/" + name) << text;
        }
    }

    // Serves the fill as the main loop does until it is done; the most
    // results one turn applied.
    size_t FillByTurns() {
        size_t most = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(300);  // a hang guard
        while (ContentFillRunning() && Clock::now() < deadline) {
            const BOOL applied = ApplyContentFill();
            most = std::max(most, ContentFillAppliedLastTurn());
            if (!applied) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(ContentFillRunning()) << "the fill did not end";
        return most;
    }
};

TEST_F(ContentFill, RowsFirstThenTheSameTypesAsReadAtOnce) {
    MakeKinds();
    ASSERT_TRUE(Scan("data:Fix"));  // no fill signal yet: everything read at once
    const auto atOnce = Seen();
    EXPECT_EQ(atOnce.at("tool").version, "3.7");
    EXPECT_EQ(atOnce.at("pic.png").type.substr(0, 3), "PNG");

    ASSERT_TRUE(SetUpContentFill());
    ASSERT_GE(ContentFillSignal, 0);
    ASSERT_TRUE(Scan("data:Fix"));
    EXPECT_EQ(Rows().size(), atOnce.size()) << "every row shows before its type";
    FillByTurns();
    EXPECT_EQ(Seen(), atOnce);
}

TEST_F(ContentFill, SortByAFilledColumnWaitsForIt) {
    MakeKinds();
    ASSERT_TRUE(Scan("data:Fix"));
    const auto atOnce = Seen();
    ASSERT_TRUE(SetUpContentFill());
    for (LONG column : {4, 24}) {
        Prefs->ContentDetailsCISortColumn = column;
        ASSERT_TRUE(Scan("data:Fix"));
        EXPECT_FALSE(ContentFillRunning()) << column;
        EXPECT_EQ(Seen(), atOnce) << column;
        std::vector<std::string> keys;
        for (struct ContentNode* r : Records())
            if (r->cn_EntryType == ET_FILE) keys.push_back(column == 4 ? r->cn_TypeText : r->cn_VersionText);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()) || std::is_sorted(keys.rbegin(), keys.rend()))
            << column;
    }
}

// A sort by Type waits for the fill before any row shows: the workers share
// that wait, so the main thread does not read every file itself.
TEST_F(ContentFill, SortByTypeOnALargeDrawerSharesTheReading) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: no workers";
    constexpr int kFiles = 4000;
    MakeNumberedFiles("Many", kFiles, [](int i) {
        char name[64];
        std::snprintf(name, sizeof name, "f%05d%s", i, i % 2 == 0 ? ".txt" : ".gif");
        return std::pair<std::string, std::string>(name, i % 2 == 0 ? "some words\n" : "GIF89a");
    });
    ASSERT_TRUE(SetUpContentFill());
    Prefs->ContentDetailsCISortColumn = 4;
    ASSERT_TRUE(Scan("data:Many"));
    EXPECT_FALSE(ContentFillRunning());
    ASSERT_EQ(Records().size(), size_t(kFiles));
    EXPECT_STREQ(Record("f00001.gif")->cn_GroupName, "Picture");
    EXPECT_STREQ(Record("f00002.txt")->cn_GroupName, "Text");
    EXPECT_GT(ContentFillReadByWorkers(), 0u) << "the main thread read all " << kFiles << " files";
}

// Records freed while the worker still reads their files: nothing is
// written into them (the sanitized build sees any such write).
TEST_F(ContentFill, FreedRecordsAreNeverWritten) {
    for (int i = 0; i < 300; ++i) WriteFile("Fix/f" + std::to_string(i), "text " + std::to_string(i));
    MakeDrawer("Other");
    WriteFile("Other/one.txt", "one");
    ASSERT_TRUE(SetUpContentFill());
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(Scan("data:Fix"));
        ApplyContentFill();
        ASSERT_TRUE(Scan("data:Other"));  // the records of Fix are gone
        FillByTurns();
        EXPECT_STREQ(Record("one.txt")->cn_GroupName, "Text");
    }
    ASSERT_TRUE(Scan("data:Fix"));
    FreeContentList(TRUE);
    FillByTurns();
    EXPECT_TRUE(Records().empty());
}

// Twenty visits of a drawer and back: the heap holds no more than after the
// first visits (which make the caches), so nothing is kept per visit; the
// sanitized build's leak check at exit sees anything lost outright.
TEST_F(ContentFill, TwentyVisitsKeepNothing) {
    MakeKinds();
    for (int i = 0; i < 300; ++i) WriteFile("Fix/f" + std::to_string(i) + (i % 2 ? ".txt" : ""), "text");
    MakeDrawer("Small");
    WriteFile("Small/one.txt", "one");
    ASSERT_TRUE(SetUpContentFill());
    size_t settled = 0;
    for (int visit = 1; visit <= 20; ++visit) {
        ASSERT_TRUE(Scan("data:Fix"));
        FillByTurns();
        ASSERT_TRUE(Scan("data:Small"));
        FillByTurns();
        WaitForBackgroundReleases();  // the ended fills' tables
        if (visit == 4) settled = HeapInUse();
    }
    // Anything kept per entry is over 300 KB a visit; allocator and thread
    // bookkeeping move a few KB either way.
    EXPECT_LE(HeapInUse(), settled + 256 * 1024) << "bytes in use grew from " << settled;
}

// A tab left while its drawer fills keeps its records: they are completed,
// not left with the scan's texts, when another drawer is read.
TEST_F(ContentFill, AnotherTabsFillIsCompletedNotDropped) {
    MakeKinds();
    ASSERT_TRUE(Scan("data:Fix"));
    const auto atOnce = Seen();
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Fix"));
    GenericList* first = ContentList;
    ContentList = Vek_CreateGenericList();  // the next tab's own list
    ASSERT_TRUE(Scan("data:Fix/Sub"));
    EXPECT_FALSE(ContentFillRunning());
    GenericList* second = ContentList;
    ContentList = first;
    EXPECT_EQ(Seen(), atOnce);
    Vek_DeleteGenericList(second);
}

// One record at once, for an action that needs its type.
TEST_F(ContentFill, OneEntryFilledAtOnce) {
    MakeKinds();
    ASSERT_TRUE(Scan("data:Fix"));
    const auto atOnce = Seen();
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Fix"));
    struct ContentNode* pic = Record("pic.png");
    FillEntryNow(pic);
    EXPECT_EQ(Seen().at("pic.png"), atOnce.at("pic.png"));
    FillContentsNow();
    EXPECT_FALSE(ContentFillRunning());
    EXPECT_EQ(Seen(), atOnce);
}

// The text of the Details cell showing column id in the row of a record.
std::string CellText(exec::Node* row, ULONG id) {
    LONG column = 0;
    for (auto* n = ShowDetailsColumnsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* c = reinterpret_cast<ColumnInfoNode*>(n);
        if (!c->ci_Shown || c->ci_ID == 0) continue;
        ++column;
        if (c->ci_ID != id) continue;
        STRPTR text = nullptr;
        gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Column, column, gadgets::LBNCA_Text, &text,
                                         utility::TAG_END);
        return text ? text : "(none)";
    }
    return "(column not shown)";
}

// Rows show before the sound facts are read: once they are, the sound file's
// cells show them, and a file without any keeps its empty cells and no block.
TEST_F(ContentFill, SoundCellsShowTheTagsOnceRead) {
    constexpr ULONG kTitle = 8, kArtist = 10;
    ASSERT_TRUE(ColInfo_GetMP3);
    MakeKinds();
    const std::string frame = std::string("\xff\xfb\x90\x64", 4) + std::string(413, '\0');
    WriteFile("Fix/tune.mp3", std::string("ID3\x03\0\0\0\0\0\0", 10) + frame + frame + frame);
    doubles::LastArguments()["GetMP3Tags.title"] = "Morning Song";
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Fix"));
    const auto rowOf = [](struct ContentNode* r) { return FindListNodeByRecord(r, lblist2); };
    struct ContentNode* song = Record("tune.mp3");
    struct ContentNode* notes = Record("notes.txt");
    ASSERT_TRUE(song && notes && rowOf(song) && rowOf(notes));
    EXPECT_EQ(CellText(rowOf(song), kTitle), "");
    FillByTurns();
    ASSERT_NE(std::string(song->cn_TypeText).find("MP3"), std::string::npos) << song->cn_TypeText;
    ASSERT_NE(song->cn_Audio, nullptr);
    EXPECT_EQ(CellText(rowOf(song), kTitle), "Morning Song");
    EXPECT_EQ(CellText(rowOf(song), kArtist), "");
    EXPECT_EQ(notes->cn_Audio, nullptr);
    EXPECT_EQ(CellText(rowOf(notes), kTitle), "");
    for (struct ContentNode* r : Records()) {
        if (r == song) continue;
        EXPECT_EQ(r->cn_Audio, nullptr) << r->cn_Name;
    }
}

// Files another program deletes while the fill runs and the drawer keeps
// changing: the fill reads no drawer to look for them in another case (which
// read the whole drawer once per gone file), and their rows keep the scan's
// texts until the next read drops them.
TEST_F(ContentFill, FilesGoneFromOutsideAreNotLookedForInOtherCases) {
    constexpr int kFiles = 1500;
    MakeNumberedFiles("Going", kFiles, [](int i) {
        return std::pair<std::string, std::string>("f" + std::to_string(i) + ".txt", "words\n");
    });
    // A drawer: no job of the fill, which could itself miss it mid-rename
    // and read the drawer again.
    std::filesystem::create_directories(Host("Going/churn-a"));
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Going"));
    const std::string seedType = Record("f0.txt")->cn_TypeText;
    // Closes too: the kernel would merge opens that came one after another.
    orv_test::DrawerEvents events(Host("Going"), IN_OPEN | IN_CLOSE_NOWRITE);
    ASSERT_TRUE(events.Ready());
    for (int i = 0; i < kFiles; ++i) std::filesystem::remove(Host("Going/f" + std::to_string(i) + ".txt"));
    // A rename back and forth: the drawer's times change all the while.
    std::atomic<bool> filling{true};
    std::thread churn([&] {
        for (bool there = true; filling; there = !there)
            std::filesystem::rename(Host(there ? "Going/churn-a" : "Going/churn-b"),
                                    Host(there ? "Going/churn-b" : "Going/churn-a"));
    });
    FillByTurns();
    filling = false;
    churn.join();
    int drawerReads = 0;
    for (const orv_test::DrawerEvent& e : events.Seen())
        if ((e.mask & IN_OPEN) && (e.mask & IN_ISDIR) && e.name.empty()) ++drawerReads;
    // The workers start with the scan, so a file deleted between a worker's
    // check and its read is still looked for: a few (none to 15 seen on a
    // loaded machine), never one per file (about two per file when every
    // gone file is looked for).
    EXPECT_LT(drawerReads, kFiles / 5) << "reads of the drawer while " << kFiles << " gone files were filled";
    EXPECT_EQ(Record("f1499.txt")->cn_TypeText, seedType);
}


bool drawerShown = false;
void NoteDrawerShown() { drawerShown = true; }

ULONG mostNamesReadInATurn = 0;  // by the main thread itself, in the last BuildByTurns

// Builds the drawer path names as a drawer the user opens, taking the turns
// of the build as the main loop does; the most entries one turn read,
// readied, made rows of, freed or walked to attach them (the start's
// included), and in total, all turns' together.
ULONG BuildByTurns(const char* path, size_t shownBefore, ULONG* total = nullptr) {
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    drawerShown = false;
    ULONG namesBefore = dos::DirNamesReadHere();
    {
        DrawerOpensInTurns opens(FALSE);
        EXPECT_TRUE(ScanDrawerThen(NoteDrawerShown));
    }
    mostNamesReadInATurn = dos::DirNamesReadHere() - namesBefore;
    ULONG most = DrawerBuildEntriesLastTurn(), all = most;
    EXPECT_TRUE(DrawerBuildRunning()) << "built in one turn";
    // A small drawer may be whole after the first turn, however long that
    // turn had: only until then must the list shown before stay.
    if (!drawerShown) {
        EXPECT_EQ(Vek_GenericListCount(ContentList), LONG(shownBefore)) << "the shown list stays until the new one is whole";
    }
    while (DrawerBuildRunning()) {
        const ULONG attachedBefore = gadgets::lb::RowsWalkedToAttach();
        namesBefore = dos::DirNamesReadHere();
        RunDrawerBuildTurn();
        most = std::max(most, DrawerBuildEntriesLastTurn() + (gadgets::lb::RowsWalkedToAttach() - attachedBefore));
        mostNamesReadInATurn = std::max(mostNamesReadInATurn, dos::DirNamesReadHere() - namesBefore);
        all += DrawerBuildEntriesLastTurn();
    }
    if (total) *total = all;
    EXPECT_TRUE(drawerShown);
    return most;
}

std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ)
        names.emplace_back(static_cast<struct ContentNode*>(RowRecord(row))->cn_Name);
    return names;
}

// A drawer of 100,000 files: each turn of its build, and of the fill after
// it, handles a small part of the entries, so none holds the main thread
// for long. (How long a turn takes is measured in bench/.)
TEST_F(ContentFill, LargeDrawerNeverBlocksTheMainThread) {
    constexpr int kFiles = 100000;
    MakeNumberedFiles("Big", kFiles, [](int i) {
        char name[64];
        std::snprintf(name, sizeof name, "f%06d%s", i, i % 10 == 0 ? ".txt" : "");
        return std::pair<std::string, std::string>(name, i % 10 == 0 ? "line " + std::to_string(i) + "\n" : "");
    });
    MakeDrawer("Small");
    WriteFile("Small/one");
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Small"));
    const size_t indexedHere = ContentFillIndexSlotsMadeHere();
    ULONG handled = 0;
    const ULONG building = BuildByTurns("data:Big", 1, &handled);
    // The directory itself is read ahead on other threads, but for its
    // first few hundred names.
    EXPECT_LE(mostNamesReadInATurn, 1024u) << "names read on the main thread in one turn";
    // Each record is read, taken by the fill, taken for the sort and
    // relinked after it, looked at for an icon file and made a row of, all
    // in the turns counted.
    EXPECT_GE(handled, ULONG(6 * kFiles)) << "entries the turns of the build handled";
    // A re-read replaces as many records and rows, which go in turns too.
    DoReload = 1;
    const ULONG reading = BuildByTurns("data:Big", kFiles);
    EXPECT_GT(building, 0u);
    EXPECT_LE(building, ULONG(kFiles / 10)) << "entries in one turn of the build";
    EXPECT_LE(reading, ULONG(kFiles / 10)) << "entries in one turn of the re-read";
    // The fill's index of the records, made aside rather than in one turn.
    EXPECT_LE(ContentFillIndexSlotsMadeHere() - indexedHere, size_t(kFiles / 10)) << "records indexed in one turn";
    ASSERT_EQ(Records().size(), size_t(kFiles));
    EXPECT_EQ(Rows().size(), size_t(kFiles));
    const size_t applied = FillByTurns();
    EXPECT_GT(applied, 0u);
    EXPECT_LE(applied, size_t(kFiles / 100)) << "results applied in one turn";
    EXPECT_STREQ(Record("f000010.txt")->cn_GroupName, "Text");
}

// A trim walks the whole heap with every thread's allocations held: a
// drawer entered from a small one and filled whole gives no turn one, for
// the few pages of the list it replaced nor at the fill's end. The large
// list's pages go back once it is left, off the main thread when the list
// is freed in turns.
TEST_F(ContentFill, OnlyLeavingALargeDrawerTrimsTheHeap) {
    constexpr int kFiles = 3000;  // beyond the sizes a freed list or a fill is trimmed after
    MakeNumberedFiles("Media", kFiles, [](int i) {
        return std::pair<std::string, std::string>("f" + std::to_string(i) + ".txt", "line " + std::to_string(i) + "\n");
    });
    MakeDrawer("Small");
    WriteFile("Small/one");
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Small"));
    const size_t before = HeapTrimsSoFar();
    BuildByTurns("data:Media", 1);
    FillByTurns();
    WaitForBackgroundReleases();
    EXPECT_STREQ(Record("f10.txt")->cn_GroupName, "Text");
    EXPECT_EQ(HeapTrimsSoFar(), before) << "trims while the drawer was entered and filled";
    ASSERT_TRUE(Scan("data:Small"));
    EXPECT_GT(HeapTrimsSoFar(), before) << "the large list's pages were kept";
    // Left as a user leaves it, its records freed in turns: the trim runs
    // aside, in none of them.
    ASSERT_TRUE(Scan("data:Media"));
    const size_t here = HeapTrimsHere(), all = HeapTrimsSoFar();
    BuildByTurns("data:Small", kFiles);
    EXPECT_EQ(HeapTrimsHere(), here) << "trims in the turns that freed the large list";
    WaitForBackgroundReleases();
    EXPECT_GT(HeapTrimsSoFar(), all) << "the large list's pages were kept when left in turns";
}

// A fill looks at a drawer's records a bounded count at a time, finds
// nothing while it does, and then gives the types it gives at once.
TEST_F(ContentFill, RecordsAreTakenABoundedCountAtATime) {
    constexpr int kFiles = 1000;
    constexpr ULONG kAStep = 300;
    MakeNumberedFiles("Many", kFiles, [](int i) {
        const bool text = i % 4 == 0;
        return std::pair<std::string, std::string>("f" + std::to_string(i) + (text ? ".txt" : ""),
                                                   text ? "line " + std::to_string(i) + "\n" : "");
    });
    MakeDrawer("Many/Sub");
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Many"));
    FillByTurns();
    const auto atOnce = Seen();
    ASSERT_EQ(atOnce.size(), size_t(kFiles + 1));

    StartContentFill();
    ULONG looked = 0, steps = 0, total = 0;
    for (BOOL all = FALSE; !all; ++steps, total += looked) {
        all = TakeContentFillRecords(kAStep, &looked);
        EXPECT_LE(looked, kAStep);
        if (!all) {
            EXPECT_TRUE(ContentFillRunning());
            EXPECT_FALSE(ApplyContentFill()) << "nothing is found before all records are taken";
        }
    }
    EXPECT_EQ(total, ULONG(kFiles + 1));
    EXPECT_EQ(steps, ULONG((kFiles + 1 + kAStep - 1) / kAStep));
    RunContentFill(0, 200);
    FillByTurns();
    EXPECT_EQ(Seen(), atOnce);
}

// A list freed or thinned before the fill took all its records (a tab
// closed, a row deleted while a large drawer fills): the fill never walks
// the records that went, and the next drawer is read and filled.
TEST_F(ContentFill, RecordsGoneBeforeTheyAreTakenAreNeverWalked) {
    MakeNumberedFiles("Many", 40, [](int i) {
        return std::pair<std::string, std::string>("f" + std::to_string(i) + ".txt", "line\n");
    });
    MakeKinds();
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Many"));
    FillByTurns();
    ULONG looked = 0;
    StartContentFill();
    ASSERT_FALSE(TakeContentFillRecords(10, &looked));
    FreeContentList(TRUE);
    EXPECT_FALSE(ContentFillRunning()) << "a fill of a freed list is left to walk it";

    ASSERT_TRUE(Scan("data:Many"));
    StartContentFill();
    ASSERT_FALSE(TakeContentFillRecords(10, &looked));
    struct ContentNode* next = Records()[10];
    const std::string gone = next->cn_Name;
    if (exec::Node* row = FindListNodeByRecord(next, lblist2)) {
        exec::Remove(row);
        gadgets::FreeListBrowserNode(row);
    }
    FreeContentNode(next, TRUE);
    Vek_DeleteGenericListNode(ContentList, next);
    while (!TakeContentFillRecords(10, &looked)) {
    }
    RunContentFill(0, 200);
    FillByTurns();
    const auto seen = Seen();
    EXPECT_EQ(seen.size(), 39u);
    EXPECT_EQ(seen.count(gone), 0u);
    for (const auto& [name, found] : seen) EXPECT_EQ(found.group, "Text") << name;

    ASSERT_TRUE(Scan("data:Fix"));
    FillByTurns();
    EXPECT_EQ(Seen().at("pic.png").type.substr(0, 3), "PNG");
}

// A build in turns gives the rows, order and kept entries of one made at
// once, and a re-read or the window closing while it runs ends it unshown.
TEST_F(ContentFill, ADrawerBuiltInTurnsIsTheOneBuiltAtOnce) {
    constexpr int kFiles = 40000;
    MakeNumberedFiles("Big", kFiles, [](int i) {
        return std::pair<std::string, std::string>((i % 3 ? "F" : "f") + std::to_string(i * 7919 % kFiles),
                                                   std::string(size_t(i % 5), 'x'));
    });
    MakeDrawer("Big/Sub");
    MakeDrawer("Small");
    WriteFile("Small/one");
    WriteFile("Small/two");
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Big"));
    const std::vector<std::string> atOnce = RowNames();
    const std::string total = TotalBytesBuffer;
    ASSERT_EQ(atOnce.size(), size_t(kFiles + 1));

    // The current entry outlives a re-read in turns.
    const std::string current = atOnce[kFiles / 2];
    ContentNode = Record(current);
    ASSERT_NE(ContentNode, nullptr);
    DoReload = 1;
    BuildByTurns("data:Big", kFiles + 1);
    EXPECT_EQ(RowNames(), atOnce);
    EXPECT_EQ(TotalBytesBuffer, total);
    ASSERT_NE(ContentNode, nullptr);
    EXPECT_EQ(ContentNode->cn_Name, current);

    for (bool reRead : {true, false}) {
        SCOPED_TRACE(reRead ? "a re-read" : "the window closing");
        ASSERT_TRUE(Scan("data:Small"));
        BoundedCopy(CurrentPath, "data:Big", sizeof CurrentPath);
        {
            DrawerOpensInTurns opens(TRUE);
            ASSERT_TRUE(ScanDrawerThen(NoteDrawerShown));
        }
        ASSERT_TRUE(DrawerBuildHoldsARexx());
        for (int pass = 0; pass < 2; ++pass) RunDrawerBuildTurn();  // the pass it began in, then a turn
        if (reRead)
            ASSERT_TRUE(Scan("data:Small"));
        else
            CancelDrawerBuild();
        EXPECT_FALSE(DrawerBuildRunning());
        EXPECT_EQ(RowNames(), (std::vector<std::string>{"one", "two"}));
    }
    FillByTurns();
}

// A build ended unshown after any of its turns frees all it had read: the
// records taken for the sort, or only partly relinked after it, included.
TEST_F(ContentFill, ABuildEndedAtAnyTurnKeepsNothing) {
    constexpr int kFiles = 12000;  // a few steps' share in each part of the build, beyond a turn's
    MakeNumberedFiles("Big", kFiles, [](int i) {
        return std::pair<std::string, std::string>("f" + std::to_string(i * 7919 % kFiles), "");
    });
    MakeDrawer("Small");
    WriteFile("Small/one");
    ASSERT_TRUE(SetUpContentFill());
    ASSERT_TRUE(Scan("data:Small"));
    auto endAfter = [this](int turns) {
        BoundedCopy(CurrentPath, "data:Big", sizeof CurrentPath);
        {
            DrawerOpensInTurns opens(FALSE);
            EXPECT_TRUE(ScanDrawerThen(NoteDrawerShown));
        }
        int ran = 0;
        for (; ran < turns && DrawerBuildRunning() && !RunDrawerBuildTurn(); ++ran) {
        }
        const bool adopted = ran < turns;
        CancelDrawerBuild();
        EXPECT_TRUE(Scan("data:Small"));
        while (DrawerBuildRunning()) RunDrawerBuildTurn();  // a replaced list still going
        FillByTurns();
        WaitForBackgroundReleases();
        return !adopted;
    };
    endAfter(1000);  // the caches a whole build makes
    const size_t settled = HeapInUse();
    int turns = 1;
    while (endAfter(turns)) ++turns;
    // A record lost is over a hundred bytes, a part of a relink thousands of them.
    EXPECT_LE(HeapInUse(), settled + 256 * 1024) << "bytes in use grew from " << settled << " over " << turns << " builds";
}

}  // namespace
