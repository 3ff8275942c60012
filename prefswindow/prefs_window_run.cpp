// PreferencesReq: builds the Preferences window over the lists made before
// it, runs it until it is left and takes it down again. Its result: -1 not
// built, 0 Cancel (and Esc, Exit, the close gadget), 1 OK after the copy of
// the controls, 98 Load... and 99 Save as... with the file chosen.
#include <array>
#include <cstring>

#include "app/app_services.h"
#include "platform/asl/asl.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/gadgets/bevel.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "prefswindow/bookmark_editors.h"
#include "prefswindow/colour_swatches.h"
#include "prefswindow/list_editors.h"
#include "prefswindow/ok_copy.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_file_choice.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "browse/browse_services.h"
#include "online/online_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/notify.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/own_screen.h"
#include "window/window_services.h"

// Runs the Preferences window from working copies to result, with PrefsParts holding the state of
// the run. PreferencesReq copies the text settings, builds the pages and the window, applies the
// starting states, opens the window and loops over its events until Finish records a result. OK
// first checks the needed texts and then copies the controls to Prefs; Load and Save as only put
// the chosen name in ProgramPrefsFile. TakeDown detaches the borrowed lists and the menu strip
// before it disposes of the window. SetUpPreferences must therefore have run before, and
// CleanUpPreferences may run only afterwards.
PrefsRunParts PrefsParts;
intuition::Window* PrefsWindow = nullptr;

