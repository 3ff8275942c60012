// The library frame: loading, version, the public class, expunge, the
// libraries it needs, and the program's search order for it.
#include <filesystem>
#include <fstream>

#include <QTemporaryDir>

#include "fixture.h"
#include "platform/exec/libraries.h"

namespace tandrel_test {
namespace {


namespace fs = std::filesystem;

// Loads the built gadget module through the exec calls and checks what opening, closing and
// expunging do to the library base and to the class found under its name. The class list and the
// table of host libraries outlive a single test, so a test closes what it opened and puts back the
// host versions it changed; otherwise later tests would meet a wrong open count or a leftover
// class. OpenPictureFlowClass tries two drawers in order and hands back an open library, and
// SearchOrder builds those drawers in a temporary tree.
exec::Library* OpenTools() { return exec::OpenClassLibrary(DrawerPath("Tools/tandrel.gadget").c_str(), 0); }

TEST(TandrelLibrary, LoadsAsVersionOnePointSevenWithItsPublicClass) {
    exec::Library* lib = OpenTools();
    ASSERT_NE(lib, nullptr);
    EXPECT_STREQ(lib->lib_Node.ln_Name, "tandrel.gadget");
    EXPECT_EQ(lib->lib_Node.ln_Type, exec::NT_LIBRARY);
    EXPECT_EQ(lib->lib_Version, 1);
    EXPECT_EQ(lib->lib_Revision, 7);
    EXPECT_STREQ(lib->lib_IdString, "tandrel 1.7 (1.12.2026)\r\n");
    EXPECT_EQ(lib->lib_Flags & (exec::LIBF_SUMUSED | exec::LIBF_CHANGED), exec::LIBF_SUMUSED | exec::LIBF_CHANGED);
    // Opens share one library base, so an open left over from an earlier test would make this 2.
    EXPECT_EQ(lib->lib_OpenCnt, 1);
    EXPECT_TRUE(exec::LibraryVersionAtLeast(lib, tandrel::TANDREL_MIN_VERSION, tandrel::TANDREL_MIN_REVISION));

    auto* cl = static_cast<Class*>(exec::ClassOfLibrary(lib));
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(FindClass("tandrel.gadget"), cl);
    EXPECT_EQ(cl->cl_Super, FindClass("gadgetclass"));
    // The class points back to its library, and the TandrelBase is the library base itself seen
    // through another type, so both addresses must be equal.
    EXPECT_EQ(reinterpret_cast<TandrelBase*>(cl->cl_UserData), reinterpret_cast<TandrelBase*>(lib));
    EXPECT_EQ(reinterpret_cast<TandrelBase*>(lib)->tb_Compositing, 1);
    // Its two interfaces, with use counts.
    for (const char* name : {"__library", "main"}) {
        exec::Interface* a = exec::GetInterface(lib, name, 1, nullptr);
        exec::Interface* b = exec::GetInterface(lib, name, 1, nullptr);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a, b);
        EXPECT_EQ(a->if_RefCount, 2u);
        exec::DropInterface(b);
        EXPECT_EQ(a->if_RefCount, 1u);
        exec::DropInterface(a);
    }
    EXPECT_EQ(exec::GetInterface(lib, "main", 2, nullptr), nullptr);
    exec::CloseLibrary(lib);
    EXPECT_EQ(FindClass("tandrel.gadget"), nullptr);  // the last close expunged it
}

TEST(TandrelLibrary, TheFileCarriesItsVersionString) {
    std::ifstream in(DrawerPath("Tools/tandrel.gadget"), std::ios::binary);
    // Reads the whole file, zero bytes included, so the search below also reaches text that lies
    // after binary data.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("$VER: tandrel 1.7 (1.12.2026)"), std::string::npos);
}

TEST(TandrelLibrary, ExpungeWaitsForTheLastCloseAndForTheLastGadget) {
    exec::Library* lib = OpenTools();
    ASSERT_NE(lib, nullptr);
    auto* cl = static_cast<Class*>(exec::ClassOfLibrary(lib));
    // Expunge while open: only marked.
    EXPECT_FALSE(exec::RemLibrary(lib));
    EXPECT_TRUE(lib->lib_Flags & exec::LIBF_DELEXP);
    // A second open clears the mark and shares the library.
    exec::Library* again = OpenTools();
    EXPECT_EQ(again, lib);
    EXPECT_FALSE(lib->lib_Flags & exec::LIBF_DELEXP);
    EXPECT_EQ(lib->lib_OpenCnt, 2);
    // Takes the count from 2 back to 1, which makes the close further down the last one.
    exec::CloseLibrary(again);

    // A gadget still alive: the class cannot go, so neither does the library.
    Object* o = NewObject(cl, nullptr, utility::TAG_END);
    ASSERT_NE(o, nullptr);
    // The count reaches 0, but the living gadget holds the class, so the expunge is put off: the
    // mark stays set and lib can still be read.
    exec::CloseLibrary(lib);
    EXPECT_EQ(FindClass("tandrel.gadget"), cl);
    EXPECT_TRUE(lib->lib_Flags & exec::LIBF_DELEXP);
    DisposeObject(o);  // the gadget's code is still there to run
    // Disposing of the gadget did not unload the library by itself; with no opens and no gadgets
    // left, this call does.
    EXPECT_TRUE(exec::RemLibrary(lib));
    EXPECT_EQ(FindClass("tandrel.gadget"), nullptr);
}

TEST(TandrelLibrary, OlderGraphicsMeansNoCompositing) {
    exec::AddHostLibrary("graphics.library", 52, 3);
    exec::Library* lib = OpenTools();
    // Not an ASSERT, because returning here would leave graphics.library at 52.3 for the tests
    // that follow.
    EXPECT_NE(lib, nullptr);
    if (lib) {
        EXPECT_EQ(reinterpret_cast<TandrelBase*>(lib)->tb_Compositing, 0);
    }
    exec::CloseLibrary(lib);
    exec::AddHostLibrary("graphics.library", 54, 1);
}

TEST(TandrelLibrary, FailsWithoutALibraryItNeeds) {
    for (const char* name : {"icon.library", "newlib.library", "utility.library", "dos.library"}) {
        exec::RemHostLibrary(name);
        exec::Library* lib = OpenTools();
        // Put back before anything is checked, so that the next round lacks only its own library.
        exec::AddHostLibrary(name, 54, 1);
        EXPECT_EQ(lib, nullptr) << name;
        EXPECT_EQ(FindClass("tandrel.gadget"), nullptr) << name;
        exec::CloseLibrary(lib);
    }
    // Graphics 51.9 is refused outright, while 52.3 loads without compositing and 54.1 loads with
    // it.
    exec::AddHostLibrary("graphics.library", 51, 9);
    EXPECT_EQ(OpenTools(), nullptr);
    exec::AddHostLibrary("graphics.library", 54, 1);
    exec::Library* lib = OpenTools();  // and all is well again
    EXPECT_NE(lib, nullptr);
    exec::CloseLibrary(lib);
}

// How the program opens the class: the system's gadgets drawer first, an
// older copy there passed over, then the program's Tools drawer.
struct Found {
    // Still open when not null, so the caller has to close it.
    exec::Library* lib = nullptr;
    // True only when the copy in Tools opened but was below the minimum version; a null lib with
    // false here means that no usable class was found.
    bool tooOld = false;
};
Found OpenPictureFlowClass(const fs::path& systemGadgets, const fs::path& tools) {
    for (const fs::path& file : {systemGadgets / "tandrel.gadget", tools / "tandrel.gadget"}) {
        exec::Library* lib = exec::OpenClassLibrary(file.c_str(), 0);
        // A library that opens but has no class is passed over just like a file that does not
        // open.
        if (!lib || !exec::ClassOfLibrary(lib)) {
            exec::CloseLibrary(lib);
            continue;
        }
        if (exec::LibraryVersionAtLeast(lib, tandrel::TANDREL_MIN_VERSION, tandrel::TANDREL_MIN_REVISION)) return {lib};
        // Closing the old copy lets it be expunged, so its class does not stay registered under
        // the name that the next copy needs.
        exec::CloseLibrary(lib);
        // An old copy in the gadgets drawer falls through to the next file. The comparison needs
        // tools without a trailing slash, since parent_path() gives none.
        if (file.parent_path() == tools) return {nullptr, true};
    }
    return {};
}

struct SearchOrder : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        fs::create_directories(root / "SYS/Classes/Gadgets");
        fs::create_directories(root / "Orvane/Tools");
    }
    // Stores the module as tandrel.gadget whatever its own file name is, so an old or a current
    // copy can stand in either drawer.
    void Put(const char* module, const fs::path& where) {
        fs::copy_file(module, where / "tandrel.gadget", fs::copy_options::overwrite_existing);
    }
    fs::path Gadgets() { return root / "SYS/Classes/Gadgets"; }
    fs::path Tools() { return root / "Orvane/Tools"; }
    QTemporaryDir dir;
    fs::path root;
    const std::string current = DrawerPath("Tools/tandrel.gadget");
};

