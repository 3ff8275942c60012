// The colour requester's refresh and the steps its hook shares with it.
#include <array>
#include <cstring>

#include "platform/gadgets/button.h"
#include "platform/gadgets/gradientslider.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/string.h"
#include "platform/graphics/colormap.h"
#include "platform/intuition/gadgetclass.h"
#include "prefswindow/palette_colour.h"
#include "prefswindow/palette_requester.h"
#include "prefswindow/palette_state.h"
#include "support/pens.h"
#include "window/pens.h"

using namespace gadgets;

namespace {

// Keeps the controls of the colour requester showing one colour. UpdatePaletteGadgets pushes the
// whole shared state into them, while the update hook calls the single steps it needs. This table
// ties a slider to its number field and to the Pal_ variables behind both. Controls are muted
// while they are set and restored afterwards. PaletteTextStep fills HexColorBuffer and so runs
// before the steps that obtain pens from it.
const std::array<PaletteComponent, 3> kComponents = {{{PAL_RED, PAL_RED_NUMBER, &Pal_r, &Pal_R},
                                                      {PAL_GREEN, PAL_GREEN_NUMBER, &Pal_g, &Pal_G},
                                                      {PAL_BLUE, PAL_BLUE_NUMBER, &Pal_b, &Pal_B}}};

// -1 means that no pen is held. Resetting it makes a second call harmless.
void ReleaseHeld(LONG& pen) {
    if (pen != -1 && PaletteScreen) graphics::ReleasePen(PaletteScreen->ViewPort.ColorMap, pen);
    pen = -1;
}

// Gives the slider behind a number field, or -1 for other controls, which is how
// RestorePaletteControls tells them apart.
LONG NumberSlider(UWORD id) {
    for (const PaletteComponent& c : kComponents)
        if (c.number == id) return c.slider;
    return -1;
}

}  // namespace

const PaletteComponent* PaletteComponentOf(UWORD slider) {
    for (const PaletteComponent& c : kComponents)
        if (c.slider == slider) return &c;
    return nullptr;
}

// An id out of range or a control that was not built is skipped, so the steps need no checks of
// their own.
void SetPaletteControl(UWORD id, utility::Tag tag, IPTR value) {
    if (id < PAL_COUNT && PaletteObjects[id])
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(PaletteObjects[id]), PaletteWindow, nullptr, tag,
                                  value, utility::TAG_END);
}

// Without a target a control sends no updates, so setting it does not call the hook again. Ids
// must be below PAL_COUNT, as they are not checked here.
void MutePaletteControls(std::initializer_list<UWORD> ids) {
    for (UWORD id : ids)
        if (PaletteObjects[id]) intuition::SetAttrs(PaletteObjects[id], intuition::ICA_TARGET, 0, utility::TAG_END);
}

void RestorePaletteControls(std::initializer_list<UWORD> ids) {
    for (UWORD id : ids) {
        if (!PaletteObjects[id]) continue;
        const LONG slider = NumberSlider(id);
        // A number field drives its slider; the others report to the window, where the hook
        // receives them.
        const IPTR target = slider < 0 ? intuition::ICTARGET_IDCMP : reinterpret_cast<IPTR>(PaletteObjects[slider]);
        intuition::SetAttrs(PaletteObjects[id], intuition::ICA_TARGET, target, utility::TAG_END);
    }
}

void PaletteTextStep() {
    ColourText({Pal_r, Pal_g, Pal_b}, HexColorBuffer, sizeof HexColorBuffer);
    // The text gadget was given HexColorBuffer as its own buffer, so it is handed a copy rather
    // than its own memory as the new text.
    char shown[sizeof HexColorBuffer];
    std::memcpy(shown, HexColorBuffer, sizeof shown);
    SetPaletteControl(PAL_HEX, STRINGA_TextVal, reinterpret_cast<IPTR>(shown));
}

