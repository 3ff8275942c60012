/*
 * Builds the gadgets and nested layouts of the main window's panes and keeps the gadgets in
 * Objects. CreateNavConPreDetGroup makes the pane gadgets first and then nests them: content and
 * preview form the right-hand group, navigation goes to its left, and details go below both. Prefs
 * decides which panes appear and how they share the space, so it must be loaded before the panes
 * are built. The hidden choosers stand apart from this tree and have their own create and dispose
 * functions.
 */
#include "window/pane_group.h"

#include <algorithm>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/strings.h"
#include "tandrel/tandrel.h"
#include "window/gadget_ids.h"
#include "window/gadget_makers.h"
#include "window/panes.h"

using namespace gadgets;
using namespace tandrel;
using namespace intuition;
using intuition::NewObject;
using intuition::Object;
using utility::TAG_END;
using utility::TAG_IGNORE;

namespace {

// These numbers follow the order of the PAGE_Add tags in MakeContentPage; change both together.
constexpr LONG CONTENT_PAGE_LIST = 0;
constexpr LONG CONTENT_PAGE_FILMSTRIP = 1;

// Keeps the style the layout was last built with, since Prefs->PreviewStyle can change later
// without moving the panes.
LONG builtPreviewStyle = 0;

// The navigation pane is never narrower than its repository entries
// ("OS4Depot Recent" and the like) need beside their indent, icon and the
// scroller.
constexpr LONG kRepositoryEntryMessages[] = {680, 681, 691, 692};
constexpr LONG kNavigationIndentIconAndScroller = 84, kNavigationLeastWidth = 100;

// The entries are measured at run time because their texts come from the catalog. A widest entry
// of 150 pixels gives 234; one of 10 gives 94, which is raised to 100.
LONG NavigationMinWidth() {
    LONG widest = 0;
    for (LONG message : kRepositoryEntryMessages) widest = std::max(widest, Vek_StrLenPixels(Vek_LocaleString(message)));
    return std::max(kNavigationLeastWidth, widest + kNavigationIndentIconAndScroller);
}

Object* NoSpacingLayout(IPTR orientation) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, LAYOUT_InnerSpacing, 0,
                     LAYOUT_LeftSpacing, 0, LAYOUT_RightSpacing, 0, LAYOUT_TopSpacing, 0, LAYOUT_BottomSpacing, 0,
                     TAG_END);
}

// Page 0 holds the content list, page 1 the filmstrip group.
Object* MakeContentPage() {
    // The slot serves twice: first for the list's layout, which listPage then keeps, and finally
    // for the page object. Code that runs after this function finds the page there.
    Objects[OID_CONTENTPAGE] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, TAG_END);
    AddLayoutChild(Objects[OID_CONTENTPAGE], Objects[OID_CONTENT]);
    Object* listPage = Objects[OID_CONTENTPAGE];
    Objects[OID_FILMSTRIPPAGE] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, TAG_END);
    AddLayoutChild(Objects[OID_FILMSTRIPPAGE], Objects[OID_PICTUREFLOW]);
    // Height weight 0 keeps the scroller at its own height, so the picture flow gets the extra
    // room.
    AddLayoutChild(Objects[OID_FILMSTRIPPAGE], Objects[OID_FILMSTRIPSCROLLER], CHILD_WeightedWidth, 100,
                   CHILD_WeightedHeight, 0);
    Objects[OID_CONTENTPAGE] = NewObject(PageClass(), nullptr, PAGE_Add, listPage, PAGE_Add,
                                         Objects[OID_FILMSTRIPPAGE], PAGE_Current, WantedContentPage(), TAG_END);
    return Objects[OID_CONTENTPAGE];
}

// The content page with the preview pane above it (style 0) or beside it.
Object* MakeRightHandGroup() {
    // Without a preview there is no weight bar, and the content's weight tag becomes TAG_IGNORE,
    // which skips that pair, so the page fills the group alone.
    const bool preview = Prefs->PreviewPane && Objects[OID_PREVIEW];
    builtPreviewStyle = Prefs->PreviewStyle;
    Object* page = Objects[OID_CONTENTPAGE];
    if (Prefs->PreviewStyle == 0) {
        Object* group = NoSpacingLayout(LAYOUT_ORIENT_VERT);
        if (preview) {
            // The two height weights add up to 96: a ContentHeight of 60 leaves 36 for the
            // preview.
            AddLayoutChild(group, Objects[OID_PREVIEW], CHILD_MinHeight, 175, CHILD_WeightedHeight,
                           96 - Prefs->ContentHeight);
            AddWeightBar(group);
        }
        AddLayoutChild(group, page, CHILD_MinHeight, 100, preview ? CHILD_WeightedHeight : TAG_IGNORE,
                       Prefs->ContentHeight);
        return group;
    }
    Object* group = NoSpacingLayout(LAYOUT_ORIENT_HORIZ);
    AddLayoutChild(group, page, CHILD_MinWidth, 100, preview ? CHILD_WeightedWidth : TAG_IGNORE, Prefs->ContentWidth);
    if (preview) {
        AddWeightBar(group);
        // The navigation share comes off as well: NavigationWidth 20 and ContentWidth 50 leave 27
        // for the preview.
        AddLayoutChild(group, Objects[OID_PREVIEW], CHILD_MinWidth, 100, CHILD_WeightedWidth,
                       97 - Prefs->NavigationWidth - Prefs->ContentWidth);
    }
    return group;
}

