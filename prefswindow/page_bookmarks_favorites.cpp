// The Bookmarks and Favorites pages: twin editors of the master lists, which
// change at once (Cancel reads the preferences file again). Row i always
// stands for record i of its list.
#include <array>

#include "browse/bookmarks.h"
#include "listing/global_lists.h"
#include "listing/records.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "prefswindow/bookmark_editor_records.h"
#include "prefswindow/bookmark_editors.h"
#include "prefswindow/list_editor_records.h"
#include "prefswindow/list_editors.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

using namespace gadgets;
using intuition::GA_ID;
using intuition::GA_RelVerify;
using intuition::GA_Text;
using utility::TAG_END;

namespace {

constexpr LONG MSG_UP = 808, MSG_DOWN = 809, MSG_ADD = 810, MSG_EDIT = 811, MSG_DELETE = 812;
constexpr LONG MSG_NAME = 408, MSG_DRAWER = 409, MSG_SELECT_DRAWER = 410;
constexpr LONG MSG_SHOW_IN_NAVIGATION = 814, MSG_SHOW_FAVORITES = 952;
// kSeparator is the value among the Add menu's messages that asks for a dividing line instead of a
// text. kCustomRow is the Add menu's row for a drawer the user picks.
constexpr LONG kSeparator = -1, kCustomRow = 0;

// What tells the twin pages apart.
struct TwinPage {
    LONG page;
    bool favorites;
    LONG title;
    // The ids of the page's own gadgets. The shared functions below reach the controls through
    // these, so one set of code serves both pages.
    UWORD list, up, down, add, edit, remove;
    LONG requesterTitle;
    CONST_STRPTR picture;
    // The address of the global pointer and not the pointer itself, so each use sees the list that
    // is current at that moment.
    GenericList** master;
    // The size of the page's whole record type, handed to SwapRecordWithNeighbour, which works on
    // both kinds of record.
    size_t recordSize;
    // The records arrive as their common base; each page's function casts to its own type, so it
    // must be given records of its own list only.
    CONST_STRPTR (*nameOf)(GenericNode* record);
    // A null result means that no record was made; Add then ends through RecordAllocationFailure.
    GenericNode* (*append)(GenericList* list, ULONG kind, CONST_STRPTR name, CONST_STRPTR path);
    BOOL (*rename)(GenericNode* record);
};

// The order matters: PartsOf, kTwinHandlers and the two page functions all rely on the position, 0
// for Bookmarks and 1 for Favorites.
constexpr TwinPage kTwins[] = {
    {PAGE_BOOKMARKS, false, 800, PGID_BOOKMARKS_LIST, PGID_BOOKMARK_UP, PGID_BOOKMARK_DOWN, PGID_BOOKMARK_ADD,
     PGID_BOOKMARK_EDIT, PGID_BOOKMARK_DELETE, 403, "PROGDIR:Images/Img_Bookmarks.png", &MasterBookmarksList,
     sizeof(struct BookmarksNode), [](GenericNode* r) -> CONST_STRPTR { return static_cast<struct BookmarksNode*>(r)->bn_Name; },
     [](GenericList* l, ULONG kind, CONST_STRPTR name, CONST_STRPTR path) -> GenericNode* {
         return AddBookmarkRecord(l, kind, name, path);
     },
     [](GenericNode* r) { return RenameBookmarks(static_cast<BookmarksNode*>(r)); }},
    {PAGE_FAVORITES, true, 801, PGID_FAVORITES_LIST, PGID_FAVORITE_UP, PGID_FAVORITE_DOWN, PGID_FAVORITE_ADD,
     PGID_FAVORITE_EDIT, PGID_FAVORITE_DELETE, 404, "PROGDIR:Images/Img_Favorites.png", &MasterFavoritesList,
     sizeof(struct FavoritesNode), [](GenericNode* r) -> CONST_STRPTR { return static_cast<struct FavoritesNode*>(r)->fn_Name; },
     [](GenericList* l, ULONG kind, CONST_STRPTR name, CONST_STRPTR path) -> GenericNode* {
         return AddFavoriteRecord(l, kind, name, path);
     },
     [](GenericNode* r) { return RenameFavorites(static_cast<FavoritesNode*>(r)); }},
};
constexpr size_t kTwinCount = std::size(kTwins);

// The rows and Add menus of the open window, one of each a page.
struct TwinParts {
    // Owned here and only lent to the list gadget. It has to be taken off the gadget before its
    // nodes are freed or changed.
    exec::List rows;
    // Tells whether the list header has been set up. It stays true after the window has gone,
    // since the emptied header can be used again.
    bool rowsMade = false;
    // Owned here as well; null while there is no menu.
    exec::List* addMenu = nullptr;
};
std::array<TwinParts, kTwinCount> parts;

GenericList* Master(const TwinPage& t) { return *t.master; }
// A list that does not exist counts as empty, which also makes SelectedRow refuse every row.
LONG Count(const TwinPage& t) { return Master(t) ? Vek_GenericListCount(Master(t)) : 0; }
// Finds the index from the address, so t must be an element of kTwins itself; a copy of one would
// give a meaningless index.
TwinParts& PartsOf(const TwinPage& t) { return parts[static_cast<size_t>(&t - kTwins)]; }

// Changes a gadget of the open window and redraws it; args are tag and value pairs, and the
// closing tag is added here. Nothing happens when the gadget was not made.
template <typename... Args>
void Set(UWORD id, Args... args) {
    if (auto* g = reinterpret_cast<intuition::Gadget*>(PrefsParts.gadgets[id]))
        Vek_RefreshSetPageGadgetAttrs(g, PrefsParts.pageGroup, PrefsWindow, nullptr, args..., TAG_END);
}

// The rows made anew from the records; false when a row could not be made.
bool FillRows(const TwinPage& t) {
    // The rows must be off the gadget when this is called, because the old ones are freed at once.
    // A missing master list leaves no rows and still counts as success.
    exec::List* rows = &PartsOf(t).rows;
    FreeListBrowserList(rows);
    // One walk of the list: a look-up by position for each row would walk it from the start each time.
    for (GenericNode* record = Master(t) ? Vek_FirstGenericListNode(Master(t)) : nullptr; record;
         record = Vek_NextGenericListNode(Master(t))) {
        // CopyText stands before Text so that the row gets its own copy of the name. The record
        // can then be renamed or deleted while the row is still there.
        exec::Node* row =
            AllocListBrowserNode(1, LBNA_Column, 0, LBNCA_CopyText, TRUE, LBNCA_Text, t.nameOf(record), TAG_END);
        // The rows made so far stay in the list, to be freed by the next fill or when the window
        // goes.
        if (!row) return false;
        // Adding at the tail in list order is what keeps row i on record i.
        exec::AddTail(rows, row);
    }
    return true;
}

// Every change of the records ends here: the rows are taken off the gadget, made anew and put
// back. After a failure the gadget is left without rows, so callers select a row only on success
// or select none.
bool ShowRows(const TwinPage& t) {
    // The cast makes the zero as wide as a pointer, which a plain 0 in a variable argument list
    // need not be.
    Set(t.list, LISTBROWSER_Labels, IPTR(0));
    if (!FillRows(t)) return false;
    Set(t.list, LISTBROWSER_Labels, &PartsOf(t).rows);
    return true;
}

// The helper says which buttons are usable, whereas a change says whether to disable, hence the
// negations. The Add menu is left out because it needs no selected row.
void ShowButtons(const TwinPage& t, LONG selected) {
    const LocationEditorButtons b = LocationEditorButtonsFor(selected, Count(t));
    ApplyChanges({{t.up, !b.up, {}}, {t.down, !b.down, {}}, {t.edit, !b.edit, {}}, {t.remove, !b.remove, {}}});
}

// Row -1 clears the selection; the list is then scrolled to row 0, since -1 is no row to show.
void Select(const TwinPage& t, LONG row) {
    Set(t.list, LISTBROWSER_Selected, row, LISTBROWSER_MakeVisible, row < 0 ? 0 : row);
    ShowButtons(t, row);
}

// The selected row, or -1 with the four buttons disabled.
LONG SelectedRow(const TwinPage& t) {
    // Asked of the gadget each time and not remembered, so a button pressed without a valid
    // selection is caught here.
    const LONG row = ControlNumber(t.list);
    if (row < 0 || row >= Count(t)) {
        ShowButtons(t, -1);
        return -1;
    }
    return row;
}

void ListClicked(const TwinPage& t) { ShowButtons(t, ControlNumber(t.list)); }

// Step is -1 for up and 1 for down. The selection follows the record: moving row 2 down puts it in
// row 3 and selects row 3, so the button can be pressed again for the same record.
void Move(const TwinPage& t, UWORD button, LONG step) {
    ReleaseButton(button);
    const LONG row = SelectedRow(t);
    if (row < 0) return;
    // When nothing was swapped the rows still match the records, so only the buttons are brought
    // up to date.
    if (!SwapRecordWithNeighbour(Master(t), row, step, t.recordSize)) return ShowButtons(t, row);
    if (ShowRows(t)) Select(t, row + step);
}

// The name and drawer of a new record in AslReqFile and AslReqDrawer, asked
// of the user for Add menu row; false when cancelled.
bool AskNewLocation(const TwinPage& t, LONG row, ULONG* kind) {
    LocationAddEntry entry{};
    // True for a row that stands for a ready-made location, false for the drawer the user picks.
    const bool special = LocationAddEntryFor(t.favorites, row, &entry);
    if (special) {
        // For a ready-made location AslReqDrawer carries the proposed name, not a path, and
        // AslReqFile stays empty. Add reads the two buffers by the same rule.
        AslReqFile[0] = '\0';
        BoundedCopy(AslReqDrawer, Vek_LocaleString(entry.message), sizeof AslReqDrawer);
        *kind = entry.kind;
    } else {
        char chosen[1024];
        // A cancel here returns before the window is blocked, so there is nothing to undo.
        if (!PickPrefsDrawer(MSG_SELECT_DRAWER, false, "SYS:", chosen, sizeof chosen)) return false;
        BoundedCopy(AslReqDrawer, chosen, sizeof AslReqDrawer);
        // The path is in AslReqDrawer and a name made from it in AslReqFile; the user can change
        // them in the requester that follows.
        ProposedDrawerName(chosen, AslReqFile);
        *kind = LBL_CONTENT;
    }
    // The window stays blocked while the requester is open. No return may come between this and
    // the call that lifts the block.
    Vek_BlockWindow(PrefsParts.windowObject, 1);
    const CONST_STRPTR title = Vek_LocaleString(t.requesterTitle);
    const LONG answer = special ? EditNodeNoDrawer(title, t.picture, Vek_LocaleString(MSG_NAME), 0, 0, 0)
                                : EditNode(title, t.picture, Vek_LocaleString(MSG_NAME),
                                           Vek_LocaleString(MSG_DRAWER), 1, 1, 0, 0);
    Vek_BlockWindow(PrefsParts.windowObject, 0);
    // Any answer other than 1 counts as a cancel.
    return answer == 1;
}

void Add(const TwinPage& t) {
    const LONG row = ControlNumber(t.add);
    LocationAddEntry entry{};
    // A row that is neither the custom one nor a known location is ignored before anything is
    // asked.
    if (row != kCustomRow && !LocationAddEntryFor(t.favorites, row, &entry)) return;
    ULONG kind = 0;
    if (!AskNewLocation(t, row, &kind)) return;
    // AskNewLocation sets LBL_CONTENT for a picked drawer, so the kind tells which buffer holds
    // the name.
    const bool special = kind != LBL_CONTENT;
    // A ready-made location is stored with its name and an empty path, a picked drawer with both
    // name and path.
    if (!t.append(Master(t), kind, special ? AslReqDrawer : AslReqFile, special ? "" : AslReqDrawer))
        return RecordAllocationFailure();
    // The new record is taken to be the last: with five records after the append, row 4 is
    // selected.
    if (ShowRows(t)) Select(t, Count(t) - 1);
}

void Edit(const TwinPage& t) {
    ReleaseButton(t.edit);
    const LONG row = SelectedRow(t);
    if (row < 0) return;
    Vek_BlockWindow(PrefsParts.windowObject, 1);
    // The record is changed in place and the result is not looked at; after a cancel the rows are
    // simply made again with the same names.
    t.rename(Vek_GetGenericListNode(Master(t), row));
    // Only the selection is set again. The row and the number of records are unchanged, so the
    // buttons need no update.
    if (ShowRows(t)) Set(t.list, LISTBROWSER_Selected, row, LISTBROWSER_MakeVisible, row);
    Vek_BlockWindow(PrefsParts.windowObject, 0);
}

void Delete(const TwinPage& t) {
    ReleaseButton(t.remove);
    const LONG row = SelectedRow(t);
    if (row < 0) return;
    // The row number is valid because SelectedRow has just checked it against the count.
    DeleteRecordAt(Master(t), row);
    ShowRows(t);
    // No selection may point past the shortened list.
    Select(t, -1);
}

// The page is a template argument, so the lambdas capture nothing and can serve as plain functions
// in a constant table.
template <size_t T>
constexpr PageHandler kTwinHandlers[] = {
    {kTwins[T].list, [] { ListClicked(kTwins[T]); }},
    {kTwins[T].up, [] { Move(kTwins[T], kTwins[T].up, -1); }},
    {kTwins[T].down, [] { Move(kTwins[T], kTwins[T].down, 1); }},
    {kTwins[T].add, [] { Add(kTwins[T]); }},
    {kTwins[T].edit, [] { Edit(kTwins[T]); }},
    {kTwins[T].remove, [] { Delete(kTwins[T]); }},
};

// Joins the six handlers of each page into one table of twelve at compile time, since callers want
// a single span.
constexpr auto kHandlers = [] {
    std::array<PageHandler, 2 * std::size(kTwinHandlers<0>)> all{};
    size_t n = 0;
    for (const PageHandler& h : kTwinHandlers<0>) all[n++] = h;
    for (const PageHandler& h : kTwinHandlers<1>) all[n++] = h;
    return all;
}();

// Gives a list that the caller must free, or null if any part of it could not be made; a
// half-filled menu is not returned.
exec::List* AddMenuLabels(bool favorites) {
    exec::List* list = Vek_ChooserLabels(nullptr);
    if (!list) return nullptr;
    LONG messages[kLocationAddRows];
    LocationAddMessages(favorites, messages);
    for (LONG id : messages) {
        exec::Node* node = id == kSeparator ? AllocChooserNode(CNA_Separator, TRUE, TAG_END)
                                            : AllocChooserNode(CNA_Text, Vek_LocaleString(id), TAG_END);
        if (!node) {
            // Frees the nodes already added together with the list.
            Vek_FreeChooserLabels(list);
            return nullptr;
        }
        Vek_AddChooserNode(list, node, VEK_ADD_TAIL);
    }
    return list;
}

Object* TextButton(UWORD id, LONG message) {
    return PagePart(id, intuition::NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text,
                                             Vek_LocaleString(message), TAG_END));
}

