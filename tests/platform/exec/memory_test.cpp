#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/exec/bulk_blocks.h"
#include "platform/exec/exec.h"
#include "platform/exec/io.h"
#include "platform/utility/hooks.h"

using namespace exec;

namespace {

bool AllZero(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

}  // namespace

TEST(Memory, AllocVecClearsAndRefusesZero) {
    EXPECT_EQ(AllocVec(0, MEMF_CLEAR), nullptr);
    void* p = AllocVec(262144, MEMF_SHARED | MEMF_CLEAR);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_TRUE(AllZero(p, 262144));
    FreeVec(p);
    FreeVec(nullptr);
}

TEST(Memory, PoolBlocksAreClearedAndAllGoWithThePool) {
    // Run under ASan: every block left in the pool must be freed by DeletePool.
    APTR pool = CreatePool(MEMF_SHARED | MEMF_CLEAR, 93000, 3720);
    ASSERT_NE(pool, nullptr);
    for (ULONG size : {1u, 14u, 3720u, 3721u, 93000u, 200000u}) {
        void* p = AllocVecPooled(pool, size);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(AllZero(p, size));
        std::memset(p, 0xAB, size);
    }
    void* freed = AllocPooled(pool, 64);
    FreePooled(pool, freed, 64);
    void* again = AllocVecPooled(pool, 64);
    EXPECT_TRUE(AllZero(again, 64));
    FreeVecPooled(pool, again);
    EXPECT_EQ(AllocVecPooled(pool, 0), nullptr);
    DeletePool(pool);
    DeletePool(nullptr);
}

// A search's hits share large mappings: no block overlaps another, each comes
// cleared, and a mapping goes as soon as its last block is freed, so a freed
// list keeps no memory. (Sanitized builds take ordinary blocks: nothing mapped.)
TEST(Memory, BulkBlocksAreOwnAndTheirMappingsGoWithTheLastBlock) {
    const size_t before = detail::BulkBytesMapped();
    APTR pool = CreatePool(MEMF_SHARED | MEMF_CLEAR, 93000, 3720);
    ASSERT_NE(pool, nullptr);
    constexpr ULONG kSize = 1700;
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 3000; ++i) {  // about 5 MB: three mappings
        auto* p = static_cast<unsigned char*>(AllocPooledBulk(pool, kSize));
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        ASSERT_TRUE(AllZero(p, kSize)) << i;
        std::memset(p, i % 251 + 1, kSize);
        blocks.push_back(p);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_EQ(blocks[i][0], i % 251 + 1) << i;
        ASSERT_EQ(blocks[i][kSize - 1], i % 251 + 1) << i;
    }
    // Under the address sanitizer bulk blocks are ordinary blocks, mapped by none.
#if defined(__SANITIZE_ADDRESS__)
    const bool mapped = false;
#else
    const bool mapped = true;
    ASSERT_GT(detail::BulkBytesMapped(), before);
#endif
    if (mapped) {
        EXPECT_GE(detail::BulkBytesMapped() - before, size_t(3000) * kSize);
    }
    // All but the first block freed: only the first mapping stays.
    for (size_t i = 1; i < blocks.size(); ++i) FreePooled(pool, blocks[i], kSize);
    if (mapped) {
        EXPECT_EQ(detail::BulkBytesMapped() - before, size_t(2) << 20);
    }
    FreeVecPooled(pool, blocks[0]);
    EXPECT_EQ(detail::BulkBytesMapped(), before);

    // Too large for a mapping: an ordinary block. Blocks left go with the pool.
    void* large = AllocPooledBulk(pool, 3u << 20);
    ASSERT_NE(large, nullptr);
    EXPECT_TRUE(AllZero(large, 3u << 20));
    for (int i = 0; i < 10; ++i) ASSERT_NE(AllocPooledBulk(pool, kSize), nullptr);
    EXPECT_EQ(AllocPooledBulk(pool, 0), nullptr);
    DeletePool(pool);
    EXPECT_EQ(detail::BulkBytesMapped(), before);
}

TEST(Memory, PoolRefusesThresholdAbovePuddle) { EXPECT_EQ(CreatePool(MEMF_ANY, 100, 200), nullptr); }

TEST(Memory, AvailMemReadsMeminfo) {
    const auto path = std::filesystem::temp_directory_path() / "orv_exec_meminfo";
    {
        std::ofstream f(path);
        f << "MemTotal:       16318464 kB\nMemFree:          500000 kB\nMemAvailable:    8000000 kB\n";
    }
    SetMemInfoPath(path.string());
    EXPECT_EQ(AvailMem(MEMF_TOTAL), 16318464ull * 1024);  // above 4 GiB
    EXPECT_EQ(AvailMem(MEMF_ANY), 8000000ull * 1024);
    {
        std::ofstream f(path);
        f << "MemTotal: 1000 kB\nMemFree: 300 kB\n";  // older kernels
    }
    EXPECT_EQ(AvailMem(MEMF_ANY), 300ull * 1024);
    SetMemInfoPath("");
    std::filesystem::remove(path);
    EXPECT_GT(AvailMem(MEMF_TOTAL), 0u);
    EXPECT_LE(AvailMem(MEMF_ANY), AvailMem(MEMF_TOTAL));
}

