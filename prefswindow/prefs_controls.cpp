// The controls of the open Preferences window (prefs_controls.h).
#include "prefswindow/prefs_controls.h"

#include "platform/gadgets/chooser.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/gadgets/slider.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/windowclass.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_window_state.h"
#include "support/label_lists.h"

using namespace gadgets;

namespace {

// Reads and sets the controls of the open Preferences window by gadget id. The kind found for an
// id, in the OK copy's rows or in this table, picks the one attribute that carries the control's
// value, and both ControlNumber and ApplyChanges rely on that choice. Texts are not asked from the
// gadgets: ControlText hands out the working texts, nearly all held in PrefsParts. Changes go to a
// gadget together with its page group and window, and an id without a gadget is passed over.
constexpr ControlOutsideCopy kOutsideCopy[] = {
    {PGID_DATE_CUSTOM, ControlKind::Text},
    {PGID_DEFAULT_OPEN_AT_PATH, ControlKind::Text},
    {PGID_DATE_EXAMPLE, ControlKind::Text},
    {PGID_COLOUR_SCHEME, ControlKind::Chooser},
    {PGID_TOOLBAR_AVAILABLE, ControlKind::List},
    {PGID_TOOLBAR_CURRENT, ControlKind::List},
    {PGID_COMPUTER_COLUMNS, ControlKind::List},
    {PGID_ARCHIVE_COLUMNS, ControlKind::List},
    {PGID_DETAILS_COLUMNS, ControlKind::List},
    {PGID_LANGUAGE_LIST, ControlKind::List},
    {PGID_FTP_SITES, ControlKind::List},
    {PGID_FTP_SITE_PORT, ControlKind::Integer},
    {PGID_FTP_SITE_NAME, ControlKind::Text},
    {PGID_FTP_SITE_HOST, ControlKind::Text},
    {PGID_FTP_SITE_USER, ControlKind::Text},
    {PGID_FTP_SITE_DRAWER, ControlKind::Text},
    {PGID_USER_BUTTONS, ControlKind::List},
    {PGID_USER_BUTTON_TAGS, ControlKind::Chooser},
    {PGID_USER_BUTTON_NAME, ControlKind::Text},
    {PGID_USER_BUTTON_HINT, ControlKind::Text},
    {PGID_USER_BUTTON_COMMAND, ControlKind::Text},
    {PGID_USER_BUTTON_IMAGE, ControlKind::Text},
    {PGID_INSTALLED_LIST, ControlKind::List},
    {PGID_BOOKMARKS_LIST, ControlKind::List},
    {PGID_FAVORITES_LIST, ControlKind::List},
    {PGID_BOOKMARK_ADD, ControlKind::Chooser},
    {PGID_FAVORITE_ADD, ControlKind::Chooser},
};

// The kind of a control, from the OK copy's rows and the controls outside
// it; anything else is a button.
ControlKind KindOf(UWORD id) {
    // The OK copy's rows are searched first, so their kind wins if an id stands in both tables.
    for (const OkCopyRow& row : OkCopyRows())
        if (row.gadgetId == id) return row.kind;
    for (const ControlOutsideCopy& c : kOutsideCopy)
        if (c.gadgetId == id) return c.kind;
    return ControlKind::Check;  // buttons: GA_Selected
}

// A kind without a case of its own ends at GA_Selected, so a new ControlKind with another value
// attribute needs a case here.
Tag ValueTag(ControlKind kind) {
    switch (kind) {
        case ControlKind::Chooser: return CHOOSER_Selected;
        case ControlKind::Radio: return RADIOBUTTON_Selected;
        case ControlKind::Integer: return INTEGER_Number;
        case ControlKind::Slider: return SLIDER_Level;
        case ControlKind::Text: return STRINGA_TextVal;
        case ControlKind::List: return LISTBROWSER_Selected;
        case ControlKind::Check: break;
    }
    return intuition::GA_Selected;
}

// Gives nullptr both for an id past the table and for a control that was not made, so callers need
// only one test.
intuition::Gadget* GadgetOf(UWORD id) {
    return id < PGID_COUNT ? reinterpret_cast<intuition::Gadget*>(PrefsParts.gadgets[id]) : nullptr;
}

}  // namespace

std::span<const ControlOutsideCopy> ControlsOutsideCopy() { return kOutsideCopy; }

