/*
 * Looks after the window's gadgets once they exist: it takes lists off them, records where the
 * scrollable ones lie, and adds or removes the two metadata lists of the preview pane. The gadgets
 * are found through the Objects slots, and a null slot means that the gadget is not there. A list
 * has to be detached from its gadget before its nodes are freed, and several functions here are
 * ordered around that. The recorded boxes are shared globals that are refreshed only for panes
 * that are shown, so they hold old values for hidden ones.
 */
#include <initializer_list>

#include "window/gadget_support.h"

#include "browse/browse_services.h"
#include "listing/computer_rows.h"
#include "listing/content_gadget.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/special_rows.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/windowclass.h"
#include "preview/preview_services.h"
#include "prefs/prefs_record.h"
#include "tandrel/tandrel.h"
#include "window/gadget_ids.h"
#include "window/panes.h"

using namespace gadgets;
using namespace tandrel;
using namespace intuition;
using intuition::Object;
using utility::TAG_END;

HitBox BkmGad, TBGad, UBGad, NavGad, PreComputerGad, PreDeviceGad, PreAssignGad, PreDrawerFileGad, PreTextGad,
    PreVolumeGad, PreMetadataGad, ConGad;

namespace {

// The value that makes tab and speedbar gadgets give up their lists; the choosers and list
// browsers below get 0 instead.
constexpr IPTR LET_GO = ~IPTR(0);

void ReadBox(LONG slot, HitBox& box) {
    auto* g = reinterpret_cast<intuition::Gadget*>(Objects[slot]);
    // Without a gadget the box keeps what was read last.
    if (!g) return;
    box = {g->LeftEdge, g->TopEdge, g->Width, g->Height};
}

// Needed after a child is added or removed, because that changes the space its neighbours get.
void Relayout() {
    gadgets::RethinkLayout(reinterpret_cast<intuition::Gadget*>(Objects[OID_ROOT]), MainWindowWindow(), nullptr,
                           TRUE);
}

// The MP3 and EXIF lists have the same life: made into their row beside a
// picture, or taken out of it.
struct MetadataList {
    LONG page, rowSlot, listSlot;
    // A reference to the program's own flag, so Toggle changes the global through it, although the
    // struct itself is a temporary.
    BOOL& open;
    BOOL (*create)();
    void (*fill)();
};

void Toggle(const MetadataList& m) {
    if (!Prefs->PreviewPane || !Objects[OID_PREVIEWPAGES]) return;
    // The page is read afresh, because the stored one may be out of date, and nothing happens
    // unless the page that holds this list is in front.
    PreviewPage = ShownPreviewPage();
    if (PreviewPage != m.page) return;
    // The slot and not the open flag decides between closing and opening.
    if (Objects[m.listSlot]) {
        exec::List* rows = nullptr;
        // The pointer to the rows has to be fetched before the next call clears it, and the rows
        // may be freed only after the gadget has let go of them.
        intuition::GetAttr(LISTBROWSER_Labels, Objects[m.listSlot], reinterpret_cast<IPTR*>(&rows));
        intuition::SetAttrs(Objects[m.listSlot], LISTBROWSER_Labels, IPTR(0), TAG_END);
        if (rows) FreeListBrowserList(rows);
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[m.rowSlot]), MainWindowWindow(),
                                  nullptr, LAYOUT_RemoveChild, Objects[m.listSlot], TAG_END);
        // Cleared after the removal has used it, so that the next toggle makes a new list instead
        // of reaching for the old one.
        Objects[m.listSlot] = nullptr;
        Relayout();
        m.open = FALSE;
        return;
    }
    // If the list cannot be made, the layout and the flag stay unchanged.
    if (!m.create()) return;
    // The object is taken from its slot, so the create function has to store it there and not
    // merely return success.
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[m.rowSlot]), MainWindowWindow(), nullptr,
                              LAYOUT_AddChild, Objects[m.listSlot], CHILD_WeightedWidth, 40, TAG_END);
    Relayout();
    m.open = TRUE;
    // The fill comes last, when the gadget is part of the window and can be refreshed there.
    m.fill();
}

void FillMP3List() { PreviewSoundShowTags(ContentNode); }

void FillEXIFList() {
    // The data is read first, as PreviewEXIFDataList is handed to the gadget right after.
    GetEXIFData(EXIFDataPath);
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_PRE_PICTURE_EXIF]),
                              MainWindowWindow(), nullptr, LISTBROWSER_Labels, PreviewEXIFDataList,
                              LISTBROWSER_AutoFit, TRUE, LISTBROWSER_Top, 0, TAG_END);
}

}  // namespace

void NullAllGadgets() {
    // The loop variable is a reference, so the slots themselves are cleared. The objects are not
    // disposed of here; that has to happen elsewhere, while the pointers are still known.
    for (Object*& slot : Objects) slot = nullptr;
}

