// The whole Preferences window run as a user works it, each step inside the
// window's own loop: the cursor keys step through the pages from the one
// shown, OK at once keeps every setting, OK copies the controls into the
// settings while Cancel, Esc and the close gadget leave them, and OK waits
// on a needed text left empty with the cursor in it.
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/view.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

// The cursor keys are raw key codes and go with IDCMP_RAWKEY, while Esc is a character and goes
// with IDCMP_VANILLAKEY.
constexpr UWORD RAW_UP = 0x4C, RAW_DOWN = 0x4D, KEY_ESCAPE = 27;
// The row of the custom format among the date format buttons, counted from 0 after the default and
// the locale format; the same number is stored in Prefs->DateFormat.
constexpr LONG kCustomDate = 2;

using Settings = std::map<std::string, std::string>;

// Both kinds are held in the record as a BOOL, so they are read and flipped alike.
bool IsFlag(const PrefsField& f) { return f.kind == PrefsFieldKind::Flag || f.kind == PrefsFieldKind::FlagAsNumber; }

// Each stored setting as text, by its key.
Settings StoredSettings() {
    // Walks the field table and not a list of names, so a setting added to the table is compared
    // without a change here.
    Settings settings;
    const char* record = reinterpret_cast<const char*>(Prefs);
    for (const PrefsField& f : PrefsFields()) {
        const char* at = record + f.offset;
        // The argument serves only to name the type to read; its value is unused. The bytes are
        // copied out because the offset is applied to a plain char pointer.
        const auto number = [at]<typename T>(T) {
            T value;
            std::memcpy(&value, at, sizeof value);
            return std::to_string(value);
        };
        // The type must match the field's kind, or the number would take in bytes of its
        // neighbour. Texts end at their zero or at the size of the field, so one that fills its
        // field is not read past its end; a colour is read for at most 10 characters.
        if (f.kind == PrefsFieldKind::Number) settings[f.key] = number(LONG{});
        else if (f.kind == PrefsFieldKind::Word) settings[f.key] = number(WORD{});
        else if (IsFlag(f)) settings[f.key] = number(BOOL{});
        else settings[f.key] = std::string(at, strnlen(at, f.kind == PrefsFieldKind::Colour ? 10 : f.size));
    }
    return settings;
}

// Writes into the record itself and not through the controls, so the next window to open starts
// from the flipped values.
void FlipEveryFlag() {
    char* record = reinterpret_cast<char*>(Prefs);
    for (const PrefsField& f : PrefsFields()) {
        if (!IsFlag(f)) continue;
        BOOL value;
        std::memcpy(&value, record + f.offset, sizeof value);
        // Any value but zero counts as set and becomes FALSE; zero becomes TRUE.
        value = value ? FALSE : TRUE;
        std::memcpy(record + f.offset, &value, sizeof value);
    }
}

class PrefsWindowRun : public PrefsWindowTest {
protected:
    // A step that notes the page shown.
    static Step Note(std::vector<PageShown>& shown) {
        // The vector is held by reference and must outlive the run, which it does as a local of
        // the test, since Run returns after the window is left.
        return [&shown] { shown.push_back(Shown()); };
    }
    // Whether the cursor stands in the field, ready to be typed into.
    static bool CursorIn(UWORD id) {
        const QLineEdit* edit = LineEdit(id);
        // Asks the window for its focus widget and not the field for hasFocus(), which would also
        // need the window to be the active one.
        return edit && edit->window()->focusWidget() == edit;
    }
};

TEST_F(PrefsWindowRun, TheCursorKeysStepFromThePageShown) {
    std::vector<PageShown> shown;
    // The code is captured by value, since the step runs long after key() has returned.
    const auto key = [](UWORD code) { return [code] { Message(IDCMP_RAWKEY, code); }; };
    // Up on the first page and down on the last stay where they are. In between the keys count
    // from the page picked, not from the last one reached by key: icons then down gives preview,
    // and two ups from there go back over icons to locations.
    EXPECT_EQ(Run(PAGE_OPERATION, {Note(shown), key(RAW_UP), Note(shown), [] { PickCategory(PAGE_ICONS); },
                                   Note(shown), key(RAW_DOWN), Note(shown), key(RAW_UP), key(RAW_UP), Note(shown),
                                   [] { PickCategory(PAGE_WINDOW); }, key(RAW_UP), Note(shown),
                                   [] { PickCategory(PAGE_LAST); }, key(RAW_DOWN), Note(shown),
                                   [] { Message(IDCMP_VANILLAKEY, KEY_ESCAPE); }}),
              PREFS_RESULT_CANCEL);
    // Both halves of a pair must agree, so a key that turns the page but leaves the old category
    // selected fails.
    EXPECT_EQ(shown, (std::vector<PageShown>{{PAGE_OPERATION, PAGE_OPERATION},
                                         {PAGE_OPERATION, PAGE_OPERATION},
                                         {PAGE_ICONS, PAGE_ICONS},
                                         {PAGE_PREVIEW, PAGE_PREVIEW},
                                         {PAGE_LOCATIONS, PAGE_LOCATIONS},
                                         {PAGE_OPERATION, PAGE_OPERATION},
                                         {PAGE_LAST, PAGE_LAST}}));
}

