// The opening order of the libraries and classes, with their minimum
// versions and the names their failure messages carry.
#include "app/libraries.h"

#include "support/infodata_class.h"
#include "app/app_services.h"
#include "support/network.h"
#include "support/preview_image_class.h"
#include "support/progress_bar_class.h"
#include "platform/gadgets/label.h"
#include "window/window_services.h"

BOOL FoundMPEGALibrary = FALSE;
BOOL FoundOpenURLLibrary = FALSE;
BOOL Vek_FoundBSDSocketLibrary4 = FALSE;

namespace {

using K = LibraryKind;

void NoteBSDSocket(const exec::Library* library) {
    // An older stack cannot be asked, so the computer is taken as online.
    if (exec::VersionAtLeast(library->lib_Version, library->lib_Revision, 4, 1)) Vek_FoundBSDSocketLibrary4 = TRUE;
    else Vek_ComputerOnline = TRUE;
}
void NoteMPEGA(const exec::Library*) { FoundMPEGALibrary = TRUE; }
void NoteOpenURL(const exec::Library*) { FoundOpenURLLibrary = TRUE; }
// The lists' row labels are made from the class the label image library brings.
void NoteLabelClass(const exec::Library*) { ::LabelClass = gadgets::LabelClass(); }

LibraryRow Lib(CONST_STRPTR name, UWORD version, CONST_STRPTR messageName) {
    return {name, K::Library, version, 1, TRUE, messageName};
}
LibraryRow Cls(CONST_STRPTR name, UWORD version, CONST_STRPTR messageName) {
    return {name, K::Class, version, 1, TRUE, messageName};
}
LibraryRow Private(CONST_STRPTR name, BOOL (*make)(), void (*free)()) {
    LibraryRow row{name, K::Private, 1, 1, TRUE, name};
    row.makeClass = make;
    row.freeClass = free;
    return row;
}
LibraryRow Optional(CONST_STRPTR name, UWORD version, void (*onOpen)(const exec::Library*)) {
    LibraryRow row{name, K::Library, version, 0, FALSE, nullptr};
    row.onOpen = onOpen;
    return row;
}
LibraryRow LabelImage() {
    LibraryRow row = Cls("images/label.image", 53, "Label");
    row.onOpen = NoteLabelClass;
    return row;
}
LibraryRow Application() {
    LibraryRow row = Lib("application.library", 53, "Application");
    row.interfaceName = "application";
    row.interfaceVersion = 2;
    row.secondInterface = "prefsobjects";
    return row;
}

const LibraryRow kRows[] = {
    Application(),
    Lib("asl.library", 53, "Asl"),
    Optional("bsdsocket.library", 0, NoteBSDSocket),
    Lib("commodities.library", 53, "Commodities"),
    Lib("datatypes.library", 53, "DataTypes"),
    Lib("diskfont.library", 53, "DiskFont"),
    Lib("expansion.library", 53, "Expansion"),
    Lib("graphics.library", 54, "Graphics"),
    Lib("icon.library", 53, "Icon"),
    Lib("iffparse.library", 53, "IFFParse"),
    Lib("keymap.library", 53, "Keymap"),
    Lib("layers.library", 53, "Layers"),
    Lib("utility.library", 53, "Utility"),
    Lib("workbench.library", 53, "Workbench"),
    Cls("arexx.class", 53, "ARexx"),
    Cls("window.class", 54, "Window"),
    Cls("images/bevel.image", 53, "Bevel"),
    Cls("images/bitmap.image", 53, "BitMap"),
    Cls("images/glyph.image", 53, "Glyph"),
    LabelImage(),
    Cls("gadgets/button.gadget", 53, "Button"),
    Cls("gadgets/checkbox.gadget", 53, "CheckBox"),
    Cls("gadgets/chooser.gadget", 53, "Chooser"),
    Cls("gadgets/clicktab.gadget", 53, "ClickTab"),
    Cls("gadgets/colorwheel.gadget", 53, "ColorWheel"),
    Cls("gadgets/datebrowser.gadget", 53, "DateBrowser"),
    Cls("gadgets/fuelgauge.gadget", 53, "FuelGauge"),
    Cls("gadgets/gradientslider.gadget", 53, "GradientSlider"),
    Cls("gadgets/integer.gadget", 53, "Integer"),
    Cls("gadgets/layout.gadget", 53, "Layout"),
    Cls("gadgets/listbrowser.gadget", 53, "ListBrowser"),
    Cls("gadgets/palette.gadget", 53, "Palette"),
    Cls("gadgets/radiobutton.gadget", 53, "RadioButton"),
    Cls("gadgets/scroller.gadget", 53, "Scroller"),
    Cls("gadgets/slider.gadget", 53, "Slider"),
    Cls("gadgets/speedbar.gadget", 53, "SpeedBar"),
    Cls("gadgets/string.gadget", 53, "String"),
    Cls("gadgets/texteditor.gadget", 53, "TextEditor"),
    Private("InfoData", InfoData_Init, InfoData_ShutDown),
    Private("Vek_PreviewImage", Vek_PreviewImage_Init, Vek_PreviewImage_ShutDown),
    Private("Vek_ProgressBar", Vek_ProgressBar_Init, Vek_ProgressBar_ShutDown),
    Optional("mpega.library", 0, NoteMPEGA),
    Optional("openurl.library", 7, NoteOpenURL),
};

}  // namespace

std::span<const LibraryRow> LibraryOpeningOrder() { return kRows; }
