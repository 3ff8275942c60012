// Stand-in for the main window.
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "support/bounded_copy.h"
#include "window/image_table.h"
#include "window/pens.h"
#include "window/window_services.h"
#include "platform/gadgets/bitmap.h"
#include "platform/graphics/bitmap.h"

// Supplies the main window's global state and replaces its operations, so that browsing code can
// link and run with no window open. The object pointers start null, and most functions merely
// record their name, some with their arguments as text. Two do real work as well: DisposeImage
// frees the image and perhaps its bitmap, and SetCurrentPath updates CurrentPath. The globals are
// shared by all code in the test program and nothing here resets them, so a value set by one test
// is still there for the next.
intuition::Object* MainWindow = nullptr;
intuition::Object* Objects[OBJECTS_COUNT] = {};
intuition::Object* MenuStripObj = nullptr;
ImageSlots ImgObjects;
graphics::BitMap* HalfAlphaBM = nullptr;
// The image table's sound progress bar, which the sound page shows: none here.
// Weak, so that a test that defines its own keeps it.
__attribute__((weak)) intuition::Object* SoundProgressImage = nullptr;
intuition::Class* LabelClass = nullptr;
LONG ChooserSelected = 0;
LONG LocationsViewStyle = VIEWSTYLE_NONE;
LONG OriginalViewStyle = 0;
// Static storage is zeroed before the program runs, so these buffers start as empty strings
// without an initializer. The SetDetailsGadBufferAll and SetStatusBar doubles leave them as they
// are.
char Details1Buffer[128], Details2Buffer[128], Details3Buffer[128], Details4Buffer[128], Details5Buffer[128],
    Details6Buffer[128], Details7Buffer[128], Details8Buffer[128], Details9Buffer[128];
char StatusBarBuffer1[128], StatusBarBuffer2[128];
char SearchBuffer[128] = "";
BOOL GoFullScreen = FALSE;

// The call is recorded before the null check, so disposing of a null image still counts as a call.
void DisposeImage(intuition::Object* image) {
    doubles::Record("DisposeImage");
    if (!image) return;
    // As the window does: an image that owns its bitmap takes it along.
    IPTR bitmap = 0, owns = 0;
    // Both attributes have to be read while the image exists, as DisposeObject ends its life. They
    // start at zero so that an image which supplies neither value leads to no bitmap being freed.
    intuition::GetAttr(gadgets::BITMAP_BitMap, image, &bitmap);
    intuition::GetAttr(gadgets::BITMAP_OwnsBitMap, image, &owns);
    intuition::DisposeObject(image);
    // The bitmap goes after the image that refers to it, and only if the image owns it: with owns
    // at 0 the bitmap stays with whoever made it.
    if (owns == 1 && bitmap) graphics::FreeBitMap(reinterpret_cast<graphics::BitMap*>(bitmap));
}

void ObtainPens(intuition::Screen*) { doubles::Record("ObtainPens"); }
void ReleasePens(intuition::Screen*) { doubles::Record("ReleasePens"); }
void ChangeViewStyle() { doubles::Record("ChangeViewStyle"); }
void UpdateGadgets_LocationsViewStyle() { doubles::Record("UpdateGadgets_LocationsViewStyle"); }
void CheckLocations() { doubles::Record("CheckLocations"); }
void RestoreDefaultToolbar() { doubles::Record("RestoreDefaultToolbar"); }
void DrawersOrder() { doubles::Record("DrawersOrder"); }
void SetSortByDirection() { doubles::Record("SetSortByDirection"); }

// The argument is stored before the copy, so a test sees the full text even where CurrentPath is
// too small for it.
void SetCurrentPath(CONST_STRPTR text) {
    doubles::Record("SetCurrentPath");
    doubles::LastArguments()["SetCurrentPath"] = text;
    // This compares addresses, not characters: a caller may pass CurrentPath itself, and then the
    // buffer must not be copied onto itself. An equal text at another address is copied as usual.
    if (text != CurrentPath) BoundedCopy(CurrentPath, text, sizeof CurrentPath);
}

void PopulateContent2(CONST_STRPTR label, CONST_STRPTR path) {
    doubles::Record("PopulateContent2");
    doubles::LastArguments()["PopulateContent2"] = std::string(label) + "|" + path;
}

void SetContentImage(CONST_STRPTR path) {
    doubles::Record("SetContentImage");
    doubles::LastArguments()["SetContentImage"] = path;
}
void SetAssignsImage() { doubles::Record("SetAssignsImage"); }
void SetDevicesImage(CONST_STRPTR deviceName, LONG deviceKind) {
    doubles::Record("SetDevicesImage");
    doubles::LastArguments()["SetDevicesImage"] = std::string(deviceName) + "|" + std::to_string(deviceKind);
}
void SetFTPSitesImage() { doubles::Record("SetFTPSitesImage"); }
void SetFuelGaugeImage(LONG level) {
    doubles::Record("SetFuelGaugeImage");
    doubles::LastArguments()["SetFuelGaugeImage"] = std::to_string(level);
}