// Each page is built with the window: a control of every page is there.
TEST_F(PrefsWindowRun, EveryPageHasItsControls) {
    // One control stands for each page, so a page added to the window needs one of its controls
    // added here.
    const UWORD controlOfEachPage[] = {
        PGID_USE_COMMODITY,       PGID_OWN_SCREEN,     PGID_VOLUME_LABEL_AS,        PGID_BOOKMARKS_BAR,
        PGID_LOCATIONS_LIST,      PGID_PROCESS_INFO_FILES, PGID_PREVIEW_STYLE,      PGID_DETERMINE_DATATYPE,
        PGID_DEFAULT_OPEN_AT,     PGID_TOOLBAR_AVAILABLE,  PGID_USER_BUTTONS,       PGID_COLOUR_SCHEME,
        PGID_COMPUTER_COLUMNS,    PGID_BOOKMARKS_LIST, PGID_FAVORITES_LIST,         PGID_SEARCH_RESULTS_NEW_TAB,
        PGID_ARCHIVE_MANAGER,     PGID_EDITOR_FIRST,   PGID_SHOW_FTP_SITES,         PGID_DOWNLOAD_PATH,
        PGID_OUTPUT_X,            PGID_CHECK_FOR_UPDATES, PGID_LANGUAGE_LIST,       PGID_INSTALLED_LIST,
    };
    std::vector<UWORD> missing;
    EXPECT_EQ(Run(PAGE_OPERATION, {[&] {
                                       for (UWORD id : controlOfEachPage)
                                           if (!PrefsParts.gadgets[id]) missing.push_back(id);
                                   },
                                   [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    // Compared as a list and not as a count, so a failure prints the ids that are missing.
    EXPECT_EQ(missing, std::vector<UWORD>{});
}

TEST_F(PrefsWindowRun, OkCopiesTheControlsAndEveryOtherWayOutLeavesTheSettings) {
    // Taken once before all the cases. OK has to stay the last of them, since it changes the
    // setting and a Cancel after it would no longer find this value.
    const BOOL before = Prefs->VerifyQuit;
    // Turns the box to the opposite of its setting, whichever that is, so there is a change to
    // keep or to drop.
    const auto untick = [] { Set(PGID_VERIFY_QUIT, GA_Selected, Prefs->VerifyQuit ? FALSE : TRUE); };
    const struct {
        const char* way;
        Step leave;
        LONG result;
    } cases[] = {
        {"Cancel", [] { Click(PGID_CANCEL); }, PREFS_RESULT_CANCEL},
        {"Esc", [] { Message(IDCMP_VANILLAKEY, KEY_ESCAPE); }, PREFS_RESULT_CANCEL},
        {"the close gadget", [] { Message(IDCMP_CLOSEWINDOW, 0); }, PREFS_RESULT_CANCEL},
        {"OK", [] { Click(PGID_OK); }, PREFS_RESULT_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        EXPECT_EQ(Run(PAGE_OPERATION, {untick, c.leave}), c.result);
        // With the setting at 1 the three ways that cancel leave 1, though the box was cleared,
        // and OK stores 0.
        EXPECT_EQ(Prefs->VerifyQuit, c.result == PREFS_RESULT_OK ? !before : before);
    }
}

// OK pressed at once stores every setting as it was, whatever each flag:
// each control starts at its setting and is copied back to the same one,
// bar the two boxes that the dock and resident mode decide.
TEST_F(PrefsWindowRun, OkWithoutAnEditKeepsEverySetting) {
    FoundFTPMount = TRUE;
    // The second round flips what the first OK has left, so a control that ignores its setting and
    // starts at a fixed state is caught in one of the two rounds.
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "every flag flipped" : "the defaults");
        if (flipped) FlipEveryFlag();
        // Taken after the flip and before the window opens, so it holds what the controls start
        // from.
        Settings expected = StoredSettings();
        // These two follow another setting and not their own: with ShowInAmiDock set,
        // IconifyAppDocky comes back as 1, and with UseCommodity set, StartIconified comes back as
        // 0, whatever they were before.
        if (Prefs->ShowInAmiDock) expected["IconifyAppDocky"] = "1";
        if (Prefs->UseCommodity) expected["StartIconified"] = "0";
        EXPECT_EQ(Run(PAGE_OPERATION, {[] { Click(PGID_OK); }}), PREFS_RESULT_OK);
        const Settings after = StoredSettings();
        // The keys are compared one by one, so a failure names the setting that changed.
        for (const auto& [key, value] : expected) EXPECT_EQ(after.at(key), value) << key;
    }
}

TEST_F(PrefsWindowRun, OkWaitsOnAnEmptyCustomDateTemplateShownOnItsPage) {
    // The answer to the requester that the first OK brings up. It is queued before the run because
    // the requester opens in the middle of it.
    QueueScriptedNumber(0);
    std::vector<PageShown> shown;
    // Each starts at the opposite of what is expected, so a step that never ran fails the test.
    bool stillOpen = false, cursorBefore = true, cursorAfter = false;
    // The run opens on the operation page, while the template belongs to the view style page. The
    // first OK meets the empty text, so the window must turn to that page, put the cursor in the
    // field and stay open; the second finds "%d.%m.%y" and leaves. The checks stand in steps of
    // their own, after the loop has handled the click.
    EXPECT_EQ(Run(PAGE_OPERATION, {[] {
                                       Set(PGID_DATE_FORMAT, RADIOBUTTON_Selected, kCustomDate);
                                       Click(PGID_DATE_FORMAT);
                                       Set(PGID_DATE_CUSTOM, STRINGA_TextVal, reinterpret_cast<IPTR>(""));
                                   },
                                   [&] { cursorBefore = CursorIn(PGID_DATE_CUSTOM); },
                                   [] { Click(PGID_OK); }, Note(shown),
                                   [&] {
                                       stillOpen = !PrefsParts.done;
                                       cursorAfter = CursorIn(PGID_DATE_CUSTOM);
                                   },
                                   [] { Set(PGID_DATE_CUSTOM, STRINGA_TextVal, reinterpret_cast<IPTR>("%d.%m.%y")); },
                                   [] { Click(PGID_OK); }}),
              PREFS_RESULT_OK);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(cursorBefore);
    EXPECT_TRUE(cursorAfter);
    EXPECT_EQ(shown, (std::vector<PageShown>{{PAGE_VIEW_STYLE, PAGE_VIEW_STYLE}}));
    // One request for two presses of OK: the first complained of the empty text and the second had
    // nothing to ask.
    ASSERT_EQ(RecordedRequests().size(), 1u);
    EXPECT_EQ(Prefs->DateFormat, kCustomDate);
    EXPECT_STREQ(Prefs->CustomDateFormat, "%d.%m.%y");
}

TEST_F(PrefsWindowRun, TheFtpSitesPageSaysWhenFtpMountIsMissing) {
    // Answers the requester of the first run; the second run is expected to bring up none.
    QueueScriptedNumber(0);
    EXPECT_EQ(Run(PAGE_OPERATION, {[] { PickCategory(PAGE_FTP_SITES); }, [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    ASSERT_EQ(RecordedRequests().size(), 1u);
    FoundFTPMount = TRUE;
    EXPECT_EQ(Run(PAGE_OPERATION, {[] { PickCategory(PAGE_FTP_SITES); }, [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    // The requests add up over the whole test, so a count still at 1 means that the second run
    // asked nothing.
    EXPECT_EQ(RecordedRequests().size(), 1u);
}

// The window opens at the page asked, or at the first for a page it has not;
// a click off the category rows leaves the page shown.
TEST_F(PrefsWindowRun, TheWindowOpensAtThePageAskedOrTheFirst) {
    // The first and last pages open as asked; -1 and PAGE_LAST + 1 lie just outside the range and
    // fall back to the first.
    const std::pair<LONG, LONG> cases[] = {
        {-1, PAGE_OPERATION}, {PAGE_OPERATION, PAGE_OPERATION}, {PAGE_LAST, PAGE_LAST}, {PAGE_LAST + 1, PAGE_OPERATION}};
    for (const auto& [asked, opened] : cases) {
        std::vector<PageShown> shown;
        EXPECT_EQ(Run(asked, {Note(shown),
                              [] {
                                  // A selection of -1 is no row at all, as after a click below the
                                  // last category.
                                  Set(PGID_CATEGORIES, LISTBROWSER_Selected, static_cast<IPTR>(-1));
                                  Click(PGID_CATEGORIES);
                              },
                              [&] { shown.push_back({Shown().first, opened}); }, [] { Click(PGID_CANCEL); }}),
                  PREFS_RESULT_CANCEL);
        // The second pair has the expected page filled in as its category, because the selection
        // was taken away by the step before. Its page alone is tested there.
        EXPECT_EQ(shown, (std::vector<PageShown>{{opened, opened}, {opened, opened}})) << asked;
    }
}

// The title names the settings file when it is not the usual one.
TEST_F(PrefsWindowRun, TheTitleNamesTheFileInUse) {
    // Both names are changed after the fixture's set-up has run, so the title has to be put
    // together when the window opens.
    BoundedCopy(RequesterTitle, "Orvane", sizeof RequesterTitle);
    BoundedCopy(ProgramPrefsFile, "ENVARC:Orvane/Work.xml", sizeof ProgramPrefsFile);
    std::string title;
    EXPECT_EQ(Run(PAGE_OPERATION, {[&] {
                                       IPTR text = 0;
                                       GetAttr(WA_Title, PrefsParts.windowObject, &text);
                                       // Copied while the window is open, as the text belongs to
                                       // the window object.
                                       title = text ? reinterpret_cast<const char*>(text) : "";
                                   },
                                   [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    // The title is the program's name, " - " and the last part of the path:
    // "ENVARC:Orvane/Work.xml" gives "Work.xml".
    EXPECT_EQ(title, "Orvane - Work.xml");
}

// Every control made for a page stands in the window, none left aside.
TEST_F(PrefsWindowRun, EveryControlStandsInTheWindow) {
    std::vector<UWORD> aside;
    size_t controls = 0;
    EXPECT_EQ(Run(PAGE_OPERATION, {[&] {
                                       const QWidget* window = WindowWidget(PrefsWindow);
                                       for (UWORD id = 0; id < PGID_COUNT; ++id) {
                                           Object* o = PrefsParts.gadgets[id];
                                           // An id without a gadget is passed over here and not
                                           // counted as left aside.
                                           if (!o) continue;
                                           ++controls;
                                           GadgetView* view = ObjectView(o);
                                           const QWidget* widget = view ? view->widget() : nullptr;
                                           // A widget that was made but never put into a layout
                                           // has no parent and is its own window, so it differs
                                           // from the Preferences window. A gadget without a
                                           // widget counts as left aside too.
                                           if (!widget || widget->window() != window) aside.push_back(id);
                                       }
                                   },
                                   [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    // Guards the check below, which would also pass if the loop had found no controls at all.
    EXPECT_GT(controls, 200u);
    EXPECT_EQ(aside, std::vector<UWORD>{});
}

// Keys other than Esc and the cursor keys neither leave the window nor turn
// the page.
TEST_F(PrefsWindowRun, OtherKeysLeaveTheWindowAsItIs) {
    std::vector<PageShown> shown;
    bool open = false;
    // Starts on a page with neighbours on both sides, so a turn either way would show; on the
    // first page a step up would go unnoticed. The raw code 0x4E comes right after that of cursor
    // down. The window is checked before the click on Cancel, which closes it in any case.
    EXPECT_EQ(Run(PAGE_ICONS, {[] { Message(IDCMP_VANILLAKEY, 'q'); }, [] { Message(IDCMP_VANILLAKEY, 13); },
                               [] { Message(IDCMP_RAWKEY, 0x4E); }, [] { Message(IDCMP_RAWKEY, 0x45); }, Note(shown),
                               [&] { open = !PrefsParts.done; }, [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(shown, (std::vector<PageShown>{{PAGE_ICONS, PAGE_ICONS}}));
}

}  // namespace
