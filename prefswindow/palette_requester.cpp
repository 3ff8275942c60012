// The colour requester (palette_requester.h): its window and controls, the
// swatch buttons, its input loop and its results. The wheel and the sliders
// act through the update hook (palette_hook.cpp).
#include "prefswindow/palette_requester.h"

#include <array>
#include <cstring>

#include "app/app_services.h"
#include "app/hooks.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/colorwheel.h"
#include "platform/gadgets/gradientslider.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "prefswindow/palette_colour.h"
#include "prefswindow/palette_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/images.h"
#include "support/requesters.h"
#include "window/pens.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;
using utility::TAG_END;

// Runs the modal colour requester and returns 1 for OK, 0 for cancel or close, and -1 on failure.
// PaletteColorWheelReq loads the start colour into the shared Pal_ variables, builds the objects,
// opens the window, fills the controls and loops until result changes, then takes everything down.
// Swatch clicks and typed texts arrive as gadget events and go through UpdatePaletteGadgets, while
// drags reach the update hook. On OK the chosen text is left in PaletteHTMLColor. All state is
// global, so one requester can run at a time.
char PaletteHTMLColor[10] = "";
BOOL PaletteIsTransparent = FALSE;
Screen* PaletteScreen = nullptr;
// Indexed by gadget id. The shared steps take null as "not built", so entries must be cleared once
// the objects are gone.
Object* PaletteObjects[PAL_COUNT] = {};
Window* PaletteWindow = nullptr;
LONG Pal_r = 0, Pal_g = 0, Pal_b = 0;
ULONG Pal_R = 0, Pal_G = 0, Pal_B = 0;
// Serves as the text gadget's own buffer and as the text the preview pen is obtained from.
char HexColorBuffer[10] = "";
Object* PaletteSwatchObject = nullptr;
LONG PaletteSwatchWidth = 0, PaletteSwatchHeight = 0;
ColorWheelRGB rgb{};
ColorWheelHSB hsb{};
LONG BrightnessLevel = 0;
UWORD BrightnessPens[3] = {GRAD_PEN_END, GRAD_PEN_END, GRAD_PEN_END};
// -1 marks a pen that is not held.
LONG BrightnessSliderPen = -1, ColorSwatchPen = -1;

namespace {

constexpr LONG MSG_OK = 26, MSG_CANCEL = 30, MSG_CONTINUE = 32, MSG_NO_WINDOW = 46;
constexpr LONG MSG_SYSTEM_COLOURS = 1099, MSG_TRANSPARENT = 1100, MSG_BASIC_COLOURS = 728, MSG_WEB_COLOURS = 745;
constexpr LONG MSG_HTML = 768;
constexpr LONG IMG_TRANSPARENT = 132;
constexpr ULONG kErrorImage = 3;
constexpr UWORD KEY_ESCAPE = 27;
constexpr LONG kSwatchSide = 20, kSwatchesPerRow = 8, kHexWidth = 100, kPreviewWidth = 50, kSliderWidth = 266;
// Differs from 1, 0 and -1, the values the requester can return.
constexpr LONG kStillOpen = -2;
constexpr CONST_STRPTR kTransparentPicture = "PROGDIR:Images/Img_TransparentSwatch.png";

#define ORV_SCREEN_PEN_ADDRESS(pen, colour, index) &pen,
#define ORV_SCREEN_COLOUR(pen, colour, index) colour,
#define ORV_NAMED_PEN_ADDRESS(pen, hex) &pen,
// The tables hold addresses, so a button gets the pen number that is current when it is built.
const LONG* const kSystemPens[] = {ORV_SCREEN_PENS(ORV_SCREEN_PEN_ADDRESS)};
// Supplies the colour texts for the screen pens, whose swatch entries have none.
const char* const kSystemColours[] = {ORV_SCREEN_PENS(ORV_SCREEN_COLOUR)};
const LONG* const kNamedPens[] = {ORV_NAMED_PENS(ORV_NAMED_PEN_ADDRESS)};
#undef ORV_SCREEN_PEN_ADDRESS
#undef ORV_SCREEN_COLOUR
#undef ORV_NAMED_PEN_ADDRESS

// Sections of the swatch column: the title and the rows, each a run of ids
// (0 an empty cell).
struct SwatchSection {
    LONG title;
    std::array<std::array<UWORD, kSwatchesPerRow>, 3> rows;
    // Tells how many rows are used, since the array has room for three in any section.
    size_t rowCount;
};
// An id other than 0 must be PAL_TRANSPARENT or stand in a swatch table; SwatchButton makes a gap
// of anything else.
constexpr SwatchSection kSections[] = {
    {MSG_SYSTEM_COLOURS, {{{2, 3, 4, 5, 6, 7, 8, 9}}}, 1},
    {MSG_BASIC_COLOURS, {{{10, 11, 12, 13, 14, 15, 16, 17}, {18, 19, 20, 21, 22, 23, 24, 25}}}, 2},
    {MSG_WEB_COLOURS,
     {{{26, 27, 28, 29, 30, 31, 32, 0}, {33, 34, 35, 36, 37, 38, 39, 0}, {40, 41, 42, 43, 44, 45, 46, 47}}},
     3},
};

// A number typed into a colour's field moves its slider.
const utility::TagItem kIntegerToSlider[] = {{INTEGER_Number, GRAD_CurVal}, {TAG_END, 0}};
// The colour sliders' gradients, from black to the component's colour.
std::array<std::array<UWORD, 3>, 3> componentPens{};

// Set by Keep and Made when an object could not be created. The builders can carry on regardless,
// and MakeWindow tests it once at the end.
bool failed = false;
LONG result = kStillOpen;

// Records the object under its id for the shared steps; a failed one leaves its entry alone and
// sets the flag.
Object* Keep(UWORD id, Object* o) {
    if (!o) failed = true;
    else PaletteObjects[id] = o;
    return o;
}

// The same check for objects that have no id and are not looked up later.
Object* Made(Object* o) {
    if (!o) failed = true;
    return o;
}

Object* Layout(LONG orientation, LONG spacing = 2) {
    return Made(NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, LAYOUT_InnerSpacing, spacing,
                          TAG_END));
}

