// The Language page shows the default and English (no catalog needed) with
// the language in use selected, and OK makes the chosen row's language the
// setting; the Installed page tells of each optional component whether the
// program found it when it started.
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/libraries.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/view.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/strings.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Sets what the program is using or has found, makes the window's parts anew where that matters,
// and compares the rows the two pages then show. The order counts, since rows tell the state at
// the time they were made: globals first, then MakePartsAgain, then Run. Steps read the lists
// while the window is open, and the checks follow after it has closed. TearDown sets the language
// and the found flags back to empty and zero for the next test.
class LanguageAndInstalledPages : public PrefsWindowTest {
protected:
    void TearDown() override {
        Vek_PreferredLanguage[0] = '\0';
        FoundMPEGALibrary = FoundOpenURLLibrary = FALSE;
        FoundFTPMount = 0;
        PrefsWindowTest::TearDown();
    }
    // The window's parts made again: rows tell what was found when they were made.
    static void MakePartsAgain() {
        // The old parts go before new ones are made. The ASSERT leaves only this helper, so after
        // a failure here the calling test still goes on.
        CleanUpPreferences();
        ASSERT_TRUE(SetUpPreferences());
    }
    // The width the list is held at on its page.
    static int ListWidth(UWORD list) {
        auto* view = intuition::ObjectView(PrefsParts.gadgets[list]);
        const QWidget* widget = view ? view->widget() : nullptr;
        return widget ? widget->minimumWidth() : -1;
    }
    // Signed on the way, so that no selection reads as -1.
    static LONG Selected(UWORD list) {
        return static_cast<LONG>(static_cast<SIPTR>(Get(list, gadgets::LISTBROWSER_Selected)));
    }
};

TEST_F(LanguageAndInstalledPages, TheLanguageInUseIsSelectedAndTheChosenOneIsKeptWithOk) {
    // In each case the chosen row is not the one selected at the start, and the kept language is
    // not the one in use, so the result can only come from the click and OK. The default row is
    // kept as an empty setting.
    const struct {
        const char* inUse;
        LONG selectedAtOpen, chosenRow;
        const char* kept;
    } cases[] = {
        {"english", 1, 0, ""},
        {"", 0, 1, "english"},
        {"klingon", 0, 1, "english"},  // a language without a row opens at the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inUse);
        BoundedCopy(Vek_PreferredLanguage, c.inUse, sizeof Vek_PreferredLanguage);
        BoundedCopy(Prefs->PreferredLanguage, c.inUse, sizeof Prefs->PreferredLanguage);
        MakePartsAgain();
        Texts rows;
        // Starts at -2, since -1 could be a real answer: nothing selected.
        LONG atOpen = -2;
        const LONG chosen = c.chosenRow;
        EXPECT_EQ(Run(PAGE_LANGUAGE, {[&] {
                                          rows = ShownTexts(PGID_LANGUAGE_LIST, 1);
                                          atOpen = Selected(PGID_LANGUAGE_LIST);
                                      },
                                      [chosen] {
                                          Set(PGID_LANGUAGE_LIST, gadgets::LISTBROWSER_Selected,
                                              static_cast<IPTR>(chosen));
                                          Click(PGID_LANGUAGE_LIST);
                                      },
                                      [] { Click(PGID_OK); }}),
                  PREFS_RESULT_OK);
        // There may be more rows than these, so only the first two are fixed.
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0], Vek_LocaleString(1339));
        EXPECT_EQ(rows[1], "English     English (United States, United Kingdom)");
        EXPECT_EQ(atOpen, c.selectedAtOpen);
        EXPECT_STREQ(Prefs->PreferredLanguage, c.kept);
    }
}

