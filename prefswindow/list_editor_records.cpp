// The list editors' records (list_editor_records.h).
#include "prefswindow/list_editor_records.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "browse/tabs_node.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/kept_entries.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "window/window_services.h"

namespace {

// Keeps the records of the location and start-up tab lists and builds the list browser rows that
// show them. New records go to the tail and moves exchange contents, so record n and row n stay
// the same entry as long as the rows are rebuilt after a change. Rows hold copies of their text
// and can outlive the strings they were made from.
constexpr LONG MSG_NEW_LOCATION = 1488;
constexpr size_t kStyleNameChars = 49;

// Indexed by the view style number, so the order of the message numbers is significant.
constexpr LONG kViewStyleNames[] = {157, 158, 159, 160, 161, 1126, 162, 163};

// The Add menu's rows: the kind of tab and the message its path is the text of.
struct StartupTabRow {
    LONG kind;
    LONG message;  // 0: the chosen drawer, -1: the separator
};
constexpr LONG KIND_DRAWER = 13;
// Indexed by the menu row. Kinds 8 and 9 occur twice and differ in path alone, which is why a pick
// carries both; DefaultOpenAtRow relies on the same row order.
constexpr StartupTabRow kStartupTabRows[] = {
    {KIND_DRAWER, 0}, {0, -1}, {2, 235}, {3, 236}, {4, 237}, {5, 238},
    {6, 239},         {7, 241}, {8, 680}, {8, 681}, {9, 691}, {9, 692},
};

template <typename Record>
Record* NewRecord(GenericList* list) {
    if (!list) return nullptr;
    auto* record = static_cast<Record*>(Vek_CreateGenericListNode(sizeof(Record), ""));
    if (record) Vek_AddGenericListNode(list, record, GL_ADD_TAIL);
    return record;
}

void FreeRows(exec::List* rows) {
    // A list still filled with zeros has no head and must be initialised before RemHead can walk
    // it.
    if (!rows->lh_Head) exec::NewList(rows);
    while (exec::Node* row = exec::RemHead(rows)) gadgets::FreeListBrowserNode(row);
}

BOOL AddRow(exec::List* rows, std::initializer_list<CONST_STRPTR> columns) {
    // A column takes three items and the end tag one, so these 13 places hold at most four
    // columns; the callers here pass one or two.
    utility::TagItem tags[3 * 2 * 2 + 1];
    size_t n = 0;
    ULONG column = 0;
    for (CONST_STRPTR text : columns) {
        tags[n++] = {gadgets::LBNA_Column, column++};
        // The copy is needed because LocationViewStyleName reuses one buffer for its results.
        tags[n++] = {gadgets::LBNCA_CopyText, TRUE};
        tags[n++] = {gadgets::LBNCA_Text, reinterpret_cast<IPTR>(text)};
    }
    tags[n] = {utility::TAG_END, 0};
    exec::Node* row = gadgets::AllocListBrowserNodeA(static_cast<UWORD>(columns.size()), tags);
    if (!row) return FALSE;
    exec::AddTail(rows, row);
    return TRUE;
}

// The old rows freed, then one row a record by addRow.
template <typename Record, typename AddRecordRow>
BOOL RowsOf(GenericList* list, exec::List* rows, AddRecordRow addRow) {
    FreeRows(rows);
    // One walk of the list: a look-up by position for each row would walk it from the start each time.
    for (GenericNode* node = list ? Vek_FirstGenericListNode(list) : nullptr; node; node = Vek_NextGenericListNode(list))
        if (!addRow(*static_cast<Record*>(node), rows)) return FALSE;
    return TRUE;
}

}  // namespace

CONST_STRPTR LocationViewStyleName(LONG style) {
    // Shared by all calls: the returned text is valid until the next call with a known style.
    static std::string cut;
    if (style < 0 || style >= LONG(std::size(kViewStyleNames))) return "";
    cut = std::string(Vek_LocaleString(kViewStyleNames[style])).substr(0, kStyleNameChars);
    return cut.c_str();
}

LocationsNode* AddLocationRecord(GenericList* list) {
    LocationsNode* location = NewRecord<LocationsNode>(list);
    if (!location) return nullptr;
    // The catalogs carry no text for it yet: the English one stands in.
    CONST_STRPTR name = Vek_LocaleString(MSG_NEW_LOCATION);
    BoundedCopy(location->ln_Path, name && *name ? name : "New location", sizeof location->ln_Path);
    location->ln_ViewStyle = VIEWSTYLE_DETAILS;
    return location;
}

void SetLocationDrawer(LocationsNode* location, CONST_STRPTR text) {
    if (!location) return;
    BoundedCopy(location->ln_Path, text ? text : "", sizeof location->ln_Path);
    const size_t length = std::strlen(location->ln_Path);
    // One slash goes, so "Work:Games/" is stored as "Work:Games". The check reads the stored path,
    // after any cut to size.
    if (length && location->ln_Path[length - 1] == '/') location->ln_Path[length - 1] = '\0';
}

BOOL StartupTabFor(LONG row, CONST_STRPTR drawer, StartupTabPick* pick) {
    // Refused rows leave *pick untouched. For row 0 the pick borrows the drawer pointer, so that
    // buffer must last until AddStartupTabRecord has copied the path.
    if (row < 0 || row >= LONG(std::size(kStartupTabRows)) || kStartupTabRows[row].message < 0) return FALSE;
    const StartupTabRow& r = kStartupTabRows[row];
    *pick = {r.kind, r.message == 0 ? (drawer ? drawer : "") : Vek_LocaleString(r.message)};
    return TRUE;
}

TabsNode* AddStartupTabRecord(GenericList* list, const StartupTabPick& pick) {
    TabsNode* tab = NewRecord<TabsNode>(list);
    if (!tab) return nullptr;
    tab->LBLocation = pick.kind;
    BoundedCopy(tab->CurrentPath, pick.path, sizeof tab->CurrentPath);
    return tab;
}

BOOL MoveStartupTab(GenericList* list, LONG n, LONG by) {
    if (!list || (by != -1 && by != 1)) return FALSE;
    auto* tab = static_cast<TabsNode*>(Vek_GetGenericListNode(list, n));
    // Moving the first record up gives -1, which is caught before the look-up.
    auto* other = n + by >= 0 ? static_cast<TabsNode*>(Vek_GetGenericListNode(list, n + by)) : nullptr;
    if (!tab || !other) return FALSE;
    // The nodes keep their places, so a pointer held to one of them denotes the other tab
    // afterwards.
    std::swap(tab->LBLocation, other->LBLocation);
    std::swap(tab->CurrentPath, other->CurrentPath);
    SwapLaterElements(tab, other);
    return TRUE;
}

BOOL DeleteRecordAt(GenericList* list, LONG n) {
    GenericNode* record = list && n >= 0 ? Vek_GetGenericListNode(list, n) : nullptr;
    if (!record) return FALSE;
    Vek_DeleteGenericListNode(list, record);
    return TRUE;
}

BOOL LocationRows(GenericList* list, exec::List* rows) {
    return RowsOf<LocationsNode>(list, rows, [](const LocationsNode& location, exec::List* into) {
        return AddRow(into, {LocationViewStyleName(location.ln_ViewStyle), location.ln_Path});
    });
}

BOOL StartupTabRows(GenericList* list, exec::List* rows) {
    return RowsOf<TabsNode>(list, rows, [](const TabsNode& tab, exec::List* into) { return AddRow(into, {tab.CurrentPath}); });
}