namespace {

using namespace gadgets;
using namespace intuition;
using utility::TAG_END;

constexpr LONG MSG_LOAD_TITLE = 19, MSG_LOAD_ERROR = 20, MSG_SAVE_TITLE = 21, MSG_SAVE_ERROR = 22;
constexpr LONG MSG_REPLACE = 65, MSG_OK = 26, MSG_CANCEL = 30, MSG_CONTINUE = 32, MSG_NO_WINDOW = 46;
constexpr LONG MSG_NO_FTPMOUNT = 1095, MSG_VALUE_EMPTY = 55;
constexpr ULONG kInfoImage = 1, kWarningImage = 2, kErrorImage = 3;
constexpr UWORD RAW_UP = 0x4C, RAW_DOWN = 0x4D, KEY_ESCAPE = 27;
// These must equal the item ids given in MakeMenuStrip.
constexpr ULONG MENU_LOAD = 2, MENU_SAVE_AS = 3, MENU_EXIT = 4;

using PageBuilder = Object* (*)();
// By page index, so a page never lands in another's row.
constexpr auto kBuilders = [] {
    // Entries start as null, and PageGroup passes over a page that has no builder.
    std::array<PageBuilder, PAGE_COUNT> b{};
    b[PAGE_OPERATION] = OperationPage;
    b[PAGE_WINDOW] = WindowPage;
    b[PAGE_DEVICES] = DevicesPage;
    b[PAGE_VIEW_STYLE] = ViewStylePage;
    b[PAGE_LOCATIONS] = LocationsPage;
    b[PAGE_ICONS] = IconsPage;
    b[PAGE_PREVIEW] = PreviewPrefsPage;
    b[PAGE_APPEARANCE] = AppearancePage;
    b[PAGE_COLUMNS] = ColumnsPage;
    b[PAGE_BOOKMARKS] = BookmarksPage;
    b[PAGE_FAVORITES] = FavoritesPage;
    b[PAGE_TOOLBAR] = ToolbarPage;
    b[PAGE_USER_BUTTONS] = UserButtonsPage;
    b[PAGE_LANGUAGE] = LanguagePage;
    b[PAGE_FTP_SITES] = FtpSitesPage;
    b[PAGE_INSTALLED] = InstalledPage;
    b[PAGE_DATATYPES] = DatatypesPage;
    b[PAGE_TABS] = TabsPage;
    b[PAGE_SEARCH] = SearchPage;
    b[PAGE_ARCHIVES] = ArchivesPage;
    b[PAGE_EDIT] = EditPage;
    b[PAGE_FTP] = FtpPage;
    b[PAGE_OUTPUT] = OutputPage;
    b[PAGE_UPDATE] = UpdatePage;
    return b;
}();

// Works at each stage of the run: after a failed build both the window object and the window are
// null, after a failed open only the window is.
void Report(ULONG image, LONG message) {
    Vek_EasyRequest(PrefsParts.windowObject, PrefsWindow, RequesterTitle, image, 0, "%s",
                    Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(message));
}

void TakeWorkingCopies() {
    // Also clears control pointers left by a build that failed, since PreferencesReq returns on
    // that path without calling TakeDown.
    PrefsParts = PrefsRunParts{};
    BoundedCopy(PrefsParts.hotKey, Prefs->HotKey, sizeof PrefsParts.hotKey);
    BoundedCopy(PrefsParts.whdLoadDrawer, Prefs->WHDLoadGamesRootDrawer, sizeof PrefsParts.whdLoadDrawer);
    BoundedCopy(PrefsParts.defaultOpenAtPath, Prefs->DefaultOpenAtPath, sizeof PrefsParts.defaultOpenAtPath);
    BoundedCopy(PrefsParts.dateFormatCustom, Prefs->CustomDateFormat, sizeof PrefsParts.dateFormatCustom);
    // The key itself loses the slash now; Cancel reloads it.
    DropTrailingSlash(Prefs->DownloadPath);
    BoundedCopy(PrefsParts.downloadPath, Prefs->DownloadPath, sizeof PrefsParts.downloadPath);
    BoundedCopy(PrefsParts.archiveManager, Prefs->ArchiveManager, sizeof PrefsParts.archiveManager);
    BoundedCopy(PrefsParts.lhaAddOptions, Prefs->LhAAddOptions, sizeof PrefsParts.lhaAddOptions);
    BoundedCopy(PrefsParts.extractPath, Prefs->DefaultExtractPath, sizeof PrefsParts.extractPath);
    BoundedCopy(PrefsParts.extractOptions, Prefs->ExtractArchiveOptions, sizeof PrefsParts.extractOptions);
    TakeEditorCopies();
    TakePreviewCopies();
    PrefsWindowTitle(RequesterTitle, ProgramPrefsFile, PrefsParts.title, sizeof PrefsParts.title);
    // The choice is kept in a variable of its own during the run and is handed to
    // CopyControlsToPrefs beside *Prefs.
    NewOpenOnOwnScreen = Prefs->OpenOnOwnScreen;
}

Object* Categories(LONG page) {
    Object* list = NewObject(ListBrowserClass(), nullptr, GA_ID, PGID_CATEGORIES, GA_RelVerify, TRUE,
                             LISTBROWSER_Labels, PrefsLists.categories, LISTBROWSER_Selected, page,
                             LISTBROWSER_ShowSelected, TRUE, LISTBROWSER_Spacing, 2, TAG_END);
    // Filed under its gadget id, by which CategoryClicked, StepPage and DetachLists find it.
    if (list) PrefsParts.gadgets[PGID_CATEGORIES] = list;
    return list;
}

Object* PageGroup(LONG page) {
    Object* group = NewObject(PageClass(), nullptr, PAGE_FixedVert, TRUE, PAGE_FixedHoriz, TRUE, TAG_END);
    // Pages are added in index order because PAGE_Current selects by position in the group.
    for (LONG i = 0; i < PAGE_COUNT; ++i) {
        Object* p = kBuilders[i] ? kBuilders[i]() : nullptr;
        PrefsParts.pages[static_cast<size_t>(i)] = p;
        // The group owns a page once it is added. Without a group nobody would, so the page is
        // disposed of at once.
        if (group && p) SetAttrs(group, PAGE_Add, p, TAG_END);
        else if (p) DisposeObject(p);
    }
    // Set after the loop, when the page with this number has been added.
    if (group) SetAttrs(group, PAGE_Current, page, TAG_END);
    PrefsParts.pageGroup = group;
    return group;
}

Object* Button(UWORD id, LONG message) {
    Object* b = NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text, Vek_LocaleString(message),
                          TAG_END);
    if (b) PrefsParts.gadgets[id] = b;
    return b;
}

Object* Layout(LONG orientation) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, LAYOUT_SpaceOuter, TRUE,
                     LAYOUT_SpaceInner, TRUE, TAG_END);
}

