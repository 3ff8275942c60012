/*
 * Exercises the library registry: the version rule, opening and closing by name, and looking up
 * interfaces. The registry is shared by the process, so a library added or removed in one test
 * stays so for tests run after it. Library and interface records are also read after their counts
 * fall to zero, because a host library's record has to outlive its last close.
 */
#include <gtest/gtest.h>

#include "platform/exec/exec.h"

using namespace exec;

TEST(Libraries, VersionRule) {
    struct Case {
        UWORD version, revision, minVersion, minRevision;
        bool passes;
    };
    // Revisions count when the versions are equal, and compare as whole numbers: 55.0 passes
    // against 54.1, and 1.12 passes against 1.7 because 12 is more than 7.
    const Case cases[] = {
        {54, 0, 54, 1, false},  // graphics 54.0 against 54.1
        {54, 1, 54, 1, true},   {55, 0, 54, 1, true},  {53, 0, 53, 1, false}, {53, 9, 54, 1, false},
        {1, 6, 1, 7, false},    // the picture-flow class needs 1.7
        {1, 7, 1, 7, true},     {1, 12, 1, 7, true},   {2, 0, 1, 7, true},    {4, 0, 4, 1, false},
        {4, 1, 4, 1, true},     {0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionAtLeast(c.version, c.revision, c.minVersion, c.minRevision), c.passes)
            << c.version << "." << c.revision << " against " << c.minVersion << "." << c.minRevision;
    }
}

TEST(Libraries, OpenByNameCountsOpensAndChecksTheVersion) {
    Library* lb = OpenLibrary("gadgets/listbrowser.gadget", 53);
    ASSERT_NE(lb, nullptr);
    EXPECT_STREQ(lb->lib_Node.ln_Name, "listbrowser.gadget");
    EXPECT_TRUE(LibraryVersionAtLeast(lb, 53, 1));
    // Opened without the directory this time. The path in front takes no part in the lookup, so
    // both spellings give one record with two opens.
    Library* again = OpenLibrary("listbrowser.gadget", 0);
    EXPECT_EQ(again, lb);
    EXPECT_EQ(lb->lib_OpenCnt, 2);
    CloseLibrary(again);
    CloseLibrary(lb);
    EXPECT_EQ(lb->lib_OpenCnt, 0);
    CloseLibrary(nullptr);

    // A version that is too high gives null, the same answer as a library that is not there.
    EXPECT_EQ(OpenLibrary("graphics.library", 99), nullptr);
    EXPECT_EQ(OpenLibrary("mpega.library", 0), nullptr);  // optional and not provided
    // The host always has sockets: the stack is there, new enough to be asked about its interfaces.
    Library* sockets = OpenLibrary("bsdsocket.library", 0);
    ASSERT_NE(sockets, nullptr);
    EXPECT_TRUE(LibraryVersionAtLeast(sockets, 4, 1));
    CloseLibrary(sockets);
    EXPECT_EQ(OpenLibrary(nullptr, 0), nullptr);
}

TEST(Libraries, RegistryChangesAreSeenByTheVersionRule) {
    AddHostLibrary("graphics.library", 54, 0);
    Library* gfx = OpenLibrary("graphics.library", 54);
    ASSERT_NE(gfx, nullptr);
    // Opening asks for a version without a revision, so 54.0 opens as 54. Code that needs 54.1 has
    // to ask separately.
    EXPECT_FALSE(LibraryVersionAtLeast(gfx, 54, 1));
    CloseLibrary(gfx);
    AddHostLibrary("graphics.library", 54, 1);
    EXPECT_TRUE(LibraryVersionAtLeast(gfx, 54, 1));  // same record

    AddHostLibrary("bsdsocket.library", 4, 0);
    Library* sock = OpenLibrary("bsdsocket.library", 0);
    ASSERT_NE(sock, nullptr);
    EXPECT_FALSE(LibraryVersionAtLeast(sock, 4, 1));
    CloseLibrary(sock);
    RemHostLibrary("bsdsocket.library");
    EXPECT_EQ(OpenLibrary("bsdsocket.library", 0), nullptr);
}

