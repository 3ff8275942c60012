// The hex view: the dump's format byte for byte (offsets lower-case, bytes
// upper-case, the character column kept in place on a short line), the
// bound on large files, and which entries and lists it acts on.
#include <algorithm>
#include <cstring>
#include <string>

#include "doubles/doubles.h"
#include "fileops/others/others_fixture.h"
#include "platform/dos/files.h"
#include "prefs/prefs_record.h"
#include "tools/hex_dump.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

class HexViewTest : public ShownDrawerTest {
protected:
    // The dump of data:Fix/name as text.
    std::string Dump(const std::string& name, UQUAD limit = kHexDumpLimit) {
        EXPECT_EQ(WriteHexDump(("data:Fix/" + name).c_str(), "data:dump", limit), 0);
        return Read(Host("dump"));
    }
};

TEST_F(HexViewTest, LinesOfShortAndFullLengths) {
    const std::string fill(12 * 3, ' ');  // 12 missing byte places
    struct Case {
        std::string bytes, dump;
    } cases[] = {
        {"", ""},
        {"A", "00000000   41 " + std::string(45, ' ') + "  A\n"},
        {"0123456789abcdef",
         "00000000   30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66   0123456789abcdef\n"},
        {"0123456789abcdefZ",
         "00000000   30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66   0123456789abcdef\n"
         "00000010   5A " + std::string(45, ' ') + "  Z\n"},
        {"0123456789abcdef\x01 ~\x7f",
         "00000000   30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66   0123456789abcdef\n"
         "00000010   01 20 7E 7F " + fill + "  . ~.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Write(Fix("f"), c.bytes);
        EXPECT_EQ(Dump("f"), c.dump);
    }
    Write(Fix("f"), std::string(15, 'x'));
    const std::string line = Dump("f");
    EXPECT_EQ(line.size(), 77u);  // one byte short of a full line
    EXPECT_EQ(line.substr(11 + 14 * 3, 8), "78" + std::string(6, ' '));
    EXPECT_EQ(line.substr(61), std::string(15, 'x') + "\n");
}

TEST_F(HexViewTest, BinaryFileOffsetsAndCharacters) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += char(b);
    Write(Fix("bin"), bytes);
    const std::string dump = Dump("bin");
    ASSERT_EQ(dump.size(), 16u * 78u);
    const std::string eleventh = dump.substr(10 * 78, 78);
    EXPECT_EQ(eleventh.substr(0, 11 + 6), "000000a0   A0 A1 ");
    EXPECT_EQ(eleventh.substr(61), "................\n");
    EXPECT_EQ(dump.substr(2 * 78 + 61, 17), " !\"#$%&'()*+,-./\n");
    EXPECT_EQ(dump.substr(7 * 78 + 61, 17), "pqrstuvwxyz{|}~.\n");
}

TEST_F(HexViewTest, ALargeFileIsDumpedUpToTheLimitAndSaysSo) {
    Write(Fix("big"), std::string(40, 'b'));
    const std::string dump = Dump("big", 32);
    EXPECT_EQ(dump.substr(0, 2 * 78).find("00000010   62"), 78u);
    EXPECT_EQ(dump.substr(2 * 78), "... 32 of 40 bytes shown\n");
    // The closing line comes exactly when bytes were left out.
    struct Case {
        size_t bytes;
        UQUAD limit;
        std::string tail;
    } cases[] = {
        {32, 32, ""},
        {33, 32, "... 32 of 33 bytes shown\n"},
        {1, 0, "... 0 of 1 bytes shown\n"},
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Write(Fix("f"), std::string(c.bytes, 'f'));
        const std::string text = Dump("f", c.limit);
        EXPECT_EQ(text.substr(std::min(text.size(), size_t(c.limit / 16 * 78))), c.tail);
    }
}

TEST_F(HexViewTest, ShowsTheGivenFileInTheTextPage) {
    Write(Fix("f"), "hello");
    LBLocation = LBL_CONTENT;
    HexView("data:Fix/f");
    ASSERT_EQ(doubles::CallCount("PreviewText"), 1);
    const std::string dumpName = doubles::LastArguments()["PreviewText"];
    EXPECT_EQ(dumpName.rfind("T:OV", 0), 0u);
    BPTR file = dos::Open(dumpName.c_str(), dos::MODE_OLDFILE);
    ASSERT_TRUE(file);
    char text[128] = {};
    dos::Read(file, text, sizeof text - 1);
    dos::Close(file);
    EXPECT_EQ(std::string(text), "00000000   68 65 6C 6C 6F " + std::string(33, ' ') + "  hello\n");
}