TEST_F(SearchOrder, AnOlderCopyInGadgetsIsPassedOverForTheOneInTools) {
    Put(TANDREL_OLD_MODULE, Gadgets());
    Put(current.c_str(), Tools());
    Found f = OpenPictureFlowClass(Gadgets(), Tools());
    ASSERT_NE(f.lib, nullptr);
    // The revision tells which of the two copies was opened.
    EXPECT_EQ(f.lib->lib_Revision, 7);
    EXPECT_NE(FindClass("tandrel.gadget"), nullptr);
    exec::CloseLibrary(f.lib);
    EXPECT_EQ(FindClass("tandrel.gadget"), nullptr);
}

TEST_F(SearchOrder, ACurrentCopyInGadgetsIsTakenFirst) {
    Put(current.c_str(), Gadgets());
    // Were Tools searched first, this old copy would end the search with a null lib and tooOld
    // set.
    Put(TANDREL_OLD_MODULE, Tools());
    Found f = OpenPictureFlowClass(Gadgets(), Tools());
    ASSERT_NE(f.lib, nullptr);
    EXPECT_EQ(f.lib->lib_Revision, 7);
    exec::CloseLibrary(f.lib);
}

TEST_F(SearchOrder, AnOlderCopyInToolsStopsTheProgramAndNoneAtAllDoesNot) {
    Put(TANDREL_OLD_MODULE, Gadgets());
    // The old copy in Gadgets is closed and Tools is still empty, so the search runs out and
    // returns the default Found.
    Found none = OpenPictureFlowClass(Gadgets(), Tools());
    EXPECT_EQ(none.lib, nullptr);
    EXPECT_FALSE(none.tooOld);  // runs without the filmstrip view
    Put(TANDREL_OLD_MODULE, Tools());
    Found old = OpenPictureFlowClass(Gadgets(), Tools());
    EXPECT_EQ(old.lib, nullptr);
    EXPECT_TRUE(old.tooOld);
    EXPECT_EQ(FindClass("tandrel.gadget"), nullptr);  // the old copies were unloaded again
}

}  // namespace
}  // namespace tandrel_test