TEST_F(LanguageAndInstalledPages, EachComponentIsShownFoundOrNot) {
    // The middle component differs from its neighbours, so a row that reads a neighbour's flag
    // shows.
    FoundMPEGALibrary = TRUE;
    FoundOpenURLLibrary = FALSE;
    FoundFTPMount = 1;
    MakePartsAgain();
    Texts names, states;
    EXPECT_EQ(Run(PAGE_INSTALLED, {[&] {
                                       names = ShownTexts(PGID_INSTALLED_LIST, 0);
                                       states = ShownTexts(PGID_INSTALLED_LIST, 2);
                                   },
                                   [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    // The names have the even catalog numbers, and the texts of column 4 have the odd ones between
    // them: 818 goes with 819, 820 with 821 and 822 with 823.
    EXPECT_EQ(names, (Texts{Vek_LocaleString(818), Vek_LocaleString(820), Vek_LocaleString(822)}));
    const std::string found = Vek_LocaleString(815), missing = Vek_LocaleString(816);
    EXPECT_EQ(states, (Texts{found, missing, found}));
}

// Each list is wide enough for its widest texts, and the Installed page's
// note stands in lines of at most 50 characters broken between words.
TEST_F(LanguageAndInstalledPages, TextsAreShownWholeAndTheNoteIsWrappedAtWords) {
    Texts languages, components, adds, states;
    int languageWidth = 0, installedWidth = 0;
    std::vector<std::string> lines;
    EXPECT_EQ(Run(PAGE_INSTALLED, {[&] {
                                       // The Language list can be read here although the window
                                       // opens at the Installed page, as its gadget is there too.
                                       languages = ShownTexts(PGID_LANGUAGE_LIST, 1);
                                       components = ShownTexts(PGID_INSTALLED_LIST, 0);
                                       states = ShownTexts(PGID_INSTALLED_LIST, 2);
                                       adds = ShownTexts(PGID_INSTALLED_LIST, 4);
                                       languageWidth = ListWidth(PGID_LANGUAGE_LIST);
                                       installedWidth = ListWidth(PGID_INSTALLED_LIST);
                                       auto* view = intuition::ObjectView(PrefsParts.pages[PAGE_INSTALLED]);
                                       // Each label with text on the page is taken for a line of
                                       // the note, so another label there would upset the checks
                                       // below.
                                       for (const QLabel* label : view->widget()->findChildren<QLabel*>())
                                           if (!label->text().isEmpty()) lines.push_back(label->text().toStdString());
                                   },
                                   [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    // More than 30 pixels must be left over beside the text itself.
    for (const std::string& row : languages) EXPECT_GT(languageWidth, 30 + Vek_StrLenPixels(row.c_str())) << row;
    EXPECT_EQ(adds, (Texts{Vek_LocaleString(819), Vek_LocaleString(821), Vek_LocaleString(823)}));
    ASSERT_EQ(components.size(), 3u);
    for (size_t i = 0; i < components.size(); ++i) {
        // The three texts of a row stand side by side, so the list must be wider than their sum.
        const LONG whole = Vek_StrLenPixels(components[i].c_str()) + Vek_StrLenPixels(states[i].c_str()) +
                           Vek_StrLenPixels(adds[i].c_str());
        EXPECT_GT(installedWidth, whole) << components[i];
    }
    // The note's words, one space between each.
    std::string note = Vek_LocaleString(817);
    // One space goes at a time and the search starts again, so three in a row also end as one.
    for (size_t at; (at = note.find("  ")) != std::string::npos;) note.erase(at, 1);
    ASSERT_GT(note.size(), 50u);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 50u) << lines[i];
        if (i + 1 < lines.size()) {
            const size_t next = lines[i + 1].find(' ');
            // Lines are filled as far as they go: after 46 characters, a space and a 3-letter word
            // make 50 and would have fitted, while a 4-letter word makes 51 and starts the next
            // line. If the next line is a single word, find gives npos and substr takes all of it.
            EXPECT_GT(lines[i].size() + 1 + lines[i + 1].substr(0, next).size(), 50u) << "the next word would fit";
        }
        joined += (i ? " " : "") + lines[i];
    }
    // Joined again with single spaces the lines give back the whole note, with no word lost, split
    // or doubled.
    EXPECT_EQ(joined, note);
}

}  // namespace
