// The hash and version tools on the selected files of a shown drawer, one
// requester per file, and the paste conflict's compares.
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/others/others_fixture.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "listing/computer_rows.h"
#include "listing/list_release.h"
#include "listing/selection.h"
#include "listing/records.h"
#include "platform/intuition/scripted.h"
#include "support/bounded_copy.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/windowclass.h"
#include "support/catalog.h"
#include "prefs/prefs_record.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr char kAbcSha256[] = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";

class ReadingTools : public ShownDrawerTest {
protected:
    static std::vector<std::string> Bodies() {
        std::vector<std::string> bodies;
        for (const auto& r : intuition::RecordedRequests()) bodies.push_back(r.body);
        return bodies;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(ReadingTools, HashesEachSelectedFileWithItsFiveTexts) {
    Write(Fix("abc"), "abc");
    Write(Fix("num"), "123456789");
    Write(Fix("skipped"), "x");
    MakeDrawer("Fix/D");
    Show({"abc", "num", "D"});
    LBLocation = LBL_CONTENT;
    Answer(1);
    Answer(1);
    GetHash();
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_TRUE(Has(bodies[0], "abc\n"));
    for (const char* text : {kAbcSha256, "A9993E364706816ABA3E25717850C26C9CD0D89D", "900150983CD24FB0D6963F7D28E17F72",
                             "359A672F", "9738"})
        EXPECT_TRUE(Has(bodies[0], text)) << text;
    EXPECT_TRUE(Has(bodies[1], "BB3D"));
    EXPECT_EQ(ProgressWindow, nullptr);
}

// The result lists are hashed as a drawer is; an icon selected along with
// its file is passed over when icons go with their files, and other lists
// hash nothing.
TEST_F(ReadingTools, HashesFromResultListsWithIconsGoingWithTheirFiles) {
    Write(Fix("abc"), "abc");
    Write(Fix("abc.info"), "icon");
    const BOOL processedIcons = Prefs->ProcessInfoFiles;
    std::shared_ptr<void> restore(nullptr, [processedIcons](void*) { Prefs->ProcessInfoFiles = processedIcons; });
    struct Case {
        LONG kind;
        BOOL iconsWithFiles;
        std::vector<std::string> hashed;  // the names the requesters show
    } cases[] = {
        {LBL_SEARCH, TRUE, {"abc"}},
        {LBL_DUPLICATES, FALSE, {"abc", "abc.info"}},
        {LBL_COMPUTER, FALSE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const size_t before = Bodies().size();
        Prefs->ProcessInfoFiles = c.iconsWithFiles;
        Show({"abc", "abc.info"});
        LBLocation = c.kind;
        for (size_t i = 0; i < c.hashed.size(); ++i) Answer(1);
        GetHash();
        LBLocation = LBL_CONTENT;
        const auto all = Bodies();
        const std::vector<std::string> bodies(all.begin() + long(before), all.end());
        ASSERT_EQ(bodies.size(), c.hashed.size());
        for (size_t i = 0; i < bodies.size(); ++i)
            EXPECT_EQ(bodies[i].rfind(c.hashed[i] + "\n", 0), 0u) << bodies[i];
        EXPECT_EQ(ProgressWindow, nullptr);
    }
}

// When the progress window cannot be opened the user is told so and the
// tool does nothing more: no file is read, nothing is shown or changed.
TEST_F(ReadingTools, AToolWhoseProgressWindowCannotOpenStopsAfterSayingSo) {
    Write(Fix("prog"), "$VER: Foo 1.2 (12.3.2019)");
    Write(Fix("D/inner"), "12345");
    struct Case {
        const char* what;
        std::initializer_list<const char*> selected;
        void (*run)();
    } cases[] = {
        {"versions", {"prog"}, [] { GetVersion(""); }},
        {"hashes", {"prog"}, [] { GetHash(); }},
        {"drawer sizes", {"D"}, [] { GetDrawerSize(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = Bodies().size();
        Show(c.selected);
        LBLocation = LBL_CONTENT;
        Record("D")->cn_Size = 0;
        Answer(1);  // the message
        Answer(1);  // what a run going on would show
        intuition::RemoveClass(intuition::WindowClass());
        c.run();
        intuition::AddClass(intuition::WindowClass());
        const auto bodies = Bodies();
        ASSERT_EQ(bodies.size(), before + 1);
        EXPECT_TRUE(Has(bodies.back(), Vek_LocaleString(46))) << bodies.back();
        EXPECT_EQ(Record("D")->cn_Size, 0u);
        EXPECT_EQ(doubles::CallCount("RinghioMessage"), 0);
        EXPECT_EQ(ProgressWindow, nullptr);
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
    }
}

TEST_F(ReadingTools, CancelInAHashRequesterEndsTheRun) {
    for (const char* name : {"a", "b", "c"}) Write(Fix(name), name);
    Show({"a", "b", "c"});
    LBLocation = LBL_CONTENT;
    Answer(1);
    Answer(0);  // Cancel on b
    GetHash();
    EXPECT_EQ(Bodies().size(), 2u);
    EXPECT_EQ(ProgressWindow, nullptr);
}

// Hashing a big file takes seconds: Cancel stops it within the file, and no
// requester shows hashes of a file read in part.
TEST_F(ReadingTools, CancelStopsHashingABigFile) {
    Write(Fix("big"), "");
    std::filesystem::resize_file(Fix("big"), 1ULL << 30);  // sparse: takes no disk, still read and hashed
    Show({"big"});
    LBLocation = LBL_CONTENT;
    ProgDone = 0;
    QTimer user;  // presses Cancel as soon as the progress window is on screen
    QObject::connect(&user, &QTimer::timeout, [] {
        if (ProgressWindow && intuition::WindowWidget(ProgressWindow)->isVisible())
            intuition::WindowWidget(ProgressWindow)->close();
    });
    user.start(10);
    GetHash();
    EXPECT_EQ(ProgDone, 1);
    EXPECT_TRUE(Bodies().empty());
    EXPECT_EQ(ProgressWindow, nullptr);
}

TEST_F(ReadingTools, HashFailuresAndNothingSelected) {
    Write(Fix("empty"), "");
    MakeDrawer("Fix/D");
    Show({"empty"});
    LBLocation = LBL_CONTENT;
    Answer(1);
    GetHash();  // the CRCs of no data fail
    Show({"D"});
    Answer(1);
    GetHash();
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_TRUE(Has(bodies[0], "Could not get CRC32 hash."));
    EXPECT_TRUE(Has(bodies[1], "No files selected."));
}

TEST_F(ReadingTools, PasteCompareUsesTheChosenHash) {
    Write(Fix("one"), "abc");
    Write(Fix("two"), "abc");
    Write(Fix("three"), "123456789");
    struct Case {
        LONG type;
        const char* other;
        const char* source, *destination;
        bool match;
    } cases[] = {{4, "two", kAbcSha256, kAbcSha256, true}, {1, "three", "359A672F", "D202D277", false},
                 {0, "two", "9738", "9738", true}, {7, "three", "9738", "BB3D", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Prefs->DuplicateFileHashType = c.type;
        Answer(1);
        GetHashCCP("data:Fix/one", ("data:Fix/" + std::string(c.other)).c_str());
        EXPECT_EQ(std::string(SourceHash), c.source);
        EXPECT_EQ(std::string(DestHash), c.destination);
        EXPECT_EQ(HashesMatch, c.match ? 1 : 0);
        EXPECT_TRUE(Has(Bodies().back(), c.match ? "The hashes match." : "The hashes do not match."));
    }
    Answer(1);
    GetHashCCP("data:Fix/one", "data:Fix/missing");
    EXPECT_TRUE(Has(Bodies().back(), "Could not get CRC16 hash."));
}

TEST_F(ReadingTools, VersionsOfFilesWithAndWithoutPortWord) {
    Write(Fix("prog"), "$VER: Foo 1.2 [PPC] (12.3.2019) extra words\n");
    Write(Fix("prog.info"), "$VER: Icon 1.0 (1.1.2000)");
    Write(Fix("plain"), "no version here");
    Show({"prog", "prog.info", "plain"});
    LBLocation = LBL_CONTENT;
    Answer(1);
    Answer(1);
    GetVersion("");
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 2u);  // the icon file is skipped
    // In list order: "plain" before "prog".
    EXPECT_TRUE(Has(bodies[0], "plain\nCould not get version string."));
    EXPECT_TRUE(Has(bodies[1], "prog\nFoo 1.2 [PPC] (12.3.2019)\nextra words"));

    Answer(1);
    GetVersionCCP("data:Fix/prog", "data:Fix/plain");
    EXPECT_EQ(std::string(SourceVersion), "Foo 1.2 (12.3.2019)");
    EXPECT_EQ(std::string(DestVersion), "Could not get version string.");
}

// With icons shown as rows of their own, a selected icon is passed over
// whether or not its file is selected too, and whatever the case of its name.
// A file named by its path is shown alone under its name; on the Computer
// list each selected device is shown under its device name.
TEST_F(ReadingTools, VersionsOfANamedFileAndOfSelectedDevices) {
    Write(Fix("prog"), "$VER: Foo 1.2 [PPC] (12.3.2019) extra words\n");
    Answer(1);
    GetVersion("data:Fix/prog");
    ASSERT_EQ(Bodies().size(), 1u);
    EXPECT_TRUE(Has(Bodies()[0], "\nprog\nFoo 1.2 [PPC] (12.3.2019)\nextra words")) << Bodies()[0];

    Show({});
    FreeContentList(TRUE);
    LBLocation = LBL_COMPUTER;
    for (const char* device : {"DH0:", "DH1:", "DH2:"}) {
        auto* d = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
        DefaultDeviceNode(d);
        d->dn_HasMedia = 1;
        d->dn_Selected = std::string(device) != "DH1:";
        BoundedCopy(d->dn_Device, device, sizeof d->dn_Device);
        Vek_AddGenericListNode(ContentList, d, GL_ADD_TAIL);
    }
    // Rows of plain text: tiles need label classes this program does not set up.
    const LONG style = Prefs->ComputerViewStyle;
    Prefs->ComputerViewStyle = VIEWSTYLE_LIST;
    BuildComputerList();
    HighlightContentListItems(lblist2);
    Prefs->ComputerViewStyle = style;
    Answer(1);
    Answer(1);
    GetVersion("");
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_TRUE(Has(bodies[1], "\nDH0:\n")) << bodies[1];
    EXPECT_TRUE(Has(bodies[2], "\nDH2:\n")) << bodies[2];
    EXPECT_EQ(ProgressWindow, nullptr);
    FreeContentList(TRUE);
    LBLocation = LBL_CONTENT;
}

TEST_F(ReadingTools, TheVersionToolPassesOverSelectedIcons) {
    Write(Fix("prog"), "$VER: Foo 1.2 (12.3.2019)");
    Write(Fix("prog.info"), "$VER: Icon 1.0 (1.1.2000)");
    Write(Fix("Lone.INFO"), "$VER: Lone 1.0 (1.1.2000)");
    const BOOL processedIcons = Prefs->ProcessInfoFiles;
    std::shared_ptr<void> restore(nullptr, [processedIcons](void*) { Prefs->ProcessInfoFiles = processedIcons; });
    Prefs->ProcessInfoFiles = FALSE;
    Show({"prog", "prog.info", "Lone.INFO"});
    LBLocation = LBL_CONTENT;
    Answer(1);
    Answer(1);
    Answer(1);
    GetVersion("");
    const auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(Has(bodies[0], "prog\nFoo 1.2 (12.3.2019)"));
}

TEST_F(ReadingTools, CancelInAVersionRequesterEndsTheRun) {
    for (const char* name : {"a", "b", "c"}) Write(Fix(name), "$VER: X 1.0 (1.1.2000)");
    Show({"a", "b", "c"});
    LBLocation = LBL_CONTENT;
    Answer(0);
    GetVersion("");
    EXPECT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(ProgressWindow, nullptr);
}

// A run seen through leaves its window on screen for the pause that lets it
// be seen; one the user ended in a requester closes it at once.
TEST_F(ReadingTools, AnEndedRunClosesItsWindowAtOnceAFinishedOneAfterItsPause) {
    Write(Fix("a"), "$VER: X 1.0 (1.1.2000)");
    ProgressCloseDelayMs = 600000;  // never runs out here
    struct Case {
        const char* tool;
        void (*run)();
        LONG answer;
        bool waits;
    } cases[] = {
        {"hash, OK", [] { GetHash(); }, 1, true},
        {"hash, Cancel", [] { GetHash(); }, 0, false},
        {"version, OK", [] { GetVersion(""); }, 1, true},
        {"version, Cancel", [] { GetVersion(""); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        Show({"a"});
        LBLocation = LBL_CONTENT;
        const size_t asked = Bodies().size();
        Answer(c.answer);
        c.run();
        EXPECT_EQ(Bodies().size(), asked + 1);
        EXPECT_EQ(ProgressClosePending(), c.waits);
        EXPECT_EQ(bool(ProgressWindowOpen()), c.waits);
        CloseFinishedProgressWindow();
    }
    ProgressCloseDelayMs = 0;
}

}  // namespace

#include <functional>

#include "window/window_services.h"

namespace {

// However a reading tool ends (seen through or cancelled in its requester),
// the main window it blocked meanwhile is usable again.
TEST_F(ReadingTools, EveryRunLeavesTheMainWindowUnblocked) {
    for (const char* name : {"a", "b"}) Write(Fix(name), "$VER: X 1.0 (1.1.2000)");
    intuition::Object* window = intuition::NewObject(nullptr, "window.class", intuition::WA_Title, "Orvane",
                                                     utility::TAG_END);
    ASSERT_NE(window, nullptr);
    intuition::Object* kept = Objects[OID_WINDOW];
    Objects[OID_WINDOW] = window;
    const struct {
        const char* what;
        std::function<void()> run;
    } runs[] = {
        {"versions seen", [] { Answer(1), Answer(1), GetVersion(""); }},
        {"versions cancelled", [] { Answer(0), GetVersion(""); }},
        {"hashes seen", [] { Answer(1), Answer(1), GetHash(); }},
        {"hashes cancelled", [] { Answer(0), GetHash(); }},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        Show({"a", "b"});
        LBLocation = LBL_CONTENT;
        r.run();
        IPTR blocks = 99;
        intuition::GetAttr(intuition::WINDOW_UserData, window, &blocks);
        EXPECT_EQ(blocks, 0u);
    }
    Objects[OID_WINDOW] = kept;
    intuition::DisposeObject(window);
}

}  // namespace
