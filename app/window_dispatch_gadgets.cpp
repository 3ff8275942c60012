// A gadget-up by gadget id: the table of the window's gadgets and what each
// runs, the filmstrip's clicks and the sound page's controls.
#include <cstring>
#include <iterator>

#include "app/app_services.h"
#include "listing/content_fill.h"
#include "app/libraries.h"
#include "app/window_dispatch.h"
#include "browse/bookmarks.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/scroller.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/gadgetclass.h"
#include "preview/filmstrip_list.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "tandrel/tandrel.h"
#include "tools/tools_services.h"
#include "window/gadget_ids.h"
#include "window/main_layout.h"
#include "window/window_services.h"

LONG FilmstripEvent = 0;
LONG FilmstripSelected = 0;

namespace {

constexpr UWORD RAWKEY_BACKSPACE = 0x41;
constexpr LONG CLICK_DOUBLE = 1, CLICK_SINGLE = 2;
constexpr LONG LIST_PLAIN_CLICK = 1;  // the listbrowser's event of a plain click

// Pops up one of the hidden choosers; its pick reaches the window hook.
void PopUpChooser(LONG slot) {
    ActualChooser = TRUE;
    if (!Objects[slot] || !Objects[OID_ROOT]) return;
    gadgets::ActivateLayoutGadget(reinterpret_cast<intuition::Gadget*>(Objects[OID_ROOT]), MainWindowWindow(),
                                  nullptr, Objects[slot]);
}

void EmptySearchField() { SetWindowGadgetAttrs(OID_SEARCH, gadgets::STRINGA_TextVal, "", utility::TAG_END); }

void Parent() {
    Qualifier = 0;
    Code = RAWKEY_BACKSPACE;
    HandleRawKeys();
}

// The field's text is the new path; the location shown until now is the one
// to put back.
void TypedPath() {
    char previous[1024];
    BoundedCopy(previous, CurrentPath, sizeof previous);
    BoundedCopy(CurrentPath, PathBuffer, sizeof CurrentPath);
    GoToCurrentPathFrom(previous);
}

void FilmstripScroller() {
    SetFilmstripPicture(static_cast<LONG>(GetWindowGadgetAttr(OID_FILMSTRIPSCROLLER, gadgets::SCROLLER_Top, 0)));
}

// The type text of the entry the sound page shows, by list kind.
CONST_STRPTR CurrentEntryTypeText() {
    const struct ContentNode* entry = nullptr;
    switch (LBLocation) {
    case LBL_WORKBENCH: entry = WorkbenchNode; break;
    case LBL_SEARCH: entry = SearchNode; break;
    case LBL_DUPLICATES: entry = DuplicateFileNode; break;
    case LBL_CONTENT: entry = ContentNode; break;
    default: break;
    }
    FillEntryNow(entry);
    return entry ? entry->cn_TypeText : "";
}

void PlaySound() {
    // MP3 needs the decoder library; other sounds play without it.
    if (!FoundMPEGALibrary && std::strstr(CurrentEntryTypeText(), "MP3")) return;
    PreviewSoundPlay();
}

struct GadgetAction {
    ULONG id;
    void (*run)();
};

const GadgetAction kGadgetActions[] = {
    {OID_TABS, HandleTabStrip},
    {OID_BKM_LEFT, [] { ScrollSpeedBar_Bookmarks(0); }},
    {OID_BKM_BUTTONS, [] { HandleBookmarks(Code); }},
    {OID_BKM_RIGHT, [] { ScrollSpeedBar_Bookmarks(1); }},
    {OID_TB_LEFT, [] { ScrollSpeedBar_Toolbar(0); }},
    {OID_TB_BUTTONS, [] { HandleToolbars(Code); }},
    {OID_TB_RIGHT, [] { ScrollSpeedBar_Toolbar(1); }},
    {OID_UB_LEFT, [] { ScrollSpeedBar_UserButtons(0); }},
    {OID_UB_BUTTONS, [] { HandleUserButtons(Code); }},
    {OID_UB_RIGHT, [] { ScrollSpeedBar_UserButtons(1); }},
    {OID_BACK, [] {
         HistoryNode = HistoryBack();
         HandleHistory();
     }},
    {OID_FORWARD, [] {
         HistoryNode = HistoryForward();
         HandleHistory();
     }},
    {OID_HISTORY, [] { PopUpChooser(OID_HISTORY_POPUP); }},
    {OID_PARENT, Parent},
    {OID_RELOAD, [] { ReloadDrawer(); }},
    {OID_PATH, TypedPath},
    {OID_SEARCH, [] {
         Search();
         EmptySearchField();
     }},
    {OID_ADVANCEDSEARCH, [] {
         AdvancedSearch();
         EmptySearchField();
     }},
    {OID_VIEWSTYLE, [] { PopUpChooser(OID_VIEWSTYLE_POPUP); }},
    {OID_LAYOUT, [] { PopUpChooser(OID_LAYOUT_POPUP); }},
    {OID_NAVIGATION, [] { HandleNavigationListBrowser(""); }},
    {OID_CONTENT, [] { HandleContentListBrowser(""); }},
    {OID_PICTUREFLOW, HandleFilmstripClick},
    {OID_FILMSTRIPSCROLLER, FilmstripScroller},
    {OID_PRE_SOUND_VOLUME, PreviewSoundVolumeMoved},
    {OID_PRE_SOUND_MUTE, PreviewSoundMuteToggled},
    {OID_PRE_SOUND_LOOP, PreviewSoundLoopToggled},
    {OID_PRE_SOUND_PLAY, PlaySound},
    {OID_PRE_PLAY_BUTTON, PlaySound},
};

// The drawer entry a picture stands for; nullptr for a picture past the end.
struct ContentNode* ClickedEntry() {
    auto* node = reinterpret_cast<tandrel::TandrelNode*>(GetWindowGadgetAttr(OID_PICTUREFLOW, tandrel::TANDREL_ClickedNode, 0));
    if (!node) return nullptr;
    return FindFilmstripContentNodeByOffset(static_cast<LONG>(node->tn_UserData1));
}

// A single click selects the picture's row in the content list (on its
// hidden page) and handles it as a plain click there.
void SelectRowOfPicture(struct ContentNode* entry) {
    char drawer[1024], name[128];
    Vek_SplitFilename(ContentPath(entry), drawer, name);
    exec::Node* row = FindListNode(name, RecordRowPriority(entry, LBL_CONTENT), lblist2);
    if (!row) return;
    SetContentListAttrs(gadgets::LISTBROWSER_SelectedNode, row, utility::TAG_END);
    ForceRelEvent = LIST_PLAIN_CLICK;
    HandleContentListBrowser("");
    SetContentListAttrs(gadgets::LISTBROWSER_MakeVisible, Selected, utility::TAG_END);
}

}  // namespace