// The whole window's contents; nullptr (nothing kept) when a part is missing.
Object* Contents(LONG page) {
    // Comes before the first page builder, and PagePartsFailed is asked after the last, so that
    // one question covers the parts of all pages.
    StartPageParts();
    Object* categories = Categories(page);
    Object* pages = PageGroup(page);
    Object* ok = Button(PGID_OK, MSG_OK);
    Object* cancel = Button(PGID_CANCEL, MSG_CANCEL);
    Object* spacer = Spacer(4);
    Object* frame = Layout(LAYOUT_ORIENT_HORIZ);
    Object* box = Layout(LAYOUT_ORIENT_VERT);
    Object* buttons = Layout(LAYOUT_ORIENT_HORIZ);
    Object* root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, TAG_END);
    // Everything is created before anything is joined. While the parts are still separate, a
    // failure can dispose of each one singly; if some were already children, their parent would
    // dispose of them and the loop would do so a second time.
    Object* parts[] = {categories, pages, ok, cancel, spacer, frame, box, buttons, root};
    bool complete = !PagePartsFailed();
    for (Object* o : parts) complete = complete && o;
    if (!complete) {
        // Parts that were not made are null, which DisposeObject ignores.
        for (Object* o : parts) DisposeObject(o);
        return nullptr;
    }
    // The same value serves as minimum and maximum, so the category list keeps its width when the
    // window is resized. With longestCat at 125 it is 136 pixels wide.
    const LONG listWidth = PrefsLists.longestCat + 11;
    SetAttrs(frame, LAYOUT_AddChild, categories, CHILD_MinWidth, listWidth, CHILD_MaxWidth, listWidth,
             LAYOUT_AddChild, spacer, CHILD_WeightedWidth, 0, LAYOUT_AddChild, pages, TAG_END);
    SetAttrs(box, LAYOUT_BevelStyle, BVS_GROUP, LAYOUT_AddChild, frame, TAG_END);
    SetAttrs(buttons, LAYOUT_EvenSize, TRUE, LAYOUT_AddChild, ok, CHILD_WeightedWidth, 0, LAYOUT_AddChild, cancel,
             CHILD_WeightedWidth, 0, TAG_END);
    // Weight 0 keeps the button row at its own height, and extra height goes to the box with the
    // pages.
    SetAttrs(root, LAYOUT_AddChild, box, LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0, TAG_END);
    return root;
}

Object* MakeWindow(LONG page) {
    Object* root = Contents(page);
    if (!root) return nullptr;
    // Centred on the main window when there is one, otherwise on the screen. The menu strip is
    // only lent by PrefsLists, and TakeDown takes it back.
    Object* window = NewObject(
        nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_Title, PrefsParts.title, WINDOW_Position,
        MainWindow ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN, WINDOW_RefWindow, MainWindow, WINDOW_GadgetHelp, TRUE,
        WA_CloseGadget, TRUE, WA_DragBar, TRUE, WA_DepthGadget, TRUE, WA_SizeGadget, TRUE, WA_SizeBBottom, TRUE,
        WA_SmartRefresh, TRUE, WA_Activate, TRUE,
        WA_IDCMP, IDCMP_GADGETUP | IDCMP_MENUPICK | IDCMP_VANILLAKEY | IDCMP_RAWKEY | IDCMP_CLOSEWINDOW,
        WINDOW_MenuStrip, PrefsLists.menuStrip, WINDOW_Layout, root, TAG_END);
    // The window owns the layout once it exists; when it could not be made, the layout is still
    // ours to dispose of.
    if (!window) DisposeObject(root);
    return window;
}

// The first result stands. If one menu event brings an accepted Load and then Exit, the result
// stays 98 and the Exit is ignored.
void Finish(LONG result) {
    if (PrefsParts.done) return;
    PrefsParts.done = true;
    PrefsParts.result = result;
}

void ShowPage(LONG page) {
    PrefsParts.currentPage = page;
    SetGadgetAttrs(reinterpret_cast<Gadget*>(PrefsParts.pageGroup), PrefsWindow, nullptr, PAGE_Current, page,
                   TAG_END);
    // The window has to lay itself out again for the page just made current.
    DoMethod(PrefsParts.windowObject, WM_RETHINK);
    if (page == PAGE_FTP_SITES && !FoundFTPMount) Report(kInfoImage, MSG_NO_FTPMOUNT);
}

void CategoryClicked() {
    IPTR row = 0;
    GetAttr(LISTBROWSER_Selected, PrefsParts.gadgets[PGID_CATEGORIES], &row);
    const LONG page = static_cast<LONG>(row);
    // With no row selected the list gives -1, which is turned away here together with rows beyond
    // the pages.
    if (page >= 0 && page < PAGE_COUNT) ShowPage(page);
}