// child added with a fixed width and height (0: free in that direction).
void AddFixed(Object* layout, Object* child, LONG width, LONG height) {
    // The Add helpers take over the child. If its layout is missing, the child is disposed of
    // here, because no parent will do it.
    if (!layout || !child) {
        DisposeObject(child);
        return;
    }
    // TAG_IGNORE makes a pair count for nothing, so a width of 0 sets neither a minimum nor a
    // maximum.
    SetAttrs(layout, LAYOUT_AddChild, child, width ? CHILD_MinWidth : utility::TAG_IGNORE, width,
             width ? CHILD_MaxWidth : utility::TAG_IGNORE, width, height ? CHILD_MinHeight : utility::TAG_IGNORE,
             height, height ? CHILD_MaxHeight : utility::TAG_IGNORE, height, TAG_END);
}

void AddNatural(Object* layout, Object* child) {
    // Weights of 0 keep the child at its natural size when the window grows.
    if (layout && child) SetAttrs(layout, LAYOUT_AddChild, child, CHILD_WeightedWidth, 0, CHILD_WeightedHeight, 0,
                                  TAG_END);
    else DisposeObject(child);
}

// Without weights of 0 the child takes a share of the spare room.
void AddStretched(Object* layout, Object* child) {
    if (layout && child) SetAttrs(layout, LAYOUT_AddChild, child, TAG_END);
    else DisposeObject(child);
}

// Gaps are empty borderless read-only buttons.
Object* Gap() {
    return Made(NewObject(ButtonClass(), nullptr, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE, BUTTON_Transparent,
                          TRUE, TAG_END));
}

Object* ColourButton(UWORD id, LONG pen, LONG name) {
    // Both pens are the same, so the button keeps its colour while it is pressed.
    return Keep(id, NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_HintInfo,
                              Vek_LocaleString(name), BUTTON_BackgroundPen, pen, BUTTON_FillPen, pen, TAG_END));
}

Object* SwatchButton(UWORD id, bool allowTransparent) {
    // The button is made even when transparency is not offered, but disabled, so the grid keeps
    // its shape.
    if (id == PAL_TRANSPARENT)
        return Keep(id, NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_HintInfo,
                                  Vek_LocaleString(MSG_TRANSPARENT), GA_Disabled, allowTransparent ? FALSE : TRUE,
                                  BUTTON_RenderImage, ImgObjects[IMG_TRANSPARENT], TAG_END));
    const PaletteSwatch* swatch = PaletteSwatchOf(id);
    if (!swatch) return Gap();
    // Screen pens come first and the named ones follow. With seven screen pens from id 3, id 12
    // gives 12 - 3 - 7 = 2, the third named pen.
    const bool system = id < PAL_FIRST_SYSTEM + SystemSwatches().size();
    const LONG pen = system ? *kSystemPens[id - PAL_FIRST_SYSTEM]
                            : *kNamedPens[id - PAL_FIRST_SYSTEM - SystemSwatches().size()];
    return ColourButton(id, pen, swatch->message);
}

