// Pages of the Preferences window used with the mouse on a real X server:
// a colour swatch opens the colour requester, a colour typed there reaches
// the swatch, the file and the list's rows; the Bookmarks page's buttons
// move, rename, delete and add records, and the copy opens and saves what
// the list shows; OK refuses a needed text left empty where it is typed. Positions are the windows' own at their default sizes.
#include "e2e/desktop/prefs_window_session.h"

namespace e2e {
namespace {

// The Appearance page (the 12th category) and its content Color 1 swatch.
constexpr int kAppearancePage = 11, kContentColour1X = 311, kContentColour1Y = 515;
// The colour requester's OK button.
constexpr int kRequesterOkX = 29, kRequesterOkY = 331;

// How many pixels of the window show the colour (0xRRGGBB).
size_t PixelsOf(const std::vector<uint8_t>& pixels, uint32_t rgb) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const uint32_t seen = uint32_t(pixels[i + 2]) << 16 | uint32_t(pixels[i + 1]) << 8 | pixels[i];
        n += seen == rgb;
    }
    return n;
}
// How many pixels are plainly green: a swatch is drawn as a shaded button
// of its colour.
size_t GreenPixels(const std::vector<uint8_t>& pixels) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) n += pixels[i + 1] > pixels[i] + 60 && pixels[i + 1] > pixels[i + 2] + 60;
    return n;
}

using PrefsWindowColours = PrefsWindowSession;