// Stops at both ends without wrapping: a step of -1 on page 0 does nothing. The step may be larger
// than one, as RefusedEmptyText uses it to jump.
void StepPage(LONG step) {
    const LONG page = PrefsParts.currentPage + step;
    if (page < 0 || page > PAGE_LAST) return;
    // Setting the row from here brings no gadget event, so CategoryClicked does not run and
    // ShowPage must be called directly.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(PrefsParts.gadgets[PGID_CATEGORIES]), PrefsWindow, nullptr,
                   LISTBROWSER_Selected, page, TAG_END);
    ShowPage(page);
}

// Shows the page of a needed text left empty, says so and puts the cursor
// there; true when OK must wait.
bool RefusedEmptyText() {
    const RequiredText* missing = FirstEmptyRequiredText(WindowControlValues{});
    if (!missing) return false;
    // Passes the distance, so a text on page 19 missed from page 3 gives a step of 16. Going
    // through StepPage also moves the marked row in the category list.
    if (missing->page != PrefsParts.currentPage) StepPage(missing->page - PrefsParts.currentPage);
    // The page is turned before the message, so the user sees what is meant, and the field is
    // activated after it, once the requester no longer has the input.
    Report(kWarningImage, MSG_VALUE_EMPTY);
    if (PrefsWindow)
        ActivateLayoutGadget(reinterpret_cast<Gadget*>(PrefsParts.pageGroup), PrefsWindow, nullptr,
                             PrefsParts.gadgets[missing->gadgetId]);
    return true;
}

void CopyControls() {
    const WindowControlValues controls;
    // Stays null when the locale has no format, unlike the date examples, which fall back to a
    // fixed one.
    CONST_STRPTR localeFormat = Locale && Locale->loc_ShortDateTimeFormat ? Locale->loc_ShortDateTimeFormat : nullptr;
    // The copy receives its side effects as functions: starting or stopping the watch on the
    // current drawer, keeping the sort columns shown and storing the preferred language.
    CopyControlsToPrefs(controls, {*Prefs, NewOpenOnOwnScreen, localeFormat, [](bool watch) {
                                       if (watch) Vek_ChangeNotify(CurrentPath);
                                       else Vek_StopNotify();
                                   }, KeepSortColumnsShown, [](CONST_STRPTR language) {
                                       BoundedCopy(Vek_PreferredLanguage, language, sizeof Vek_PreferredLanguage);
                                   }});
}

// The shared file requester over the window, starting at the file in use;
// the chosen file part, or nullptr when cancelled.
CONST_STRPTR AskFileName(LONG title, bool saveMode) {
    // Fills the shared drawer and file buffers that the requester takes as its starting values.
    Vek_SplitFilename(ProgramPrefsFile, AslReqDrawer, AslReqFile);
    if (!FileReq || !asl::AslRequestTags(FileReq, asl::ASLFR_Window, PrefsWindow, asl::ASLFR_TitleText,
                                         Vek_LocaleString(title), asl::ASLFR_DoSaveMode, saveMode ? TRUE : FALSE,
                                         asl::ASLFR_DrawersOnly, FALSE, asl::ASLFR_InitialDrawer, AslReqDrawer,
                                         asl::ASLFR_InitialFile, AslReqFile, TAG_END))
        return nullptr;
    CONST_STRPTR file = static_cast<asl::FileRequester*>(FileReq)->fr_File;
    // Null is reserved for a cancelled or missing requester, so a confirmed one without a name
    // gives an empty text and the callers go on to check it.
    return file ? file : "";
}

void LoadFile() {
    CONST_STRPTR name = AskFileName(MSG_LOAD_TITLE, false);
    if (!name) return;
    // As large as ProgramPrefsFile, so a path that fits here also fits in the copy below.
    char path[sizeof ProgramPrefsFile];
    // A refused or missing file leaves the file in use as it is.
    if (!PrefsFileToLoad(name, path, sizeof path)) return Report(kInfoImage, MSG_LOAD_ERROR);
    // Only the name changes here. The controls are not copied to Prefs, and reading the file is
    // left to whoever receives the result.
    BoundedCopy(ProgramPrefsFile, path, sizeof ProgramPrefsFile);
    Finish(PREFS_RESULT_LOAD);
}