Object* SwatchColumn(bool allowTransparent) {
    Object* column = Layout(LAYOUT_ORIENT_VERT, 4);
    for (const SwatchSection& section : kSections) {
        Object* group = Layout(LAYOUT_ORIENT_VERT, 0);
        if (group)
            SetAttrs(group, LAYOUT_BevelStyle, BVS_GROUP, LAYOUT_Label, Vek_LocaleString(section.title), TAG_END);
        // Stops at rowCount, or the unused rows of a section would appear as rows of gaps.
        for (size_t r = 0; r < section.rowCount; ++r) {
            Object* row = Layout(LAYOUT_ORIENT_HORIZ, 0);
            // Id 0 still takes up a cell, which keeps the columns aligned.
            for (UWORD id : section.rows[r]) AddFixed(row, id ? SwatchButton(id, allowTransparent) : Gap(),
                                                      kSwatchSide, kSwatchSide);
            AddNatural(group, row);
        }
        AddNatural(column, group);
    }
    return column;
}

Object* ColourSlider(UWORD id, LONG maximum, LONG value, UWORD* pens, bool vertical) {
    // ICTARGET_IDCMP makes drags arrive at the window as the update messages that the hook
    // handles.
    return Keep(id, NewObject(GradientSliderClass(), nullptr, GA_ID, id, GRAD_MaxVal, maximum, GRAD_CurVal, value,
                              GRAD_SkipVal, 1, GRAD_KnobPixels, 6, GRAD_PenArray, pens, GRAD_Vertical, vertical,
                              ICA_TARGET, ICTARGET_IDCMP, TAG_END));
}

Object* NumberField(UWORD id, LONG value) {
    // The limits match an 8-bit component. The link to the slider is added later by
    // ConnectNumberFields.
    return Keep(id, NewObject(IntegerClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_TabCycle, TRUE,
                              INTEGER_Number, value, INTEGER_Minimum, 0, INTEGER_Maximum, 255, INTEGER_MaxChars, 3,
                              INTEGER_Arrows, TRUE, INTEGER_SkipVal, 1, INTEGER_MinVisible, 4, TAG_END));
}

Object* UpperRow(bool allowTransparent) {
    Object* row = Layout(LAYOUT_ORIENT_HORIZ, 4);
    AddNatural(row, SwatchColumn(allowTransparent));
    // Starts at the fractions set by StartColour and reports while the mouse is dragged, not just
    // on release.
    AddStretched(row, Keep(PAL_WHEEL, NewObject(ColorWheelClass(), nullptr, GA_ID, PAL_WHEEL, GA_FollowMouse, TRUE,
                                                WHEEL_Red, Pal_R, WHEEL_Green, Pal_G, WHEEL_Blue, Pal_B, ICA_TARGET,
                                                ICTARGET_IDCMP, TAG_END)));
    // Both ends are black until UpdatePaletteGadgets obtains a pen for the bright end.
    BrightnessPens[0] = static_cast<UWORD>(BlackPen);
    BrightnessPens[1] = static_cast<UWORD>(BlackPen);
    BrightnessPens[2] = GRAD_PEN_END;
    // The range of 100 matches the brightness percentage. The width is fixed and the height
    // follows the window.
    AddFixed(row, ColourSlider(PAL_BRIGHTNESS, 100, 0, BrightnessPens, true), 20, 0);
    return row;
}

Object* TextRow() {
    Object* row = Layout(LAYOUT_ORIENT_HORIZ, 0);
    AddNatural(row, Keep(PAL_HTML_LABEL, NewObject(ButtonClass(), nullptr, GA_ID, PAL_HTML_LABEL, GA_ReadOnly, TRUE,
                                                   GA_Text, Vek_LocaleString(MSG_HTML), BUTTON_BevelStyle, BVS_NONE,
                                                   BUTTON_Transparent, TRUE, TAG_END)));
    AddFixed(row, Gap(), 4, 0);
    // Seven characters are six digits and the terminator. Typing changes HexColorBuffer directly,
    // which is where TextEdited reads it.
    AddFixed(row, Keep(PAL_HEX, NewObject(StringClass(), nullptr, GA_ID, PAL_HEX, GA_RelVerify, TRUE, GA_TabCycle,
                                          TRUE, STRINGA_MaxChars, 7, STRINGA_Buffer, HexColorBuffer,
                                          STRINGA_Justification, GACT_STRINGCENTER, STRINGA_HexOnly, TRUE,
                                          TAG_END)),
             kHexWidth, 0);
    AddStretched(row, Gap());
    return row;
}

