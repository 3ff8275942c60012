/*
 * Switches the window's panes and status bar on or off while it is open, and keeps the Layout
 * popup in step. ChangeLayout takes the element from ChooserSelected, stores the present sizes and
 * blocks the window. A pane change then takes the lists out of their gadgets, flips the switch in
 * Prefs, and replaces the whole pane group with one made by BuildPaneGroup before the lists go
 * back in. If the build fails, the old switches are restored and the group is built again. The
 * status bar is added or removed by itself, without touching the panes.
 */
#include <initializer_list>

#include "window/layout_change.h"

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/navigation_tree.h"
#include "listing/selection.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "preview/filmstrip_list.h"
#include "preview/preview_services.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/requesters.h"
#include "tandrel/tandrel.h"
#include "window/gadget_ids.h"
#include "window/menu_dynamic.h"
#include "window/pane_group.h"
#include "window/panes.h"

using namespace gadgets;
using namespace tandrel;
using namespace intuition;
using intuition::Object;
using utility::TAG_END;

// Makes the pane group into Objects[OID_PANEGROUP]. It takes no arguments, so the switches in
// Prefs must be set before it is called; SwitchPane uses it both for the new group and for going
// back.
BOOL (*BuildPaneGroup)() = CreateNavConPreDetGroup;

// The two maps mirror each other: a new current picture reaches the scroller as its top, and a
// moved scroller reaches the filmstrip as its current picture.
const utility::TagItem MapFilmstripToScroller[] = {{TANDREL_Current, SCROLLER_Top}, {utility::TAG_END, 0}};
const utility::TagItem MapScrollerToFilmstrip[] = {{SCROLLER_Top, TANDREL_Current}, {utility::TAG_END, 0}};

