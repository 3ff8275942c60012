/*
 * Drives the real Preferences window from a list of steps. Start stores the steps and sets a zero
 * timer, then PreferencesReq or Preferences runs the window's loop, in which the timer calls one
 * step after another until none is left. The steps act through gadget attributes and queued
 * messages, so the window handles them as it would a user's input. Steps, position and generation
 * are static and shared by all runs, and a run has to end with a step that closes the window, or
 * its loop goes on waiting.
 */
#include "tests/prefswindow/window/prefs_window_fixture.h"

#include <QLineEdit>
#include <QTimer>

#include "app/app_services.h"
#include "app/hotkey_recorder.h"
#include "app/libraries.h"
#include "fileops/custom_date.h"
#include "fileops/date_text.h"
#include "online/online_services.h"
#include "platform/asl/asl.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/view.h"
#include "prefs/prefs_dictionary.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_services.h"
#include "prefswindow/prefs_window_state.h"
#include "tests/prefswindow/screen_pens_of_test.h"

// What the pages' set-up reads of the program and its file operations, and
// the two small windows of theirs the pages open (left with Cancel unless a
// test answers them).
BOOL FoundMPEGALibrary = FALSE, FoundOpenURLLibrary = FALSE;
std::string FormatDateText(const struct dos::DateStamp&, CONST_STRPTR) { return "01-Feb-24"; }
char CustomDateBuffer[35], CustomDateExampleBuffer[35];
struct dos::DateStamp CustomDateMoment;
// Returns the answer the test has set and leaves CustomDateBuffer alone, so a test that accepts
// the window must fill the buffer itself. RecordKeystrokes below works the same way with its own
// buffer.
LONG CustomDate(CONST_STRPTR, CONST_STRPTR) { return DateTemplateAnswer; }
char RecordKeystrokesBuffer[128];
LONG RecordKeystrokes(CONST_STRPTR, CONST_STRPTR, BOOL) { return KeyRecorderAnswer; }
LONG KeyRecorderAnswer = 0, DateTemplateAnswer = 0;

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

void PrefsWindowTest::SetUp() {
    PrefsTest::SetUp();
    // The settings, the GUI and the gadget classes have to be there before SetUpPreferences makes
    // its parts. A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_TRUE(LoadPrefs());  // the defaults, with no file yet
    EnsureGui();
    InitGadgetClasses();
    ASSERT_TRUE(SetUpPreferences());
}

void PrefsWindowTest::TearDown() {
    // After RunPreferences the parts have already been let go, so this call must also cope with
    // nothing left to free.
    CleanUpPreferences();
    // Tests set these globals for themselves; without the reset the next test would start with the
    // answers of this one.
    FoundFTPMount = FALSE;
    KeyRecorderAnswer = DateTemplateAnswer = 0;
    PrefsTest::TearDown();
}

void PrefsWindowWithRequesters::SetUp() {
    PrefsWindowTest::SetUp();
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, TAG_END);
    FontReq = asl::AllocAslRequestTags(asl::ASL_FontRequest, TAG_END);
}

void PrefsWindowWithRequesters::TearDown() {
    asl::FreeAslRequest(FileReq);
    asl::FreeAslRequest(FontReq);
    // Cleared so that no later test finds a pointer to a freed requester.
    FileReq = FontReq = nullptr;
    PrefsWindowTest::TearDown();
}

LONG PrefsWindowTest::Run(LONG page, std::vector<Step> steps) {
    // The steps are set up first, because PreferencesReq returns only once the window is left.
    Start(std::move(steps));
    return PreferencesReq(page);
}

// The run makes the window's parts itself and lets them go after.
void PrefsWindowTest::RunPreferences(LONG page, std::vector<Step> steps) {
    // SetUp has already made the parts, and Preferences makes its own.
    CleanUpPreferences();
    Start(std::move(steps));
    Preferences(page);
}

void PrefsWindowTest::Start(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    ++generation_;
    Schedule();
}

// A step waits for the open window; a timer left from an earlier run does
// nothing.
void PrefsWindowTest::Schedule() {
    // With two steps and a window that opens after the first pass, next_ goes 0, 1, 2 and the
    // fourth pass ends the chain. The next timer is set after the step has returned, so a step
    // that waits in a requester holds back those behind it.
    QTimer::singleShot(0, [generation = generation_] {
        if (generation != generation_ || next_ >= steps_.size()) return;
        if (PrefsWindow) steps_[next_++]();
        Schedule();
    });
}

namespace {

Gadget* GadgetOf(UWORD id) { return reinterpret_cast<Gadget*>(PrefsParts.gadgets[id]); }

}  // namespace

void PrefsWindowTest::Set(UWORD id, utility::Tag tag, IPTR value) {
    // Changes the control without a gadget-up; where the page has to react, Click must follow.
    SetGadgetAttrs(GadgetOf(id), PrefsWindow, nullptr, tag, value, TAG_END);
}

IPTR PrefsWindowTest::Get(UWORD id, utility::Tag tag) {
    IPTR value = 0;
    GetAttr(tag, PrefsParts.gadgets[id], &value);
    return value;
}

// The message is queued and not handled here, so its effect is to be looked for in a later step.
void PrefsWindowTest::Click(UWORD id) { QueueGadgetUp(PrefsWindow, GadgetOf(id), 0); }

void PrefsWindowTest::Message(ULONG kind, UWORD code) {
    IntuiMessage m{};
    m.Class = kind;
    m.Code = code;
    QueueIntuiMessage(PrefsWindow, m);
}

std::string PrefsWindowTest::Text(UWORD id) {
    const auto* text = reinterpret_cast<const char*>(Get(id, STRINGA_TextVal));
    return text ? text : "";
}

QLineEdit* PrefsWindowTest::LineEdit(UWORD id) {
    auto* view = intuition::ObjectView(PrefsParts.gadgets[id]);
    QWidget* widget = view ? view->widget() : nullptr;
    if (!widget) return nullptr;
    // The gadget's widget may be the line edit itself or a frame around it.
    auto* edit = qobject_cast<QLineEdit*>(widget);
    return edit ? edit : widget->findChild<QLineEdit*>();
}

void PrefsWindowTest::PickCategory(LONG page) {
    Set(PGID_CATEGORIES, LISTBROWSER_Selected, static_cast<IPTR>(page));
    Click(PGID_CATEGORIES);
}

PrefsWindowTest::PageShown PrefsWindowTest::Shown() {
    IPTR page = 0;
    GetAttr(PAGE_Current, PrefsParts.pageGroup, &page);
    // The page and the selected row are read from two gadgets, so a test notices when they
    // disagree.
    return {static_cast<LONG>(page), static_cast<LONG>(Get(PGID_CATEGORIES, LISTBROWSER_Selected))};
}

std::vector<std::string> PrefsWindowTest::ShownTexts(UWORD id, WORD column) {
    std::vector<std::string> texts;
    const auto* list = reinterpret_cast<exec::List*>(Get(id, LISTBROWSER_Labels));
    if (!list) return texts;
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        IPTR text = 0;
        GetListBrowserNodeAttrs(n, LBNA_Column, column, LBNCA_Text, &text, TAG_END);
        texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return texts;
}