void DetailsPane2() { doubles::Record("DetailsPane2"); }
void DetailsPaneSearch() { doubles::Record("DetailsPaneSearch"); }
void DetailsPaneDuplicateFile() { doubles::Record("DetailsPaneDuplicateFile"); }
void DetailsPaneBrowsers() { doubles::Record("DetailsPaneBrowsers"); }
void SetDetailsGadBufferAll() { doubles::Record("SetDetailsGadBufferAll"); }
// The separator is written even for an empty text: "3 files" and "" give "3 files|". Neither text
// may be null.
void SetStatusBar(CONST_STRPTR text1, CONST_STRPTR text2) {
    doubles::Record("SetStatusBar");
    doubles::LastArguments()["SetStatusBar"] = std::string(text1) + "|" + text2;
}

void SetMenuState() { doubles::Record("SetMenuState"); }
void SetMenuStateNow() { doubles::Record("SetMenuStateNow"); }
void SetToolbarState() { doubles::Record("SetToolbarState"); }
void RemoveGoItemsComputer() { doubles::Record("RemoveGoItemsComputer"); }
void RemovePasteToItemsComputer() { doubles::Record("RemovePasteToItemsComputer"); }
void CreateGoSubItems() { doubles::Record("CreateGoSubItems"); }
void CreatePasteToSubItems() { doubles::Record("CreatePasteToSubItems"); }

// Callers get a width of 0 here and in the three size queries that follow, so they must cope with
// a zero measurement.
LONG GetNavigationWidth() {
    doubles::Record("GetNavigationWidth");
    return 0;
}
LONG GetContentSize() {
    doubles::Record("GetContentSize");
    return 0;
}
LONG GetThumbnailWidth() {
    doubles::Record("GetThumbnailWidth");
    return 0;
}
LONG GetDetailsHeight() {
    doubles::Record("GetDetailsHeight");
    return 0;
}

void DetachAllLists() { doubles::Record("DetachAllLists"); }
void DisposeHiddenChoosers() { doubles::Record("DisposeHiddenChoosers"); }
void FreeMainMenuStrip() { doubles::Record("FreeMainMenuStrip"); }
void FreeContextMenus() { doubles::Record("FreeContextMenus"); }
void DisposeBitMapImages() { doubles::Record("DisposeBitMapImages"); }
IPTR ContextMenuHandlerFunc(utility::Hook*, APTR, APTR) {
    doubles::Record("ContextMenuHandlerFunc");
    return 0;
}


// SetFuelGaugeImage records its level but does not store it here, so this stays at -1 until other
// code assigns it.
LONG FuelGaugeLevel = -1;
char ThumbnailImageBuffer[1024] = "";
void DetailsPane3() { doubles::Record("DetailsPane3"); }
void DetailsPane4() { doubles::Record("DetailsPane4"); }
void DetailsPane5() { doubles::Record("DetailsPane5"); }
void DetailsPaneArchive() { doubles::Record("DetailsPaneArchive"); }
void DetailsPaneArchive2() { doubles::Record("DetailsPaneArchive2"); }
// Success is fixed here, as in ChangeLayout, so a test cannot reach a caller's failure path
// through either of them.
BOOL CreateMainLayout() {
    doubles::Record("CreateMainLayout");
    return TRUE;
}
void NullAllGadgets() { doubles::Record("NullAllGadgets"); }
void CoupleFilmstripAndScroller() { doubles::Record("CoupleFilmstripAndScroller"); }
BOOL ChangeLayout() {
    doubles::Record("ChangeLayout");
    return TRUE;
}
void SetBlankListContentListBrowser(LONG listKind) {
    doubles::Record("SetBlankListContentListBrowser");
    doubles::LastArguments()["SetBlankListContentListBrowser"] = std::to_string(listKind);
}
void HandleUserButtons(UWORD n) {
    doubles::Record("HandleUserButtons");
    doubles::LastArguments()["HandleUserButtons"] = std::to_string(n);
}
// The ObtainPens double sets no pen, so this keeps -1 after it has been called.
LONG BluePen = -1;

// Both start zeroed, with a null font name, and the SetPreviewTextFonts double does not fill them
// in.
graphics::TextAttr PreviewTextFont{}, MonoPreviewTextFont{};
void SetPreviewTextFonts() { doubles::Record("SetPreviewTextFonts"); }