TEST_F(PrefsWindowColours, ASwatchTakesTheColourOfTheRequesterAndTheListShowsIt) {
    constexpr uint32_t kGreen = 0x12ab34;
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    ASSERT_EQ(PixelsOf(desktop_.WaitUntilDrawn(main), kGreen), 0u);
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    StepToPage(prefs, kAppearancePage);

    const xcb_window_t requester = TypeInColourRequester(prefs, pid, kContentColour1X, kContentColour1Y, "12ab34");
    ASSERT_NE(requester, 0u) << "the colour requester did not open";
    const Box box = desktop_.BoxOf(requester);
    const std::vector<uint8_t> typed = desktop_.WaitUntilDrawn(requester);
    desktop_.Key(XDesktop::kReturn);
    EXPECT_TRUE(desktop_.WaitForChange(requester, typed)) << "the requester did not take the text";
    EXPECT_TRUE(WaitFor([&] { return PixelsOf(desktop_.Grab(requester), kGreen) > 500; })) << "no preview";
    desktop_.Click(box.x + kRequesterOkX, box.y + kRequesterOkY);
    ASSERT_TRUE(desktop_.WaitUntilHidden(requester));
    EXPECT_TRUE(WaitFor([&] { return GreenPixels(desktop_.Grab(prefs)) > 500; })) << "the swatch kept its colour";
    ClickOk(prefs);
    // The requester gives its colours in lower case.
    EXPECT_TRUE(WaitFor([&] { return ValueInFile("Background1Color") == "12ab34"; }))
        << ValueInFile("Background1Color");
    EXPECT_EQ(ValueInFile("Background2Color"), "C0C0C0") << "the other content colour stays";
    // The rebuilt window draws the rows of the content list on the colour.
    EXPECT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:Icons>");
    const xcb_window_t rebuilt = desktop_.WaitForShownWindow(pid, 60, 300);
    ASSERT_NE(rebuilt, 0u);
    EXPECT_TRUE(WaitFor([&] { return PixelsOf(desktop_.Grab(rebuilt), kGreen) > 1000; }))
        << "the list is not drawn on the new colour";
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

TEST_F(PrefsWindowColours, CancelInTheRequesterLeavesTheColour) {
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    StepToPage(prefs, kAppearancePage);
    const xcb_window_t requester = TypeInColourRequester(prefs, pid, kContentColour1X, kContentColour1Y, "12ab34");
    ASSERT_NE(requester, 0u) << "the colour requester did not open";
    desktop_.Key(XDesktop::kReturn);
    EXPECT_TRUE(WaitFor([&] { return PixelsOf(desktop_.Grab(requester), 0x12ab34) > 500; })) << "no preview";
    desktop_.Key(XDesktop::kEscape);
    ASSERT_TRUE(desktop_.WaitUntilHidden(requester));
    EXPECT_EQ(GreenPixels(desktop_.WaitUntilDrawn(prefs)), 0u) << "the swatch took a cancelled colour";
    ClickOk(prefs);
    EXPECT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:Icons>");
    EXPECT_TRUE(WaitFor([&] { return ValueInFile("Background1Color") == "CFCFCF"; }))
        << ValueInFile("Background1Color");
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The Bookmarks page (the 14th category): the list's rows, the buttons
// beside it, and the Add menu's first row, Custom....
constexpr int kBookmarksPage = 13, kRowX = 300, kFirstRowY = 66, kRowHeight = 16;
constexpr int kButtonsX = 500, kUpY = 68, kAddY = 143, kEditY = 168, kDeleteY = 193, kCustomX = 534, kCustomY = 165;

class PrefsWindowBookmarks : public PrefsWindowSession {
  protected:
    void ClickRow(xcb_window_t prefs, int row, pid_t pid) {
        ClickIn(prefs, kRowX, kFirstRowY + row * kRowHeight, pid);
    }
    // A button whose requester is answered by script changes the list
    // without showing a window: the list is watched instead.
    void ClickButton(xcb_window_t prefs, int y) {
        const std::vector<uint8_t> before = desktop_.WaitUntilDrawn(prefs);
        const Box box = desktop_.BoxOf(prefs);
        desktop_.Click(box.x + kButtonsX, box.y + y);
        EXPECT_TRUE(desktop_.WaitForChange(prefs, before)) << "the button at " << y << " changed nothing";
    }
    std::string OpenedBy(int bookmark) {
        return Ask("ORVANE.1", {"CHANGEPATH PATH=Home:Icons", "SELECTBOOKMARK NUM=" + std::to_string(bookmark),
                                "GETCURRENTPATH"})
            .back();
    }
};

TEST_F(PrefsWindowBookmarks, MovedRenamedDeletedAndAddedRecordsAreOpenedAndSaved) {
    // The rename's name, the drawer of Custom... and the new record's name.
    QueueAnswers({"text:First", "text:Home:Delta", "text:Fourth"});
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    std::filesystem::create_directories(home_ + "/Delta");
    for (const char* drawer : {"Alpha", "Beta", "Gamma"}) {
        std::filesystem::create_directories(home_ + "/" + drawer);
        EXPECT_EQ(Ask("ORVANE.1", {std::string("CHANGEPATH PATH=Home:") + drawer, "ADDBOOKMARK"}).back(), "0 <>");
    }
    Ask1("CHANGEPATH PATH=Home:Icons");
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    StepToPage(prefs, kBookmarksPage);

    ClickRow(prefs, 2, pid);  // Gamma up: Alpha, Gamma, Beta
    ClickButton(prefs, kUpY);
    ClickRow(prefs, 0, pid);  // Alpha renamed First
    ClickButton(prefs, kEditY);
    ClickRow(prefs, 2, pid);  // Beta deleted
    ClickButton(prefs, kDeleteY);
    ClickIn(prefs, kButtonsX, kAddY, pid);  // Custom...: Home:Delta as Fourth
    const std::vector<uint8_t> menu = desktop_.WaitUntilDrawn(prefs);
    const Box box = desktop_.BoxOf(prefs);
    desktop_.Click(box.x + kCustomX, box.y + kCustomY);
    EXPECT_TRUE(desktop_.WaitForChange(prefs, menu)) << "Custom... added nothing";
    ClickOk(prefs);

    EXPECT_EQ(OpenedBy(0), "0 <Home:Alpha>") << Log();
    EXPECT_EQ(OpenedBy(1), "0 <Home:Gamma>");
    EXPECT_EQ(OpenedBy(2), "0 <Home:Delta>");
    EXPECT_EQ(OpenedBy(3), "0 <Home:Icons>") << "three records are left";
    EXPECT_TRUE(WaitFor([&] {
        const std::string saved = File(prefs_);
        return saved.find(">First<") != std::string::npos && saved.find(">Fourth<") != std::string::npos &&
               saved.find(">Beta<") == std::string::npos;
    })) << File(prefs_);
    EXPECT_EQ(TimesLogged("UNANSWERED"), 0u) << Log();
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// A file of 100,000 bookmarks (more than a list takes): the window opens
// with the list the load kept, Cancel leaves the file as it was, and the
// entries the load left out stay in it once through reloads and saves.
TEST_F(PrefsWindowBookmarks, AFileOfManyBookmarksOpensTheWindowWithTheListItKept) {
    std::string marks;
    for (int i = 0; i < 100000; ++i)
        marks += "<array><integer>13</integer><string>Mark " + std::to_string(i) + "</string><string>Home:" +
                 std::to_string(i) + "</string></array>";
    WritePreferences("<key>Bookmarks</key><array>" + marks + "</array>");
    const std::string stored = File(prefs_);
    QueueAnswers({"0"});  // the load's report: the list shows fewer than the file holds
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    ASSERT_NE(prefs, 0u);
    StepToPage(prefs, kBookmarksPage);
    desktop_.Key(XDesktop::kEscape);
    EXPECT_TRUE(desktop_.WaitUntilHidden(prefs)) << "Escape left the window open";
    EXPECT_EQ(Ask1("GETCURRENTPATH"), "0 <Home:Icons>");
    EXPECT_TRUE(File(prefs_) == stored) << "Cancel wrote the file";
    EXPECT_EQ(Ask("ORVANE.1", {"SAVEPREFS", "LOADPREFS", "SAVEPREFS", "LOADPREFS", "SAVEPREFS"}),
              (Lines{"0 <>", "0 <>", "0 <>", "0 <>", "0 <>"}));
    const std::string saved = File(prefs_);
    size_t entries = 0;
    for (size_t at = saved.find("<string>Mark "); at != std::string::npos; at = saved.find("<string>Mark ", at + 1))
        ++entries;
    EXPECT_EQ(entries, 100000u);
    EXPECT_NE(saved.find("<string>Mark 99999</string>"), std::string::npos);
    EXPECT_EQ(TimesLogged("UNANSWERED"), 0u) << Log();
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

class PrefsWindowValues : public PrefsWindowSession {
  protected:
    static constexpr uint32_t kShiftL = 0xffe1;
    static constexpr char kEmpty[] = "Value can not be empty.";
    // OK clicked while a needed text is empty: the refusal is the n-th.
    void OkRefused(xcb_window_t prefs, size_t n) {
        desktop_.WaitUntilDrawn(prefs);
        const Box box = desktop_.BoxOf(prefs);
        desktop_.Click(box.x + 33, box.y + box.height - 16);
        EXPECT_TRUE(WaitFor([&] { return TimesLogged(kEmpty) >= n; })) << "OK took the empty text: " << Log();
        EXPECT_TRUE(desktop_.Shown(prefs)) << "the window closed";
    }
};

TEST_F(PrefsWindowValues, AnEmptyDateTemplateOrStartDrawerIsRefusedAndTypedWhereItIsAsked) {
    // As a file left by an earlier OK: the custom date template and the
    // custom start drawer chosen, both empty.
    WritePreferences("<key>DateFormat</key><integer>2</integer><key>CustomDateFormat</key><string></string>"
                     "<key>DefaultOpenAt</key><integer>13</integer><key>DefaultOpenAtPath</key><string></string>");
    QueueAnswers({"1", "1"});
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);

    OkRefused(prefs, 1);  // the template field has the keys
    desktop_.KeyWith(kShiftL, '%');
    desktop_.Key('d');
    OkRefused(prefs, 2);  // then the start drawer's
    for (char c : std::string("ram")) desktop_.Key(static_cast<uint32_t>(c));
    desktop_.KeyWith(kShiftL, ':');
    ClickOk(prefs);

    EXPECT_TRUE(WaitFor([&] { return ValueInFile("DefaultOpenAtPath") == "ram:"; })) << File(prefs_);
    EXPECT_EQ(ValueInFile("CustomDateFormat"), "%d");
    EXPECT_EQ(TimesLogged(kEmpty), 2u) << Log();
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// The window is larger than the main window it is centred over, which
// stands at the top left: it is kept on the screen by its frame, so that a
// window manager's title bar is on the screen too.
TEST_F(PrefsWindowValues, TheWindowLiesOnTheScreenTitleBarAndAll) {
    WritePreferences("<key>WindowX</key><integer>0</integer><key>WindowY</key><integer>0</integer>"
                     "<key>WindowWidth</key><integer>640</integer><key>WindowHeight</key><integer>400</integer>");
    const xcb_window_t main = StartShown("ORVANE.1");
    const pid_t pid = copies_.front()->Pid();
    const xcb_window_t prefs = OpenFromTheMenu(main, pid);
    EXPECT_TRUE(desktop_.PlacedByItsFrame(prefs)) << "the title bar would stand above the screen";
    const Box box = desktop_.BoxOf(prefs);
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    desktop_.Key(XDesktop::kEscape);
    EXPECT_TRUE(desktop_.WaitUntilHidden(prefs)) << "Escape left the window open";
    Ask1("QUITNOSAVE");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
