// The Language page shows the default and English (no catalog needed) with
// the language in use selected, and OK makes the chosen row's language the
// setting; the Installed page tells of each optional component whether the
// program found it when it started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/libraries.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

using Texts = std::vector<std::string>;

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
        CleanUpPreferences();
        ASSERT_TRUE(SetUpPreferences());
    }
    static LONG Selected(UWORD list) {
        return static_cast<LONG>(static_cast<SIPTR>(Get(list, gadgets::LISTBROWSER_Selected)));
    }
};

TEST_F(LanguageAndInstalledPages, TheLanguageInUseIsSelectedAndTheChosenOneIsKeptWithOk) {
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
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0], Vek_LocaleString(1339));
        EXPECT_EQ(rows[1], "English     English (United States, United Kingdom)");
        EXPECT_EQ(atOpen, c.selectedAtOpen);
        EXPECT_STREQ(Prefs->PreferredLanguage, c.kept);
    }
}

TEST_F(LanguageAndInstalledPages, EachComponentIsShownFoundOrNot) {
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
    EXPECT_EQ(names, (Texts{Vek_LocaleString(818), Vek_LocaleString(820), Vek_LocaleString(822)}));
    const std::string found = Vek_LocaleString(815), missing = Vek_LocaleString(816);
    EXPECT_EQ(states, (Texts{found, missing, found}));
}

}  // namespace
