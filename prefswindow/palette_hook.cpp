// The colour requester's update hook: a drag of the wheel, the brightness
// slider or a colour slider (or a number typed into a colour's field, which
// moves its slider) becomes the new colour, and the other controls follow.
#include "platform/gadgets/gradientslider.h"
#include "platform/gadgets/integer.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/window.h"
#include "platform/utility/tagitem.h"
#include "prefswindow/palette_colour.h"
#include "prefswindow/palette_state.h"
#include "prefswindow/prefs_window_services.h"

using namespace gadgets;

namespace {

// Turns updates from the colour requester's wheel and sliders into a new colour and makes the
// other controls follow. PaletteReqHookFunc picks the handler by gadget id. Each handler mutes the
// controls it will set, works out the new bytes and fractions, refreshes the text, the preview and
// the dependent controls, then restores the same list. The text step has to come before the
// preview step, which takes its pen from the text in HexColorBuffer.
ColorWheelRGB WheelColour() {
    IPTR red = 0, green = 0, blue = 0;
    if (Object* wheel = PaletteObjects[PAL_WHEEL]) {
        intuition::GetAttr(WHEEL_Red, wheel, &red);
        intuition::GetAttr(WHEEL_Green, wheel, &green);
        intuition::GetAttr(WHEEL_Blue, wheel, &blue);
    }
    return {static_cast<ULONG>(red), static_cast<ULONG>(green), static_cast<ULONG>(blue)};
}

// Scales from the base colour in rgb, not from the last result, so repeated moves lose nothing to
// rounding. A red of 200 gives 100 at level 50 and 200 again at level 100.
void ScaleBaseColour() {
    Pal_r = ScaledComponent(ComponentOf(rgb.cw_Red), BrightnessLevel);
    Pal_g = ScaledComponent(ComponentOf(rgb.cw_Green), BrightnessLevel);
    Pal_b = ScaledComponent(ComponentOf(rgb.cw_Blue), BrightnessLevel);
}

void WheelMoved() {
    MutePaletteControls({PAL_BRIGHTNESS, PAL_RED, PAL_GREEN, PAL_BLUE});
    rgb = WheelColour();
    Pal_R = rgb.cw_Red;
    Pal_G = rgb.cw_Green;
    Pal_B = rgb.cw_Blue;
    ScaleBaseColour();
    char base[10];
    // The slider's bright end shows the wheel's unscaled colour, so it needs a text apart from
    // HexColorBuffer, which receives the scaled one.
    ColourText({ComponentOf(rgb.cw_Red), ComponentOf(rgb.cw_Green), ComponentOf(rgb.cw_Blue)}, base, sizeof base);
    PaletteBrightEnd(base);
    PaletteTextStep();
    PalettePreviewStep();
    ShowPaletteComponents({PAL_RED, PAL_GREEN, PAL_BLUE});
    RestorePaletteControls({PAL_BRIGHTNESS, PAL_RED, PAL_GREEN, PAL_BLUE});
}

void BrightnessMoved(LONG knob) {
    MutePaletteControls({PAL_WHEEL, PAL_RED, PAL_GREEN, PAL_BLUE});
    // The knob counts down from full brightness: knob 30 is level 70.
    BrightnessLevel = BrightnessKnob(knob);
    ScaleBaseColour();
    Pal_R = ColourFraction(Pal_r);
    Pal_G = ColourFraction(Pal_g);
    Pal_B = ColourFraction(Pal_b);
    PaletteTextStep();
    PalettePreviewStep();
    ShowPaletteComponents({PAL_RED, PAL_GREEN, PAL_BLUE});
    RestorePaletteControls({PAL_WHEEL, PAL_RED, PAL_GREEN, PAL_BLUE});
}

void ComponentMoved(const PaletteComponent& c, LONG value) {
    // The number field is muted as well, because setting it below would otherwise move the slider
    // that is being dragged.
    MutePaletteControls({PAL_WHEEL, PAL_BRIGHTNESS, c.number});
    *c.value = value & 0xFF;
    *c.fraction = ColourFraction(*c.value);
    SetPaletteControl(PAL_WHEEL, WHEEL_Red, Pal_R);
    SetPaletteControl(PAL_WHEEL, WHEEL_Green, Pal_G);
    SetPaletteControl(PAL_WHEEL, WHEEL_Blue, Pal_B);
    PaletteTextStep();
    // Read back after the three settings above, because the brightness step derives its level from
    // rgb.
    rgb = WheelColour();
    PaletteBrightnessStep();
    PalettePreviewStep();
    SetPaletteControl(c.number, INTEGER_Number, static_cast<IPTR>(*c.value));
    RestorePaletteControls({PAL_WHEEL, PAL_BRIGHTNESS, c.number});
}

}  // namespace

IPTR PaletteReqHookFunc(utility::Hook*, APTR, APTR message) {
    const auto* msg = static_cast<const intuition::IntuiMessage*>(message);
    // For this class IAddress carries the tag list read below; other classes are ignored.
    if (!msg || msg->Class != intuition::IDCMP_IDCMPUPDATE) return 0;
    const auto* tags = static_cast<const utility::TagItem*>(msg->IAddress);
    const utility::TagItem* id = utility::FindTagItem(intuition::GA_ID, tags);
    if (!id) return 0;
    // May be absent. The wheel does not need it, since its colour is read from the object.
    const utility::TagItem* value = utility::FindTagItem(GRAD_CurVal, tags);
    const auto gadget = static_cast<UWORD>(id->ti_Data);
    if (gadget == PAL_WHEEL) WheelMoved();
    else if (gadget == PAL_BRIGHTNESS && value) BrightnessMoved(static_cast<LONG>(value->ti_Data));
    else if (const PaletteComponent* c = PaletteComponentOf(gadget); c && value)
        ComponentMoved(*c, static_cast<LONG>(value->ti_Data));
    return 0;
}
