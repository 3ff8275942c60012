#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/exec/class_library.h"
#include "platform/exec/elf_check.h"
#include "platform/exec/exec.h"

#include "test_classlib.h"

using namespace exec;

// Counted by the test library's expunge, which finds it in this program.
extern "C" {
int orv_test_expunges = 0;
}

namespace {

bool Loaded() {
    void* h = dlopen(TEST_CLASSLIB_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

TestClass* ClassOf(Library* lib) { return static_cast<TestClass*>(ClassOfLibrary(lib)); }

}  // namespace

TEST(ClassLibraries, OpenSharesOneLoadAndCountsOpens) {
    orv_test_expunges = 0;
    Library* a = OpenClassLibrary(TEST_CLASSLIB_PATH, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(Loaded());
    EXPECT_STREQ(a->lib_Node.ln_Name, "testclass.gadget");
    EXPECT_EQ(a->lib_Version, 1);
    EXPECT_EQ(a->lib_Revision, 7);
    EXPECT_TRUE(LibraryVersionAtLeast(a, 1, 7));
    ASSERT_NE(ClassOf(a), nullptr);

    // The same file by another spelling of its path is the same library.
    const std::string other = std::filesystem::path(TEST_CLASSLIB_PATH).parent_path().string() + "/./testclass.gadget";
    Library* b = OpenClassLibrary(other.c_str(), 0);
    EXPECT_EQ(b, a);
    EXPECT_EQ(a->lib_OpenCnt, 2);
    Interface* main = GetInterface(a, "main", 1, nullptr);
    Interface* mgr = GetInterface(a, "__library", 1, nullptr);
    EXPECT_NE(main, nullptr);
    EXPECT_NE(mgr, nullptr);
    DropInterface(main);
    DropInterface(mgr);

    CloseLibrary(b);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(orv_test_expunges, 0);
    CloseLibrary(a);  // last close: expunged and unloaded
    EXPECT_EQ(orv_test_expunges, 1);
    EXPECT_FALSE(Loaded());
}

TEST(ClassLibraries, ExpungeWhileOpenIsDelayed) {
    orv_test_expunges = 0;
    Library* lib = OpenClassLibrary(TEST_CLASSLIB_PATH, 1);
    ASSERT_NE(lib, nullptr);
    EXPECT_FALSE(RemLibrary(lib));
    EXPECT_TRUE(lib->lib_Flags & LIBF_DELEXP);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(orv_test_expunges, 0);
    CloseLibrary(lib);
    EXPECT_EQ(orv_test_expunges, 1);
    EXPECT_FALSE(Loaded());
}

TEST(ClassLibraries, NeverUnloadedWhileItsClassIsInUse) {
    orv_test_expunges = 0;
    Library* lib = OpenClassLibrary(TEST_CLASSLIB_PATH, 1);
    ASSERT_NE(lib, nullptr);
    ClassOf(lib)->instances = 1;  // an object of the class still exists
    CloseLibrary(lib);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(orv_test_expunges, 0);
    EXPECT_TRUE(lib->lib_Flags & LIBF_DELEXP);
    EXPECT_FALSE(RemLibrary(lib));
    EXPECT_TRUE(Loaded());

    // Opening again finds the loaded library with its class.
    Library* again = OpenClassLibrary(TEST_CLASSLIB_PATH, 1);
    EXPECT_EQ(again, lib);
    EXPECT_FALSE(lib->lib_Flags & LIBF_DELEXP);
    EXPECT_EQ(ClassOf(again)->instances, 1);
    CloseLibrary(again);
    EXPECT_TRUE(Loaded());

    ClassOf(lib)->instances = 0;
    EXPECT_TRUE(RemLibrary(lib));
    EXPECT_EQ(orv_test_expunges, 1);
    EXPECT_FALSE(Loaded());
}

TEST(ClassLibraries, RefusesMissingTooOldAndForeignFiles) {
    EXPECT_EQ(OpenClassLibrary("/nonexistent/tandrel.gadget", 0), nullptr);
    EXPECT_EQ(OpenClassLibrary(TEST_CLASSLIB_PATH, 2), nullptr);  // 1.7 is older than 2
    EXPECT_FALSE(Loaded());
    // A file that is not a class library of ours.
    EXPECT_EQ(OpenClassLibrary("/bin/sh", 0), nullptr);
    Library* host = OpenLibrary("utility.library", 0);
    EXPECT_FALSE(RemLibrary(host));  // not a class library
    CloseLibrary(host);
}

// A damaged copy is refused as if missing; the loader would map it beyond
// its end and stop the process on the first touch of the missing part.
TEST(ClassLibraries, ADamagedCopyCountsAsMissing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("orv-damaged-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ifstream in(TEST_CLASSLIB_PATH, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 8000u);
    auto headerAt = [&](std::string bytes, size_t offset, uint64_t value) {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"its first 4,000 bytes", whole.substr(0, 4000)},
        {"all but its last byte", whole.substr(0, whole.size() - 1)},
        {"its first half", whole.substr(0, whole.size() / 2)},
        {"shorter than a header", whole.substr(0, 40)},
        {"program headers placed past its end", headerAt(whole, offsetof(ElfW(Ehdr), e_phoff), whole.size())},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path copy = dir / "testclass.gadget";
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(IsWholeSharedObject(copy.string()));
        EXPECT_EQ(OpenClassLibrary(copy.c_str(), 0), nullptr);
        fs::remove(copy);
    }
    // The whole copy still loads.
    const fs::path copy = dir / "whole.gadget";
    std::ofstream(copy, std::ios::binary) << whole;
    EXPECT_TRUE(IsWholeSharedObject(copy.string()));
    Library* lib = OpenClassLibrary(copy.c_str(), 1);
    EXPECT_NE(lib, nullptr);
    CloseLibrary(lib);
    fs::remove_all(dir);
}
