// The libraries and classes: the version rule and its failure texts, the
// optional libraries, and where tandrel.gadget is taken from.
#include <filesystem>

#include "app/app_services.h"
#include "app/libraries.h"
#include "app/program_entry.h"
#include "app/tandrel_class.h"
#include "app_fixture.h"
#include "platform/exec/libraries.h"
#include "support/network.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// Opens and closes the program's libraries and classes while the tests change which versions the
// host offers. A test alters the host's table with AddHostLibrary or RemHostLibrary, calls
// OpenAndReport and compares the first requester's text, then closes everything before the next
// change. The table and the Found flags are global, so TearDown restores them. The derived fixture
// places copies of tandrel.gadget on disk instead, and the last test goes through ProgramEntry.
class LibrariesTest : public AppTest {
protected:
    void TearDown() override {
        // Closes first, so that no library is still open when its entry leaves the table.
        CloseLibrariesClasses();
        // Five entries go but the loop below adds only three again: openurl.library and
        // mpega.library are absent unless a test adds them.
        for (const char* name : {"graphics.library", "workbench.library", "window.class", "openurl.library",
                                 "mpega.library"}) {
            exec::RemHostLibrary(name);
        }
        for (const char* name : {"graphics.library", "workbench.library", "window.class"}) {
            exec::AddHostLibrary(name, 54, 1);
        }
        exec::AddHostLibrary("bsdsocket.library", 4, 1);  // the host's own stack
        FoundMPEGALibrary = FoundOpenURLLibrary = Vek_FoundBSDSocketLibrary4 = Vek_ComputerOnline = FALSE;
        AppTest::TearDown();
    }

    // Opens everything; the requester (if any) is answered and its body returned.
    std::string OpenAndReport(BOOL expected) {
        // Queued before the call, because a requester would come up inside it. An empty result
        // means that none came, which is what the successful cases compare with.
        intuition::QueueScriptedNumber(0);
        EXPECT_EQ(OpenLibrariesClasses(), expected);
        auto bodies = RequesterBodies();
        return bodies.empty() ? "" : bodies.front();
    }
};

