// Picks in the window's context menus: each menu has its own table from item
// id to operation, most of them the toolbar's or the keyboard's, so that an
// item does exactly what the button or key does.
#include <array>
#include <span>

#include "app/app_services.h"
#include "app/context_picks.h"
#include "app/main_loop.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "browse/opening.h"
#include "browse/tabs.h"
#include "fileops/fileops_services.h"
#include "fileops/paste.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/sort_requests.h"
#include "listing/workbench_items.h"
#include "online/online_services.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"
#include "tools/tools_services.h"
#include "window/context_menus.h"
#include "window/menu_dynamic.h"
#include "window/window_services.h"

// Turns picks in a context menu into operations. HandleContextMenuPick fetches the menu from the
// window, ServeContextMenuPicks walks through its picks, and RunContextMenuPick finds the menu's
// table and the row covering the id, which RunOperation carries out. Many operations take no
// arguments and get their input through globals such as Code, ChooserSelected and DownloadAs, so
// these are set just before the call. Because an operation may replace the menus, the menu is
// looked up again after each pick before it is touched.
BOOL DownloadAs = FALSE;
intuition::Object* MenuAddress = nullptr;
APTR MenuContext = nullptr;

namespace {

constexpr UWORD RAWKEY_RETURN = 0x44;
constexpr ULONG PASTE_TO_FIRST = 999, PASTE_TO_LAST = 1999;

// RunOperation's switch has no default: a new value without a case there would do nothing and
// still let the next picks run.
enum class Op : UBYTE {
    Open,             // as the Return key
    View,             // view style arg + (id - first)
    Sort,             // reverse the current sort column
    Order,            // drawers order arg + (id - first)
    Prefs,            // the Preferences window at page arg
    Toolbar,          // the toolbar button arg
    Tab,              // paste into tab arg + (id - first)
    Tabs,             // the selection in new tabs
    Windows,          // the selection in new windows
    WorkbenchWindow,
    ArchiveA,         // archive group A, item id - first
    ArchiveB,         // archive group B, item id - first
    Reload,
    Relabel,
    Format,
    PutAway,
    Background,       // the record arg names (Background* below) as Workbench background
    Execute,
    ShellHere,
    Download,         // arg: DownloadAs
};
// BACKGROUND_WORKBENCH is 0, the same as the default arg of One, so an Op::Background row written
// without an arg means the Workbench record.
enum : LONG { BACKGROUND_WORKBENCH, BACKGROUND_SEARCH, BACKGROUND_CONTENT };

// Ids first to last run op; a single id has first == last.
struct PickRow {
    // Both ends are included. RunOperation works from the distance to first, so moving a range in
    // a menu means moving both ends here.
    ULONG first, last;
    Op op;
    LONG arg;
};
// With the default arg of 0 a range counts from 0: Range(3, 6, Op::View) gives view styles 0 to 3.
constexpr PickRow One(ULONG id, Op op, LONG arg = 0) { return {id, id, op, arg}; }
constexpr PickRow Range(ULONG first, ULONG last, Op op, LONG arg = 0) { return {first, last, op, arg}; }

// clang-format off
constexpr PickRow kBookmarksBackground[] = {Range(3, 6, Op::View), One(7, Op::Prefs, 13)};
constexpr PickRow kFavoritesBackground[] = {Range(3, 6, Op::View), One(7, Op::Prefs, 14)};
constexpr PickRow kFTPSitesBackground[] = {Range(3, 6, Op::View), One(7, Op::Prefs, 18)};
// Serves both the bookmark and the favorite item menus, so a change here alters both. Ids without
// a row, such as 5 to 7, do nothing.
constexpr PickRow kBookmarkItem[] = {One(2, Op::Open), One(3, Op::Toolbar, 9), One(4, Op::Toolbar, 11),
    One(8, Op::Tabs), One(9, Op::Windows), One(10, Op::WorkbenchWindow), One(11, Op::Toolbar, 20)};
constexpr PickRow kFTPSiteItem[] = {One(2, Op::Open), One(3, Op::Toolbar, 9), One(4, Op::Toolbar, 11),
    One(6, Op::Tabs), One(7, Op::Windows)};
// Its "Refresh" shows the list again, as the Computer list's does.
constexpr PickRow kWorkbenchBackground[] = {One(2, Op::Reload), Range(4, 7, Op::View), Range(9, 10, Op::Sort),
    One(11, Op::Prefs, 12)};
// The eight ids 4 to 11 line up with the eight entries of kArchiveGroupA: id 6 is offset 2,
// ExtractHere.
constexpr PickRow kWorkbenchItem[] = {One(2, Op::Open), Range(4, 11, Op::ArchiveA), One(12, Op::Toolbar, 9),
    One(14, Op::PutAway), One(16, Op::Tabs), One(17, Op::Windows), One(18, Op::WorkbenchWindow),
    One(19, Op::Background, BACKGROUND_WORKBENCH), One(20, Op::Toolbar, 20)};
constexpr PickRow kComputerBackground[] = {One(2, Op::Reload), Range(4, 7, Op::View), Range(9, 10, Op::Sort),
    One(11, Op::Prefs, 12), One(12, Op::Toolbar, 20)};
constexpr PickRow kDeviceItem[] = {One(2, Op::Open), One(3, Op::Relabel), One(4, Op::Format), One(6, Op::Tabs),
    One(7, Op::Windows), One(8, Op::WorkbenchWindow), One(9, Op::Toolbar, 20)};
// Sort ignores the offset, so ids 8 and 9 both run the same SortBy call.
constexpr PickRow kAssignsBackground[] = {Range(3, 6, Op::View), Range(8, 9, Op::Sort)};
constexpr PickRow kAssignItem[] = {One(2, Op::Open), One(4, Op::Tabs), One(5, Op::Windows),
    One(6, Op::WorkbenchWindow), One(7, Op::Toolbar, 20)};
// This table and the next each serve both the OS4Depot and the Aminet menus.
constexpr PickRow kRepositoryBackground[] = {Range(3, 6, Op::View)};
// Both items press the same toolbar button; the arg becomes DownloadAs and is what tells them
// apart.
constexpr PickRow kRepositoryItem[] = {One(2, Op::Open), One(3, Op::Download, FALSE), One(4, Op::Download, TRUE)};
// Ids 4 to 13 paste into tabs 1 to 10: id 4 gives 1 + 0, id 13 gives 1 + 9.
constexpr PickRow kSearchBackground[] = {Range(4, 13, Op::Tab, 1), Range(16, 17, Op::Sort)};
constexpr PickRow kDuplicatesBackground[] = {Range(4, 13, Op::Tab, 1)};
constexpr PickRow kSearchItem[] = {One(2, Op::Open), One(3, Op::Execute), Range(5, 12, Op::ArchiveA),
    One(13, Op::Toolbar, 6), One(14, Op::Toolbar, 7), Range(17, 26, Op::Tab, 1), One(28, Op::Toolbar, 9),
    One(29, Op::Toolbar, 11), One(33, Op::Tabs), One(34, Op::Windows), One(35, Op::WorkbenchWindow),
    One(36, Op::Background, BACKGROUND_SEARCH), One(37, Op::Toolbar, 20)};
// Matches kSearchItem up to id 35. There is no background item here, so toolbar button 20 sits at
// 36 instead of 37.
constexpr PickRow kDuplicatesItem[] = {One(2, Op::Open), One(3, Op::Execute), Range(5, 12, Op::ArchiveA),
    One(13, Op::Toolbar, 6), One(14, Op::Toolbar, 7), Range(17, 26, Op::Tab, 1), One(28, Op::Toolbar, 9),
    One(29, Op::Toolbar, 11), One(33, Op::Tabs), One(34, Op::Windows), One(35, Op::WorkbenchWindow),
    One(36, Op::Toolbar, 20)};
// Ids 9 to 11 set drawers order 0 to 2.
constexpr PickRow kArchiveBackground[] = {Range(4, 7, Op::View), Range(9, 11, Op::Order), Range(13, 14, Op::Sort),
    One(15, Op::Prefs, 12), One(16, Op::Toolbar, 20)};
// Uses group B, which has nine entries for ids 4 to 12. Id 10 is offset 6,
// ArchiveEachItemSeparately; in group A offset 6 is ConvertArchiveToLhA.
constexpr PickRow kArchiveItem[] = {One(2, Op::Open), Range(4, 12, Op::ArchiveB), One(13, Op::Toolbar, 9)};
// The view range covers seven ids here, giving styles 0 to 6, where the other background menus
// that have one stop at 3.
constexpr PickRow kContentBackground[] = {One(2, Op::Reload), One(3, Op::Toolbar, 10), One(4, Op::Toolbar, 8),
    Range(7, 16, Op::Tab, 1), Range(19, 25, Op::View), Range(27, 29, Op::Order), Range(31, 32, Op::Sort),
    One(33, Op::Prefs, 12), One(34, Op::WorkbenchWindow), One(35, Op::ShellHere), One(36, Op::Toolbar, 20)};
constexpr PickRow kContentItem[] = {One(2, Op::Open), One(3, Op::Execute), Range(5, 13, Op::ArchiveB),
    One(14, Op::Toolbar, 6), One(15, Op::Toolbar, 7), One(16, Op::Toolbar, 8), Range(19, 28, Op::Tab, 1),
    One(30, Op::Toolbar, 9), One(31, Op::Toolbar, 10), One(32, Op::Toolbar, 11), One(36, Op::Tabs),
    One(37, Op::Windows), One(38, Op::WorkbenchWindow), One(39, Op::Background, BACKGROUND_CONTENT),
    One(40, Op::Toolbar, 20)};
// clang-format on

struct PickTable {
    // The address of the menu variable, not its value: the object is read at each lookup, so the
    // table stays right when the menus are rebuilt.
    intuition::Object** menu;
    std::span<const PickRow> rows;
    bool pasteTargets;  // carries "Paste to" targets (999 to 1999)
};
// TableOf follows the menu pointer of each entry, so the array size must equal the number of
// entries written; a larger size would add entries with a null pointer.
const std::array<PickTable, 24> kTables = {{
    {&BookmarksContextMenuObj, kBookmarksBackground, false}, {&BkmContextMenuObj, kBookmarkItem, false},
    {&FavoritesContextMenuObj, kFavoritesBackground, false}, {&FavContextMenuObj, kBookmarkItem, false},
    {&WorkbenchContextMenuObj, kWorkbenchBackground, false}, {&WBContextMenuObj, kWorkbenchItem, false},
    {&ComputerContextMenuObj, kComputerBackground, false},   {&DevContextMenuObj, kDeviceItem, false},
    {&AssignsContextMenuObj, kAssignsBackground, false},     {&AssContextMenuObj, kAssignItem, false},
    {&FTPSitesContextMenuObj, kFTPSitesBackground, false},   {&FTPContextMenuObj, kFTPSiteItem, false},
    {&OS4DepotContextMenuObj, kRepositoryBackground, false}, {&OS4ContextMenuObj, kRepositoryItem, false},
    {&AminetContextMenuObj, kRepositoryBackground, false},   {&AmiContextMenuObj, kRepositoryItem, false},
    {&SearchContextMenuObj, kSearchBackground, true},        {&SeaContextMenuObj, kSearchItem, true},
    {&DuplicateContextMenuObj, kDuplicatesBackground, true}, {&DupContextMenuObj, kDuplicatesItem, true},
    {&ArchiveContextMenuObj, kArchiveBackground, false},     {&ArcContextMenuObj, kArchiveItem, false},
    {&ContentContextMenuObj, kContentBackground, true},      {&ConContextMenuObj, kContentItem, true},
}};

using Operation = void (*)();
// RunOperation indexes this with the row's offset and no bounds check, so every ArchiveA range
// must span exactly these eight entries, in the menu's order.
constexpr std::array<Operation, 8> kArchiveGroupA = {OpenArchive, ExtractToDefaultPath, ExtractHere,
                                                     ExtractArchive, AddToArchive, ArchiveThisItem,
                                                     ConvertArchiveToLhA, TestArchive};
// Every ArchiveB range must likewise span nine ids, as 4 to 12 and 5 to 13 do.
constexpr std::array<Operation, 9> kArchiveGroupB = {OpenArchive,     ExtractToDefaultPath, ExtractHere,
                                                     ExtractArchive,  AddToArchive,         ArchiveThisItem,
                                                     ArchiveEachItemSeparately, ConvertArchiveToLhA, TestArchive};

// The struct keyword is needed because a variable named ContentNode hides the type of that name.
// Any value other than the two cases gives that variable's record.
struct ContentNode* BackgroundRecord(LONG which) {
    switch (which) {
    case BACKGROUND_WORKBENCH: return WorkbenchNode;
    case BACKGROUND_SEARCH: return SearchNode;
    default: return ContentNode;
    }
}

// FALSE when the window is to be rebuilt and the picks of this menu end.
BOOL RunOperation(const PickRow& row, ULONG id) {
    // Not negative, because the caller has already matched id against the row's range. Id 9 in
    // Range(7, 16, Op::Tab, 1) gives offset 2 and so tab 3.
    const LONG offset = LONG(id - row.first);
    switch (row.op) {
    case Op::Open:
        // Clearing the qualifier keeps a modifier from an earlier event out of the simulated key
        // press. Code, which held the menu id until now, is replaced by the key.
        Qualifier = 0;
        Code = RAWKEY_RETURN;
        HandleRawKeys();
        break;
    case Op::View:
        // ChangeViewStyle takes no argument, so the style is put in ChooserSelected first.
        ChooserSelected = row.arg + offset;
        ChangeViewStyle();
        break;
    case Op::Sort: SortBy(SORT_CURRENT_COLUMN); break;
    case Op::Order:
        // The preference is stored before DrawersOrder runs and the menus are updated last.
        // Without a preferences record only the store is skipped.
        if (Prefs) Prefs->DrawersOrder = row.arg + offset;
        DrawersOrder();
        UpdateMenus_ViewMisc();
        break;
    case Op::Prefs:
        Preferences(row.arg);
        // The only path that can return FALSE. AfterPreferencesWindow is called each time; done2
        // is looked at only when that call returned FALSE.
        return !AfterPreferencesWindow() && !done2;
    case Op::Toolbar: HandleToolbars(UWORD(row.arg)); break;
    case Op::Tab: PasteToTabs(ULONG(row.arg + offset)); break;
    case Op::Tabs: OpenMultipleNewTabs(); break;
    case Op::Windows: OpenMultipleNewOrvaneWindows(); break;
    case Op::WorkbenchWindow: OpenWorkbenchWindow(); break;
    case Op::ArchiveA: kArchiveGroupA[size_t(offset)](); break;
    case Op::ArchiveB: kArchiveGroupB[size_t(offset)](); break;
    case Op::Reload: ReloadDrawer(); break;
    case Op::Relabel: RelabelDisk(); break;
    case Op::Format: FormatDisk(); break;
    case Op::PutAway: WorkbenchPutAway(); break;
    case Op::Background: SetAsBackground(BackgroundRecord(row.arg)); break;
    case Op::Execute: ExecuteCommand(1); break;
    case Op::ShellHere: OpenNewShellWindowHere(CurrentPath); break;
    case Op::Download:
        // Set before the button is run, as HandleToolbars gets only the button number.
        DownloadAs = BOOL(row.arg);
        HandleToolbars(21);
        break;
    }
    return TRUE;
}

const PickTable* TableOf(intuition::Object* menu) {
    // A menu variable in the table may itself be null, and a null menu would then match it.
    if (!menu) return nullptr;
    for (const PickTable& table : kTables)
        if (*table.menu == menu) return &table;
    return nullptr;
}

// Asks the menu for the pick following the given id; 0 starts at the beginning, and a result of 0
// means there are no more.
ULONG NextPick(intuition::Object* menu, ULONG after) {
    return ULONG(intuition::DoMethod(menu, gadgets::MM_NEXTSELECT, 0, after));
}

}  // namespace