TEST(SysObjects, RecordsComeMadeAndFreeCleanly) {
    // Lists are empty and usable.
    auto* list = static_cast<List*>(AllocSysObject(ASOT_LIST, utility::TagList{{ASOLIST_Type, NT_USER}}));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsListEmpty(list));
    EXPECT_EQ(list->lh_Type, NT_USER);

    // Nodes: at least a node, cleared, with a copied name; min nodes too.
    char name[] = "entry";
    auto* node = static_cast<Node*>(AllocSysObjectTags(ASOT_NODE, {{ASONODE_Size, 64}, {ASONODE_Name, name}, {ASONODE_Pri, -3}}));
    ASSERT_NE(node, nullptr);
    name[0] = 'X';
    EXPECT_STREQ(node->ln_Name, "entry");
    EXPECT_EQ(node->ln_Pri, -3);
    EXPECT_TRUE(AllZero(node + 1, 64 - sizeof(Node)));
    AddTail(list, node);
    EXPECT_EQ(FindName(list, "entry"), node);
    Remove(node);
    auto* minNode = AllocSysObjectTags(ASOT_NODE, {{ASONODE_Size, 48}, {ASONODE_Min, TRUE}, {ASO_NoTrack, TRUE}});
    ASSERT_NE(minNode, nullptr);
    EXPECT_TRUE(AllZero(minNode, 48));

    // Messages get at least a Message and keep the reply port.
    MsgPort* port = CreateMsgPort();
    auto* msg = static_cast<Message*>(AllocSysObjectTags(ASOT_MESSAGE, {{ASOMSG_Size, 8}, {ASOMSG_ReplyPort, port}}));
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->mn_ReplyPort, port);
    EXPECT_GE(msg->mn_Length, sizeof(Message));

    // IO requests are large enough for any device's request.
    auto* io = static_cast<IORequest*>(AllocSysObjectTags(ASOT_IOREQUEST, {{ASOIOR_Size, 40}, {ASOIOR_ReplyPort, port}}));
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(io->io_Message.mn_ReplyPort, port);
    EXPECT_GE(io->io_Message.mn_Length, sizeof(IOStdReq));

    // Semaphores come initialised.
    auto* sem = static_cast<SignalSemaphore*>(AllocSysObjectTags(ASOT_SEMAPHORE, {{ASO_NoTrack, TRUE}}));
    ASSERT_NE(sem, nullptr);
    EXPECT_TRUE(AttemptSemaphore(sem));
    ReleaseSemaphore(sem);

    // Hooks carry their entry and data.
    static int seen = 0;
    auto entry = +[](utility::Hook* h, APTR, APTR msg) -> IPTR {
        seen = *static_cast<int*>(msg) + *static_cast<int*>(h->h_Data);
        return 7;
    };
    int data = 40, arg = 2;
    auto* hook = static_cast<utility::Hook*>(AllocSysObjectTags(ASOT_HOOK, {{ASOHOOK_Entry, entry}, {ASOHOOK_Data, &data}}));
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(utility::CallHookPkt(hook, nullptr, &arg), 7u);
    EXPECT_EQ(seen, 42);

    // Public ports leave the public list when freed.
    auto* pub = static_cast<MsgPort*>(AllocSysObjectTags(ASOT_PORT, {{ASOPORT_Name, "ORV_TEST.1"}, {ASOPORT_Public, TRUE}}));
    ASSERT_NE(pub, nullptr);
    EXPECT_EQ(FindPort("ORV_TEST.1"), pub);
    FreeSysObject(ASOT_PORT, pub);
    EXPECT_EQ(FindPort("ORV_TEST.1"), nullptr);

    EXPECT_EQ(AllocSysObject(999, nullptr), nullptr);
    for (auto [type, obj] : std::initializer_list<std::pair<ULONG, APTR>>{
             {ASOT_HOOK, hook}, {ASOT_SEMAPHORE, sem}, {ASOT_IOREQUEST, io}, {ASOT_MESSAGE, msg},
             {ASOT_NODE, minNode}, {ASOT_NODE, node}, {ASOT_LIST, list}}) {
        FreeSysObject(type, obj);
    }
    FreeSysObject(ASOT_NODE, nullptr);
    DeleteMsgPort(port);
}