// The slot number doubles as the gadget id, so an event from a chooser leads straight to its slot.
// A maxLabels of 0 leaves the class's own limit in force.
Object* MakeHiddenChooser(LONG slot, exec::List* labels, LONG maxLabels) {
    return Objects[slot] = NewObject(ChooserClass(), nullptr, GA_ID, slot, GA_RelVerify, TRUE, CHOOSER_DropDown,
                                     TRUE, CHOOSER_AutoFit, TRUE, CHOOSER_Hidden, TRUE, CHOOSER_Labels, labels,
                                     maxLabels ? CHOOSER_MaxLabels : TAG_IGNORE, maxLabels, intuition::ICA_TARGET,
                                     intuition::ICTARGET_IDCMP, TAG_END);
}

}  // namespace

LONG BuiltPreviewStyle() { return builtPreviewStyle; }

// Both conditions are needed: outside LBL_CONTENT the list page is wanted even when the view style
// is filmstrip.
LONG WantedContentPage() {
    return LBLocation == LBL_CONTENT && Prefs->ContentViewStyle == VIEWSTYLE_FILMSTRIP ? CONTENT_PAGE_FILMSTRIP
                                                                                        : CONTENT_PAGE_LIST;
}

// The list browser starts without rows. With hints off, TAG_IGNORE disables the hook while its
// value keeps its place in the argument list.
BOOL CreateNavigationPane() {
    Objects[OID_NAVIGATION] = NewObject(
        ListBrowserClass(), nullptr, GA_ID, OID_NAVIGATION, GA_RelVerify, TRUE, GA_Underscore, 0, LISTBROWSER_Spacing,
        2, LISTBROWSER_Hierarchical, TRUE, LISTBROWSER_Borderless, TRUE, LISTBROWSER_VerticalProp, TRUE,
        LISTBROWSER_HorizontalProp, TRUE, LISTBROWSER_ShowSelected, TRUE,
        Prefs->ShowNavListbrowserHints ? LISTBROWSER_HintInfoHook : TAG_IGNORE, &navlistbrowserHintInfoHook, TAG_END);
    return Objects[OID_NAVIGATION] != nullptr;
}

// Column fitting, inline rename and persistent selection are read from Prefs once, here; changing
// the preference alone does not alter an existing gadget.
BOOL CreateContentPane() {
    Objects[OID_CONTENT] = NewObject(
        ListBrowserClass(), nullptr, GA_ID, OID_CONTENT, GA_RelVerify, TRUE, GA_Underscore, 0, LISTBROWSER_Spacing, 2,
        LISTBROWSER_ColumnInfo, WhichCI, LISTBROWSER_ColumnTitles, TRUE, LISTBROWSER_TitleClickable, TRUE,
        LISTBROWSER_Borderless, TRUE, LISTBROWSER_MultiSelect, TRUE, LISTBROWSER_VerticalProp, TRUE,
        LISTBROWSER_HorizontalProp, TRUE, LISTBROWSER_ShowSelected, TRUE, LISTBROWSER_AutoFit, Prefs->AutoFitColumns,
        LISTBROWSER_VertSeparators, ShowVertSeparators, LISTBROWSER_Editable, Prefs->EnableInlineRename,
        LISTBROWSER_PersistSelect, Prefs->PersistentSelect,
        Prefs->ShowConListbrowserHints ? LISTBROWSER_HintInfoHook : TAG_IGNORE, &conlistbrowserHintInfoHook, TAG_END);
    return Objects[OID_CONTENT] != nullptr;
}

// Gives FALSE and makes nothing when TandrelClass is null. TANDREL_Vertical uses the same non-zero
// PreviewStyle test that puts the preview beside the content.
BOOL CreateFilmstripPane() {
    if (!TandrelClass) return FALSE;
    Objects[OID_PICTUREFLOW] =
        NewObject(TandrelClass, nullptr, GA_ID, OID_PICTUREFLOW, GA_RelVerify, TRUE, TANDREL_NodeType,
                  TANDREL_NODE_TANDREL, TANDREL_Vertical, Prefs->PreviewStyle != 0, TANDREL_Style,
                  Prefs->FilmstripStyle, TANDREL_Effect, Prefs->FilmstripEffect, TANDREL_CurrentPosition,
                  Prefs->FilmstripPosOfCurrent, TANDREL_Current, 0, TANDREL_HintMode, TANDREL_HINT_TOOLTIP,
                  TANDREL_NoUpscale, Prefs->FilmstripNoUpscale, TAG_END);
    if (!Objects[OID_PICTUREFLOW]) return FALSE;
    Objects[OID_FILMSTRIPSCROLLER] =
        NewObject(ScrollerClass(), nullptr, GA_ID, OID_FILMSTRIPSCROLLER, GA_RelVerify, TRUE, SCROLLER_Orientation,
                  SORIENT_HORIZ, SCROLLER_Top, 0, SCROLLER_Total, 0, TAG_END);
    return TRUE;
}