Object* ComponentRows() {
    Object* rows = Layout(LAYOUT_ORIENT_VERT, 2);
    const PaletteComponent* components[] = {PaletteComponentOf(PAL_RED), PaletteComponentOf(PAL_GREEN),
                                            PaletteComponentOf(PAL_BLUE)};
    const LONG ends[] = {RedPen, GreenPen, BluePen};
    for (size_t i = 0; i < std::size(components); ++i) {
        // Can be dereferenced unchecked because the three ids all stand in the component table.
        const PaletteComponent& c = *components[i];
        // Filled before the slider is created with a pointer to it. The array is not local, so it
        // outlives this function.
        componentPens[i] = {static_cast<UWORD>(BlackPen), static_cast<UWORD>(ends[i]), GRAD_PEN_END};
        Object* row = Layout(LAYOUT_ORIENT_HORIZ, 0);
        Object* slider = ColourSlider(c.slider, 255, *c.value, componentPens[i].data(), false);
        // A minimum without a maximum: the slider may grow with the window but does not shrink
        // below its starting width.
        if (row && slider) SetAttrs(row, LAYOUT_AddChild, slider, CHILD_MinWidth, kSliderWidth, TAG_END);
        else DisposeObject(slider);
        AddFixed(row, Gap(), 4, 0);
        AddNatural(row, NumberField(c.number, *c.value));
        AddNatural(rows, row);
    }
    return rows;
}

Object* LowerPart() {
    Object* part = Layout(LAYOUT_ORIENT_VERT, 2);
    AddNatural(part, TextRow());
    Object* row = Layout(LAYOUT_ORIENT_HORIZ, 0);
    // Created without a colour; PalettePreviewStep sets its pens and the transparent state gives
    // it a picture.
    AddFixed(row, Keep(PAL_PREVIEW, NewObject(ButtonClass(), nullptr, GA_ID, PAL_PREVIEW, GA_ReadOnly, TRUE,
                                              TAG_END)),
             kPreviewWidth, 0);
    AddFixed(row, Gap(), 4, 0);
    AddStretched(row, ComponentRows());
    AddStretched(part, row);
    return part;
}

Object* Buttons() {
    Object* row = Layout(LAYOUT_ORIENT_HORIZ, 4);
    // Gives OK and Cancel the same size whatever the length of their texts.
    if (row) SetAttrs(row, LAYOUT_EvenSize, TRUE, TAG_END);
    for (auto [id, message] : {std::pair{PAL_OK, MSG_OK}, std::pair{PAL_CANCEL, MSG_CANCEL}})
        AddNatural(row, Keep(id, NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text,
                                           Vek_LocaleString(message), TAG_END)));
    return row;
}

Object* Contents(bool allowTransparent) {
    Object* root = Keep(PAL_ROOT, Layout(LAYOUT_ORIENT_VERT, 4));
    Object* group = Layout(LAYOUT_ORIENT_VERT, 4);
    if (group) SetAttrs(group, LAYOUT_BevelStyle, BVS_GROUP, LAYOUT_SpaceOuter, TRUE, TAG_END);
    AddStretched(group, UpperRow(allowTransparent));
    AddNatural(group, LowerPart());
    AddStretched(root, group);
    AddNatural(root, Buttons());
    return root;
}

