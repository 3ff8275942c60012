/*
 * Checks a registration from start to end within one process: its attributes and message port, the
 * messages sent to it, and the main dictionary saved to its preferences file. Each test registers
 * Orvane in a private tree, works through the id it gets back and unregisters it at the end.
 * Messages go in by id, come out of the port in the order sent and are replied to by the receiver.
 * Saved files are named through ENVARC: and checked at the host path or read back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app_tree.h"
#include "platform/application/application.h"
#include "platform/exec/exec.h"

using namespace application;
namespace fs = std::filesystem;

using Registration = AppTree;

TEST_F(Registration, PortAndMessagesOfEveryKind) {
    ApplicationIconInfo info{1, nullptr};
    ULONG id = RegisterApplication("Orvane", {{REGAPP_URLIdentifier, IPTR("orvane.example.org")},
                                              {REGAPP_Description, IPTR("An advanced file manager")},
                                              {REGAPP_NoIcon, FALSE},
                                              {REGAPP_AppIconInfo, IPTR(&info)},
                                              {REGAPP_FileName, IPTR("PROGDIR:Orvane")},
                                              {REGAPP_HasPrefsWindow, TRUE},
                                              {REGAPP_HasIconifyFeature, TRUE},
                                              {REGAPP_CanCreateNewDocs, TRUE}});
    ASSERT_NE(id, 0u);
    EXPECT_EQ(FindApplication("Orvane"), id);
    EXPECT_EQ(FindApplication("Other"), 0u);
    exec::MsgPort* port = nullptr;
    LONG iconType = -1;
    // The return value is the number of attributes filled in: 2 here, and 0 for the same kind of
    // request once the id is no longer registered.
    ASSERT_EQ(GetApplicationAttrs(id, {{APPATTR_Port, IPTR(&port)}, {APPATTR_IconType, IPTR(&iconType)}}), 2u);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(iconType, 1);

    struct Sent { ULONG type; const char* text; };
    const Sent sent[] = {{APPLIBMT_Quit, nullptr},        {APPLIBMT_Hide, nullptr},
                         {APPLIBMT_ToFront, nullptr},     {APPLIBMT_ReloadPrefs, nullptr},
                         {APPLIBMT_NewBlankDoc, nullptr}, {APPLIBMT_OpenDoc, "Work:Docs/readme.txt"},
                         {APPLIBMT_CustomMsg, "hello"}};
    // All seven messages are sent before the first is taken, so the port has to queue them and
    // keep their order. The SetSignal call after this changes no bits and just reports the signals
    // that are set.
    for (const Sent& s : sent) ASSERT_TRUE(SendApplicationMsg(id, s.type, s.text));
    // The port's signal tells the task that messages wait.
    EXPECT_NE(exec::SetSignal(0, 0) & (1u << port->mp_SigBit), 0u);
    for (const Sent& s : sent) {
        auto* m = reinterpret_cast<ApplicationMsg*>(exec::GetMsg(port));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->type, s.type);
        // The text of a custom message is read through the same structure as a document's name.
        // The cast is made just for the types sent with a text.
        if (s.text) {
            EXPECT_STREQ(reinterpret_cast<ApplicationOpenPrintDocMsg*>(m)->fileName, s.text);
        }
        exec::ReplyMsg(&m->msg);
    }
    EXPECT_EQ(exec::GetMsg(port), nullptr);
    // A message left unanswered is answered by the unregistration.
    ASSERT_TRUE(SendApplicationMsg(id, APPLIBMT_Unhide));
    // The second argument picks the bits and the first gives their new values, so this clears the
    // port's signal and changes nothing else.
    exec::SetSignal(0, 1u << port->mp_SigBit);
    EXPECT_TRUE(UnregisterApplication(id));
    // The id is stale from here on: unregistering again, sending and asking for attributes all
    // report failure.
    EXPECT_FALSE(UnregisterApplication(id));
    EXPECT_FALSE(SendApplicationMsg(id, APPLIBMT_Quit));
    EXPECT_EQ(GetApplicationAttrs(id, {{APPATTR_Port, IPTR(&port)}}), 0u);
    EXPECT_EQ(RegisterApplication("", {}), 0u);
}

// The settings hold the logins of FTP sites: other users may not read them,
// whatever mode the file had before.
TEST_F(Registration, PrefsFileIsPrivateToItsOwner) {
    fs::create_directory(envarc_ + "/Orvane");
    const std::string file = envarc_ + "/Orvane/Orvane.xml";
    ULONG id = RegisterApplication("Orvane", {{REGAPP_PrefsFileName, IPTR("ENVARC:Orvane/Orvane.xml")}});
    ASSERT_NE(id, 0u);
    // The first pass creates the file; the second finds it opened up to 0644 and must bring it
    // back to 0600. A plain WritePrefs differs here, as it keeps the mode of the file it replaces.
    for (bool existed : {false, true}) {
        if (existed) {
            ASSERT_EQ(chmod(file.c_str(), 0644), 0);
        }
        ASSERT_EQ(WriteApplicationPrefs(id), 0);
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << (existed ? "rewritten" : "new");
    }
    EXPECT_TRUE(UnregisterApplication(id));
}

TEST_F(Registration, MainDictionaryIsWrittenToThePrefsFile) {
    fs::create_directory(envarc_ + "/Orvane");
    ULONG id = RegisterApplication("Orvane", {{REGAPP_PrefsFileName, IPTR("ENVARC:Orvane/Orvane.xml")}});
    ASSERT_NE(id, 0u);
    // The program hands over "no dictionary" at registration: the
    // registration keeps its own, so saving still works.
    EXPECT_EQ(SetApplicationAttrs(id, {{APPATTR_MainPrefsDict, 0}}), 0u);
    // The pointer received here is not released by the test, since the reference stays with the
    // registration.
    PrefsObject* main = nullptr;
    GetApplicationAttrs(id, {{APPATTR_MainPrefsDict, IPTR(&main)}});
    ASSERT_NE(main, nullptr);
    // Emptied first, so the file must hold exactly the one value set next.
    DictReset(main);
    PrefsObject* n = PrefsNumber(1);
    DictSetObjectForKey(main, n, "IconifyAppIcon");
    PrefsRelease(n);
    ASSERT_EQ(WriteApplicationPrefs(id), 0);
    PrefsObject* back = PrefsDictionary();
    ASSERT_EQ(ReadPrefs(back, "ENVARC:Orvane/Orvane.xml"), 0);
    EXPECT_TRUE(PrefsEqual(main, back));
    EXPECT_TRUE(DictGetBoolForKey(back, "IconifyAppIcon", FALSE));

    // A dictionary set by the program replaces the registration's.
    ASSERT_EQ(SetApplicationAttrs(id, {{APPATTR_MainPrefsDict, IPTR(back)}}), 1u);
    PrefsRelease(back);  // the registration holds its own reference
    // Comparing pointers shows that the registration holds the very object it was given and not a
    // copy.
    GetApplicationAttrs(id, {{APPATTR_MainPrefsDict, IPTR(&main)}});
    EXPECT_EQ(main, back);
    EXPECT_TRUE(UnregisterApplication(id));

    // Registered without a preferences file name, so saving has nowhere to go and must return an
    // error.
    ULONG bare = RegisterApplication("NoPrefs", nullptr);
    ASSERT_NE(bare, 0u);
    EXPECT_NE(WriteApplicationPrefs(bare), 0);
    UnregisterApplication(bare);
}
