/*
 * Stands in for the running Preferences window, so that one page can be tested alone. SetUp
 * readies the GUI and the gadget classes, Open puts a built page into a window and applies its
 * starting states, and TearDown undoes both. In between, the attribute helpers find their gadgets
 * by id in the shared PrefsParts, so they need the page built first. Changing an attribute runs no
 * handler; a test calls Press for that.
 */
#include "tests/prefswindow/pages/page_fixture.h"

#include <QCoreApplication>

#include "app/libraries.h"
#include "fileops/date_text.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"

// The parts record of the window and its window, without the run that opens it,
// and what the other pages' set-up reads of the program and its file operations.
PrefsRunParts PrefsParts;
intuition::Window* PrefsWindow = nullptr;
BOOL FoundMPEGALibrary = FALSE, FoundOpenURLLibrary = FALSE;
std::string FormatDateText(const struct dos::DateStamp&, CONST_STRPTR) { return "01-Feb-24"; }

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

void PageTest::SetUp() {
    PrefsTest::SetUp();
    EnsureGui();
    InitGadgetClasses();
    StartPageParts();
}

// PrefsParts is emptied once the window is gone, so the next test can't reach disposed gadgets
// through it.
void PageTest::TearDown() {
    DisposeObject(window_);
    window_ = nullptr;
    PrefsParts = {};
    PrefsTest::TearDown();
}

void PageTest::Open(Object* page, const GadgetChanges& states) {
    ASSERT_NE(page, nullptr);
    // Kept in window_ before the open is checked, so TearDown disposes of it even if opening
    // fails.
    window_ = NewObject(WindowClass(), nullptr, WA_Title, "Preferences", WINDOW_Layout, page, TAG_END);
    ASSERT_NE(DoMethod(window_, WM_OPEN), 0u);
    ApplyChanges(states);
    QCoreApplication::processEvents();
}

// Runs the first handler listed for the id without asking whether the gadget is ghosted, so a test
// can press a ghosted arrow.
void PageTest::Press(std::span<const PageHandler> handlers, UWORD id) {
    for (const PageHandler& h : handlers)
        if (h.gadgetId == id) return h.run();
    FAIL() << "no handler for " << id;
}

// Row -1 selects nothing; it survives the cast to IPTR and comes back from Get as -1.
void PageTest::Select(UWORD id, LONG row) { Set(id, LISTBROWSER_Selected, static_cast<IPTR>(row)); }

void PageTest::Set(UWORD id, utility::Tag tag, IPTR value) { SetAttrs(PrefsParts.gadgets[id], tag, value, TAG_END); }

LONG PageTest::Get(UWORD id, utility::Tag tag) {
    IPTR value = 0;
    GetAttr(tag, PrefsParts.gadgets[id], &value);
    return static_cast<LONG>(value);
}

std::string PageTest::Text(UWORD id) {
    IPTR text = 0;
    GetAttr(STRINGA_TextVal, PrefsParts.gadgets[id], &text);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void PageTest::Type(UWORD id, const char* text) { SetAttrs(PrefsParts.gadgets[id], STRINGA_TextVal, text, TAG_END); }

namespace {

// Walks the rows attached to the gadget itself, not those in PrefsLists. The successor is read
// after the call, so each must not free or unlink its node.
template <typename Each>
void ForShownRows(UWORD id, Each each) {
    IPTR labels = 0;
    GetAttr(LISTBROWSER_Labels, PrefsParts.gadgets[id], &labels);
    if (!labels) return;
    const auto* list = reinterpret_cast<exec::List*>(labels);
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) each(n);
}

}  // namespace

std::vector<std::string> PageTest::ShownTexts(UWORD id, WORD column) {
    std::vector<std::string> texts;
    ForShownRows(id, [&](exec::Node* n) {
        IPTR text = 0;
        GetListBrowserNodeAttrs(n, LBNA_Column, column, LBNCA_Text, &text, TAG_END);
        // A row without text still adds an empty string, keeping index and row number equal.
        texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    });
    return texts;
}

std::vector<IPTR> PageTest::ShownData(UWORD id) {
    std::vector<IPTR> data;
    ForShownRows(id, [&](exec::Node* n) {
        IPTR value = 0;
        GetListBrowserNodeAttrs(n, LBNA_UserData, &value, TAG_END);
        data.push_back(value);
    });
    return data;
}
