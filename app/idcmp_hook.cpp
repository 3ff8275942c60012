// The window's IDCMP hook: served inside the window's own input handling,
// it takes the picks of the hidden pop-up choosers, routes the mouse wheel
// by the pane under the pointer, and follows disks coming and going.
#include "app/app_services.h"
#include "app/arexx_node.h"
#include "app/window_dispatch.h"
#include "browse/history.h"
#include "browse/selection.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "listing/content_gadget.h"
#include "listing/disk_change.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "online/online_services.h"
#include "platform/devices/input.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/idcmp.h"
#include "prefs/prefs_record.h"
#include "preview/filmstrip_list.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "tandrel/tandrel.h"
#include "window/gadget_ids.h"
#include "window/gadget_support.h"
#include "window/layout_change.h"
#include "window/panes.h"
#include "window/window_services.h"


namespace {

// Turns window events into actions while the window's own input handling is running. IDCMPFunc
// sorts events by class: disk changes go straight to the listing code, gadget updates to
// ChooserPick and wheel turns to Wheel. ChooserPick stores the pick in the globals Code and
// ChooserSelected and then calls the handler for that chooser. Wheel refreshes the panes' boxes,
// stores the qualifiers and scrolls the pane under the pointer, or changes tabs when Control is
// held.
constexpr ULONG NO_GADGET = 999;
constexpr UWORD SHIFT = devices::IEQUALIFIER_LSHIFT | devices::IEQUALIFIER_RSHIFT;
constexpr UWORD ALT = devices::IEQUALIFIER_LALT | devices::IEQUALIFIER_RALT;

// ---- hidden choosers ------------------------------------------------------------

void ArchivePick(LONG pick) {
    // Entries 1, 5 and 9 are separators.
    static void (*const kOperations[])() = {OpenArchive, nullptr, ExtractToDefaultPath, ExtractHere, ExtractArchive,
                                            nullptr, AddToArchive, ArchiveThisItem, ArchiveEachItemSeparately,
                                            nullptr, ConvertArchiveToLhA, TestArchive};
    // Rejects a missing selection (-1), an index past the table and the null entries of the
    // separators, so only a real operation is called.
    if (pick < 0 || pick >= LONG(std::size(kOperations)) || !kOperations[pick]) return;
    kOperations[pick]();
}

void ScriptPick(LONG pick) {
    // Entry 0 asks for a script, 1 is a separator, the scripts follow.
    if (pick == 0) {
        ExecuteARexxScriptSelect();
        return;
    }
    if (pick < 2) return;
    // The two fixed entries come before the scripts, so pick 2 is list node 0 and pick 5 is node
    // 3. The node is checked because the list may have no such entry.
    auto* script = static_cast<struct ARexxNode*>(Vek_GetGenericListNode(ARexxList, pick - 2));
    if (script) ExecuteARexxScript(script->an_Path);
}

// Depends on the numeric order of the LAYOUT_ constants: each range must stay contiguous, and a
// pick outside both does nothing.
void LayoutPick(LONG pick) {
    if (pick >= LAYOUT_BOOKMARKSBAR && pick <= LAYOUT_USERBUTTONSBAR) ChangeToolbars();
    else if (pick >= LAYOUT_NAVIGATION && pick <= LAYOUT_STATUSBAR) ChangeLayout();
}

void ChooserPick(const utility::TagItem* tags) {
    // Only a pick of a chooser the program opened itself.
    if (!ActualChooser) return;
    // Cleared before the handler runs, so one opening of a chooser yields one pick and a later
    // update is ignored until the flag is set again.
    ActualChooser = FALSE;
    // Without a GA_ID tag the code becomes NO_GADGET, which is meant to match no case below; a
    // missing selection becomes -1.
    Code = static_cast<UWORD>(utility::GetTagData(intuition::GA_ID, NO_GADGET, tags));
    ChooserSelected = static_cast<LONG>(utility::GetTagData(gadgets::CHOOSER_Selected, IPTR(-1), tags));
    switch (Code) {
    case OID_HISTORY_POPUP: HistoryPicked(ChooserSelected); break;
    case OID_SELECTBYTYPE_POPUP: SelectByType(ChooserSelected); break;
    case OID_ARCHIVE_POPUP: ArchivePick(ChooserSelected); break;
    case OID_SCRIPT_POPUP: ScriptPick(ChooserSelected); break;
    case OID_VIEWSTYLE_POPUP: ChangeViewStyle(); break;
    case OID_LAYOUT_POPUP: LayoutPick(ChooserSelected); break;
    default: break;
    }
}

// ---- the wheel ------------------------------------------------------------------

bool Inside(const HitBox& box, LONG x, LONG y) {
    // The right and bottom edges are inclusive: Left 10 with Width 100 covers 10 to 109. A box of
    // zero width or height contains no point.
    return x >= box.Left && x <= box.Left + box.Width - 1 && y >= box.Top && y <= box.Top + box.Height - 1;
}

// The listbrowser position of a wheel step: a page or a step sideways with
// Shift and Alt or with Alt alone, else a line.
IPTR ListStep(bool up) {
    // Both keys are tested before Alt alone, which would otherwise catch this case too. Shift by
    // itself falls through to a line step.
    if ((Qualifier & SHIFT) && (Qualifier & ALT)) return up ? gadgets::LBP_PAGELEFT : gadgets::LBP_PAGERIGHT;
    if (Qualifier & ALT) return up ? gadgets::LBP_SHIFTLEFT : gadgets::LBP_SHIFTRIGHT;
    return up ? gadgets::LBP_LINEUP : gadgets::LBP_LINEDOWN;
}

IPTR LineStep(bool up) { return up ? gadgets::LBP_LINEUP : gadgets::LBP_LINEDOWN; }

void ScrollList(LONG slot, IPTR position) { SetWindowGadgetAttrs(slot, gadgets::LISTBROWSER_Position, position, utility::TAG_END); }

void FilmstripStep(bool up) {
    LONG current = static_cast<LONG>(GetWindowGadgetAttr(OID_PICTUREFLOW, tandrel::TANDREL_Current, 0));
    FilmstripOffset = current;
    // Converted to a signed value before subtracting, so an empty filmstrip gives -1 and no step
    // forward is possible. With 5 pictures the last index is 4, and the wheel stops there instead
    // of wrapping round.
    const LONG last = static_cast<LONG>(FilmstripTotalNodes) - 1;
    if (up && current > 0) SetFilmstripPicture(current - 1);
    else if (!up && current < last) SetFilmstripPicture(current + 1);
}

void ContentWheel(bool up) {
    const IPTR step = ListStep(up);
    SetContentListAttrs(gadgets::LISTBROWSER_Position, step, utility::TAG_END);
    // The picture changes only with a plain line step; paging or shifting the list sideways with
    // Alt leaves the filmstrip where it is.
    if (step == LineStep(up)) FilmstripStep(up);
}

// The page is checked before the box, since only the shown page's gadgets may be scrolled. The
// metadata box serves both the sound and the picture page, so the page also decides which list
// moves. The result tells whether something took the step.
bool PreviewWheel(LONG x, LONG y, bool up) {
    struct PageList {
        LONG page;
        const HitBox* box;
        LONG slot;
    };
    const PageList lists[] = {{PREVIEWPAGE_COMPUTER, &PreComputerGad, OID_PRE_COMPUTER_LIST},
                              {PREVIEWPAGE_DEVICE, &PreDeviceGad, OID_PRE_DEVICE_LIST},
                              {PREVIEWPAGE_ASSIGN, &PreAssignGad, OID_PRE_ASSIGN_LIST},
                              {PREVIEWPAGE_DRAWERFILE, &PreDrawerFileGad, OID_PRE_DRAWERFILE_LIST}};
    for (const PageList& l : lists) {
        if (PreviewPage != l.page) continue;
        // Each of these pages has just one list to scroll, so a pointer outside it ends the
        // search.
        if (!Inside(*l.box, x, y)) return false;
        ScrollList(l.slot, LineStep(up));
        return true;
    }
    if (PreviewPage == PREVIEWPAGE_SOUND) {
        if (Inside(PreVolumeGad, x, y)) {
            PreviewSoundVolumeStep(up);
            return true;
        }
        if (MP3DataPaneOpen && Inside(PreMetadataGad, x, y)) {
            ScrollList(OID_PRE_SOUND_MP3LIST, LineStep(up));
            return true;
        }
    }
    if (PreviewPage == PREVIEWPAGE_PICTURE && EXIFDataPaneOpen && Inside(PreMetadataGad, x, y)) {
        ScrollList(OID_PRE_PICTURE_EXIF, LineStep(up));
        return true;
    }
    return false;
}

void Wheel(const intuition::IntuiMessage& msg) {
    const auto* wheel = static_cast<const intuition::IntuiWheelData*>(msg.IAddress);
    if (!wheel || wheel->WheelY == 0) return;
    const bool up = wheel->WheelY < 0;
    // The boxes are read anew for each turn, because the hit tests below compare the pointer with
    // them.
    GetScrollableGadgetCoords();
    Qualifier = msg.Qualifier;  // held when the wheel turned, not when this is read
    // Tested ahead of the panes, so Control changes tabs wherever the pointer is.
    if (Qualifier & devices::IEQUALIFIER_CONTROL) {
        if (up) PreviousTab();
        else NextTab();
        return;
    }
    const LONG x = msg.MouseX, y = msg.MouseY;
    // An optional pane is tested only while it is switched on, so the box of a hidden one cannot
    // take the wheel from another. The first match wins, and the preview pane comes last.
    if (Prefs->NavigationPane && Inside(NavGad, x, y)) {
        ScrollList(OID_NAVIGATION, ListStep(up));
    } else if (Inside(ConGad, x, y)) {
        ContentWheel(up);
    } else if (Prefs->BookmarksBar && Inside(BkmGad, x, y)) {
        ScrollSpeedBar_Bookmarks(up ? 0 : 1);
    } else if (Prefs->Toolbar && Inside(TBGad, x, y)) {
        ScrollSpeedBar_Toolbar(up ? 0 : 1);
    } else if (Vek_GenericListCount(UserButtonsList) > 0 && Inside(UBGad, x, y)) {
        ScrollSpeedBar_UserButtons(up ? 0 : 1);
    } else if (Prefs->PreviewPane) {
        PreviewWheel(x, y, up);
    }
}

}  // namespace

IPTR IDCMPFunc(utility::Hook*, APTR, APTR message) {
    const auto* msg = static_cast<const intuition::IntuiMessage*>(message);
    if (!msg) return 0;
    switch (msg->Class) {
    case intuition::IDCMP_DISKINSERTED: HandleDiskChange(FALSE); break;
    case intuition::IDCMP_DISKREMOVED: HandleDiskChange(TRUE); break;
    case intuition::IDCMP_IDCMPUPDATE: ChooserPick(static_cast<const utility::TagItem*>(msg->IAddress)); break;
    case intuition::IDCMP_EXTENDEDMOUSE:
        // IAddress points to wheel data only when this bit is set; other extended mouse events
        // must not be read that way.
        if (msg->Code & intuition::IMSGCODE_INTUIWHEELDATA) Wheel(*msg);
        break;
    default: break;
    }
    return 0;
}