Object* MakeWindow(Window* parent, bool allowTransparent) {
    failed = false;
    Object* root = Contents(allowTransparent);
    // One failed object gives up the whole tree. Disposing of the root takes the attached children
    // along, and the Add helpers have already freed the unattached ones.
    if (failed || !root) {
        DisposeObject(root);
        return nullptr;
    }
    // Centred on the parent if there is one, otherwise on the screen. The hook bits limit the hook
    // to update messages; key, close and button events come through the input loop.
    Object* window = NewObject(
        nullptr, "window.class", WA_PubScreen, PaletteScreen, WA_Title, RequesterTitle, WINDOW_Position,
        parent ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN, WINDOW_RefWindow, parent, WA_CloseGadget, TRUE, WA_DragBar,
        TRUE, WA_DepthGadget, TRUE, WA_SizeGadget, TRUE, WA_SizeBBottom, TRUE, WA_SmartRefresh, TRUE, WA_Activate,
        TRUE, WA_IDCMP, IDCMP_GADGETUP | IDCMP_VANILLAKEY | IDCMP_CLOSEWINDOW | IDCMP_IDCMPUPDATE, WINDOW_IDCMPHook,
        &PaletteReqHook, WINDOW_IDCMPHookBits, IDCMP_IDCMPUPDATE, WINDOW_GadgetHelp, TRUE, WINDOW_Layout, root,
        TAG_END);
    // There is no window object to own the tree, so it is freed here.
    if (!window) DisposeObject(root);
    return window;
}

// Bytes and fractions are set together so that they describe the same colour: 128 becomes
// 0x80808080. The base colour in rgb follows when UpdatePaletteGadgets runs.
void TakeColour(const Rgb8& colour) {
    Pal_r = colour.r;
    Pal_g = colour.g;
    Pal_b = colour.b;
    Pal_R = ColourFraction(Pal_r);
    Pal_G = ColourFraction(Pal_g);
    Pal_B = ColourFraction(Pal_b);
}

void Swatch(UWORD id) {
    if (id == PAL_TRANSPARENT) {
        // The Pal_ variables keep the last colour, and the flag alone decides what the preview and
        // OK use.
        PaletteIsTransparent = TRUE;
        BoundedCopy(HexColorBuffer, "ZZZZZZ", sizeof HexColorBuffer);
        return UpdatePaletteGadgets();
    }
    const PaletteSwatch* swatch = PaletteSwatchOf(id);
    if (!swatch) return;
    PaletteIsTransparent = FALSE;
    // A screen pen has no text of its own, so its colour comes from kSystemColours at id minus the
    // first system id.
    TakeColour(ColourOfText(swatch->colour ? swatch->colour : kSystemColours[id - PAL_FIRST_SYSTEM]));
    UpdatePaletteGadgets();
}

void TextEdited() {
    // A text of any other length is dropped, and the field is filled again from the current
    // components.
    if (std::strlen(HexColorBuffer) == 6) {
        TakeColour(ColourOfText(HexColorBuffer));
        return UpdatePaletteGadgets();
    }
    ColourText({Pal_r, Pal_g, Pal_b}, HexColorBuffer, sizeof HexColorBuffer);
    char shown[sizeof HexColorBuffer];
    std::memcpy(shown, HexColorBuffer, sizeof shown);
    SetPaletteControl(PAL_HEX, STRINGA_TextVal, reinterpret_cast<IPTR>(shown));
}

void GadgetUp(UWORD id) {
    // Relies on the swatch ids forming one unbroken range that begins with PAL_TRANSPARENT.
    if (id >= PAL_TRANSPARENT && id <= PAL_LAST_SWATCH) return Swatch(id);
    switch (id) {
        case PAL_HEX: TextEdited(); break;
        case PAL_OK:
            // OK is the one place that writes the result text. After a cancel it still holds what
            // an earlier OK left there.
            if (PaletteIsTransparent) BoundedCopy(PaletteHTMLColor, "ZZZZZZ", sizeof PaletteHTMLColor);
            else ColourText({Pal_r, Pal_g, Pal_b}, PaletteHTMLColor, sizeof PaletteHTMLColor);
            result = 1;
            break;
        case PAL_CANCEL: result = 0; break;
        default: break;
    }
}

