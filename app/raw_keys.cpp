// HandleRawKeys: the table of the main window's keys, from the raw key code
// and the qualifiers held to the action.
#include "app/raw_keys.h"

#include <iterator>

#include "app/app_services.h"
#include "browse/selection.h"
#include "browse/tabs.h"
#include "fileops/cut_copy.h"
#include "fileops/delete_files.h"
#include "fileops/paste.h"
#include "listing/content_rows.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/selection.h"
#include "platform/devices/input.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/workbench/control.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "browse/window_gadgets.h"
#include "support/paths.h"
#include "window/gadget_ids.h"
#include "window/gadget_support.h"
#include "window/layout_change.h"
#include "window/window_services.h"

namespace {

// Both keys of a pair share one mask, and a test for any bit of it accepts either key.
constexpr UWORD SHIFT = devices::IEQUALIFIER_LSHIFT | devices::IEQUALIFIER_RSHIFT;
constexpr UWORD ALT = devices::IEQUALIFIER_LALT | devices::IEQUALIFIER_RALT;
constexpr UWORD CTRL = devices::IEQUALIFIER_CONTROL;

// Type-ahead keys: the letter or digit each types.
struct TypedKey {
    UWORD rawKey;
    char character;
};
// Raw codes name key positions, so the letters follow this table and not the user's keymap. No
// code here occurs in kKeyActions.
constexpr TypedKey kTypedKeys[] = {
    {0x01, '1'}, {0x02, '2'}, {0x03, '3'}, {0x04, '4'}, {0x05, '5'}, {0x06, '6'}, {0x07, '7'}, {0x08, '8'},
    {0x09, '9'}, {0x0A, '0'},
    // the keypad's digits
    {0x1D, '1'}, {0x1E, '2'}, {0x1F, '3'}, {0x2D, '4'}, {0x2E, '5'}, {0x2F, '6'}, {0x3D, '7'}, {0x3E, '8'},
    {0x3F, '9'}, {0x0F, '0'},
    {0x10, 'Q'}, {0x11, 'W'}, {0x12, 'E'}, {0x13, 'R'}, {0x14, 'T'}, {0x15, 'Y'}, {0x16, 'U'}, {0x17, 'I'},
    {0x18, 'O'}, {0x19, 'P'}, {0x20, 'A'}, {0x21, 'S'}, {0x22, 'D'}, {0x23, 'F'}, {0x24, 'G'}, {0x25, 'H'},
    {0x26, 'J'}, {0x27, 'K'}, {0x28, 'L'}, {0x31, 'Z'}, {0x32, 'X'}, {0x33, 'C'}, {0x34, 'V'}, {0x35, 'B'},
    {0x36, 'N'}, {0x37, 'M'},
};

void TypeAhead(char character) {
    const char text[2] = {character, '\0'};
    FindFirstNodeByLetter(text);
}

// Does nothing while the gadget or the root layout does not exist.
void ActivateGadget(LONG slot) {
    if (!Objects[slot] || !Objects[OID_ROOT]) return;
    gadgets::ActivateLayoutGadget(reinterpret_cast<intuition::Gadget*>(Objects[OID_ROOT]), MainWindowWindow(),
                                  nullptr, Objects[slot]);
}

// Ctrl with a digit: that tab, 0 the tenth.
bool SwitchTabByDigit(char digit) {
    // Ctrl+3 gives 3 and Ctrl+0 gives 10. Without Ctrl the digit is refused here and by
    // QualifiedLetter, and so it is typed.
    if (!CtrlHeld() || digit < '0' || digit > '9') return false;
    SwitchToTabNumber(digit == '0' ? 10 : digit - '0');
    return true;
}

// The keys whose qualified form is an action of its own; FALSE when the
// qualifiers held name none, so the key types.
bool QualifiedLetter(char letter) {
    switch (letter) {
    case 'Q':
        if (!AltHeld()) return false;
        CloseAllButThisWindow();
        done = TRUE;
        return true;
    case 'W':
        if (!CtrlHeld()) return false;
        CloseTab();
        return true;
    case 'T':
        // Alt is tested first: with Alt and Ctrl both held, a new window opens and no tab.
        if (AltHeld()) {
            OpenNewOrvaneWindow("");
            return true;
        }
        if (!CtrlHeld()) return false;
        // Cleared so that whatever runs while the tab opens sees no qualifier held; CtrlHeld would
        // otherwise still be true.
        Qualifier = 0;
        OpenNewTab(FALSE);
        return true;
    case 'A':
        if (!CtrlHeld()) return false;
        SelectAll();
        return true;
    case 'L':
        if (!CtrlHeld()) return false;
        ActivateGadget(OID_PATH);
        return true;
    case 'Z':
        if (!CtrlHeld()) return false;
        SelectNone();
        return true;
    case 'X':
        if (!CtrlHeld()) return false;
        // Shift does not replace Ctrl here: it only changes the second argument, as it does for
        // copying.
        CCP_Cut(FALSE, ShiftHeld() ? TRUE : FALSE);
        return true;
    case 'C':
        if (!CtrlHeld()) return false;
        CCP_Copy(FALSE, ShiftHeld() ? TRUE : FALSE);
        return true;
    case 'V':
        if (!CtrlHeld()) return false;
        CCP_Paste();
        return true;
    default: return false;
    }
}

// Tries the digit, then the qualified letter, then type-ahead. A code found in the table counts as
// handled, so HandleRawKeys does not look further.
bool TypedKeyAction(UWORD rawKey) {
    for (const TypedKey& key : kTypedKeys) {
        if (key.rawKey != rawKey) continue;
        if (!SwitchTabByDigit(key.character) && !QualifiedLetter(key.character)) TypeAhead(key.character);
        return true;
    }
    return false;
}

// Does nothing unless the setting allows it. With UseCommodity on, only the main window is closed
// and done stays as it was, so the copy is not asked to end.
void Escape() {
    if (!Prefs->EscapeToQuit) return;
    if (Prefs->UseCommodity) CloseMainWindow();
    else done = TRUE;
}

// The manual, through the Workbench's opener: an argument vector, no shell.
void ShowManual() {
    char guide[1024];
    if (Vek_JoinFilename(guide, ProgramDir, "Docs/Orvane.guide")) workbench::OpenWorkbenchObject(guide);
}

// F2: the selected name edited in place, in the views that show a Name column.
void InlineRename() {
    if (!Prefs->EnableInlineRename || LBLocation != LBL_CONTENT) return;
    // Exactly one row must be selected, as only one name can be edited at a time.
    if (GetWindowGadgetAttr(OID_CONTENT, gadgets::LISTBROWSER_NumSelected, 0) != 1) return;
    const LONG style = Prefs->ContentViewStyle;
    if (style != VIEWSTYLE_LIST && style != VIEWSTYLE_DETAILS && style != VIEWSTYLE_THUMBNAIL_DETAILS) return;
    // The fallback -1 travels as an unsigned IPTR with all bits set; the cast through SIPTR turns
    // it back into -1.
    const LONG row = static_cast<LONG>(static_cast<SIPTR>(GetWindowGadgetAttr(OID_CONTENT, gadgets::LISTBROWSER_Selected, IPTR(-1))));
    SetContentListAttrs(gadgets::LISTBROWSER_EditColumn, DetailsNameColumnNum, gadgets::LISTBROWSER_EditNode, row,
                        utility::TAG_END);
    // The list is made active after the edit is set up, so that the keyboard goes to it.
    ActivateGadget(OID_CONTENT);
}

void TogglePreviewPane() {
    // Style 0 changes to the preview above, and every other style to the preview beside. The
    // choice is stored before ChangeLayout, which takes no argument.
    ChooserSelected = Prefs->PreviewStyle == 0 ? LAYOUT_PREVIEW_ABOVE : LAYOUT_PREVIEW_BESIDE;
    ChangeLayout();
}

// Acts on the sound and picture pages only; on other preview pages the key has no effect.
void ToggleMetadataPane() {
    if (PreviewPage == PREVIEWPAGE_SOUND) ToggleMP3DataPane();
    else if (PreviewPage == PREVIEWPAGE_PICTURE) ToggleEXIFDataPane();
}

struct KeyAction {
    UWORD rawKey;
    void (*run)();
};
// The actions take no arguments and read the qualifiers themselves. Code 0x42 does nothing alone,
// goes to the next tab with Ctrl and to the previous one with Ctrl and Shift. Code 0x46 passes
// TRUE to DeleteFiles, or FALSE with Shift.
const KeyAction kKeyActions[] = {
    {0x41, GoToParent},
    {0x42, [] {
         if (!CtrlHeld()) return;
         if (ShiftHeld()) PreviousTab();
         else NextTab();
     }},
    {0x43, OpenSelection},
    {0x44, OpenSelection},
    {0x45, Escape},
    {0x46, [] { DeleteFiles(ShiftHeld() ? FALSE : TRUE); }},
    {0x48, KeyPageUp},
    {0x49, KeyPageDown},
    {0x4B, FullScreen},
    {0x4C, KeyUp},
    {0x4D, KeyDown},
    {0x4E, KeyRight},
    {0x4F, KeyLeft},
    {0x50, ShowManual},
    {0x5F, ShowManual},
    {0x51, InlineRename},
    {0x52, [] { ActivateGadget(OID_SEARCH); }},
    {0x53, [] { ActivateGadget(OID_PATH); }},
    {0x54, [] { ReloadDrawer(); }},
    {0x55, TogglePreviewPane},
    {0x56, ToggleMetadataPane},
    {0x70, KeyHome},
    {0x71, KeyEnd},
};

}  // namespace

// True when either Shift key is down, since any common bit makes the result non-zero.
bool ShiftHeld() { return Qualifier & SHIFT; }
bool CtrlHeld() { return Qualifier & CTRL; }
bool AltHeld() { return Qualifier & ALT; }

// Code and Qualifier must both hold the current key event before the call. The first match ends
// the search, and a code in neither table is ignored.
void HandleRawKeys() {
    if (TypedKeyAction(Code)) return;
    for (const KeyAction& key : kKeyActions) {
        if (key.rawKey == Code) {
            key.run();
            return;
        }
    }
}
