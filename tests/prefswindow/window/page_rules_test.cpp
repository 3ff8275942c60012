// Controls of the open window that follow others: each switch ghosts the
// controls it governs as it is ticked or unticked, a row clicked in a list
// with an editor below leaves its name selected in the first field, ready
// to be typed over, and the Bookmarks and Favorites pages move the selected
// entry with Up and Down, showing it still selected.
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/global_lists.h"
#include "online/online_services.h"
#include "listing/records.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "prefswindow/bookmark_editor_records.h"
#include "prefswindow/ftp_site_editor.h"
#include "prefswindow/list_editor_records.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "prefswindow/user_button_editor.h"
#include "support/bounded_copy.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"
#include "window/window_services.h"

namespace {

using Texts = std::vector<std::string>;
using intuition::GA_Disabled;

// Every test here hands Run a page and a list of steps, which are worked through while the window
// is open. The steps store what they read in locals of the test, captured by reference, and the
// checks are made once Run has returned.
class PageRules : public PrefsWindowTest {
protected:
    // A control counts as ghosted when its GA_Disabled attribute reads as anything but zero.
    static bool Off(UWORD id) { return Get(id, GA_Disabled) != 0; }
    // The state is set first and the click follows, so the click is handled with the wanted state
    // in place whatever the box held before. Set alone would not go through the click that the
    // tests are about.
    static void Switch(UWORD id, bool on) {
        Set(id, intuition::GA_Selected, on ? TRUE : FALSE);
        Click(id);
    }
};

TEST_F(PageRules, EachSwitchGhostsTheControlsItGoverns) {
    const struct {
        UWORD box, governed;
        // False means the box frees its control when ticked, true that it ghosts it: a default
        // font leaves no font to pick, and a cover kept at its original size needs no width.
        bool ghostedWhenTicked;
    } rules[] = {
        {PGID_USE_COMMODITY, PGID_HOTKEY, false},
        {PGID_SAVE_POSITION, PGID_WINDOW_X, false},
        {PGID_USE_DEFAULT_FONT, PGID_TEXT_FONT, true},
        {PGID_COVER_ART_KEEP_ORIGINAL, PGID_COVER_ART_WIDTH, true},
        {PGID_SHOW_IMAGE_DETAILS, PGID_IMAGE_BACKGROUND_SWATCH, false},
        {PGID_CHECK_FOR_UPDATES, PGID_UPDATE_FREQUENCY, false},
        {PGID_WHDLOAD_SUPPORT, PGID_WHDLOAD_DRAWER, false},
        {PGID_SHOW_FTP_SITES, PGID_SHOW_OS4DEPOT_RECENT, false},
    };
    // The steps for all rows are collected first and worked in one opening of the window, so a box
    // stays as its row left it, unticked, while the later rows run.
    std::vector<Step> steps;
    std::vector<bool> ghosted, expected;
    for (const auto& r : rules) {
        for (const bool ticked : {true, false}) {
            // The row and the tick are captured by value because the step runs after the loop that
            // made it has ended. The vector of readings is captured by reference and outlives Run.
            steps.push_back([r, ticked] { Switch(r.box, ticked); });
            steps.push_back([r, &ghosted] { ghosted.push_back(Off(r.governed)); });
            // For PGID_USE_COMMODITY, with false in the table, ticked gives true == false, so
            // free, and unticked gives false == false, so ghosted. PGID_USE_DEFAULT_FONT, with
            // true, gives the reverse.
            expected.push_back(ticked == r.ghostedWhenTicked);
        }
    }
    steps.push_back([] { Click(PGID_CANCEL); });
    EXPECT_EQ(Run(PAGE_OPERATION, steps), PREFS_RESULT_CANCEL);
    // Each row fills two places, ticked first. A difference at index 5 therefore belongs to row 5
    // / 2 = 2, the default font, unticked.
    EXPECT_EQ(ghosted, expected);
}

// A choice ghosts or frees the controls that only mean something with it.
TEST_F(PageRules, EachChoiceGhostsTheControlsItGoverns) {
    using gadgets::CHOOSER_Selected;
    using gadgets::RADIOBUTTON_Selected;
    using intuition::GA_Selected;
    // The rows share one window and build on each other, so their order matters: the reflection
    // row is worked with filmstrip style 2 still chosen by the row before it. A row put between
    // them that goes back to the flat style would change what is tested.
    const struct {
        const char* what;
        UWORD choice;
        // The attribute that holds the choice depends on the kind of gadget: a chooser, a row of
        // radio buttons or a plain tick box. Hence the tag stands in the table beside the value.
        utility::Tag tag;
        LONG value;
        UWORD governed;
        bool ghosted;
    } rules[] = {
        {"flat filmstrip", PGID_FILMSTRIP_STYLE, CHOOSER_Selected, 0, PGID_FILMSTRIP_EFFECT, true},
        {"flat filmstrip position", PGID_FILMSTRIP_STYLE, CHOOSER_Selected, 0, PGID_FILMSTRIP_POSITION, false},
        {"3D filmstrip", PGID_FILMSTRIP_STYLE, CHOOSER_Selected, 2, PGID_FILMSTRIP_EFFECT, false},
        {"reflection", PGID_FILMSTRIP_EFFECT, CHOOSER_Selected, 1, PGID_FILMSTRIP_POSITION, true},
        {"no effect", PGID_FILMSTRIP_EFFECT, CHOOSER_Selected, 0, PGID_FILMSTRIP_POSITION, false},
        {"custom date", PGID_DATE_FORMAT, RADIOBUTTON_Selected, 2, PGID_DATE_CUSTOM, false},
        {"custom date button", PGID_DATE_FORMAT, RADIOBUTTON_Selected, 2, PGID_DATE_REQUESTER, false},
        {"default date", PGID_DATE_FORMAT, RADIOBUTTON_Selected, 0, PGID_DATE_CUSTOM, true},
        {"datatype by name", PGID_DETERMINE_DATATYPE, RADIOBUTTON_Selected, 0, PGID_WHEN_SCANNING, false},
        {"datatype by contents", PGID_DETERMINE_DATATYPE, RADIOBUTTON_Selected, 1, PGID_WHEN_SCANNING, true},
        {"custom start drawer", PGID_DEFAULT_OPEN_AT, CHOOSER_Selected, 0, PGID_DEFAULT_OPEN_AT_PATH, false},
        {"fixed start location", PGID_DEFAULT_OPEN_AT, CHOOSER_Selected, 3, PGID_DEFAULT_OPEN_AT_PATH, true},
        {"fixed start location button", PGID_DEFAULT_OPEN_AT, CHOOSER_Selected, 3, PGID_DEFAULT_OPEN_AT_REQUESTER,
         true},
        {"in the dock", PGID_SHOW_IN_AMIDOCK, GA_Selected, 1, PGID_APPDOCKY, true},
        {"not in the dock", PGID_SHOW_IN_AMIDOCK, GA_Selected, 0, PGID_APPDOCKY, false},
        {"own screen", PGID_OWN_SCREEN, GA_Selected, 1, PGID_SAVE_POSITION, true},
        {"own screen box", PGID_OWN_SCREEN, GA_Selected, 1, PGID_WINDOW_WIDTH, true},
        {"desktop", PGID_OWN_SCREEN, GA_Selected, 0, PGID_SAVE_POSITION, false},
    };
    std::vector<Step> steps;
    std::vector<bool> ghosted, expected;
    for (const auto& r : rules) {
        // Setting and clicking form one step and the reading is the next one, so the control is
        // read after the step with the click has ended.
        steps.push_back([r] {
            Set(r.choice, r.tag, static_cast<IPTR>(r.value));
            Click(r.choice);
        });
        steps.push_back([r, &ghosted] { ghosted.push_back(Off(r.governed)); });
        expected.push_back(r.ghosted);
    }
    steps.push_back([] { Click(PGID_CANCEL); });
    EXPECT_EQ(Run(PAGE_OPERATION, steps), PREFS_RESULT_CANCEL);
    // The loop below uses one index for the readings, the expectations and the rows, so the sizes
    // must agree before it starts. Each row adds exactly one of each, which lets a failure name
    // its row.
    ASSERT_EQ(ghosted.size(), expected.size());
    for (size_t i = 0; i < ghosted.size(); ++i) EXPECT_EQ(ghosted[i], expected[i]) << rules[i].what;
}

// Reflection puts the filmstrip in the centre, the dock ticks its iconify
// box, and a fixed start location empties the drawer typed for it.
TEST_F(PageRules, AChoiceSetsWhatItImplies) {
    // 13 is the stored value for a typed start drawer, while the chooser entry that frees the same
    // field is 0. The setting and the chooser position are not the same number here.
    Prefs->DefaultOpenAt = 13;
    BoundedCopy(Prefs->DefaultOpenAtPath, "Work:Docs", sizeof Prefs->DefaultOpenAtPath);
    // Cleared so that a tick found at the end comes from the dock box and not from the settings
    // the window opened with.
    Prefs->IconifyAppDocky = FALSE;
    std::string pathBefore, pathAfter;
    // Both start at values the checks below reject, so a reading step that did not run cannot
    // pass.
    IPTR position = 0, docky = 0;
    EXPECT_EQ(Run(PAGE_LOCATIONS,
                  {[&] { pathBefore = Text(PGID_DEFAULT_OPEN_AT_PATH); },
                   [] {
                       Set(PGID_DEFAULT_OPEN_AT, gadgets::CHOOSER_Selected, 3);
                       Click(PGID_DEFAULT_OPEN_AT);
                       // Style 2 comes before the effect because the flat style, 0, ghosts the
                       // effect chooser.
                       Set(PGID_FILMSTRIP_STYLE, gadgets::CHOOSER_Selected, 2);
                       Click(PGID_FILMSTRIP_STYLE);
                       // The position is moved to 0 on purpose, without a click, so that the 1
                       // read later must have been set by choosing the reflection.
                       Set(PGID_FILMSTRIP_POSITION, gadgets::CHOOSER_Selected, 0);
                       Set(PGID_FILMSTRIP_EFFECT, gadgets::CHOOSER_Selected, 1);
                       Click(PGID_FILMSTRIP_EFFECT);
                       Set(PGID_SHOW_IN_AMIDOCK, intuition::GA_Selected, TRUE);
                       Click(PGID_SHOW_IN_AMIDOCK);
                   },
                   [&] {
                       // These are read in a step before Cancel, while the gadgets still belong to
                       // an open window.
                       pathAfter = Text(PGID_DEFAULT_OPEN_AT_PATH);
                       position = Get(PGID_FILMSTRIP_POSITION, gadgets::CHOOSER_Selected);
                       docky = Get(PGID_APPDOCKY, intuition::GA_Selected);
                   },
                   [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    EXPECT_EQ(pathBefore, "Work:Docs");
    EXPECT_EQ(pathAfter, "");
    EXPECT_EQ(position, 1u) << "the centre";
    EXPECT_NE(docky, 0u);
}

// The window opens with every governed control ghosted as the settings say.
TEST_F(PageRules, TheWindowOpensWithTheControlsGhostedAsTheSettingsSay) {
    using Setting = void (*)(PrefsRecord&);
    // The window is opened anew for each case, but the record is not reset in between, so a
    // setting made by one case is still there for the next ones. A case must set each setting its
    // outcome depends on.
    const struct {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing and take
        // the record as their argument.
        Setting set;
        UWORD governed;
        bool ghosted;
    } cases[] = {
        {"no commodity", [](PrefsRecord& p) { p.UseCommodity = FALSE; }, PGID_HOTKEY, true},
        {"commodity", [](PrefsRecord& p) { p.UseCommodity = TRUE; }, PGID_RECORD_HOTKEY, false},
        {"commodity starts iconified", [](PrefsRecord& p) { p.UseCommodity = TRUE; }, PGID_START_ICONIFIED, true},
        {"in the dock", [](PrefsRecord& p) { p.ShowInAmiDock = TRUE; }, PGID_APPDOCKY, true},
        {"not in the dock", [](PrefsRecord& p) { p.ShowInAmiDock = FALSE; }, PGID_APPDOCKY, false},
        {"own screen", [](PrefsRecord& p) { p.OpenOnOwnScreen = TRUE; }, PGID_SAVE_POSITION, true},
        {"box not saved",
         [](PrefsRecord& p) {
             // The case before this one left the own screen on, which ghosts the window box by
             // itself. It has to be off for the autosave setting to decide.
             p.OpenOnOwnScreen = FALSE;
             p.AutosaveWindowPosition = FALSE;
         },
         PGID_WINDOW_HEIGHT, true},
        {"box saved",
         [](PrefsRecord& p) {
             p.OpenOnOwnScreen = FALSE;
             p.AutosaveWindowPosition = TRUE;
         },
         PGID_WINDOW_Y, false},
        {"custom date", [](PrefsRecord& p) { p.DateFormat = 2; }, PGID_DATE_CUSTOM, false},
        {"default date", [](PrefsRecord& p) { p.DateFormat = 0; }, PGID_DATE_EXAMPLE, true},
        {"flat filmstrip", [](PrefsRecord& p) { p.FilmstripStyle = 0; }, PGID_FILMSTRIP_EFFECT, true},
        {"3D filmstrip with reflection",
         [](PrefsRecord& p) {
             // The flat style left by the case before would still be stored, so style 2 is set
             // together with the reflection that is under test.
             p.FilmstripStyle = 2;
             p.FilmstripEffect = 1;
         },
         PGID_FILMSTRIP_POSITION, true},
        {"datatype by contents", [](PrefsRecord& p) { p.DetermineDatatype = 1; }, PGID_WHEN_SCANNING, true},
        {"datatype by name", [](PrefsRecord& p) { p.DetermineDatatype = 0; }, PGID_WHEN_SCANNING, false},
        {"fixed start location", [](PrefsRecord& p) { p.DefaultOpenAt = 3; }, PGID_DEFAULT_OPEN_AT_PATH, true},
        {"custom start drawer", [](PrefsRecord& p) { p.DefaultOpenAt = 13; }, PGID_DEFAULT_OPEN_AT_PATH, false},
        {"default font", [](PrefsRecord& p) { p.UseDefaultFont = TRUE; }, PGID_TEXT_FONT_REQUESTER, true},
        {"own font", [](PrefsRecord& p) { p.UseDefaultFont = FALSE; }, PGID_TEXT_FONT, false},
        {"original cover size", [](PrefsRecord& p) { p.CoverArtKeepOriginal = TRUE; }, PGID_COVER_ART_HEIGHT, true},
        {"no image details", [](PrefsRecord& p) { p.ShowImageDetails = FALSE; }, PGID_IMAGE_DETAILS_TEXT_SWATCH,
         true},
        {"image details", [](PrefsRecord& p) { p.ShowImageDetails = TRUE; }, PGID_IMAGE_BACKGROUND_SWATCH, false},
        {"no update check", [](PrefsRecord& p) { p.CheckForUpdates = FALSE; }, PGID_UPDATE_FREQUENCY, true},
        {"update check", [](PrefsRecord& p) { p.CheckForUpdates = TRUE; }, PGID_UPDATE_FREQUENCY, false},
    };
    for (const auto& c : cases) {
        // The record is changed before Run, since the state wanted is the one the window shows on
        // opening, with no control clicked.
        c.set(*Prefs);
        bool ghosted = !c.ghosted;  // the wrong state until the window says
        EXPECT_EQ(Run(PAGE_OPERATION, {[&ghosted, &c] { ghosted = Off(c.governed); }, [] { Click(PGID_CANCEL); }}),
                  PREFS_RESULT_CANCEL);
        EXPECT_EQ(ghosted, c.ghosted) << c.what;
    }
}

// The window opens with the controls ghosted as the stored switches say.
TEST_F(PageRules, TheGamesDrawerOpensGhostedOnlyWithoutWHDLoadSupport) {
    for (const BOOL on : {FALSE, TRUE}) {
        Prefs->EnableWHDLoadSupport = on;
        // With support off this starts as false and true is expected; with support on it starts as
        // true and false is expected.
        bool ghosted = on;  // the wrong state until the window says
        EXPECT_EQ(Run(PAGE_ICONS, {[&ghosted] { ghosted = Off(PGID_WHDLOAD_DRAWER); }, [] { Click(PGID_CANCEL); }}),
                  PREFS_RESULT_CANCEL);
        EXPECT_EQ(ghosted, !on) << "support " << on;
    }
}

TEST_F(PageRules, AClickedRowLeavesItsNameSelectedInTheFirstField) {
    FoundFTPMount = TRUE;
    ASSERT_NE(AddUserButton(UserButtonsList, "Archive", 1), nullptr);
    ASSERT_NE(AddFtpSite(FTPSitesList, "Mirror"), nullptr);
    // Emptied first so that the location added next is row 0, the row the step below selects.
    Vek_ClearGenericList(LocationsList);
    SetLocationDrawer(AddLocationRecord(LocationsList), "Work:Projects");
    const struct {
        LONG page;
        UWORD list, field;
        const char* name;
    } editors[] = {
        {PAGE_USER_BUTTONS, PGID_USER_BUTTONS, PGID_USER_BUTTON_NAME, "Archive"},
        {PAGE_FTP_SITES, PGID_FTP_SITES, PGID_FTP_SITE_NAME, "Mirror"},
        {PAGE_LOCATIONS, PGID_LOCATIONS_LIST, PGID_LOCATION_DRAWER, "Work:Projects"},
    };
    for (const auto& e : editors) {
        SCOPED_TRACE(e.name);
        // No name in the table is a question mark, so the check fails if the reading step does not
        // run.
        std::string selected = "?";
        const UWORD list = e.list, field = e.field;
        EXPECT_EQ(Run(e.page, {[list] {
                                   Set(list, gadgets::LISTBROWSER_Selected, 0);
                                   Click(list);
                               },
                               [field, &selected] {
                                   // The selection is read from the Qt widget itself. The selected
                                   // text equals the name only if the whole name is marked, so a
                                   // cursor merely placed in the field would fail.
                                   const QLineEdit* edit = LineEdit(field);
                                   // A field without a line edit gives a text that shows up in the
                                   // failure message, instead of a null pointer being followed.
                                   selected = edit ? edit->selectedText().toStdString() : "no line edit";
                               },
                               [] { Click(PGID_CANCEL); }}),
                  PREFS_RESULT_CANCEL);
        EXPECT_EQ(selected, e.name);
    }
}

// A button that reaches the page after the list lost its selection (the list
// was shown anew) touches no row and is disabled.
TEST_F(PageRules, UpDownAndDeleteTouchOnlyTheSelectedBookmarkOrFavorite) {
    const struct {
        const char* page;
        LONG number;
        UWORD list, up, down, remove;
        GenericList* records;
    } pages[] = {
        {"Bookmarks", PAGE_BOOKMARKS, PGID_BOOKMARKS_LIST, PGID_BOOKMARK_UP, PGID_BOOKMARK_DOWN, PGID_BOOKMARK_DELETE,
         MasterBookmarksList},
        {"Favorites", PAGE_FAVORITES, PGID_FAVORITES_LIST, PGID_FAVORITE_UP, PGID_FAVORITE_DOWN, PGID_FAVORITE_DELETE,
         MasterFavoritesList},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        // The list must hold just the three records added below, because the expected texts and
        // row numbers cover the whole list.
        Vek_ClearGenericList(p.records);
        for (const char* name : {"One", "Two", "Three"}) {
            const std::string path = std::string("Work:") + name;
            // The two functions return different record types, so both results are cast to one
            // pointer type for the conditional and the null check.
            ASSERT_NE(p.records == MasterBookmarksList
                          ? static_cast<void*>(AddBookmarkRecord(p.records, LBL_CONTENT, name, path.c_str()))
                          : static_cast<void*>(AddFavoriteRecord(p.records, LBL_CONTENT, name, path.c_str())),
                      nullptr);
        }
        std::vector<Texts> shown;
        std::vector<LONG> selected;
        // This is used as a step four times. Each use adds one entry to both vectors, so the texts
        // and the selection at the same index belong to the same moment.
        const auto note = [&shown, &selected, list = p.list] {
            shown.push_back(ShownTexts(list));
            // The attribute arrives as an unsigned value, in which no selection is a very large
            // number. Going through the signed type brings it back to -1.
            selected.push_back(static_cast<LONG>(static_cast<SIPTR>(Get(list, gadgets::LISTBROWSER_Selected))));
        };
        const UWORD list = p.list, up = p.up, down = p.down, remove = p.remove;
        // Starts as the wrong state, so the button has to be read as disabled for the test to
        // pass.
        bool removeDisabled = false;
        EXPECT_EQ(Run(p.number, {[list] {
                                     Set(list, gadgets::LISTBROWSER_Selected, 0);
                                     Click(list);
                                 },
                                 [down] { Click(down); }, note, [down] { Click(down); }, note, [up] { Click(up); },
                                 note, [list] { Set(list, gadgets::LISTBROWSER_Selected, static_cast<IPTR>(-1)); },
                                 [remove] { Click(remove); }, [down] { Click(down); }, note,
                                 [&removeDisabled, remove] { removeDisabled = Get(remove, GA_Disabled) != 0; },
                                 [] { Click(PGID_CANCEL); }}),
                  PREFS_RESULT_CANCEL);
        // One starts in row 0. Down puts it after Two, Down again puts it last, and Up brings it
        // back to the middle. The fourth entry repeats the third because Delete and Down came with
        // no row selected.
        EXPECT_EQ(shown, (std::vector<Texts>{{"Two", "One", "Three"},
                                             {"Two", "Three", "One"},
                                             {"Two", "One", "Three"},
                                             {"Two", "One", "Three"}}));
        // The selection travels with One through rows 1, 2 and 1; the last entry is the lost
        // selection, which the two clicks did not bring back.
        EXPECT_EQ(selected, (std::vector<LONG>{1, 2, 1, -1}));
        EXPECT_TRUE(removeDisabled);
    }
}

}  // namespace
