// A walk through a drawer tree with its drawers read ahead on other threads.
#include <filesystem>
#include <set>
#include <string>

#include "dos_tree.h"
#include "platform/dos/read_ahead.h"

using namespace dos;
namespace fs = std::filesystem;

namespace {

// Every entry below the drawer the context reads, as "path/name", going
// into drawers (never links) as a walk does.
void WalkInto(TreeReadAhead& reads, DirContext* drawer, const std::string& path, std::multiset<std::string>& seen) {
    while (ExamineData* entry = ExamineDir(drawer)) {
        const std::string name = path + entry->Name;
        seen.insert(name);
        if ((entry->Type & FSO_TYPE_MASK) != FSO_TYPE_DIRECTORY || (entry->Type & FSOF_LINK_MASK)) continue;
        DirContext* below = reads.ObtainBelow(drawer);
        ASSERT_NE(below, nullptr) << name << " " << IoErr();
        WalkInto(reads, below, name + "/", seen);
        reads.Release(below);
    }
    EXPECT_EQ(IoErr(), ERROR_NO_MORE_ENTRIES) << path;
}

}  // namespace

// More drawers than are read ahead at once, some deep, and a link to a
// drawer: each entry comes once, as the host holds them, with a walk
// started anew on the same reads afterwards.
TEST_F(DosTree, AWalkReadAheadGivesEachEntryOnce) {
    std::multiset<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        const std::string drawer = "walk/d" + std::to_string(i);
        expected.insert("d" + std::to_string(i));
        for (int j = 0; j < 3; ++j) {
            const std::string inner = "d" + std::to_string(i) + "/e" + std::to_string(j);
            WriteHost("data/walk/" + inner + "/f", "x");
            expected.insert(inner);
            expected.insert(inner + "/f");
        }
    }
    fs::create_symlink("d0", Host("data/walk/link"));
    expected.insert("link");

    TreeReadAhead reads(EXF_NAME | EXF_TYPE, nullptr);
    for (int walk = 0; walk < 2; ++walk) {
        std::multiset<std::string> seen;
        DirContext* top = reads.ObtainByPath("DH1:walk");
        ASSERT_NE(top, nullptr) << IoErr();
        WalkInto(reads, top, "", seen);
        reads.Release(top);
        EXPECT_EQ(seen, expected) << "walk " << walk;
    }
}

// A walk that passes some drawers by and meets one replaced after it
// was read ahead: it sees what each drawer it enters holds now, with the
// sizes asked for, and a missing start is told as such.
TEST_F(DosTree, AWalkReadAheadSeesEachDrawerAsItIsWhenEntered) {
    for (int i = 0; i < 12; ++i) {
        const std::string d = "data/walk/d" + std::to_string(i);
        WriteHost(d + "/f", std::string(size_t(i + 1), 'x'));
        WriteHost(d + "/inner/g", "gg");
    }
    TreeReadAhead reads(EXF_NAME | EXF_TYPE | EXF_SIZE, nullptr);
    EXPECT_EQ(reads.ObtainByPath("DH1:nowhere"), nullptr);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);

    DirContext* top = reads.ObtainByPath("DH1:walk");
    ASSERT_NE(top, nullptr) << IoErr();
    std::set<std::string> seen;
    while (ExamineData* entry = ExamineDir(top)) {
        const std::string name = entry->Name;
        const int number = std::stoi(name.substr(1));
        if (number % 3 == 1) continue;  // passed by
        if (number == 9) {  // replaced once the walk came to its entry
            fs::rename(Host("data/walk/d9"), Host("data/old9"));
            WriteHost("data/walk/d9/new", "new!");
        }
        DirContext* below = reads.ObtainBelow(top);
        ASSERT_NE(below, nullptr) << name << " " << IoErr();
        while (ExamineData* inner = ExamineDir(below)) {
            seen.insert(name + "/" + inner->Name);
            const std::string innerName = inner->Name;
            if (innerName != "inner") {
                EXPECT_EQ(inner->FileSize, innerName == "new" ? 4 : number + 1) << name;
            }
        }
        reads.Release(below);
    }
    reads.Release(top);
    std::set<std::string> expected;
    for (int i = 0; i < 12; ++i) {
        if (i % 3 == 1) continue;
        const std::string d = "d" + std::to_string(i);
        if (i == 9) {
            expected.insert(d + "/new");
            continue;
        }
        expected.insert(d + "/f");
        expected.insert(d + "/inner");
    }
    EXPECT_EQ(seen, expected);
}