namespace {

constexpr LONG MSG_COULD_NOT_CREATE_GADGETS = 48;
constexpr LONG MSG_CONTINUE = 32;

// The Layout popup: its entries in order, and whether each is on.
struct LayoutEntry {
    LONG message;
    // Reads Prefs when called, so a popup rebuilt after a switch shows the new state. Prefs must
    // exist by then.
    bool (*on)();
};
const LayoutEntry kLayoutEntries[] = {
    {165, [] { return Prefs->BookmarksBar != 0; }},
    {166, [] { return Prefs->Toolbar != 0; }},
    {167, [] { return Prefs->UserButtonsBar != 0; }},
    {168, [] { return Prefs->NavigationPane != 0; }},
    {169, [] { return Prefs->PreviewPane && Prefs->PreviewStyle == 0; }},
    {170, [] { return Prefs->PreviewPane && Prefs->PreviewStyle == 1; }},
    {171, [] { return Prefs->DetailsPane != 0; }},
    {172, [] { return Prefs->ThumbnailPane != 0; }},
    {173, [] { return Prefs->StatusBar != 0; }},
};

// The list kind's picture in the thumbnail after the details pane returns;
// nullptr: a blank thumbnail; "": leave it.
const char* KindThumbnail(LONG kind) {
    switch (kind) {
    case LBL_BOOKMARKS: return "PROGDIR:Images/Img_Bookmarks.png";
    case LBL_FAVORITES: return "PROGDIR:Images/Img_Favorites.png";
    case LBL_WORKBENCH: return "PROGDIR:Images/Img_Workbench.png";
    case LBL_COMPUTER: return "PROGDIR:Images/Img_Computer.png";
    case LBL_FTPSITES: return "PROGDIR:Images/Img_FTPSites.png";
    case LBL_OS4DEPOT: return "PROGDIR:Images/Img_OS4Depot.png";
    case LBL_AMINET: return "PROGDIR:Images/Img_Aminet.png";
    // For these kinds the thumbnail is blanked, not left with the picture of something shown
    // before.
    case LBL_ASSIGNS:
    case LBL_SEARCH:
    case LBL_DUPLICATES:
    case LBL_CONTENT: return nullptr;
    // LBL_ARCHIVE, for one, ends here, and RefreshPanes then leaves the thumbnail alone.
    default: return "";
    }
}

// The switches a pane change touches, kept to go back to on failure.
struct PaneSwitches {
    // The status bar is not among them, because SwitchStatusBar takes back its own switch.
    BOOL navigation, preview, details, thumbnail;
    LONG previewStyle;
};

PaneSwitches ReadSwitches() {
    // The values are matched by position, so their order must be that of the members of
    // PaneSwitches.
    return {Prefs->NavigationPane, Prefs->PreviewPane, Prefs->DetailsPane, Prefs->ThumbnailPane, Prefs->PreviewStyle};
}

void WriteSwitches(const PaneSwitches& s) {
    Prefs->NavigationPane = s.navigation;
    Prefs->PreviewPane = s.preview;
    Prefs->DetailsPane = s.details;
    Prefs->ThumbnailPane = s.thumbnail;
    Prefs->PreviewStyle = s.previewStyle;
}

intuition::Gadget* AsGadget(LONG slot) { return reinterpret_cast<intuition::Gadget*>(Objects[slot]); }

void Relayout() { RethinkLayout(AsGadget(OID_ROOT), MainWindowWindow(), nullptr, TRUE); }

void StoreReadBackSizes() {
    Prefs->NavigationWidth = GetNavigationWidth();
    // The one content size is a height with the preview above and a width with it beside. It must
    // therefore be read before ChangeSwitch alters PreviewStyle, or it would land in the wrong
    // field.
    if (Prefs->PreviewStyle == 0) Prefs->ContentHeight = GetContentSize();
    else Prefs->ContentWidth = GetContentSize();
    Prefs->ThumbnailPreviewWidth = GetThumbnailWidth();
    Prefs->DetailsHeight = GetDetailsHeight();
}

void TakeListsOut(LONG element) {
    // ChangeSwitch has not run yet, so this still tells whether the pane is in the window now.
    if (Prefs->NavigationPane) {
        SetNavigationListAttrs(LISTBROWSER_Labels, IPTR(0));
        // The navigation pane is on and about to go, so its list goes too. PutListsBack builds it
        // anew when the pane returns, also after a failed build.
        if (element == LAYOUT_NAVIGATION) FreeNavigationList();
    }
    SelectContentListItems(lblist2);
    // The scroll position is read while the list is still attached and kept in LBTop for
    // PutListsBack; it is 0 when there is no content gadget.
    IPTR top = 0;
    if (Objects[OID_CONTENT]) intuition::GetAttr(LISTBROWSER_Top, Objects[OID_CONTENT], &top);
    LBTop = ULONG(top);
    SetContentListAttrs(LISTBROWSER_Labels, IPTR(0));
    intuition::SetAttrs(Objects[OID_PICTUREFLOW], TANDREL_Nodes, IPTR(0), TAG_END);
}

void ChangeSwitch(LONG element) {
    switch (element) {
    case LAYOUT_NAVIGATION:
        Prefs->NavigationPane = !Prefs->NavigationPane;
        PreviewPage = PREVIEWPAGE_NONE;
        break;
    case LAYOUT_PREVIEW_ABOVE:
    case LAYOUT_PREVIEW_BESIDE: {
        // Choosing the style already shown turns the pane off; choosing the other one moves it.
        // With the preview above (style 0), "beside" sets style 1 and keeps the pane, while
        // "above" switches it off and leaves style 0 stored.
        const LONG style = element == LAYOUT_PREVIEW_ABOVE ? 0 : 1;
        if (!Prefs->PreviewPane) {
            Prefs->PreviewPane = TRUE;
            Prefs->PreviewStyle = style;
        } else if (Prefs->PreviewStyle == style) {
            Prefs->PreviewPane = FALSE;
        } else if (Prefs->PreviewStyle == 0 || Prefs->PreviewStyle == 1) {
            Prefs->PreviewStyle = style;
        }
        break;
    }
    case LAYOUT_DETAILS: Prefs->DetailsPane = !Prefs->DetailsPane; break;
    case LAYOUT_THUMBNAIL:
        SetPreviewPaneNone();
        Prefs->ThumbnailPane = !Prefs->ThumbnailPane;
        break;
    default: break;
    }
}

void ClearPaneSlots() {
    // Relies on the ids from OID_PANEGROUP to OID_DETAILS3 being one unbroken run with nothing but
    // pane objects in it. It only forgets the pointers and disposes of nothing.
    for (LONG slot = OID_PANEGROUP; slot <= OID_DETAILS3; ++slot) Objects[slot] = nullptr;
}

void RemovePaneGroup() {
    intuition::SetGadgetAttrs(AsGadget(OID_PANEHOLDER), MainWindowWindow(), nullptr, LAYOUT_RemoveChild,
                              Objects[OID_PANEGROUP], TAG_END);
    // Cleared at once, so that code testing a slot for nullptr does not reach a gadget of the
    // group that has left.
    ClearPaneSlots();
}

void PutListsBack(LONG element) {
    // Expects a new group in its slot and the lists detached by TakeListsOut, with the same
    // element passed to both.
    intuition::SetGadgetAttrs(AsGadget(OID_PANEHOLDER), MainWindowWindow(), nullptr, LAYOUT_AddChild,
                              Objects[OID_PANEGROUP], TAG_END);
    Relayout();
    if (Prefs->NavigationPane) {
        if (element == LAYOUT_NAVIGATION) {
            // After a navigation change TakeListsOut may have freed the list, or there was none
            // yet, so it is built; in the other cases lblist1 is still whole and is just attached
            // again.
            BuildNavigationList();
            SetNavigationSelected(LBLocation);
        } else {
            SetNavigationListAttrs(LISTBROWSER_Labels, lblist1);
        }
    }
    // The rows are changed before the list is attached, since a list browser's nodes must not be
    // altered while it shows them.
    HighlightContentListItems(lblist2);
    SetContentListAttrs(LISTBROWSER_Labels, lblist2, LISTBROWSER_AutoFit, Prefs->AutoFitColumns, LISTBROWSER_Top,
                        LBTop);
    // The filmstrip starts at picture 0 and the scroller below at top 0, so the two agree before
    // they are coupled.
    intuition::SetGadgetAttrs(AsGadget(OID_PICTUREFLOW), MainWindowWindow(), nullptr, TANDREL_Nodes, FilmstripList,
                              TANDREL_Style, Prefs->FilmstripStyle, TANDREL_Effect, Prefs->FilmstripEffect,
                              TANDREL_CurrentPosition, Prefs->FilmstripPosOfCurrent, TANDREL_Current, 0,
                              TANDREL_HintMode, TANDREL_HINT_TOOLTIP, TANDREL_NoUpscale, Prefs->FilmstripNoUpscale,
                              TAG_END);
    intuition::SetGadgetAttrs(AsGadget(OID_FILMSTRIPSCROLLER), MainWindowWindow(), nullptr, SCROLLER_Top, 0,
                              SCROLLER_Total, FilmstripTotalNodes, TAG_END);
}

void RefreshPanes(LONG element) {
    switch (element) {
    case LAYOUT_NAVIGATION:
    case LAYOUT_THUMBNAIL: SetPreviewPaneNone(); break;
    case LAYOUT_PREVIEW_ABOVE:
    case LAYOUT_PREVIEW_BESIDE:
        DetailsPane4();
        PreviewShownSelection();  // the pane comes new and empty
        break;
    case LAYOUT_DETAILS: {
        SetPreviewPaneNone();
        const char* picture = KindThumbnail(LBLocation);
        if (!picture) SetThumbnailImageBlank();
        else if (picture[0]) SetThumbnailImage(picture);
        break;
    }
    default: break;
    }
    // The text and gauge gadgets are new after a rebuild, so the details and the last fuel level
    // are put into them again.
    SetDetailsGadBufferAll();
    SetFuelGaugeImage(FuelGaugeLevel);
}

BOOL Finish() {
    // The rebuilt filmstrip and scroller know nothing of each other yet. After a status bar change
    // this only repeats the existing coupling.
    CoupleFilmstripAndScroller();
    ResetThumbnailImage();
    // Reached only on success, so a layout that could not be built is not saved.
    SavePrefs(FALSE);
    UpdateMenus_Layout();
    UpdateGadgets_Layout();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    return TRUE;
}

// The window is never left blocked nor missing a part: the caller's
// previous state is back before the user is told.
BOOL Failed() {
    // The block comes off before the requester opens.
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    Vek_EasyRequest(Objects[OID_WINDOW], MainWindowWindow(), RequesterTitle, REQIMAGE_ERROR, 0, "%s",
                    Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_COULD_NOT_CREATE_GADGETS));
    return FALSE;
}

