// What the colour requester, its refresh and its hook share while it is
// open: its controls by gadget id, the current colour and the pens.
#pragma once

#include <initializer_list>

#include "platform/exec/types.h"
#include "platform/gadgets/colorwheel.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/window.h"
#include "platform/utility/tagitem.h"

// Gadget ids; slot 0 holds the window object, slot 1 the root layout.
enum PaletteGadgetId : UWORD {
    PAL_WINDOW = 0,
    PAL_ROOT = 1,
    PAL_TRANSPARENT = 2,
    PAL_FIRST_SYSTEM = 3,
    PAL_LAST_SWATCH = 47,
    PAL_WHEEL = 48,
    PAL_BRIGHTNESS = 49,
    PAL_HTML_LABEL = 50,
    PAL_HEX = 51,
    PAL_PREVIEW = 52,
    PAL_RED = 53,
    PAL_RED_NUMBER = 54,
    PAL_GREEN = 55,
    PAL_GREEN_NUMBER = 56,
    PAL_BLUE = 57,
    PAL_BLUE_NUMBER = 58,
    PAL_OK = 59,
    PAL_CANCEL = 60,
    PAL_COUNT = 61,
};

extern intuition::Screen* PaletteScreen;
extern intuition::Object* PaletteObjects[PAL_COUNT];
extern intuition::Window* PaletteWindow;
// The current colour: 8-bit components and their fractions.
extern LONG Pal_r, Pal_g, Pal_b;
extern ULONG Pal_R, Pal_G, Pal_B;
extern char HexColorBuffer[10];
extern intuition::Object* PaletteSwatchObject;
extern LONG PaletteSwatchWidth, PaletteSwatchHeight;
// The base colour the brightness scales, its HSB, and the brightness (0-100).
extern gadgets::ColorWheelRGB rgb;
extern gadgets::ColorWheelHSB hsb;
extern LONG BrightnessLevel;
// The brightness gradient (bright-end pen, BlackPen, end) and the pens held.
extern UWORD BrightnessPens[3];
extern LONG BrightnessSliderPen, ColorSwatchPen;

// Sets every control from the colour (Pal_*, HexColorBuffer in the
// transparent state).
void UpdatePaletteGadgets();
// Gives back the requester's two pens, each only when one is held.
void ReleasePalettePens();

// ---- steps shared by the refresh and the hook -------------------------------
// A control of the open requester set and redrawn.
void SetPaletteControl(UWORD id, utility::Tag tag, IPTR value);
// Muting takes a control's notification target away, so that a value the
// program sets never comes back as an update; restoring gives it back (the
// window for the wheel and the sliders, its slider for a number field).
void MutePaletteControls(std::initializer_list<UWORD> ids);
void RestorePaletteControls(std::initializer_list<UWORD> ids);
// HexColorBuffer from the components, shown in the text field.
void PaletteTextStep();
// The preview's pen for HexColorBuffer, the old one given back first.
void PalettePreviewStep();
// The brightness gradient's bright end for the colour text, the old pen
// given back first.
void PaletteBrightEnd(CONST_STRPTR hex);
// Brightness of rgb, its bright end for HexColorBuffer and the knob.
void PaletteBrightnessStep();
// The components into the given colour sliders and their number fields.
void ShowPaletteComponents(std::initializer_list<UWORD> sliders);

// A colour slider, its number field and the component they show.
struct PaletteComponent {
    UWORD slider, number;
    LONG* value;
    ULONG* fraction;
};
// The component of a slider id, or nullptr.
const PaletteComponent* PaletteComponentOf(UWORD slider);