void SetFilmstripPicture(LONG index) {
    FilmstripOffset = index;
    SetWindowGadgetAttrs(OID_PICTUREFLOW, tandrel::TANDREL_Current, index, utility::TAG_END);
    SetWindowGadgetAttrs(OID_FILMSTRIPSCROLLER, gadgets::SCROLLER_Top, index, utility::TAG_END);
}

void HandleFilmstripClick() {
    FilmstripOffset = static_cast<LONG>(GetWindowGadgetAttr(OID_PICTUREFLOW, tandrel::TANDREL_Current, 0));
    FilmstripEvent = static_cast<LONG>(GetWindowGadgetAttr(OID_PICTUREFLOW, tandrel::TANDREL_ClickType, 0));
    FilmstripSelected = static_cast<LONG>(GetWindowGadgetAttr(OID_PICTUREFLOW, tandrel::TANDREL_ClickedIndex, -1));
    // A click beside the pictures or past the last one names no entry.
    if (FilmstripSelected < 0 || static_cast<ULONG>(FilmstripSelected) >= FilmstripTotalNodes) return;
    if (FilmstripEvent != CLICK_DOUBLE && FilmstripEvent != CLICK_SINGLE) return;
    struct ContentNode* entry = ClickedEntry();
    if (!entry) return;
    ContentNode = entry;
    if (FilmstripEvent == CLICK_DOUBLE) HandleContentListBrowser("Content2");
    else SelectRowOfPicture(entry);
}

void DispatchGadgetUp(ULONG gadgetId) {
    for (const GadgetAction& action : kGadgetActions) {
        if (action.id == gadgetId) {
            action.run();
            return;
        }
    }
}