BOOL SwitchStatusBar() {
    if (!Prefs->StatusBar) {
        Prefs->StatusBar = TRUE;
        if (!CreateStatusBarGroup()) {
            // The bar is not in the window yet, so going back means only the switch and the
            // objects made so far.
            Prefs->StatusBar = FALSE;
            for (LONG slot : std::initializer_list<LONG>{OID_STATUSBAR, OID_STATUS1, OID_STATUS2}) {
                intuition::DisposeObject(Objects[slot]);
                Objects[slot] = nullptr;
            }
            return Failed();
        }
        intuition::SetGadgetAttrs(AsGadget(OID_STATUSROW), MainWindowWindow(), nullptr, LAYOUT_AddChild,
                                  Objects[OID_STATUSBAR], TAG_END);
        Relayout();
        // The new gadgets are empty; the two buffers hold the texts to show in them.
        SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    } else {
        Prefs->StatusBar = FALSE;
        intuition::SetGadgetAttrs(AsGadget(OID_STATUSROW), MainWindowWindow(), nullptr, LAYOUT_RemoveChild,
                                  Objects[OID_STATUSBAR], TAG_END);
        // The slots are cleared so that nothing writes to the removed bar.
        for (LONG slot : std::initializer_list<LONG>{OID_STATUSBAR, OID_STATUS1, OID_STATUS2}) Objects[slot] = nullptr;
        Relayout();
    }
    return Finish();
}