LONG ControlNumber(UWORD id) {
    // The font fields answer before any gadget is looked up, so their size comes from the working
    // font even when the control is not there.
    if (id == PGID_TEXT_FONT) return PrefsParts.textFontSize;
    if (id == PGID_MONO_FONT) return PrefsParts.monoFontSize;
    intuition::Object* o = id < PGID_COUNT ? PrefsParts.gadgets[id] : nullptr;
    if (!o) return 0;
    // GetAttr writes a whole IPTR, so the value is fetched at that width and narrowed afterwards.
    // It starts at 0 because the call's result is not checked.
    IPTR value = 0;
    intuition::GetAttr(ValueTag(KindOf(id)), o, &value);
    return static_cast<LONG>(value);
}

// Nothing is copied: the caller gets the working text itself and must copy what it wants to keep
// past a later edit.
CONST_STRPTR ControlText(UWORD id) {
    switch (id) {
        case PGID_HOTKEY: return PrefsParts.hotKey;
        case PGID_WHDLOAD_DRAWER: return PrefsParts.whdLoadDrawer;
        case PGID_DEFAULT_OPEN_AT_PATH: return PrefsParts.defaultOpenAtPath;
        case PGID_DATE_CUSTOM: return PrefsParts.dateFormatCustom;
        case PGID_DOWNLOAD_PATH: return PrefsParts.downloadPath;
        case PGID_ARCHIVE_MANAGER: return PrefsParts.archiveManager;
        case PGID_LHA_ADD_OPTIONS: return PrefsParts.lhaAddOptions;
        case PGID_EXTRACT_PATH: return PrefsParts.extractPath;
        case PGID_EXTRACT_OPTIONS: return PrefsParts.extractOptions;
        case PGID_TEXT_FONT: return PrefsParts.textFont;
        case PGID_MONO_FONT: return PrefsParts.monoFont;
        case PGID_LANGUAGE_LIST: return SelectedLanguage();
        case PGID_FTP_SITE_NAME: return PrefsParts.ftpSiteName;
        case PGID_FTP_SITE_HOST: return PrefsParts.ftpSiteHost;
        case PGID_FTP_SITE_USER: return PrefsParts.ftpSiteUser;
        case PGID_FTP_SITE_DRAWER: return PrefsParts.ftpSiteDrawer;
        case PGID_USER_BUTTON_NAME: return PrefsParts.userButtonName;
        case PGID_USER_BUTTON_HINT: return PrefsParts.userButtonHint;
        case PGID_USER_BUTTON_COMMAND: return PrefsParts.userButtonCommand;
        case PGID_USER_BUTTON_IMAGE: return PrefsParts.userButtonImage;
        default: break;
    }
    // Editor ids come in threes and only the first of each carries the text: PGID_EDITOR_FIRST + 6
    // gives entry 2, while + 7 falls through to the empty text. The entry is used only after the
    // range test below.
    const int entry = (id - PGID_EDITOR_FIRST) / 3;
    if (id >= PGID_EDITOR_FIRST && id <= PGID_EDITOR_LAST && (id - PGID_EDITOR_FIRST) % 3 == 0)
        return PrefsParts.editors[entry].data();
    // An id without a text gives an empty string, not nullptr.
    return "";
}

// A change without a value sets only the enabled state and leaves what the control shows.
void ApplyChanges(const GadgetChanges& changes) {
    for (const GadgetChange& c : changes) {
        intuition::Gadget* g = GadgetOf(c.id);
        if (!g) continue;
        if (c.value)
            Vek_RefreshSetPageGadgetAttrs(g, PrefsParts.pageGroup, PrefsWindow, nullptr, ValueTag(KindOf(c.id)),
                                          *c.value, utility::TAG_END);
        Vek_RefreshSetPageGadgetAttrs(g, PrefsParts.pageGroup, PrefsWindow, nullptr, intuition::GA_Disabled,
                                      c.disabled, utility::TAG_END);
    }
    // One layout pass after the loop serves all the changes; it is left out while there is no
    // window.
    if (PrefsWindow && PrefsParts.windowObject) intuition::DoMethod(PrefsParts.windowObject, intuition::WM_RETHINK);
}

// Sets the text attribute directly, without looking up the kind, so the id has to be that of a
// string control.
void SetControlText(UWORD id, CONST_STRPTR text) {
    if (intuition::Gadget* g = GadgetOf(id))
        Vek_RefreshSetPageGadgetAttrs(g, PrefsParts.pageGroup, PrefsWindow, nullptr, STRINGA_TextVal, text,
                                      utility::TAG_END);
}

void ReleaseButton(UWORD id) {
    if (intuition::Gadget* g = GadgetOf(id))
        Vek_RefreshSetPageGadgetAttrs(g, PrefsParts.pageGroup, PrefsWindow, nullptr, intuition::GA_Selected, FALSE,
                                      utility::TAG_END);
}
