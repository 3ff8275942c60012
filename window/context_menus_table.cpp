/*
 * Describes the 24 context menus as flat row lists in which each row's depth gives its nesting.
 * Small builders produce the submenus that several menus share, numbering them upward from a first
 * id, and Join strings the pieces together. Ids are assigned by hand within each menu, so adding a
 * row to a builder shifts the ids after it in every menu that uses it. The finished lists are
 * paired with their global slots in kMenus, which ContextMenus hands to the code that builds the
 * objects.
 */
#include "window/context_menus_table.h"

#include <array>
#include <initializer_list>

#include "window/context_menus.h"

namespace {

using D = MenuDepth;
using Rows = std::vector<MenuRow>;
constexpr const char* NONE = MENU_NO_PICTURE;
constexpr const char* BLANK = MENU_BLANK;

// The title always takes id 1, so a menu's own rows start at 2.
MenuRow Title(LONG label) { return {D::Menu, 1, label, nullptr, nullptr, 0, NONE, MENU_PLAIN, 0}; }
MenuRow Item(ULONG id, LONG label, const char* picture, D depth = D::Item) {
    return {depth, id, label, nullptr, nullptr, 0, picture, MENU_PLAIN, 0};
}
MenuRow Sub(ULONG id, LONG label, const char* picture) { return Item(id, label, picture, D::Sub); }
// k is the row's place in its radio group, counted from 0.
MenuRow Radio(ULONG id, LONG label, UBYTE k) { return {D::Sub, id, label, nullptr, nullptr, 0, NONE, MENU_RADIO, k}; }
// Bars carry id 0 and no text. A bar between submenu rows must be given D::Sub to stay at their
// depth.
MenuRow Bar(D depth = D::Item) { return {depth, 0, 0, nullptr, nullptr, 0, NONE, MENU_PLAIN, 0}; }
MenuRow Disabled(MenuRow row) {
    row.flags |= MENU_DISABLED;
    return row;
}

// Copies the parts in order. A single row is passed in its own braces to make a one-row list.
Rows Join(std::initializer_list<Rows> parts) {
    Rows all;
    for (const Rows& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

constexpr LONG MSG_VIEW_STYLE = 156, MSG_CUSTOMIZE = 232, MSG_OPEN = 228, MSG_DELETE = 114, MSG_RENAME = 116,
               MSG_WINDOW = 197, MSG_NEW_TAB = 200, MSG_NEW_WINDOW = 205, MSG_WORKBENCH_WINDOW = 207,
               MSG_INFORMATION = 136, MSG_REFRESH = 227, MSG_SORT_BY = 229, MSG_ASCENDING = 230,
               MSG_DESCENDING = 231, MSG_ARCHIVE = 119, MSG_PASTE_TO = 1360, MSG_TABS = 1363,
               MSG_DRAWERS_ORDER = 177, MSG_BACKGROUND = 1338, MSG_EXECUTE = 234;

// "View style" at id and its radio group of the four list styles (or all seven).
Rows ViewStyle(ULONG id, int styles = 4) {
    // The order matters: the index becomes both the radio place and the id offset.
    static constexpr LONG kStyleLabels[] = {157, 158, 159, 160, 161, 1126, 162};
    Rows rows = {Item(id, MSG_VIEW_STYLE, "viewas_tiles")};
    // Uses styles + 1 ids: ViewStyle(2) takes 2 to 6, and ViewStyle(18, 7) takes 18 to 25. There
    // are seven labels, so styles must not exceed 7.
    for (int k = 0; k < styles; ++k) rows.push_back(Radio(id + 1 + k, kStyleLabels[k], UBYTE(k)));
    return rows;
}
// Takes three ids, or four with Customize: SortBy(8, true) uses 8 to 11. Ascending at id + 1 and
// Descending at id + 2 are the rows SetSortByDirection checks, so their places are fixed.
Rows SortBy(ULONG id, bool customize) {
    Rows rows = {Item(id, MSG_SORT_BY, "sort"), Radio(id + 1, MSG_ASCENDING, 0), Radio(id + 2, MSG_DESCENDING, 1)};
    if (customize) rows.insert(rows.end(), {Bar(D::Sub), Sub(id + 3, MSG_CUSTOMIZE, BLANK)});
    return rows;
}
// Takes four ids: DrawersOrder(26) uses 26 to 29.
Rows DrawersOrder(ULONG id) {
    return {Item(id, MSG_DRAWERS_ORDER, BLANK), Radio(id + 1, 178, 0), Radio(id + 2, 179, 1), Radio(id + 3, 180, 2)};
}
// "Window" and its submenu; without the Workbench window for FTP sites.
Rows WindowMenu(ULONG id, bool workbench = true, bool newOnesDisabled = false) {
    MenuRow tab = Sub(id + 1, MSG_NEW_TAB, "tabnew"), window = Sub(id + 2, MSG_NEW_WINDOW, "window");
    Rows rows = {Item(id, MSG_WINDOW, "window"), newOnesDisabled ? Disabled(tab) : tab,
                 newOnesDisabled ? Disabled(window) : window};
    // Comes last, so leaving it out opens no gap: WindowMenu(5) uses 5 to 8, and without this row
    // 5 to 7.
    if (workbench) rows.push_back(Sub(id + 3, MSG_WORKBENCH_WINDOW, BLANK));
    return rows;
}
// "Archive" and its submenu from first id n; group B has "Archive each
// item separately" after "Archive this item".
Rows Archive(ULONG parent, bool groupB) {
    const ULONG n = parent + 1;
    Rows rows = {Item(parent, MSG_ARCHIVE, "archive"), Sub(n, 120, "archiveopen"), Bar(D::Sub),
                 Sub(n + 1, 121, "archiveextract"), Sub(n + 2, 122, BLANK), Sub(n + 3, 123, BLANK), Bar(D::Sub),
                 Sub(n + 4, 124, "archiveadd"), Sub(n + 5, 125, BLANK)};
    // The extra row pushes the last two ids up by one. Archive(4, false) ends at 12 and Archive(4,
    // true) at 13, so the caller's next id depends on groupB.
    const ULONG rest = groupB ? n + 7 : n + 6;
    if (groupB) rows.push_back(Sub(n + 6, 1134, BLANK));
    rows.insert(rows.end(), {Bar(D::Sub), Sub(rest, 126, BLANK), Sub(rest + 1, 127, "archivecheck")});
    return rows;
}
// "Paste to" with its "Tabs" submenu of the ten tab numbers.
Rows PasteTo(ULONG id, const char* picture) {
    // These rows carry their text directly, with label 0, as the numbers need no translation.
    static constexpr const char* kTabs[] = {"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "10 "};
    Rows rows = {Item(id, MSG_PASTE_TO, picture), Sub(id + 1, MSG_TABS, "tabnew")};
    // The tabs take id + 2 to id + 11, so PasteTo(15) ends at 26. Menus that continue after it
    // leave one id unused and go on at 28 in this case.
    for (ULONG k = 0; k < 10; ++k)
        rows.push_back({D::SubSub, id + 2 + k, 0, kTabs[k], nullptr, 0, BLANK, MENU_PLAIN, 0});
    return rows;
}
Rows Info(ULONG id) { return {Item(id, MSG_INFORMATION, "info")}; }
// Has the fixed id 2, so it belongs straight after the title and the rows after it start at 3 or
// higher.
Rows Open() { return {Item(2, MSG_OPEN, "open"), Bar()}; }

Rows ListBackground(LONG title) { return Join({{Title(title)}, ViewStyle(2), {Item(7, MSG_CUSTOMIZE, BLANK)}}); }
// Ids 5 and 6 are unused; the Window submenu takes 7 to 10, which puts Information at 11.
Rows BookmarkItem(LONG title) {
    return Join({{Title(title)}, Open(),
                 {Item(3, MSG_DELETE, "delete"), Item(4, MSG_RENAME, "rename"), Bar()},
                 WindowMenu(7), {Bar()}, Info(11)});
}
Rows DevicesBackground(LONG title, bool computer) {
    // View style takes 3 to 7 and Sort by 8 to 11 in both menus, which is why both have Ascending
    // at 9 in kSortMarks.
    Rows rows = Join({{Title(title), Item(2, MSG_REFRESH, "refresh"), Bar()}, ViewStyle(3), SortBy(8, true)});
    if (computer) rows = Join({rows, {Bar()}, Info(12)});
    return rows;
}
Rows RepositoryItem(LONG title) {
    return Join({{Title(title)}, Open(), {Item(3, 132, "download"), Item(4, 233, "download")}});
}
Rows ResultsBackground(LONG title, bool search) {
    Rows rows = Join({{Title(title)}, PasteTo(2, search ? "pastetodrawer" : "sendtodrawer")});
    // Sort by at 15 puts Ascending at 16, the id kSortMarks holds for the search menu.
    if (search) return Join({rows, SortBy(15, false)});
    rows.push_back(Bar());
    return rows;
}
// Both menus share ids up to the Window submenu at 32 to 35, where the duplicates menu has its new
// tab and new window rows disabled.
Rows ResultsItem(LONG title, bool search) {
    Rows rows = Join({{Title(title)}, Open(), {Item(3, MSG_EXECUTE, "shell"), Bar()}, Archive(4, false),
                      {Bar(), Item(13, 108, "cut"), Item(14, 109, "copy")}, PasteTo(15, "pastetodrawer"), {Bar()}});
    if (search) rows.push_back(Bar());
    rows = Join({rows, {Item(28, MSG_DELETE, "delete"), Item(29, MSG_RENAME, "rename"), Bar()},
                 WindowMenu(32, true, !search), {Bar()}});
    // Id 36 is Background here but Information in the duplicates menu, so an id means something
    // only together with its menu.
    if (search) return Join({rows, {Item(36, MSG_BACKGROUND, "bgimage"), Bar()}, Info(37)});
    return Join({rows, Info(36)});
}

// These lists are filled during static initialisation, so another source file's static
// initialisers must not rely on their rows.
const Rows kBookmarksBackground = ListBackground(215);
const Rows kBookmarksItem = BookmarkItem(215);
const Rows kFavoritesBackground = ListBackground(216);
const Rows kFavoritesItem = BookmarkItem(216);
const Rows kWorkbenchBackground = DevicesBackground(217, false);
// The archive rows end at 11, so Delete follows at 12; id 13 is unused.
const Rows kWorkbenchItem = Join({{Title(217)}, Open(), Archive(3, false),
                                  {Bar(), Item(12, MSG_DELETE, "delete"), Bar(), Item(14, 134, "iconputaway"), Bar()},
                                  WindowMenu(15), {Bar(), Item(19, MSG_BACKGROUND, "bgimage"), Bar()}, Info(20)});
const Rows kComputerBackground = DevicesBackground(218, true);
const Rows kComputerItem = Join({{Title(218)}, Open(), {Item(3, 191, "relabel"), Item(4, 192, "format"), Bar()},
                                 WindowMenu(5), {Bar()}, Info(9)});
const Rows kAssignsBackground = Join({{Title(219)}, ViewStyle(2), SortBy(7, false)});
const Rows kAssignsItem = Join({{Title(219)}, Open(), WindowMenu(3), {Bar()}, Info(7)});
const Rows kFTPSitesBackground = ListBackground(220);
const Rows kFTPSitesItem = Join({{Title(220)}, Open(),
                                 {Item(3, MSG_DELETE, "delete"), Item(4, MSG_RENAME, "rename"), Bar()},
                                 WindowMenu(5, false)});
const Rows kOS4DepotBackground = Join({{Title(221)}, ViewStyle(2)});
const Rows kOS4DepotItem = RepositoryItem(221);
const Rows kAminetBackground = Join({{Title(222)}, ViewStyle(2)});
const Rows kAminetItem = RepositoryItem(222);
const Rows kSearchBackground = ResultsBackground(223, true);
const Rows kSearchItem = ResultsItem(223, true);
const Rows kDuplicatesBackground = ResultsBackground(224, false);
const Rows kDuplicatesItem = ResultsItem(224, false);
// Id 2 is unused here; Drawers order takes 8 to 11, so Sort by starts at 12 and Ascending is 13.
const Rows kArchiveBackground = Join({{Title(225), Bar()}, ViewStyle(3), DrawersOrder(8), SortBy(12, true),
                                      {Bar()}, Info(16)});
const Rows kArchiveItem = Join({{Title(225)}, Open(), Archive(3, true), {Bar(), Item(13, MSG_DELETE, "delete")}});
// The pieces run 5 to 16, 18 to 25, 26 to 29 and 30 to 33; lengthening one means renumbering the
// rest, and the sort ids in kSortMarks with them.
const Rows kContentBackground = Join({{Title(226), Item(2, MSG_REFRESH, "refresh"), Bar(), Item(3, 115, "newdrawer"),
                                       Bar(), Item(4, 110, "paste")},
                                      PasteTo(5, "pastetodrawer"), {Bar()}, ViewStyle(18, 7), DrawersOrder(26),
                                      SortBy(30, true),
                                      {Bar(), Item(34, MSG_WORKBENCH_WINDOW, BLANK), Item(35, 1001, BLANK), Bar()},
                                      Info(36)});
// The longer archive group ends at 13, so Cut is 14 here but 13 in the results menus.
const Rows kContentItem = Join({{Title(226)}, Open(), {Item(3, MSG_EXECUTE, "shell"), Bar()}, Archive(4, true),
                                {Bar(), Item(14, 108, "cut"), Item(15, 109, "copy"), Item(16, 110, "paste")},
                                PasteTo(17, "pastetodrawer"),
                                {Bar(), Item(30, MSG_DELETE, "delete"), Item(31, 115, "newdrawer"),
                                 Item(32, MSG_RENAME, "rename"), Bar()},
                                WindowMenu(35), {Bar(), Item(39, MSG_BACKGROUND, "bgimage"), Bar()}, Info(40)});

// The size must match the entries: a shorter list would be padded with null slots and rows, which
// CreateContextMenus dereferences. The two navigation slots are absent, so they stay null.
const std::array<ContextMenu, 24> kMenus = {{
    {&BookmarksContextMenuObj, &kBookmarksBackground}, {&BkmContextMenuObj, &kBookmarksItem},
    {&FavoritesContextMenuObj, &kFavoritesBackground}, {&FavContextMenuObj, &kFavoritesItem},
    {&WorkbenchContextMenuObj, &kWorkbenchBackground}, {&WBContextMenuObj, &kWorkbenchItem},
    {&ComputerContextMenuObj, &kComputerBackground},   {&DevContextMenuObj, &kComputerItem},
    {&AssignsContextMenuObj, &kAssignsBackground},     {&AssContextMenuObj, &kAssignsItem},
    {&FTPSitesContextMenuObj, &kFTPSitesBackground},   {&FTPContextMenuObj, &kFTPSitesItem},
    {&OS4DepotContextMenuObj, &kOS4DepotBackground},   {&OS4ContextMenuObj, &kOS4DepotItem},
    {&AminetContextMenuObj, &kAminetBackground},       {&AmiContextMenuObj, &kAminetItem},
    {&SearchContextMenuObj, &kSearchBackground},       {&SeaContextMenuObj, &kSearchItem},
    {&DuplicateContextMenuObj, &kDuplicatesBackground}, {&DupContextMenuObj, &kDuplicatesItem},
    {&ArchiveContextMenuObj, &kArchiveBackground},     {&ArcContextMenuObj, &kArchiveItem},
    {&ContentContextMenuObj, &kContentBackground},     {&ConContextMenuObj, &kContentItem},
}};

}  // namespace

// The span refers to static storage, so callers may keep it.
std::span<const ContextMenu> ContextMenus() { return kMenus; }