void RunLoop() {
    ModalLoop([] {
        UWORD code = 0;
        // Handles all waiting events before the result is tested, so a later event in the same
        // batch can still replace it.
        for (ULONG event;
             (event = static_cast<ULONG>(DoMethod(PaletteObjects[PAL_WINDOW], WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            switch (event & WMHI_CLASSMASK) {
                case WMHI_CLOSEWINDOW: result = 0; break;
                case WMHI_VANILLAKEY:
                    if (code == KEY_ESCAPE) result = 0;
                    break;
                case WMHI_GADGETUP: GadgetUp(static_cast<UWORD>(event & WMHI_GADGETMASK)); break;
                default: break;
            }
        }
        // Reports the end once OK, Cancel, Escape or the close gadget has set a result.
        return result != kStillOpen;
    });
}

// The picture the preview shows in the transparent state, at its size.
void LoadTransparentPicture() {
    IPTR width = 0, height = 0;
    // The size is known only after the window has been laid out, so this runs after it has opened.
    GetAttr(GA_Width, PaletteObjects[PAL_PREVIEW], &width);
    GetAttr(GA_Height, PaletteObjects[PAL_PREVIEW], &height);
    // Four pixels less than the preview in each direction, so a width of 50 gives 46. If nothing
    // is left, no picture is loaded and the pointer stays null.
    PaletteSwatchWidth = static_cast<LONG>(width) - 4;
    PaletteSwatchHeight = static_cast<LONG>(height) - 4;
    PaletteSwatchObject = PaletteSwatchWidth > 0 && PaletteSwatchHeight > 0
                              ? Vek_LoadImageClipped(kTransparentPicture, 0, 0, PaletteSwatchWidth, PaletteSwatchHeight)
                              : nullptr;
}

void ConnectNumberFields() {
    for (UWORD slider : {PAL_RED, PAL_GREEN, PAL_BLUE}) {
        const PaletteComponent* c = PaletteComponentOf(slider);
        // The map renames the field's number to the slider's value: typing 128 moves the slider to
        // 128, and the slider's own update then reaches the hook.
        SetAttrs(PaletteObjects[c->number], ICA_MAP, kIntegerToSlider, ICA_TARGET, PaletteObjects[c->slider], TAG_END);
    }
}

void TakeDown() {
    // Pens go back first, while the screen and its colour map are still known.
    ReleasePalettePens();
    // The window object also exists when opening failed, so closing depends on the window itself.
    if (PaletteWindow) DoMethod(PaletteObjects[PAL_WINDOW], WM_CLOSE);
    PaletteWindow = nullptr;
    // Disposing of the window object takes the whole tree of controls with it.
    DisposeObject(PaletteObjects[PAL_WINDOW]);
    // After the preview that may show it.
    DisposeObject(PaletteSwatchObject);
    PaletteSwatchObject = nullptr;
    // The entries now point at freed objects; null keeps the shared steps from using them.
    std::fill(std::begin(PaletteObjects), std::end(PaletteObjects), nullptr);
}

void StartColour(CONST_STRPTR hex) {
    BoundedCopy(HexColorBuffer, hex, sizeof HexColorBuffer);
    PaletteIsTransparent = IsTransparentText(hex) ? TRUE : FALSE;
    // The transparent text holds no hexadecimal digits, so the components start at black.
    TakeColour(PaletteIsTransparent ? Rgb8{0, 0, 0} : ColourOfText(hex));
}

// Shows the error and returns -1, so a caller can return its result directly.
LONG Failed(Window* parent) {
    Vek_EasyRequest(nullptr, parent, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(MSG_NO_WINDOW));
    return -1;
}

}  // namespace

LONG PaletteColorWheelReq(Screen* screen, Window* parent, CONST_STRPTR start, BOOL offerTransparent) {
    // A null start or one that is not six characters long is refused before any shared state
    // changes.
    if (!start || std::strlen(start) != 6) return -1;
    EnsureGui();
    PaletteScreen = screen;
    StartColour(start);
    // Reset before anything can release them, so the first pen step finds nothing to give back.
    BrightnessSliderPen = ColorSwatchPen = -1;
    result = kStillOpen;
    PaletteObjects[PAL_WINDOW] = MakeWindow(parent, offerTransparent != FALSE);
    if (!PaletteObjects[PAL_WINDOW]) {
        // MakeWindow has already freed what it built, but Keep's entries remain and must be
        // cleared. TakeDown is not needed, as there is no window object.
        std::fill(std::begin(PaletteObjects), std::end(PaletteObjects), nullptr);
        return Failed(parent);
    }
    PaletteWindow = reinterpret_cast<Window*>(DoMethod(PaletteObjects[PAL_WINDOW], WM_OPEN));
    if (!PaletteWindow) {
        Failed(parent);
        TakeDown();
        return -1;
    }
    LoadTransparentPicture();
    ConnectNumberFields();
    ActivateLayoutGadget(reinterpret_cast<Gadget*>(PaletteObjects[PAL_ROOT]), PaletteWindow, nullptr,
                         PaletteObjects[PAL_WHEEL]);
    // Comes after the picture is loaded and the fields are connected, because a transparent start
    // shows that picture at once.
    UpdatePaletteGadgets();
    RunLoop();
    TakeDown();
    return result;
}