// The version decides first and the revision counts only when versions are equal. For a required
// 54.1, 55.0 opens despite its lower revision, 53.9 fails despite its higher one, and 54.0 fails
// by one revision.
TEST_F(LibrariesTest, VersionRuleTable) {
    struct Case {
        const char* name;
        UWORD version, revision;
        bool opens;
        const char* message;
    };
    const Case cases[] = {
        {"graphics.library", 54, 0, false, "Could not open Graphics library v54.1."},
        {"graphics.library", 54, 1, true, ""},
        {"graphics.library", 55, 0, true, ""},
        {"graphics.library", 53, 9, false, "Could not open Graphics library v54.1."},
        {"workbench.library", 53, 0, false, "Could not open Workbench library v53.1."},
        {"workbench.library", 53, 1, true, ""},
        {"window.class", 54, 0, false, "Could not open Window class v54.1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.version) + "." + std::to_string(c.revision));
        exec::AddHostLibrary(c.name, c.version, c.revision);
        // OpenAndReport returns the first recorded body, so those of the case before must be gone.
        ResetRequests();
        EXPECT_EQ(OpenAndReport(c.opens ? TRUE : FALSE), c.message);
        CloseLibrariesClasses();
        // 54.1 satisfies all three names in the table. An entry left too old could stop the next
        // case before it reached its own library.
        exec::AddHostLibrary(c.name, 54, 1);
    }
}

// Opening has a fixed order, with utility.library before workbench.library and window.class after
// it. A failure leaves the earlier ones open; closing them is the caller's part.
TEST_F(LibrariesTest, MissingRequiredLibraryStopsAtItAndEverythingOpenedCloses) {
    exec::RemHostLibrary("workbench.library");
    EXPECT_EQ(OpenAndReport(FALSE), "Could not open Workbench library v53.1.");
    EXPECT_NE(OpenedLibrary("utility.library"), nullptr);  // opened before it
    EXPECT_EQ(OpenedLibrary("window.class"), nullptr);     // never reached
    CloseLibrariesClasses();
    EXPECT_EQ(OpenedLibrary("utility.library"), nullptr);
}

TEST_F(LibrariesTest, MissingRequesterClassPrintsPlainText) {
    exec::RemHostLibrary("requester.class");
    // Without the requester class no requester can be shown, so the text is expected on standard
    // output.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(OpenLibrariesClasses());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not open Requester class V53.1.\n");
    EXPECT_TRUE(RequesterBodies().empty());
    // TearDown does not put this entry back, so the test does.
    exec::AddHostLibrary("requester.class", 54, 1);
}

TEST_F(LibrariesTest, OptionalLibrariesSetTheirFlags) {
    exec::RemHostLibrary("bsdsocket.library");  // a host without a network stack
    EXPECT_EQ(OpenAndReport(TRUE), "");
    EXPECT_FALSE(FoundMPEGALibrary);
    EXPECT_FALSE(FoundOpenURLLibrary);
    EXPECT_FALSE(Vek_FoundBSDSocketLibrary4);
    CloseLibrariesClasses();

    // One revision below the 4.1 that sets the flag: the stack is present but does not count as
    // found.
    exec::AddHostLibrary("bsdsocket.library", 4, 0);
    exec::AddHostLibrary("openurl.library", 6, 9);  // below its version 7
    exec::AddHostLibrary("mpega.library", 2, 0);
    EXPECT_EQ(OpenAndReport(TRUE), "");
    EXPECT_FALSE(Vek_FoundBSDSocketLibrary4);
    EXPECT_TRUE(Vek_ComputerOnline);  // an old stack is taken as online
    EXPECT_FALSE(FoundOpenURLLibrary);
    EXPECT_TRUE(FoundMPEGALibrary);
    CloseLibrariesClasses();

    exec::AddHostLibrary("bsdsocket.library", 4, 1);
    EXPECT_EQ(OpenAndReport(TRUE), "");
    EXPECT_TRUE(Vek_FoundBSDSocketLibrary4);
}

// Copies of tandrel.gadget in the system's gadgets drawer and the Tools drawer.
class TandrelLookupTest : public LibrariesTest {
protected:
    // New is the module from the drawer's own Tools directory, Old the one at TANDREL_OLD_MODULE,
    // and None leaves the place without even a drawer.
    enum class Copy { None, Old, New };
    void Place(Copy copy, const fs::path& drawer) {
        if (copy == Copy::None) return;
        fs::create_directories(drawer);
        fs::copy_file(copy == Copy::New ? DrawerPath("Tools/tandrel.gadget") : std::string(TANDREL_OLD_MODULE),
                      drawer / "tandrel.gadget", fs::copy_options::overwrite_existing);
    }
    // The drawer comes from the environment; without the variable, paths start at the current
    // directory.
    static std::string DrawerPath(const char* rel) {
        const char* drawer = std::getenv("ORVANE_DRAWER");
        return std::string(drawer ? drawer : ".") + "/" + rel;
    }
};

// A system copy that is too old never stops the start, but a too old Tools copy does when it is
// the last one tried. With no copy at all the program starts without the class.
TEST_F(TandrelLookupTest, SystemCopyThenToolsCopy) {
    struct Case {
        Copy system, tools;
        BOOL starts;
        const char* message;
        bool filmstrip;
    };
    const Case cases[] = {
        {Copy::New, Copy::None, TRUE, "", true},
        {Copy::Old, Copy::None, TRUE, "", false},   // passed over silently
        {Copy::Old, Copy::New, TRUE, "", true},     // the Tools copy is used
        {Copy::None, Copy::Old, FALSE, "Could not open Tandrel class v1.7.", false},
        {Copy::None, Copy::None, TRUE, "", false},
    };
    fs::path system = fs::path(paths_.tmp) / "root/System/Classes/Gadgets";
    fs::path tools = progDir_ / "Tools";
    for (const Case& c : cases) {
        // The case's index, from its address less that of the array; this holds because c is a
        // reference and not a copy.
        SCOPED_TRACE(int(&c - cases));
        // Both drawers go, since Place removes nothing and a copy from the case before would
        // otherwise still be found.
        fs::remove_all(system);
        fs::remove_all(tools);
        Place(c.system, system);
        Place(c.tools, tools);
        ResetRequests();
        EXPECT_EQ(OpenAndReport(c.starts), c.message);
        EXPECT_EQ(TandrelClass != nullptr, c.filmstrip);
        CloseLibrariesClasses();
        EXPECT_EQ(TandrelLib, nullptr);
    }
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// These libraries are checked before any requester is used, so the text goes to standard output.
// The copy ends with 0 even so, which makes the text and the missing LoadApplicationPrefs call the
// signs of the refusal.
TEST_F(LibrariesTest, TooOldBaseLibrariesEndTheCopyWithPlainText) {
    struct Case {
        const char* name;
        UWORD version, revision;
        const char* text;
    };
    const Case cases[] = {
        {"dos.library", 53, 0, "Could not open DOS library V53.\n"},
        {"intuition.library", 54, 5,
         "Could not open Intuition library V54.6.\n\nAmigaOS Release 4.1 - Final Edition Update 1\nis required.\n"},
        {"locale.library", 53, 0, "Could not open Locale library V53.\n"},
    };
    char name[] = "Orvane";
    char* argv[] = {name, nullptr};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec::AddHostLibrary(c.name, c.version, c.revision);
        testing::internal::CaptureStdout();
        EXPECT_EQ(ProgramEntry(1, argv), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text);
        EXPECT_TRUE(RequesterBodies().empty());
        EXPECT_EQ(doubles::CallCount("LoadApplicationPrefs"), 0);  // MyProgram never ran
        // intuition.library needs revision 6, as its 54.5 case shows, while 1 is enough for the
        // other two. The std::string makes this compare the text and not two pointers.
        exec::AddHostLibrary(c.name, 54, c.name == std::string("intuition.library") ? 6 : 1);
    }
}

}  // namespace
}  // namespace app_test