Object* EditorGroup(const TwinPage& t) {
    TwinParts& p = PartsOf(t);
    // Only the first time: setting the header up again would lose any rows still linked to it.
    if (!p.rowsMade) exec::NewList(&p.rows);
    p.rowsMade = true;
    // A window that could not be built before leaves its menu here.
    Vek_FreeChooserLabels(p.addMenu);
    p.addMenu = AddMenuLabels(t.favorites);
    // Made without rows and with nothing selected; FillBookmarkEditors supplies the rows once the
    // window is open.
    Object* list = PagePart(t.list, intuition::NewObject(ListBrowserClass(), nullptr, GA_ID, t.list, GA_RelVerify,
                                                         TRUE, LISTBROWSER_ShowSelected, TRUE,
                                                         LISTBROWSER_HorizontalProp, TRUE, LISTBROWSER_Selected, -1,
                                                         TAG_END));
    // Without a menu no chooser is made, and PagePart is told of the missing part.
    Object* add = p.addMenu ? PagePart(t.add, intuition::NewObject(ChooserClass(), nullptr, GA_ID, t.add,
                                                                    GA_RelVerify, TRUE, CHOOSER_DropDown, TRUE,
                                                                    CHOOSER_Title, Vek_LocaleString(MSG_ADD),
                                                                    CHOOSER_Labels, p.addMenu, TAG_END))
                            : PagePart(t.add, nullptr);
    Object* buttons = Column({TextButton(t.up, MSG_UP), TextButton(t.down, MSG_DOWN), Spacer(4), add,
                              TextButton(t.edit, MSG_EDIT), TextButton(t.remove, MSG_DELETE)});
    if (buttons) intuition::SetAttrs(buttons, LAYOUT_EvenSize, TRUE, TAG_END);
    Object* row = intuition::NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                                       LAYOUT_InnerSpacing, 8, TAG_END);
    // The parts do not belong to the row until LAYOUT_AddChild, so those that were made are
    // disposed of one by one here.
    if (!row || !list || !buttons) {
        for (Object* o : {row, list, buttons}) intuition::DisposeObject(o);
        return PagePart(0, nullptr);
    }
    // The zero weights keep the button column at its own size, so the list takes the extra space
    // when the window grows.
    intuition::SetAttrs(row, LAYOUT_AddChild, list, CHILD_MinWidth, 320, CHILD_MinHeight, 200, LAYOUT_AddChild,
                        buttons, CHILD_WeightedWidth, 0, CHILD_WeightedHeight, 0, TAG_END);
    return Group(t.title, {row});
}

}  // namespace

