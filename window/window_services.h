// What the main window offers the rest of the program: its gadget and image
// tables, the texts of the details pane and status bar, the view-style,
// path and menu functions, the pens and the pane sizes.
#pragma once

#include "platform/exec/types.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/text.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/screen.h"
#include "platform/utility/tagitem.h"
#include "support/generic_list.h"

// ---- window, gadgets, images -----------------------------------------------
extern intuition::Object* MainWindow;  // nullptr while the window is closed

// Slots of Objects; a gadget's id is its slot.
constexpr LONG OBJECTS_COUNT = 105;
enum : LONG {
    OID_WINDOW = 0,
    OID_PARENT = 36,
    OID_RELOAD = 37,
    OID_PATH = 38,
    OID_SEARCH = 39,
    OID_VIEWSTYLE = 41,
    OID_NAVIGATION = 46,
    OID_CONTENTPAGE = 48,
    OID_CONTENT = 49,
    OID_FILMSTRIPPAGE = 50,
    OID_PICTUREFLOW = 51,
    OID_FILMSTRIPSCROLLER = 52,
};
extern intuition::Object* Objects[OBJECTS_COUNT];

extern intuition::Object* MenuStripObj;
// Menu ids used outside the window.
enum : ULONG {
    MID_GO_BACK = 10,
    MID_GO_FORWARD = 11,
    MID_GO_PARENT = 12,
    MID_GO_RELOAD = 13,
    MID_VIEW_VIEWSTYLE = 90,
};

constexpr LONG IMGOBJECTS_COUNT = 147;
// The window's pictures by slot; an entry is nullptr when its file is
// missing. The window's table (window/image_table.h) loads a slot when it is
// first asked for: most of its pictures are not shown before the user opens
// a requester or changes the view.
class ImageSlots {
public:
    using Loader = intuition::Object* (*)(LONG slot);
    intuition::Object*& operator[](LONG slot) {
        if (loader_ && !asked_[slot]) {
            asked_[slot] = true;
            images_[slot] = loader_(slot);
        }
        return images_[slot];
    }
    // Every slot is loaded by `loader` when first asked for; nullptr: as it stands.
    void LoadWhenAsked(Loader loader) {
        loader_ = loader;
        for (bool& asked : asked_) asked = false;
    }
    // The slots as they stand, none loaded.
    intuition::Object** begin() { return images_; }
    intuition::Object** end() { return images_ + IMGOBJECTS_COUNT; }

private:
    intuition::Object* images_[IMGOBJECTS_COUNT] = {};
    bool asked_[IMGOBJECTS_COUNT] = {};
    Loader loader_ = nullptr;
};
extern ImageSlots ImgObjects;
// Slots of ImgObjects the requesters and pages of other subsystems show.
enum : LONG {
    IMG_REQ_HASH = 105,
    IMG_REQ_VERSION = 106,
    IMG_POP_DRAWER = 120,
    IMG_POP_FILE = 121,
    IMG_POP_DATE = 122,
    IMG_POP_FONT = 123,
    IMG_BLANK = 141,
};
extern graphics::BitMap* HalfAlphaBM;
// Disposes of an image of the image loaders, and of its bitmap when the
// image owns it; nullptr does nothing.
void DisposeImage(intuition::Object* image);
extern intuition::Class* LabelClass;

// ---- pens ------------------------------------------------------------------
// Fill, and give back, the pens of the screen (window/pens.h); nullptr does nothing.
void ObtainPens(intuition::Screen* screen);
void ReleasePens(intuition::Screen* screen);

// ---- view styles -----------------------------------------------------------
enum ViewStyle : LONG {
    VIEWSTYLE_LIST = 0,
    VIEWSTYLE_DETAILS = 1,
    VIEWSTYLE_TILES = 2,
    VIEWSTYLE_CONTENT = 3,
    VIEWSTYLE_THUMBNAIL = 4,
    VIEWSTYLE_THUMBNAIL_DETAILS = 5,
    VIEWSTYLE_FILMSTRIP = 6,
};
constexpr LONG VIEWSTYLE_NONE = 99;  // no per-drawer view style in force