TEST_F(HexViewTest, RefusesDrawersMissingFilesAndOtherLists) {
    MakeDrawer("Fix/d");
    LBLocation = LBL_CONTENT;
    Answer(1);
    HexView("data:Fix/d");  // only files exist for it
    Answer(1);
    HexView("data:Fix/missing");
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].body.find("File does not exist."), std::string::npos);
    EXPECT_NE(requests[1].body.find("File does not exist."), std::string::npos);

    Write(Fix("f"), "x");
    for (LONG kind : {LBL_COMPUTER, LBL_ARCHIVE}) {
        LBLocation = kind;
        HexView("data:Fix/f");
    }
    LBLocation = LBL_CONTENT;  // the records are drawer entries
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u);
    EXPECT_EQ(doubles::CallCount("PreviewText"), 0);
}

// Every list of files can show a dump; a closed preview pane opens on the
// page of its style to show it, an open one is left as it is.
TEST_F(HexViewTest, TheDumpOpensAClosedPreviewPaneFromEveryListOfFiles) {
    Write(Fix("f"), "x");
    struct Case {
        LONG kind;
        BOOL paneOpen;
        LONG style, chooser;  // chooser: the layout picked, 0 when none
    } cases[] = {
        {LBL_SEARCH, FALSE, 0, 4},
        {LBL_DUPLICATES, FALSE, 1, 5},
        {LBL_WORKBENCH, TRUE, 1, 0},
    };
    const BOOL pane = Prefs->PreviewPane;
    const LONG style = Prefs->PreviewStyle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LBLocation = c.kind;
        Prefs->PreviewPane = c.paneOpen;
        Prefs->PreviewStyle = c.style;
        ChooserSelected = 0;
        const int shown = doubles::CallCount("PreviewText");
        const int layouts = doubles::CallCount("ChangeLayout");
        HexView("data:Fix/f");
        EXPECT_EQ(doubles::CallCount("PreviewText"), shown + 1);
        EXPECT_EQ(ChooserSelected, c.chooser);
        EXPECT_EQ(doubles::CallCount("ChangeLayout"), layouts + (c.chooser ? 1 : 0));
    }
    Prefs->PreviewPane = pane;
    Prefs->PreviewStyle = style;
    LBLocation = LBL_CONTENT;
    EXPECT_TRUE(intuition::RecordedRequests().empty());
}

TEST_F(HexViewTest, WithoutAPathTheCurrentEntryMustBeAFile) {
    Write(Fix("f"), "x");
    MakeDrawer("Fix/d");
    Show({});
    LBLocation = LBL_CONTENT;
    ContentNode = Record("d");
    Answer(1);
    HexView("");
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_NE(intuition::RecordedRequests()[0].body.find("Only files can be viewed."), std::string::npos);
    ContentNode = Record("f");
    HexView("");
    EXPECT_EQ(doubles::CallCount("PreviewText"), 1);
}

// Picked from the menu, the view dumps what the user selected (by clicks,
// Select all or a script), not the entry a lookup last made current.
TEST_F(HexViewTest, WithoutAPathTheSelectedFileIsDumped) {
    Write(Fix("f"), "ffff");
    Write(Fix("g"), "gggg");
    MakeDrawer("Fix/d");
    struct Case {
        std::initializer_list<const char*> selected;
        const char* current;
        const char* dumped;  // nullptr: "Only files can be viewed."
    } cases[] = {
        {{"f"}, "d", "ffff"},        // a file selected, a drawer current
        {{"d", "g"}, "f", "gggg"},   // the first selected file, not the current one
        {{"f", "g"}, "g", "gggg"},   // the current entry among the selected
        {{}, "f", "ffff"},           // nothing selected: the current entry
        {{"d"}, "f", nullptr},       // only a drawer selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        Show(c.selected);
        LBLocation = LBL_CONTENT;
        ContentNode = Record(c.current);
        const size_t requests = intuition::RecordedRequests().size();
        const int shown = doubles::CallCount("PreviewText");
        if (!c.dumped) Answer(1);
        HexView("");
        if (!c.dumped) {
            ASSERT_EQ(intuition::RecordedRequests().size(), requests + 1);
            EXPECT_NE(intuition::RecordedRequests().back().body.find("Only files can be viewed."), std::string::npos);
            EXPECT_EQ(doubles::CallCount("PreviewText"), shown);
            continue;
        }
        ASSERT_EQ(doubles::CallCount("PreviewText"), shown + 1);
        BPTR file = dos::Open(doubles::LastArguments()["PreviewText"].c_str(), dos::MODE_OLDFILE);
        ASSERT_TRUE(file);
        char text[128] = {};
        dos::Read(file, text, sizeof text - 1);
        dos::Close(file);
        EXPECT_EQ(std::string(text).substr(61), std::string(c.dumped) + "\n");
    }
}

}  // namespace