void PalettePreviewStep() {
    // The old pen goes back before a new one is obtained, so at most one is held for the preview.
    ReleaseHeld(ColorSwatchPen);
    ColorSwatchPen = Vek_ObtainPenFromHex(PaletteScreen, HexColorBuffer);
    SetPaletteControl(PAL_PREVIEW, BUTTON_BackgroundPen, static_cast<IPTR>(ColorSwatchPen));
    SetPaletteControl(PAL_PREVIEW, BUTTON_FillPen, static_cast<IPTR>(ColorSwatchPen));
}

void PaletteBrightEnd(CONST_STRPTR hex) {
    ReleaseHeld(BrightnessSliderPen);
    BrightnessSliderPen = Vek_ObtainPenFromHex(PaletteScreen, hex);
    // The colour comes first and black second, because knob 0 stands for level 100.
    BrightnessPens[0] = static_cast<UWORD>(BrightnessSliderPen);
    BrightnessPens[1] = static_cast<UWORD>(BlackPen);
    BrightnessPens[2] = GRAD_PEN_END;
    SetPaletteControl(PAL_BRIGHTNESS, GRAD_PenArray, reinterpret_cast<IPTR>(BrightnessPens));
}

void PaletteBrightnessStep() {
    ConvertRGBToHSB(&rgb, &hsb);
    // The level is truncated: a top byte of 191 gives 19100 / 255 = 74, which puts the knob at 26.
    BrightnessLevel = BrightnessLevelOf(ComponentOf(hsb.cw_Brightness));
    PaletteBrightEnd(HexColorBuffer);
    SetPaletteControl(PAL_BRIGHTNESS, GRAD_CurVal, static_cast<IPTR>(BrightnessKnob(BrightnessLevel)));
}

void ShowPaletteComponents(std::initializer_list<UWORD> sliders) {
    for (UWORD slider : sliders) {
        const PaletteComponent* c = PaletteComponentOf(slider);
        // An id that is not a component slider is passed over.
        if (!c) continue;
        SetPaletteControl(c->slider, GRAD_CurVal, static_cast<IPTR>(*c->value));
        SetPaletteControl(c->number, INTEGER_Number, static_cast<IPTR>(*c->value));
    }
}

// Needs PaletteScreen to be still set, since the pens belong to its colour map.
void ReleasePalettePens() {
    ReleaseHeld(BrightnessSliderPen);
    ReleaseHeld(ColorSwatchPen);
}

void UpdatePaletteGadgets() {
    // In the transparent state the text and the preview picture change; the wheel and sliders keep
    // showing the last colour.
    if (PaletteIsTransparent) {
        char shown[sizeof HexColorBuffer];
        std::memcpy(shown, HexColorBuffer, sizeof shown);
        SetPaletteControl(PAL_HEX, STRINGA_TextVal, reinterpret_cast<IPTR>(shown));
        SetPaletteControl(PAL_PREVIEW, BUTTON_RenderImage, reinterpret_cast<IPTR>(PaletteSwatchObject));
        return;
    }
    MutePaletteControls({PAL_WHEEL, PAL_BRIGHTNESS, PAL_RED, PAL_GREEN, PAL_BLUE});
    // Makes this colour the base that later brightness moves scale from.
    rgb = {Pal_R, Pal_G, Pal_B};
    SetPaletteControl(PAL_WHEEL, WHEEL_Red, Pal_R);
    SetPaletteControl(PAL_WHEEL, WHEEL_Green, Pal_G);
    SetPaletteControl(PAL_WHEEL, WHEEL_Blue, Pal_B);
    PaletteTextStep();
    PaletteBrightnessStep();
    // Takes the transparent picture off the preview before the colour is shown there.
    SetPaletteControl(PAL_PREVIEW, BUTTON_RenderImage, 0);
    PalettePreviewStep();
    ShowPaletteComponents({PAL_RED, PAL_GREEN, PAL_BLUE});
    RestorePaletteControls({PAL_WHEEL, PAL_BRIGHTNESS, PAL_RED, PAL_GREEN, PAL_BLUE});
}