extern LONG ChooserSelected;
void ChangeViewStyle();
void UpdateGadgets_LocationsViewStyle();
void CheckLocations();
extern LONG LocationsViewStyle;
extern LONG OriginalViewStyle;

// ---- records of the window's lists -----------------------------------------
struct LocationsNode : GenericNode {
    char ln_Path[1024];
    LONG ln_ViewStyle;
};

struct ToolbarNode : GenericNode {
    UWORD tn_ID;            // 0 a separator
    exec::Node* tn_Button;  // the speed-button node made for it
};

struct UserButtonsNode : GenericNode {
    UWORD ub_ID;
    exec::Node* ub_Button;         // the speed-button node made for it
    intuition::Object* ub_Image;
    char ub_Label[128];
    char ub_Command[1152];
    char ub_Hint[128];
    char ub_ImagePath[1024];
    BOOL ub_AllSelected;      // process all selected entries
    BOOL ub_Asynchronous;
    BOOL ub_SetHome;          // the current path as home
    BOOL ub_Quotes;           // wrap selected entries in quotes
    BOOL ub_ShowOutput;       // show output window
    BOOL ub_Reload;           // reload drawer when complete
};

void RestoreDefaultToolbar();

// ---- preview fonts ------------------------------------------------------------
// The font of the preview pane's lists and text (no name: the screen's font
// when UseDefaultFont is on) and the monospaced one, from the preferences.
extern graphics::TextAttr PreviewTextFont, MonoPreviewTextFont;
void SetPreviewTextFonts();

// ---- user buttons and the Information command ------------------------------
// Runs user button n (its place in UserButtonsList) on the drawer's selection.
void HandleUserButtons(UWORD n);
// Information on the selection or the shown location: the preview pane or
// the desktop's information window.
void ShowInformation();
// The desktop's information window on path, whatever the preferences say;
// the result of starting it (0 started, -1 not).
LONG ShowInformation_ARexx(CONST_STRPTR path);

// ---- sorting and paths -----------------------------------------------------
void DrawersOrder();
void SetSortByDirection();
void SetCurrentPath(CONST_STRPTR text);
// The View-style marks and gadgets of the current kind; with FALSE the rows
// are built again as well.
void SetViewStyle(BOOL onlyMenusAndGadgets);
// The kind's columns and details with no rows.
void SetBlankListContentListBrowser(LONG listKind);
void PopulateWorkbench2(CONST_STRPTR label, CONST_STRPTR path);
void PopulateAssigns2(CONST_STRPTR label, CONST_STRPTR path);
void PopulateComputer2(CONST_STRPTR label, CONST_STRPTR path, LONG deviceKind);
void PopulateContent2(CONST_STRPTR label, CONST_STRPTR path);

// ---- location pictures -----------------------------------------------------
void SetContentImage(CONST_STRPTR path);
void SetAssignsImage();
void SetBookmarksImage(CONST_STRPTR path);
void SetFavoritesImage(CONST_STRPTR path);
void SetDevicesImage(CONST_STRPTR deviceName, LONG deviceKind);
void SetFTPSitesImage();
void SetFuelGaugeImage(LONG level);  // -1: none

// ---- details pane and status bar -------------------------------------------
extern char Details1Buffer[128], Details2Buffer[128], Details3Buffer[128], Details4Buffer[128],
    Details5Buffer[128], Details6Buffer[128], Details7Buffer[128], Details8Buffer[128], Details9Buffer[128];