void DetachAllLists() {
    // Without a window there is nothing to detach, and the slots are not touched.
    if (!MainWindowWindow()) return;
    intuition::SetAttrs(Objects[OID_TABS], CLICKTAB_Labels, LET_GO, TAG_END);
    for (LONG slot : std::initializer_list<LONG>{OID_BKM_BUTTONS, OID_TB_BUTTONS, OID_UB_BUTTONS})
        intuition::SetAttrs(Objects[slot], SPEEDBAR_Buttons, LET_GO, TAG_END);
    // This relies on the popup ids from history to layout being consecutive.
    for (LONG slot = OID_HISTORY_POPUP; slot <= OID_LAYOUT_POPUP; ++slot)
        intuition::SetAttrs(Objects[slot], CHOOSER_Labels, IPTR(0), TAG_END);
    for (LONG slot : std::initializer_list<LONG>{OID_NAVIGATION, OID_CONTENT, OID_PRE_COMPUTER_LIST, OID_PRE_DEVICE_LIST,
                                                 OID_PRE_ASSIGN_LIST, OID_PRE_DRAWERFILE_LIST, OID_PRE_PICTURE_EXIF,
                                                 OID_PRE_SOUND_MP3LIST})
        intuition::SetAttrs(Objects[slot], LISTBROWSER_Labels, IPTR(0), TAG_END);
    intuition::SetAttrs(Objects[OID_PICTUREFLOW], TANDREL_Nodes, IPTR(0), TAG_END);
}

void GetListbrowserGadgetCoords() { ReadBox(OID_CONTENTPAGE, ConGad); }

void GetScrollableGadgetCoords() {
    // Prefs has to be set; each pane is read only if it is switched on.
    if (Prefs->BookmarksBar) ReadBox(OID_BKM_BUTTONS, BkmGad);
    if (Prefs->Toolbar) ReadBox(OID_TB_BUTTONS, TBGad);
    if (Prefs->UserButtonsBar) ReadBox(OID_UB_BUTTONS, UBGad);
    if (Prefs->NavigationPane) ReadBox(OID_NAVIGATION, NavGad);
    if (Prefs->PreviewPane) {
        PreviewPage = ShownPreviewPage();
        switch (PreviewPage) {
        case PREVIEWPAGE_COMPUTER: ReadBox(OID_PRE_COMPUTER_LIST, PreComputerGad); break;
        case PREVIEWPAGE_DEVICE: ReadBox(OID_PRE_DEVICE_LIST, PreDeviceGad); break;
        case PREVIEWPAGE_ASSIGN: ReadBox(OID_PRE_ASSIGN_LIST, PreAssignGad); break;
        case PREVIEWPAGE_DRAWERFILE: ReadBox(OID_PRE_DRAWERFILE_LIST, PreDrawerFileGad); break;
        case PREVIEWPAGE_TEXT: ReadBox(OID_PRE_TEXT_EDITOR, PreTextGad); break;
        case PREVIEWPAGE_SOUND:
            ReadBox(OID_PRE_SOUND_VOLUME, PreVolumeGad);
            // PreMetadataGad serves both the MP3 and the EXIF list, which works because only one
            // preview page is in front at a time.
            if (MP3DataPaneOpen) ReadBox(OID_PRE_SOUND_MP3LIST, PreMetadataGad);
            break;
        case PREVIEWPAGE_PICTURE:
            if (EXIFDataPaneOpen) ReadBox(OID_PRE_PICTURE_EXIF, PreMetadataGad);
            break;
        default: break;
        }
    }
    // The content area is measured whatever the preferences say.
    GetListbrowserGadgetCoords();
}

void ToggleMP3DataPane() {
    Toggle({PREVIEWPAGE_SOUND, OID_PRE_SOUND_COVERROW, OID_PRE_SOUND_MP3LIST, MP3DataPaneOpen, CreateMP3DataPane,
            FillMP3List});
}

void ToggleEXIFDataPane() {
    Toggle({PREVIEWPAGE_PICTURE, OID_PRE_PICTURE_ROW, OID_PRE_PICTURE_EXIF, EXIFDataPaneOpen, CreateEXIFDataPane,
            FillEXIFList});
}

// Puts up the columns and details pane of a list kind without any rows. Search results, duplicate
// files and archives have details panes of their own; the other kinds share DetailsPane3, and an
// unlisted kind is treated as a drawer.
void SetBlankListContentListBrowser(LONG listKind) {
    switch (listKind) {
    case LBL_BOOKMARKS: BuildBookmarksList(); DetailsPane3(); break;
    case LBL_FAVORITES: BuildFavoritesList(); DetailsPane3(); break;
    case LBL_WORKBENCH: BuildWorkbenchList(); DetailsPane3(); break;
    case LBL_COMPUTER: BuildComputerList(); DetailsPane3(); break;
    case LBL_ASSIGNS: BuildAssignsList(); DetailsPane3(); break;
    case LBL_FTPSITES: BuildFTPSitesList(); DetailsPane3(); break;
    case LBL_OS4DEPOT: BuildOS4DepotList(); DetailsPane3(); break;
    case LBL_AMINET: BuildAminetList(); DetailsPane3(); break;
    case LBL_SEARCH: BuildSearchList(); DetailsPaneSearch(); break;
    case LBL_DUPLICATES: BuildDuplicateFileList(); DetailsPaneDuplicateFile(); break;
    case LBL_ARCHIVE: BuildArchiveList(); DetailsPaneArchive(); break;
    default: BuildContentList(); DetailsPane3(); break;
    }
    // The gadget has to let go of its labels before the nodes of lblist2 are freed, or it could
    // still draw from freed rows.
    SetContentListAttrs(LISTBROWSER_Labels, IPTR(0));
    FreeListBrowserList(lblist2);
}

// This function and the next do nothing when called.
void UpdateGadgets_Navigation() {}
void UpdateGadgets_Actions() {}
