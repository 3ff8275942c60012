// The whole Preferences window run as a user works it, each step inside the
// window's own loop: the cursor keys step through the pages from the one
// shown, OK at once keeps every setting, OK copies the controls into the
// settings while Cancel, Esc and the close gadget leave them, and OK waits
// on a needed text left empty.
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/hotkey_recorder.h"
#include "app/libraries.h"
#include "fileops/custom_date.h"
#include "fileops/date_text.h"
#include "online/online_services.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "tests/prefs/prefs_fixture.h"
#include "tests/prefswindow/screen_pens_of_test.h"

// What the pages' set-up reads of the program and its file operations, and
// the two small windows of theirs the pages open (left with Cancel here).
BOOL FoundMPEGALibrary = FALSE, FoundOpenURLLibrary = FALSE;
std::string FormatDateText(const struct dos::DateStamp&, CONST_STRPTR) { return "01-Feb-24"; }
char CustomDateBuffer[35], CustomDateExampleBuffer[35];
struct dos::DateStamp CustomDateMoment;
LONG CustomDate(CONST_STRPTR, CONST_STRPTR) { return 0; }
char RecordKeystrokesBuffer[128];
LONG RecordKeystrokes(CONST_STRPTR, CONST_STRPTR, BOOL) { return 0; }

namespace {

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

using Step = std::function<void()>;

constexpr UWORD RAW_UP = 0x4C, RAW_DOWN = 0x4D, KEY_ESCAPE = 27;
constexpr LONG kCustomDate = 2;

using Settings = std::map<std::string, std::string>;

bool IsFlag(const PrefsField& f) { return f.kind == PrefsFieldKind::Flag || f.kind == PrefsFieldKind::FlagAsNumber; }

// Each stored setting as text, by its key.
Settings StoredSettings() {
    Settings settings;
    const char* record = reinterpret_cast<const char*>(Prefs);
    for (const PrefsField& f : PrefsFields()) {
        const char* at = record + f.offset;
        const auto number = [at]<typename T>(T) {
            T value;
            std::memcpy(&value, at, sizeof value);
            return std::to_string(value);
        };
        if (f.kind == PrefsFieldKind::Number) settings[f.key] = number(LONG{});
        else if (f.kind == PrefsFieldKind::Word) settings[f.key] = number(WORD{});
        else if (IsFlag(f)) settings[f.key] = number(BOOL{});
        else settings[f.key] = std::string(at, strnlen(at, f.kind == PrefsFieldKind::Colour ? 10 : f.size));
    }
    return settings;
}

void FlipEveryFlag() {
    char* record = reinterpret_cast<char*>(Prefs);
    for (const PrefsField& f : PrefsFields()) {
        if (!IsFlag(f)) continue;
        BOOL value;
        std::memcpy(&value, record + f.offset, sizeof value);
        value = value ? FALSE : TRUE;
        std::memcpy(record + f.offset, &value, sizeof value);
    }
}

class PrefsWindowRun : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(LoadPrefs());  // the defaults, with no file yet
        EnsureGui();
        InitGadgetClasses();
        ASSERT_TRUE(SetUpPreferences());
    }
    void TearDown() override {
        CleanUpPreferences();
        FoundFTPMount = FALSE;
        PrefsTest::TearDown();
    }

    // Opens the window at the page and runs each step in turn inside its
    // loop, one pass of the loop between two steps.
    LONG Run(LONG page, std::vector<Step> steps) {
        steps_ = std::move(steps);
        next_ = 0;
        ++generation_;
        Schedule();
        return PreferencesReq(page);
    }
    // A step waits for the open window; a timer left from an earlier run
    // does nothing.
    static void Schedule() {
        QTimer::singleShot(0, [generation = generation_] {
            if (generation != generation_ || next_ >= steps_.size()) return;
            if (PrefsWindow) steps_[next_++]();
            Schedule();
        });
    }

    static Gadget* GadgetOf(UWORD id) { return reinterpret_cast<Gadget*>(PrefsParts.gadgets[id]); }
    static void Set(UWORD id, utility::Tag tag, IPTR value) {
        SetGadgetAttrs(GadgetOf(id), PrefsWindow, nullptr, tag, value, TAG_END);
    }
    static IPTR Get(Object* o, utility::Tag tag) {
        IPTR value = 0;
        GetAttr(tag, o, &value);
        return value;
    }
    static void Click(UWORD id) { QueueGadgetUp(PrefsWindow, GadgetOf(id), 0); }
    static void Message(ULONG kind, UWORD code) {
        IntuiMessage m{};
        m.Class = kind;
        m.Code = code;
        QueueIntuiMessage(PrefsWindow, m);
    }
    static void PickCategory(LONG page) {
        Set(PGID_CATEGORIES, LISTBROWSER_Selected, static_cast<IPTR>(page));
        Click(PGID_CATEGORIES);
    }
    // The page shown and the category selected beside it.
    static std::pair<LONG, LONG> Shown() {
        return {static_cast<LONG>(Get(PrefsParts.pageGroup, PAGE_Current)),
                static_cast<LONG>(Get(PrefsParts.gadgets[PGID_CATEGORIES], LISTBROWSER_Selected))};
    }
    // A step that notes the page shown.
    static Step Note(std::vector<std::pair<LONG, LONG>>& shown) {
        return [&shown] { shown.push_back(Shown()); };
    }

    static inline std::vector<Step> steps_;
    static inline size_t next_ = 0;
    static inline int generation_ = 0;
};