// A path not in use is allowed without asking. Otherwise only the first button, numbered 1, allows
// it; Cancel does not.
bool ReplaceAllowed(CONST_STRPTR path, CONST_STRPTR name) {
    if (!Vek_FileExists(path)) return true;
    const std::string buttons = std::string(Vek_LocaleString(MSG_OK)) + "|" + Vek_LocaleString(MSG_CANCEL);
    return Vek_EasyRequest(PrefsParts.windowObject, PrefsWindow, RequesterTitle, 2, 0, Vek_LocaleString(MSG_REPLACE),
                           buttons.c_str(), name) == 1;
}

void SaveFileAs() {
    CONST_STRPTR name = AskFileName(MSG_SAVE_TITLE, true);
    if (!name) return;
    char path[sizeof ProgramPrefsFile];
    if (!PrefsFileOfChosenName(name, path, sizeof path)) return Report(kErrorImage, MSG_SAVE_ERROR);
    // Refusing to replace leaves ProgramPrefsFile unchanged and the window open.
    if (!ReplaceAllowed(path, name)) return;
    BoundedCopy(ProgramPrefsFile, path, sizeof ProgramPrefsFile);
    Finish(PREFS_RESULT_SAVE_AS);
}

void MenuPicked() {
    // One menu event can carry several picks, so each answer is passed back in to get the next.
    // The walk starts from 0 and ends at 0, which is why no item to be handled may have that id.
    for (ULONG id = 0; (id = static_cast<ULONG>(DoMethod(PrefsLists.menuStrip, MM_NEXTSELECT, 0, id))) != 0;) {
        if (id == MENU_LOAD) LoadFile();
        else if (id == MENU_SAVE_AS) SaveFileAs();
        else if (id == MENU_EXIT) Finish(PREFS_RESULT_CANCEL);
    }
}

// Searches the groups in this order and runs the first handler with the id; an id found nowhere
// does nothing. A page with a handler table of its own must be added here, or its controls stay
// without effect.
void RunHandler(UWORD id) {
    for (auto handlers : {OperationWindowHandlers(), ViewStyleHandlers(), LocationsIconsTabsHandlers(), ListEditorHandlers(), ArchivesHandlers(), EditHandlers(),
                          FtpHandlers(),
                          UpdateHandlers(), PreviewHandlers(), ColourHandlers(),
                          ColumnsHandlers(), ToolbarHandlers(), FtpSitesHandlers(), UserButtonsHandlers(),
                          BookmarkEditorHandlers()})
        for (const PageHandler& h : handlers)
            if (h.gadgetId == id) return h.run();
}

void GadgetUp(UWORD id) {
    switch (id) {
        case PGID_CATEGORIES: CategoryClicked(); break;
        case PGID_OK:
            // With a needed text empty, nothing is copied and the window stays open.
            if (RefusedEmptyText()) break;
            // Has to happen while the controls still exist, that is, before the loop ends and
            // TakeDown disposes of them.
            CopyControls();
            Finish(PREFS_RESULT_OK);
            break;
        case PGID_CANCEL: Finish(PREFS_RESULT_CANCEL); break;
        default: RunHandler(id); break;
    }
}

void Handle(ULONG event, UWORD code) {
    // The event holds its class in the bits of WMHI_CLASSMASK and, for a gadget, the gadget id in
    // those of WMHI_GADGETMASK.
    switch (event & WMHI_CLASSMASK) {
        case WMHI_CLOSEWINDOW: Finish(PREFS_RESULT_CANCEL); break;
        case WMHI_GADGETUP: GadgetUp(static_cast<UWORD>(event & WMHI_GADGETMASK)); break;
        case WMHI_MENUPICK: MenuPicked(); break;
        case WMHI_RAWKEY:
            // Cursor keys have no character and so arrive as raw keys, while Esc comes as a
            // vanilla key. Releasing a key adds 0x80 to its code, 0x4C becoming 0xCC, so one press
            // moves one page.
            if (code == RAW_UP) StepPage(-1);
            else if (code == RAW_DOWN) StepPage(1);
            break;
        case WMHI_VANILLAKEY:
            if (code == KEY_ESCAPE) Finish(PREFS_RESULT_CANCEL);
            break;
        default: break;
    }
}

void RunLoop() {
    ModalLoop([] {
        UWORD code = 0;
        // Empties the queue of waiting events on each call, since one signal can stand for several
        // of them.
        for (ULONG event; (event = static_cast<ULONG>(DoMethod(PrefsParts.windowObject, WM_HANDLEINPUT, &code))) !=
                          WMHI_LASTMSG;) {
            Handle(event, code);
            // Events still waiting after the window has been left are not handled.
            if (PrefsParts.done) break;
        }
        return PrefsParts.done;
    });
}