Object* BookmarksPage() {
    BeginPage(PAGE_BOOKMARKS);
    return PageColumn({EditorGroup(kTwins[0])});
}

Object* FavoritesPage() {
    BeginPage(PAGE_FAVORITES);
    Object* shown = Group(MSG_SHOW_IN_NAVIGATION, {CheckBox(PGID_SHOW_FAVORITES, MSG_SHOW_FAVORITES,
                                                            Prefs->ShowFavorites != 0)});
    return PageColumn({shown, EditorGroup(kTwins[1])});
}

// ShowRows stands first in the condition, so the second list is filled even when the first one
// failed. A page without its list gadget is skipped and does not count as a failure.
BOOL FillBookmarkEditors() {
    bool filled = true;
    for (const TwinPage& t : kTwins)
        if (PrefsParts.gadgets[t.list]) filled = ShowRows(t) && filled;
    return filled ? TRUE : FALSE;
}

// The gadgets let go of the rows and the menu before these are freed; in the other order they
// would hold pointers to freed nodes.
void ReleaseBookmarkEditors() {
    for (const TwinPage& t : kTwins) {
        if (Object* o = PrefsParts.gadgets[t.list]) intuition::SetAttrs(o, LISTBROWSER_Labels, IPTR(0), TAG_END);
        if (Object* o = PrefsParts.gadgets[t.add]) intuition::SetAttrs(o, CHOOSER_Labels, IPTR(0), TAG_END);
        TwinParts& p = PartsOf(t);
        if (p.rowsMade) FreeListBrowserList(&p.rows);
        Vek_FreeChooserLabels(p.addMenu);
        // Cleared so that the next EditorGroup does not free the same menu again.
        p.addMenu = nullptr;
    }
}

// The states at opening: no row is selected yet, so the four buttons that act on a row start
// disabled on both pages.
GadgetChanges BookmarkEditorStates() {
    GadgetChanges c;
    for (const TwinPage& t : kTwins)
        for (UWORD id : {t.up, t.down, t.edit, t.remove}) c.push_back({id, true, std::nullopt});
    return c;
}

std::span<const PageHandler> BookmarkEditorHandlers() { return kHandlers; }
