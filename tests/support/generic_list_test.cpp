// The memory pool and the generic lists with their shared cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/generic_list.h"
#include "support/memory.h"

namespace {

// Checks the memory pool and the lists whose nodes come from it. The fixture sets up the pool,
// makes one list in it, and takes both down in the reverse order. Nodes are linked at a position
// that may refer to the list's cursor, and they belong to the list until a test takes them out.
// The cursor is shared state that adding, walking, indexing and deleting can move, so the tests
// compare the order of the nodes and the cursor separately. The pool test does without the fixture
// because it has to begin with no pool.
class Lists : public testing::Test {
  protected:
    void SetUp() override {
        // The pool must come first, since making a list without one gives null. GoogleTest runs
        // TearDown even after an assertion fails here; list_ is then still null, which
        // Vek_DeleteGenericList accepts.
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        list_ = Vek_CreateGenericList();
        ASSERT_NE(list_, nullptr);
    }
    void TearDown() override {
        // The list goes before the pool that holds its memory.
        Vek_DeleteGenericList(list_);
        Vek_MemoryCleanup();
    }

    // The list owns the node once it is linked, so callers use the returned pointer only to
    // compare, to place the cursor or to delete through the list.
    GenericNode* Add(const char* name, LONG position) {
        GenericNode* node = Vek_CreateGenericListNode(sizeof(GenericNode), name);
        // ASSERT would not compile here, because it returns without a value.
        EXPECT_NE(node, nullptr);
        Vek_AddGenericListNode(list_, node, position);
        return node;
    }
    // The names in list order, read without moving the cursor.
    std::string Order() const {
        std::string out;
        // The list ends in a sentinel whose successor is null, so the loop tests mln_Succ and not
        // the pointer itself. In an empty list the head is that sentinel and the loop makes no
        // turn.
        for (auto* n = list_->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            out += reinterpret_cast<GenericNode*>(n)->ln_Name;
        return out;
    }
    std::string Cursor() const { return list_->gl_Cursor ? list_->gl_Cursor->ln_Name : "-"; }

    GenericList* list_ = nullptr;
};

TEST_F(Lists, NewListIsEmptyAndWalksGiveNothing) {
    EXPECT_EQ(Vek_GenericListCount(list_), 0);
    EXPECT_EQ(Vek_FirstGenericListNode(list_), nullptr);
    EXPECT_EQ(Vek_LastGenericListNode(list_), nullptr);
    // With no cursor, next falls back to first and previous to last; on an empty list both must
    // still end in null.
    EXPECT_EQ(Vek_NextGenericListNode(list_), nullptr);
    EXPECT_EQ(Vek_PrevGenericListNode(list_), nullptr);
    EXPECT_EQ(Vek_GetGenericListNode(list_, 0), nullptr);
    EXPECT_EQ(list_->gl_Cursor, nullptr);
}

// Each row: the list built from "XYZ" at the tail, a cursor placed on a
// node (or none), a node added at a position; the order and cursor after.
TEST_F(Lists, AddPositionsFollowTheCursor) {
    struct Case {
        const char* start;   // nodes added at the tail first
        int cursorAt;        // index for the cursor, -1 none
        LONG position;
        const char* order;
        const char* cursor;
    };
    // Before and after refer to the cursor: with it at index 1, on Y, adding before gives XNYZ.
    // With no cursor, before means the head and after means the tail. In each row the new node
    // becomes the cursor.
    const Case cases[] = {
        {"", -1, GL_ADD_BEFORE_CURSOR, "N", "N"},
        {"", -1, GL_ADD_AFTER_CURSOR, "N", "N"},
        {"XYZ", -1, GL_ADD_HEAD, "NXYZ", "N"},
        {"XYZ", -1, GL_ADD_BEFORE_CURSOR, "NXYZ", "N"},
        {"XYZ", -1, GL_ADD_AFTER_CURSOR, "XYZN", "N"},
        {"XYZ", -1, GL_ADD_TAIL, "XYZN", "N"},
        {"XYZ", 0, GL_ADD_BEFORE_CURSOR, "NXYZ", "N"},
        {"XYZ", 1, GL_ADD_BEFORE_CURSOR, "XNYZ", "N"},
        {"XYZ", 2, GL_ADD_BEFORE_CURSOR, "XYNZ", "N"},
        {"XYZ", 0, GL_ADD_AFTER_CURSOR, "XNYZ", "N"},
        {"XYZ", 2, GL_ADD_AFTER_CURSOR, "XYZN", "N"},
        {"XYZ", 1, GL_ADD_HEAD, "NXYZ", "N"},
        {"XYZ", 1, 7, "XYZN", "N"},  // a position the program never passes keeps the list whole
    };
    for (const Case& c : cases) {
        Vek_ClearGenericList(list_);
        for (const char* p = c.start; *p; ++p) Add(std::string(1, *p).c_str(), GL_ADD_TAIL);
        // Building the list left the cursor on the last node added, so it has to be set outright.
        // The -1 case is handled apart, because looking up index -1 would leave the cursor on the
        // last node instead of clearing it.
        list_->gl_Cursor = c.cursorAt < 0 ? nullptr : Vek_GetGenericListNode(list_, c.cursorAt);
        Add("N", c.position);
        EXPECT_EQ(Order(), c.order) << c.start << " cursor " << c.cursorAt << " at " << c.position;
        EXPECT_EQ(Cursor(), c.cursor);
        // Each name is one letter, so the length of the expected order is also the expected count.
        EXPECT_EQ(Vek_GenericListCount(list_), LONG(std::strlen(c.order)));
    }
}

TEST_F(Lists, WalksStopAtTheEndsAndKeepTheCursorThere) {
    Add("X", GL_ADD_TAIL);
    Add("Y", GL_ADD_TAIL);
    Add("Z", GL_ADD_TAIL);
    EXPECT_EQ(Cursor(), "Z");
    EXPECT_EQ(Vek_NextGenericListNode(list_), nullptr);
    EXPECT_EQ(Cursor(), "Z");
    // Each call moves the cursor as well as returning the node, so two calls step from Z to Y to
    // X.
    EXPECT_STREQ(Vek_PrevGenericListNode(list_)->ln_Name, "Y");
    EXPECT_STREQ(Vek_PrevGenericListNode(list_)->ln_Name, "X");
    EXPECT_EQ(Vek_PrevGenericListNode(list_), nullptr);
    EXPECT_EQ(Cursor(), "X");
    EXPECT_STREQ(Vek_LastGenericListNode(list_)->ln_Name, "Z");
    EXPECT_STREQ(Vek_FirstGenericListNode(list_)->ln_Name, "X");
    // Without a cursor, next is first and previous is last.
    list_->gl_Cursor = nullptr;
    EXPECT_STREQ(Vek_NextGenericListNode(list_)->ln_Name, "X");
    list_->gl_Cursor = nullptr;
    EXPECT_STREQ(Vek_PrevGenericListNode(list_)->ln_Name, "Z");
    // The usual walk sees every node once.
    std::string seen;
    // First places the cursor and each next goes on from there. The null after Z ends the loop
    // without moving the cursor, which therefore stays on Z.
    for (GenericNode* n = Vek_FirstGenericListNode(list_); n; n = Vek_NextGenericListNode(list_)) seen += n->ln_Name;
    EXPECT_EQ(seen, "XYZ");
    EXPECT_EQ(Cursor(), "Z");
}

TEST_F(Lists, IndexAndOffsetWalkFromTheHead) {
    GenericNode* x = Add("X", GL_ADD_TAIL);
    GenericNode* y = Add("Y", GL_ADD_TAIL);
    Add("Z", GL_ADD_TAIL);
    EXPECT_EQ(Vek_GetGenericListNode(list_, 1), y);
    EXPECT_EQ(Cursor(), "Y");
    // 5 lies well past the end, 3 equals the count and is the first index past it, and -1 lies
    // below the range. The cursor starts on X each time, so finding it on Z shows that the miss
    // moved it.
    for (LONG index : {5, 3, -1}) {
        list_->gl_Cursor = x;
        EXPECT_EQ(Vek_GetGenericListNode(list_, index), nullptr) << index;
        EXPECT_EQ(Cursor(), "Z") << "a miss leaves the cursor on the last node";
    }
    EXPECT_EQ(Vek_GetGenericNodeOffset(list_, y), 1u);
    EXPECT_EQ(Cursor(), "Y");
    GenericNode* stranger = Vek_CreateGenericListNode(sizeof(GenericNode), "S");
    // Offsets count from 0, so a result of 0 can mean the head or a node that was not found.
    EXPECT_EQ(Vek_GetGenericNodeOffset(list_, stranger), 0u);
    EXPECT_EQ(Cursor(), "Z");
    // It was never linked, so no list will release it.
    Vek_FreeNode(stranger);
    // Counting does not move the cursor.
    list_->gl_Cursor = x;
    EXPECT_EQ(Vek_GenericListCount(list_), 3);
    EXPECT_EQ(Cursor(), "X");
}

TEST_F(Lists, DeletionMovesTheCursorNextThenBack) {
    GenericNode* x = Add("X", GL_ADD_TAIL);
    GenericNode* y = Add("Y", GL_ADD_TAIL);
    GenericNode* z = Add("Z", GL_ADD_TAIL);
    // Y has a neighbour on both sides, which shows that the cursor prefers the next node, Z, over
    // the previous one, X.
    list_->gl_Cursor = y;
    Vek_DeleteGenericListNode(list_, y);
    EXPECT_EQ(Order(), "XZ");
    EXPECT_EQ(Cursor(), "Z");
    Vek_DeleteGenericListNode(list_, z);
    EXPECT_EQ(Cursor(), "X");
    // Adding W moves the cursor to it, so X can then be deleted as a node that is not the cursor.
    GenericNode* w = Add("W", GL_ADD_TAIL);
    Vek_DeleteGenericListNode(list_, x);  // not the cursor: the cursor stays
    EXPECT_EQ(Cursor(), "W");
    Vek_DeleteGenericListNode(list_, w);
    EXPECT_EQ(list_->gl_Cursor, nullptr);
    EXPECT_EQ(Vek_GenericListCount(list_), 0);
}

TEST_F(Lists, DeleteWithNullTakesTheCursorNode) {
    Add("X", GL_ADD_TAIL);
    Add("Y", GL_ADD_TAIL);
    // The cursor is on Y, the last node added. Nothing follows Y, so the cursor goes back to X.
    Vek_DeleteGenericListNode(list_, nullptr);
    EXPECT_EQ(Order(), "X");
    EXPECT_EQ(Cursor(), "X");
    list_->gl_Cursor = nullptr;
    // With no cursor, null names no node and X stays.
    Vek_DeleteGenericListNode(list_, nullptr);
    EXPECT_EQ(Order(), "X");
    EXPECT_EQ(Vek_GenericListCount(list_), 1);
}

// A taken head is the caller's, linked nowhere: it can join another list,
// and the list it left counts and points past it.
TEST_F(Lists, TakenHeadLeavesTheListAndCanJoinAnother) {
    GenericNode* x = Add("X", GL_ADD_TAIL);
    Add("Y", GL_ADD_TAIL);
    list_->gl_Cursor = x;
    EXPECT_EQ(Vek_TakeGenericListHead(list_), x);
    EXPECT_EQ(Order(), "Y");
    EXPECT_EQ(Cursor(), "Y");
    EXPECT_EQ(Vek_GenericListCount(list_), 1);
    GenericList* other = Vek_CreateGenericList();
    ASSERT_NE(other, nullptr);
    Vek_AddGenericListNode(other, x, GL_ADD_TAIL);
    EXPECT_EQ(Vek_GenericListCount(other), 1);
    // X belongs to this list now, so the test does not free it separately.
    Vek_DeleteGenericList(other);
    GenericNode* y = Vek_TakeGenericListHead(list_);
    ASSERT_NE(y, nullptr);
    Vek_FreeNode(y);
    EXPECT_EQ(list_->gl_Cursor, nullptr);
    EXPECT_EQ(Vek_TakeGenericListHead(list_), nullptr);
    EXPECT_EQ(Vek_GenericListCount(list_), 0);
}

TEST_F(Lists, ClearLeavesAReusableEmptyList) {
    for (const char* n : {"A", "B", "C"}) Add(n, GL_ADD_TAIL);
    Vek_ClearGenericList(list_);
    EXPECT_EQ(Vek_GenericListCount(list_), 0);
    EXPECT_EQ(list_->gl_Cursor, nullptr);
    EXPECT_EQ(Vek_FirstGenericListNode(list_), nullptr);
    Add("D", GL_ADD_TAIL);
    EXPECT_EQ(Order(), "D");
    Vek_DeleteGenericList(nullptr);  // nothing happens
}

TEST_F(Lists, NodesAreClearedWithTheirNameBehindTheRecord) {
    // A record extends the node header by deriving from it. The size given at creation covers
    // both, and the name starts at the first byte after it.
    struct Record : GenericNode {
        LONG value;
        char text[40];
    };
    GenericNode* node = Vek_CreateGenericListNode(sizeof(Record), "name");
    ASSERT_NE(node, nullptr);
    auto* record = static_cast<Record*>(node);
    EXPECT_EQ(record->value, 0);
    EXPECT_EQ(record->text[0], 0);
    EXPECT_EQ(node->ln_Name, reinterpret_cast<char*>(node) + sizeof(Record));
    EXPECT_STREQ(node->ln_Name, "name");
    EXPECT_EQ(node->ln_Succ, nullptr);
    Vek_FreeNode(node);

    GenericNode* bare = Vek_CreateGenericListNode(8, nullptr);  // raised to the node header
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->ln_Name, nullptr);
    Vek_FreeNode(bare);
}

TEST_F(Lists, LongNamesKeepTheirFirst127BytesWithoutSplittingACharacter) {
    GenericNode* ascii = Vek_CreateGenericListNode(sizeof(GenericNode), std::string(200, 'a').c_str());
    EXPECT_EQ(std::string(ascii->ln_Name), std::string(127, 'a'));
    // 63 two-byte characters fill 126 bytes; the 64th would be split.
    std::string umlauts;
    // The two bytes are one character in UTF-8, written as escapes so that the encoding of the
    // source file does not matter. Cutting at 127 would leave a lone C3 at the end.
    for (int i = 0; i < 100; ++i) umlauts += "\xC3\xA4";
    GenericNode* wide = Vek_CreateGenericListNode(sizeof(GenericNode), umlauts.c_str());
    EXPECT_EQ(std::string(wide->ln_Name), umlauts.substr(0, 126));
    Vek_FreeNode(ascii);
    Vek_FreeNode(wide);
}

// The list's lock and the pool's semaphore keep additions and deletions of
// several tasks from losing nodes or counts.
TEST_F(Lists, TasksAddAndDeleteAtTheSameTime) {
    std::vector<std::thread> tasks;
    for (int t = 0; t < 4; ++t)
        tasks.emplace_back([this] {
            for (int i = 0; i < 500; ++i) {
                Vek_AddGenericListNode(list_, Vek_CreateGenericListNode(48, "n"), i % 4);
                // i is a multiple of 5 in 100 of the 500 rounds, so each task leaves 400 nodes.
                // Every deletion follows an addition by the same task, so there is always a node
                // to take, though it may be another task's.
                if (i % 5 == 0) Vek_DeleteGenericListNode(list_, nullptr);
            }
        });
    for (std::thread& t : tasks) t.join();
    EXPECT_EQ(Vek_GenericListCount(list_), 4 * 400);
    // With names of one letter, this length counts the nodes reached through the links, as a
    // second check on the count.
    EXPECT_EQ(Order().size(), 4u * 400);
}

TEST(MemoryPool, BlocksAreClearedAndAllGoWithThePool) {
    // This holds in any test order only because the fixture destroys its pool after each test.
    EXPECT_EQ(Vek_AllocVecPooled(16), nullptr) << "no pool before set-up";
    EXPECT_EQ(Vek_CreateGenericList(), nullptr);
    Vek_FreeVecPooled(nullptr);
    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    EXPECT_EQ(Vek_ThresholdSize, 3720u);
    EXPECT_EQ(Vek_PuddleSize, 93000u);
    EXPECT_EQ(Vek_AllocVecPooled(0), nullptr);
    // Small and above-threshold blocks alike are cleared; the blocks and the
    // lists left alive are all released by the clean-up (ASan sees a leak
    // otherwise).
    for (ULONG size : {1u, 100u, 3720u, 5000u, 200000u}) {
        auto* block = static_cast<unsigned char*>(Vek_AllocVecPooled(size));
        ASSERT_NE(block, nullptr) << size;
        // ASSERT stops at the first wrong byte instead of reporting up to 200000 of them.
        for (ULONG i = 0; i < size; ++i) ASSERT_EQ(block[i], 0) << size;
        std::memset(block, 0xAB, size);
    }
    GenericList* list = Vek_CreateGenericList();
    for (int i = 0; i < 1000; ++i)
        Vek_AddGenericListNode(list, Vek_CreateGenericListNode(64, "leftover"), GL_ADD_TAIL);
    Vek_MemoryCleanup();
    EXPECT_EQ(Vek_MemoryPool, nullptr);
    EXPECT_EQ(Vek_MemorySemaphore, nullptr);
    Vek_MemoryCleanup();  // twice is harmless
    // No block lies at address 16, so the call has to notice the absent pool before it reads
    // anything there.
    Vek_FreeVecPooled(reinterpret_cast<APTR>(16));  // after the pool: nothing happens
}

}  // namespace