TEST_F(PrefsWindowRun, TheCursorKeysStepFromThePageShown) {
    std::vector<std::pair<LONG, LONG>> shown;
    const auto key = [](UWORD code) { return [code] { Message(IDCMP_RAWKEY, code); }; };
    EXPECT_EQ(Run(PAGE_OPERATION, {Note(shown), key(RAW_UP), Note(shown), [] { PickCategory(PAGE_ICONS); },
                                   Note(shown), key(RAW_DOWN), Note(shown), key(RAW_UP), key(RAW_UP), Note(shown),
                                   [] { PickCategory(PAGE_LAST); }, key(RAW_DOWN), Note(shown),
                                   [] { Message(IDCMP_VANILLAKEY, KEY_ESCAPE); }}),
              PREFS_RESULT_CANCEL);
    using Shown = std::pair<LONG, LONG>;
    EXPECT_EQ(shown, (std::vector<Shown>{{PAGE_OPERATION, PAGE_OPERATION},
                                         {PAGE_OPERATION, PAGE_OPERATION},
                                         {PAGE_ICONS, PAGE_ICONS},
                                         {PAGE_PREVIEW, PAGE_PREVIEW},
                                         {PAGE_LOCATIONS, PAGE_LOCATIONS},
                                         {PAGE_LAST, PAGE_LAST}}));
}

TEST_F(PrefsWindowRun, OkCopiesTheControlsAndEveryOtherWayOutLeavesTheSettings) {
    const BOOL before = Prefs->VerifyQuit;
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
        EXPECT_EQ(Prefs->VerifyQuit, c.result == PREFS_RESULT_OK ? !before : before);
    }
}

// OK pressed at once stores every setting as it was, whatever each flag:
// each control starts at its setting and is copied back to the same one,
// bar the two boxes that the dock and resident mode decide.
TEST_F(PrefsWindowRun, OkWithoutAnEditKeepsEverySetting) {
    FoundFTPMount = TRUE;
    for (const bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "every flag flipped" : "the defaults");
        if (flipped) FlipEveryFlag();
        Settings expected = StoredSettings();
        if (Prefs->ShowInAmiDock) expected["IconifyAppDocky"] = "1";
        if (Prefs->UseCommodity) expected["StartIconified"] = "0";
        EXPECT_EQ(Run(PAGE_OPERATION, {[] { Click(PGID_OK); }}), PREFS_RESULT_OK);
        const Settings after = StoredSettings();
        for (const auto& [key, value] : expected) EXPECT_EQ(after.at(key), value) << key;
    }
}

TEST_F(PrefsWindowRun, OkWaitsOnAnEmptyCustomDateTemplateShownOnItsPage) {
    QueueScriptedNumber(0);
    std::vector<std::pair<LONG, LONG>> shown;
    bool stillOpen = false;
    EXPECT_EQ(Run(PAGE_OPERATION, {[] {
                                       Set(PGID_DATE_FORMAT, RADIOBUTTON_Selected, kCustomDate);
                                       Set(PGID_DATE_CUSTOM, STRINGA_TextVal, reinterpret_cast<IPTR>(""));
                                   },
                                   [] { Click(PGID_OK); }, Note(shown),
                                   [&stillOpen] { stillOpen = !PrefsParts.done; },
                                   [] { Set(PGID_DATE_CUSTOM, STRINGA_TextVal, reinterpret_cast<IPTR>("%d.%m.%y")); },
                                   [] { Click(PGID_OK); }}),
              PREFS_RESULT_OK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(shown, (std::vector<std::pair<LONG, LONG>>{{PAGE_VIEW_STYLE, PAGE_VIEW_STYLE}}));
    ASSERT_EQ(RecordedRequests().size(), 1u);
    EXPECT_EQ(Prefs->DateFormat, kCustomDate);
    EXPECT_STREQ(Prefs->CustomDateFormat, "%d.%m.%y");
}

TEST_F(PrefsWindowRun, TheFtpSitesPageSaysWhenFtpMountIsMissing) {
    QueueScriptedNumber(0);
    EXPECT_EQ(Run(PAGE_OPERATION, {[] { PickCategory(PAGE_FTP_SITES); }, [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    ASSERT_EQ(RecordedRequests().size(), 1u);
    FoundFTPMount = TRUE;
    EXPECT_EQ(Run(PAGE_OPERATION, {[] { PickCategory(PAGE_FTP_SITES); }, [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    EXPECT_EQ(RecordedRequests().size(), 1u);
}

}  // namespace