extern char StatusBarBuffer1[128], StatusBarBuffer2[128];
// The fill functions compute the texts, pick the thumbnail, push both and
// have the preview, menu and toolbar states refreshed.
void DetailsPane1();              // the current location re-shown
void DetailsPane2();              // the shown drawer changed
void DetailsPane3();              // the selection changed
void DetailsPane4();              // the layout changed: the thumbnail only
void DetailsPane5();              // the selection of an archive listing changed
void DetailsPaneArchive();
void DetailsPaneArchive2();       // entries were deleted inside an archive
void DetailsPaneSearch();
void DetailsPaneDuplicateFile();
void DetailsPaneBrowsers();       // the Aminet or OS4Depot list
void DetailsPaneSwitchedTabs();   // the buffers restored by a tab switch
// One value of the details pane: column 1 to 3, line 0 to 2.
void SetDetailsGadBuffer(LONG column, LONG line, CONST_STRPTR text);
void SetDetailsGadBufferAll();
// The check marks of the drawers-order, .info, icons and thumbnail items.
void UpdateMenus_ViewMisc();
void SetStatusBar(CONST_STRPTR text1, CONST_STRPTR text2);
extern LONG FuelGaugeLevel;              // the last percentage of the gauge; -1 none
extern char ThumbnailImageBuffer[1024];  // the path the thumbnail rules try (kept per tab)
extern char SearchBuffer[128];           // the search field's text

// ---- menus and toolbar -----------------------------------------------------
void SetMenuState();
// The menus' states put on them before this returns, not by the child: keys
// typed ahead and given next pick from the list now shown.
void SetMenuStateNow();
void SetToolbarState();
// Walks (attribute, value) pairs ending with TAG_END: SBA_ToolbarButtonId
// names the toolbar button the speed-button node attributes after it
// change; unknown ids and attributes are skipped. Nothing while the toolbar
// is not shown.
constexpr utility::Tag SBA_ToolbarButtonId = utility::TAG_USER + 0x10000 + 20;
void SetSpeedBarAttrs(const utility::TagItem* tags);
void RemoveGoItemsComputer();
void RemovePasteToItemsComputer();
void CreateGoSubItems();
void CreatePasteToSubItems();
void RemoveBookmarksItems();
void FillInBookmarksItems();
void RemoveFavoritesItems();
void FillInFavoritesItems();
void RemoveFTPSitesItems();
void FillInFTPSitesItems();
// Toggles the bar named by ChooserSelected (9: none) and rebuilds the bars
// row; FALSE when it could not be rebuilt.
BOOL ChangeToolbars();
// The toolbar button's operation (1 to 24; other ids do nothing).
void HandleToolbars(UWORD id);
// Set when the program pops a hidden chooser up, so that the window's hook
// takes its pick.
extern BOOL ActualChooser;
// A bar's scroll arrows enabled as its buttons fit; scrolling moves it one
// step, left for direction 0, right for any other.
void UpdateSpeedBar_Bookmarks();
void UpdateSpeedBar_Toolbar();
void UpdateSpeedBar_UserButtons();
void UpdateAllSpeedBars();
void ScrollSpeedBar_Bookmarks(LONG direction);
void ScrollSpeedBar_Toolbar(LONG direction);
void ScrollSpeedBar_UserButtons(LONG direction);
// The 24 context menus, one background and one item menu per list kind;
// FALSE when one of them could not be made.
BOOL CreateContextMenus();

void DetailsPane3();
void DetailsPane4();
void DetailsPaneSearch();
void DetailsPaneDuplicateFile();
void DetailsPaneArchive();
extern LONG FuelGaugeLevel;  // the device-usage gauge shown, -1 none
extern char ThumbnailImageBuffer[1024];  // the path the thumbnail rules try

// ---- the window's build, layout and locations -------------------------------
BOOL CreateMainLayout();  // fills Objects; the window is not opened
void NullAllGadgets();    // after the window object is disposed
void CoupleFilmstripAndScroller();
BOOL ChangeLayout();      // the layout element in ChooserSelected
void SetBlankListContentListBrowser(LONG listKind);

// ---- pane sizes ------------------------------------------------------------
LONG GetNavigationWidth();
LONG GetContentSize();
LONG GetThumbnailWidth();
LONG GetDetailsHeight();
extern BOOL GoFullScreen;

// ---- shutdown of the window's parts ----------------------------------------
void DetachAllLists();          // every list and label list taken off its gadget
void DisposeHiddenChoosers();
void FreeMainMenuStrip();
void FreeContextMenus();
void DisposeBitMapImages();     // the image table; a second call frees nothing
IPTR ContextMenuHandlerFunc(utility::Hook* hook, APTR object, APTR message);