// FALSE tells the caller to run no further picks: the menu has no table, a paste target was
// chosen, or the operation asked to stop. An id that no row covers is skipped with TRUE.
BOOL RunContextMenuPick(intuition::Object* menu, ULONG id) {
    const PickTable* table = TableOf(menu);
    if (!table) return FALSE;
    // PasteTo is called without arguments, so the id is left in Code beforehand; the highest paste
    // target, 1999, fits in a UWORD.
    Code = UWORD(id);
    // Checked ahead of the rows and only for menus that carry such targets; in other menus an id
    // in this range goes to the row search like any other.
    if (table->pasteTargets && id >= PASTE_TO_FIRST && id <= PASTE_TO_LAST) {
        PasteTo();
        return FALSE;
    }
    // The first row that covers the id wins, so ranges within one table should not overlap.
    for (const PickRow& row : table->rows)
        if (id >= row.first && id <= row.last) return RunOperation(row, id);
    return TRUE;
}

// The window queues a pick only on the window whose menu was shown, so a
// pick here always belongs to this copy's window.
void HandleContextMenuPick() {
    if (!MainWindow) return;
    // Starting from 0 means that an attribute the window does not deliver leaves a null menu,
    // which ServeContextMenuPicks turns away.
    IPTR address = 0, context = 0;
    intuition::GetAttr(intuition::WINDOW_MenuAddress, MainWindow, &address);
    intuition::GetAttr(intuition::WINDOW_MenuContext, MainWindow, &context);
    // Both globals are stored before any pick runs, so that operations find the values of this
    // gesture in them.
    MenuAddress = reinterpret_cast<intuition::Object*>(address);
    MenuContext = reinterpret_cast<APTR>(context);
    ServeContextMenuPicks(MenuAddress);
}

void ServeContextMenuPicks(intuition::Object* menu) {
    if (!TableOf(menu)) return;
    // Each step asks for the pick after the last id, so several picks made in one gesture run in
    // the order the menu reports them.
    for (ULONG id = NextPick(menu, 0); id != 0; id = NextPick(menu, id)) {
        // The result is only kept here. Whether the menu still exists has to be settled before
        // acting on it, because the stop path below calls the menu again; TableOf compares
        // pointers and does not touch the object.
        const BOOL goOn = RunContextMenuPick(menu, id);
        // An operation that rebuilt the menus leaves nothing of this one to read.
        if (!TableOf(menu)) return;
        if (!goOn) {
            // The other picks of the gesture are not run; reading them to the
            // end clears the menu's marks.
            for (ULONG rest = NextPick(menu, id); rest != 0; rest = NextPick(menu, rest)) {}
            return;
        }
    }
}