// Gathers the changes of the separate pages into one list, which PreferencesReq applies before the
// window opens. A page with starting states of its own must be added to this list.
GadgetChanges StartingStates() {
    GadgetChanges c = OperationWindowStates();
    for (auto more : {ViewStyleStates(), LocationsIconsTabsStates(), ListEditorStates(), UpdateStates(), PreviewStates(), ColumnsStates(), ToolbarStates(), FtpSitesStates(), UserButtonsStates(), BookmarkEditorStates()}) c.insert(c.end(), more.begin(), more.end());
    return c;
}

// The lists belong to the set-up, not to the controls shown with them.
void DetachLists() {
    // Each kind of control has its own labels tag; other kinds, and controls that were not made,
    // are passed over.
    const auto detach = [](UWORD id, ControlKind kind) {
        Object* o = PrefsParts.gadgets[id];
        if (o && kind == ControlKind::Chooser) SetAttrs(o, CHOOSER_Labels, nullptr, TAG_END);
        if (o && kind == ControlKind::Radio) SetAttrs(o, RADIOBUTTON_Labels, nullptr, TAG_END);
        if (o && kind == ControlKind::List) SetAttrs(o, LISTBROWSER_Labels, nullptr, TAG_END);
    };
    // Both tables are needed, as controls that are not copied on OK can show lists too. A control
    // with a list of the set-up that is in neither table would keep pointing to it.
    for (const OkCopyRow& row : OkCopyRows()) detach(row.gadgetId, row.kind);
    for (const ControlOutsideCopy& c : ControlsOutsideCopy()) detach(c.gadgetId, c.kind);
    if (Object* list = PrefsParts.gadgets[PGID_CATEGORIES]) SetAttrs(list, LISTBROWSER_Labels, nullptr, TAG_END);
}

// The order matters: lists and menu strip are taken off while the controls and the window object
// still exist, then the window is closed and disposed of. It also serves a window that never
// opened, where PrefsWindow is null and the closing is skipped.
void TakeDown() {
    DetachLists();
    ReleaseListEditors();
    ReleaseBookmarkEditors();
    SetAttrs(PrefsParts.windowObject, WINDOW_MenuStrip, nullptr, TAG_END);
    if (PrefsWindow) DoMethod(PrefsParts.windowObject, WM_CLOSE);
    PrefsWindow = nullptr;
    DisposeObject(PrefsParts.windowObject);
    // The arrow pictures are not disposed of with the window and go after it, when no button can
    // still be showing them.
    for (Object* arrow : PrefsParts.toolbarArrows) DisposeObject(arrow);
    // Carried over the reset, because PreferencesReq reads the result after this function returns.
    const LONG result = PrefsParts.result;
    PrefsParts = PrefsRunParts{};
    PrefsParts.result = result;
}

}  // namespace

LONG PreferencesReq(LONG page) {
    // A page out of range opens the first one: -1 becomes 0.
    if (page < 0 || page > PAGE_LAST) page = 0;
    EnsureGui();
    // Comes before the window is made, because the text fields edit these copies in place and the
    // title is taken from them.
    TakeWorkingCopies();
    PrefsParts.currentPage = page;
    PrefsParts.windowObject = MakeWindow(page);
    // MakeWindow has already disposed of its parts when it returns null, so there is no window to
    // take down.
    if (!PrefsParts.windowObject) {
        Report(kErrorImage, MSG_NO_WINDOW);
        return PREFS_RESULT_NOT_BUILT;
    }
    // Applied while the window is still closed, so it opens with its controls already in their
    // starting states.
    ApplyChanges(StartingStates());
    PrefsWindow = reinterpret_cast<Window*>(DoMethod(PrefsParts.windowObject, WM_OPEN));
    if (!PrefsWindow) {
        Report(kErrorImage, MSG_NO_WINDOW);
        PrefsParts.result = PREFS_RESULT_NOT_BUILT;
    } else if (!FillListEditors() || !FillBookmarkEditors()) {
        // The window is open here but never enters the loop; if the first of the two fills fails,
        // the second is not tried.
        PrefsParts.result = PREFS_RESULT_NOT_BUILT;
    } else {
        RunLoop();
    }
    // Reached after a failed open, a failed fill and a finished loop alike, since the window
    // object exists in all three cases.
    TakeDown();
    return PrefsParts.result;
}