// The gadgets must be in their slots before the layout steps read them, and MakeContentPage must
// run before MakeRightHandGroup, which takes the page from OID_CONTENTPAGE. On FALSE, whatever was
// already made stays in Objects.
BOOL CreateNavConPreDetGroup() {
    if (Prefs->NavigationPane && !CreateNavigationPane()) return FALSE;
    CreateContentPane();
    CreateFilmstripPane();
    if (Prefs->PreviewPane && !CreatePreviewPane()) return FALSE;
    // The thumbnail pane depends on the details pane: its own preference has no effect while
    // details are off.
    if (Prefs->DetailsPane) {
        if (Prefs->ThumbnailPane && !CreateThumbnailPane()) return FALSE;
        if (!CreateDetailsPaneGroup()) return FALSE;
    }
    MakeContentPage();
    Object* rightHand = MakeRightHandGroup();

    Objects[OID_NAVRIGHTGROUP] = NoSpacingLayout(LAYOUT_ORIENT_HORIZ);
    if (Prefs->NavigationPane) {
        // NavigationWidth 20 gives weights of 20 here and 75 for the right-hand group. The minimum
        // width still holds when the weighted share would be narrower.
        AddLayoutChild(Objects[OID_NAVRIGHTGROUP], Objects[OID_NAVIGATION], CHILD_MinWidth, NavigationMinWidth(),
                       CHILD_WeightedWidth, Prefs->NavigationWidth);
        AddWeightBar(Objects[OID_NAVRIGHTGROUP]);
    }
    AddLayoutChild(Objects[OID_NAVRIGHTGROUP], rightHand, CHILD_WeightedWidth, 95 - Prefs->NavigationWidth);

    Object* frame = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_BevelStyle,
                              BVS_SBAR_VERT, LAYOUT_AddChild, Objects[OID_NAVRIGHTGROUP], TAG_END);
    Objects[OID_PANEGROUP] = NoSpacingLayout(LAYOUT_ORIENT_VERT);
    const bool details = Prefs->DetailsPane && Objects[OID_DETAILS];
    // With DetailsHeight 15 the weights are 82 and 15. Without details the frame is the only child
    // and needs no weight.
    AddLayoutChild(Objects[OID_PANEGROUP], frame, details ? CHILD_WeightedHeight : TAG_IGNORE,
                   97 - Prefs->DetailsHeight);
    if (details) {
        AddWeightBar(Objects[OID_PANEGROUP]);
        // However tall the window grows, the details pane stops at 150 pixels and the frame takes
        // the rest.
        AddLayoutChild(Objects[OID_PANEGROUP], Objects[OID_DETAILS], CHILD_MaxHeight, 150, CHILD_WeightedHeight,
                       Prefs->DetailsHeight);
    }
    return Objects[OID_PANEGROUP] != nullptr;
}

// Each slot must lie in the range from OID_HISTORY_POPUP to OID_LAYOUT_POPUP, which
// DisposeHiddenChoosers walks. A failure keeps the choosers made so far; that function can release
// them, as it skips empty slots.
BOOL CreateHiddenChoosers() {
    struct Popup {
        LONG slot;
        exec::List* labels;
        LONG maxLabels;
    };
    const Popup popups[] = {
        {OID_HISTORY_POPUP, HistoryChooserList, 30}, {OID_SELECTBYTYPE_POPUP, SelectByTypeChooserList, 0},
        {OID_ARCHIVE_POPUP, ArchiveChooserList, 0},  {OID_SCRIPT_POPUP, ExecuteScriptChooserList, 0},
        {OID_VIEWSTYLE_POPUP, ViewStyleChooserList, 0}, {OID_LAYOUT_POPUP, LayoutChooserList, 0},
    };
    for (const Popup& p : popups)
        if (!MakeHiddenChooser(p.slot, p.labels, p.maxLabels)) return FALSE;
    return TRUE;
}

void DisposeHiddenChoosers() {
    for (LONG slot = OID_HISTORY_POPUP; slot <= OID_LAYOUT_POPUP; ++slot) {
        if (!Objects[slot]) continue;
        // The label lists are not freed here, so each is taken off its chooser before the gadget
        // is disposed of.
        intuition::SetAttrs(Objects[slot], CHOOSER_Labels, IPTR(0), TAG_END);
        intuition::DisposeObject(Objects[slot]);
        // Clearing the slot makes a second call harmless.
        Objects[slot] = nullptr;
    }
}