BOOL SwitchPane(LONG element) {
    TakeListsOut(element);
    // Must be read before ChangeSwitch, being the only record of the old state.
    const PaneSwitches before = ReadSwitches();
    ChangeSwitch(element);
    RemovePaneGroup();
    if (BuildPaneGroup()) {
        PutListsBack(element);
        RefreshPanes(element);
        return Finish();
    }
    // What the failed build made is not in the window: let it go, and put
    // the previous group back as it was.
    intuition::DisposeObject(Objects[OID_PANEGROUP]);
    ClearPaneSlots();
    // Has to come before the second build, which would otherwise make the layout that has just
    // failed.
    WriteSwitches(before);
    if (BuildPaneGroup()) {
        PutListsBack(element);
        RefreshPanes(element);
        // The part of Finish that a restored group needs; preferences are not saved, and the
        // result is still FALSE through Failed.
        CoupleFilmstripAndScroller();
        UpdateGadgets_Layout();
    }
    return Failed();
}

}  // namespace

void CoupleFilmstripAndScroller() {
    // Either pane part may be missing from the layout; a link needs both ends.
    if (!Objects[OID_PICTUREFLOW] || !Objects[OID_FILMSTRIPSCROLLER]) return;
    intuition::SetAttrs(Objects[OID_PICTUREFLOW], intuition::ICA_TARGET, Objects[OID_FILMSTRIPSCROLLER],
                        intuition::ICA_MAP, MapFilmstripToScroller, TAG_END);
    intuition::SetAttrs(Objects[OID_FILMSTRIPSCROLLER], intuition::ICA_TARGET, Objects[OID_PICTUREFLOW],
                        intuition::ICA_MAP, MapScrollerToFilmstrip, TAG_END);
}

// Callers set ChooserSelected first. FALSE means that the change failed, which the information
// command uses to show nothing in a preview pane that is not there.
BOOL ChangeLayout() {
    const LONG element = ChooserSelected;
    StoreReadBackSizes();
    // Asking only for the sizes leaves the preview as it is.
    if (element != LAYOUT_READ_SIZES) SetPreviewPaneNone();
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // Elements outside this range rebuild nothing here; they only get the popup refreshed.
    if (element < LAYOUT_NAVIGATION || element > LAYOUT_STATUSBAR) {
        UpdateGadgets_Layout();  // the caller takes the block down
        return TRUE;
    }
    if (element == LAYOUT_STATUSBAR) return SwitchStatusBar();
    return SwitchPane(element);
}

void UpdateGadgets_Layout() {
    if (!LayoutChooserList) return;
    // The chooser lets go of the list first, because its nodes are freed and replaced below.
    intuition::SetAttrs(Objects[OID_LAYOUT_POPUP], CHOOSER_Labels, IPTR(0), TAG_END);
    Vek_ClearChooserImages(LayoutChooserList);
    // The nodes are the list's own: free them before the list is refilled.
    while (exec::Node* node = exec::RemHead(LayoutChooserList)) FreeChooserNode(node);
    for (const LayoutEntry& e : kLayoutEntries) {
        // Each entry that is on points to the same check mark from ImgObjects, so the picture is
        // shared and does not belong to the node. An entry that is off gets no image.
        exec::Node* node = AllocChooserNode(CNA_Text, Vek_LocaleString(e.message), CNA_Image,
                                            e.on() ? ImgObjects[IMG_CHECKMARK] : nullptr, TAG_END);
        if (node) exec::AddTail(LayoutChooserList, node);
    }
    intuition::SetGadgetAttrs(AsGadget(OID_LAYOUT_POPUP), MainWindowWindow(), nullptr, CHOOSER_Labels,
                              LayoutChooserList, TAG_END);
}