TEST(Libraries, InterfacesByNameAndVersion) {
    Library* app = OpenLibrary("application.library", 53);
    ASSERT_NE(app, nullptr);
    Interface* iapp = GetInterface(app, "application", 2, nullptr);
    Interface* iprefs = GetInterface(app, "prefsobjects", 2, nullptr);
    ASSERT_NE(iapp, nullptr);
    ASSERT_NE(iprefs, nullptr);
    EXPECT_NE(iapp, iprefs);
    // Interfaces are found under the names the library offers; "main" is not one that every
    // library has.
    EXPECT_EQ(GetInterface(app, "main", 1, nullptr), nullptr);
    EXPECT_EQ(GetInterface(app, "application", 3, nullptr), nullptr);
    // The version asked for is a minimum. The interface is at 2, so asking for 3 fails and asking
    // for 1 gives the same record as asking for 2.
    EXPECT_EQ(GetInterface(app, "application", 1, nullptr), iapp);
    // The two successful lookups, for versions 2 and 1, each took a reference and need a drop; the
    // refused one for version 3 took none.
    EXPECT_EQ(iapp->if_RefCount, 2u);
    DropInterface(iapp);
    DropInterface(iapp);
    DropInterface(iprefs);
    DropInterface(nullptr);
    EXPECT_EQ(iapp->if_RefCount, 0u);
    CloseLibrary(app);

    Library* util = OpenLibrary("utility.library", 53);
    Interface* iutil = GetInterface(util, "main", 1, nullptr);
    ASSERT_NE(iutil, nullptr);
    EXPECT_EQ(iutil->if_Library, util);
    DropInterface(iutil);
    CloseLibrary(util);
}

// Registering a library again while its interfaces are held: the holders'
// records stay valid (ASan would see a use after free otherwise).
TEST(Libraries, ReRegisteringKeepsHeldInterfaces) {
    AddHostLibrary("reregister.library", 1, 0, {{"main", 1}, {"extra", 1}});
    Library* lib = OpenLibrary("reregister.library", 0);
    ASSERT_NE(lib, nullptr);
    Interface* imain = GetInterface(lib, "main", 1, nullptr);
    Interface* iextra = GetInterface(lib, "extra", 1, nullptr);
    ASSERT_NE(imain, nullptr);
    ASSERT_NE(iextra, nullptr);

    // This list leaves out "extra" while iextra is still held, and raises "main" to 2.
    AddHostLibrary("reregister.library", 2, 0, {{"main", 2}});
    EXPECT_EQ(imain->if_Version, 2u);  // updated in place
    EXPECT_EQ(imain->if_RefCount, 1u);
    EXPECT_STREQ(imain->if_Name, "main");
    // A second reference to imain, which is why it is dropped twice at the end.
    EXPECT_EQ(GetInterface(lib, "main", 2, nullptr), imain);
    EXPECT_EQ(GetInterface(lib, "extra", 1, nullptr), nullptr);  // no longer offered...
    EXPECT_STREQ(iextra->if_Name, "extra");                      // ...but still whole for its holder
    EXPECT_EQ(iextra->if_Library, lib);
    DropInterface(iextra);

    AddHostLibrary("reregister.library", 1, 0, {{"main", 1}, {"extra", 1}});
    Interface* again = GetInterface(lib, "extra", 1, nullptr);
    ASSERT_NE(again, nullptr);
    // The count is 1 and not 2: the drop of iextra was counted although the interface was not on
    // offer then.
    EXPECT_EQ(again->if_RefCount, 1u);
    DropInterface(again);
    DropInterface(imain);
    DropInterface(imain);
    EXPECT_EQ(imain->if_RefCount, 0u);
    CloseLibrary(lib);
    RemHostLibrary("reregister.library");
}
