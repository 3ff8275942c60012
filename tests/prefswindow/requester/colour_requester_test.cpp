// The colour requester as a user works it: swatches, the text field, OK,
// Cancel and Esc, and the brightness, colour slider and wheel paths of its
// update hook, each step run inside the requester's own loop.
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/hooks.h"
#include "common/screenshot_folder.h"
#include "platform/gadgets/allclasses.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/colorwheel.h"
#include "platform/gadgets/gradientslider.h"
#include "platform/graphics/colormap.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "prefswindow/palette_colour.h"
#include "prefswindow/palette_requester.h"
#include "prefswindow/palette_state.h"
#include "prefswindow/prefs_window_services.h"
#include "tests/prefswindow/screen_pens_of_test.h"
#include "window/pens.h"

namespace {

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

using Step = std::function<void()>;

// Drives the real requester, whose call does not return until its window closes. The steps
// therefore run from zero-delay Qt timers inside its loop: Run stores them, Schedule plays one per
// timer, and each later step sees what the hook made of the one before. The list of steps must end
// with one that closes the window, or Run would not come back.
class ColourRequester : public testing::Test {
protected:
    // Done once for all the tests here: the gadget and window classes must exist before a
    // requester can be built, and its update hook needs its entry function set by hand.
    static void SetUpTestSuite() {
        EnsureGui();
        InitGadgetClasses();
        WindowClass();
        PaletteReqHook.h_Entry = PaletteReqHookFunc;
    }
    void SetUp() override {
        // A null name asks for the default public screen. The lock is held for the whole test,
        // since PenColour reads the screen's colour map, and TearDown gives it back.
        screen_ = LockPubScreen(nullptr);
        // A mark that is no colour: where it is still there after a run, the requester wrote no
        // result.
        std::strcpy(PaletteHTMLColor, "before");
    }
    void TearDown() override { UnlockPubScreen(nullptr, screen_); }

    // Opens the requester and runs each step in turn inside its loop, one
    // pass of the loop (which runs the hook) between two steps.
    LONG Run(const char* start, BOOL transparent, std::vector<Step> steps) {
        steps_ = std::move(steps);
        next_ = 0;
        // Raised before the new chain of timers starts, so one still pending from an earlier run
        // sees another number and ends instead of taking steps from this list.
        ++generation_;
        // The first timer is queued before the requester opens, because the next call blocks.
        Schedule();
        return PaletteColorWheelReq(screen_, nullptr, start, transparent);
    }
    // A step waits for the open window; a timer left from an earlier run
    // (or test) does nothing.
    static void Schedule() {
        // The number is captured by value, so each timer keeps that of its own run while the
        // static one moves on.
        QTimer::singleShot(0, [generation = generation_] {
            // Returning without a new timer is what ends the chain, either for an outdated run or
            // after the last step.
            if (generation != generation_ || next_ >= steps_.size()) return;
            // Until the window is open the pass uses up no step and only queues the next timer.
            // The index moves on before the step runs, so a step is not run twice even if timers
            // fire during it.
            if (PaletteWindow) steps_[next_++]();
            Schedule();
        });
    }

    static void Click(UWORD id) {
        // The object's widget may be the button itself or a container around it, so a child button
        // is looked for when the cast fails.
        QWidget* view = ObjectView(PaletteObjects[id])->widget();
        auto* button = qobject_cast<QAbstractButton*>(view);
        if (!button) button = view->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        // Qt ignores click() on a disabled button, so a step that clicks a ghosted gadget changes
        // nothing.
        button->click();
    }
    static void Set(UWORD id, utility::Tag tag, IPTR value) {
        // Goes through the window as a program's update of a shown gadget does; the effect on the
        // other gadgets is checked in the next step, after the hook has run.
        SetGadgetAttrs(reinterpret_cast<Gadget*>(PaletteObjects[id]), PaletteWindow, nullptr, tag, value, TAG_END);
    }
    static IPTR Get(UWORD id, utility::Tag tag) {
        // Starts at 0 so that the result is defined even if GetAttr writes nothing.
        IPTR value = 0;
        GetAttr(tag, PaletteObjects[id], &value);
        return value;
    }
    // The text field edited by the user and left.
    static void Type(const char* text) {
        // Writes straight into the field's buffer and then reports the field as left. The
        // requester handles that message only on a later pass, so the outcome belongs in the next
        // step. The text must fit the buffer, as strcpy does not check.
        std::strcpy(HexColorBuffer, text);
        QueueGadgetUp(PaletteWindow, reinterpret_cast<Gadget*>(PaletteObjects[PAL_HEX]), 0);
    }
    static void Key(UWORD code) {
        // The other members are zeroed, so the message carries nothing but the key code. It is
        // queued, not handled here.
        IntuiMessage m{};
        m.Class = IDCMP_VANILLAKEY;
        m.Code = code;
        QueueIntuiMessage(PaletteWindow, m);
    }
    // Reads the requester's own components, not the text field, so a test can check the two apart.
    static std::string Current() {
        char text[10];
        ColourText({Pal_r, Pal_g, Pal_b}, text, sizeof text);
        return text;
    }

    // The colour of a pen of the requester's screen, as text.
    std::string PenColour(LONG pen) const {
        ULONG rgb32[3] = {};
        // Each component comes as a 32-bit fraction, and its top byte is the 8-bit value:
        // 0x80808080 shifted right by 24 gives 0x80.
        graphics::GetRGB32(screen_->ViewPort.ColorMap, static_cast<ULONG>(pen), 1, rgb32);
        char text[10];
        ColourText({static_cast<LONG>(rgb32[0] >> 24), static_cast<LONG>(rgb32[1] >> 24),
                    static_cast<LONG>(rgb32[2] >> 24)},
                   text, sizeof text);
        return text;
    }

    Screen* screen_ = nullptr;
    // The steps outlive a test's fixture as long as its timers do.
    static inline std::vector<Step> steps_;
    // Index of the next step to run; equal to the size of the list once all have run.
    static inline size_t next_ = 0;
    // Number of the present run, compared by each timer with the one it captured.
    static inline int generation_ = 0;
};

TEST_F(ColourRequester, ShowsItsSwatchesWheelAndSliders) {
    // Cancel makes the requester return 0, which is the value expected of the whole run.
    EXPECT_EQ(Run("ff8000", FALSE,
                  {[] {
                       EXPECT_TRUE(Get(PAL_TRANSPARENT, GA_Disabled)) << "transparency not offered";
                       EXPECT_FALSE(Get(31, GA_Disabled));
                       const QPixmap shot = WindowWidget(PaletteWindow)->grab();
                       EXPECT_FALSE(shot.isNull());
                       EXPECT_GT(shot.width(), 300);
                       shot.save(ScreenshotFolder() + "/colour_requester.png");
                       Click(PAL_CANCEL);
                   }}),
              0);
}

TEST_F(ColourRequester, AStartTextOfAnotherLengthOpensNothing) {
    // Called directly and not through Run, because with five or seven digits no window opens and
    // no step could run. The result -1 is distinct from the 0 of a cancel.
    EXPECT_EQ(PaletteColorWheelReq(screen_, nullptr, "FF000", FALSE), -1);
    EXPECT_EQ(PaletteColorWheelReq(screen_, nullptr, "FF00000", FALSE), -1);
    EXPECT_EQ(PaletteWindow, nullptr);
    EXPECT_STREQ(PaletteHTMLColor, "before");
}

TEST_F(ColourRequester, OkAtOnceGivesTheStartColourInLowerCaseOrTransparent) {
    // With no change made, the start text still goes through the colour state, which is why it
    // comes back in lower case.
    EXPECT_EQ(Run("FF00aa", FALSE, {[] { Click(PAL_OK); }}), 1);
    EXPECT_STREQ(PaletteHTMLColor, "ff00aa");
    EXPECT_FALSE(PaletteIsTransparent);
    // Transparent even where the Transparent button is off.
    EXPECT_EQ(Run("zzzzzz", FALSE, {[] { Click(PAL_OK); }}), 1);
    // The transparent result is written in capitals even though the start text was in small
    // letters.
    EXPECT_STREQ(PaletteHTMLColor, "ZZZZZZ");
    EXPECT_TRUE(PaletteIsTransparent);
}

TEST_F(ColourRequester, SwatchesSelectTheirColours) {
    // Ids 27 and 13 are both white, so each is tried by itself. Id 3 follows a screen pen, whose
    // colour screen_pens_of_test.h sets to 112233.
    const std::pair<UWORD, const char*> cases[] = {
        {28, "f9f7ed"}, {31, "c3d9ff"}, {27, "ffffff"}, {13, "ffffff"}, {3, "112233"}};
    for (const auto& [id, colour] : cases) {
        // A lambda could not capture a structured binding before C++20, so it takes this plain
        // copy.
        const UWORD swatch = id;
        // OK is a step of its own, so the loop has a pass in which to take in the swatch before
        // the result is read.
        EXPECT_EQ(Run("000000", FALSE, {[swatch] { Click(swatch); }, [] { Click(PAL_OK); }}), 1) << id;
        EXPECT_STREQ(PaletteHTMLColor, colour) << id;
    }
    // Transparent, then a swatch: the colour state is back.
    EXPECT_EQ(Run("000000", TRUE,
                  {[] { Click(PAL_TRANSPARENT); },
                   [] {
                       EXPECT_TRUE(PaletteIsTransparent);
                       EXPECT_STREQ(HexColorBuffer, "ZZZZZZ");
                       EXPECT_NE(Get(PAL_PREVIEW, BUTTON_RenderImage), 0u) << "the preview shows the see-through picture";
                       // Picking a colour must also end the transparent state; otherwise OK would
                       // still give ZZZZZZ.
                       Click(31);
                   },
                   [] { Click(PAL_OK); }}),
              1);
    EXPECT_STREQ(PaletteHTMLColor, "c3d9ff");
    EXPECT_FALSE(PaletteIsTransparent);
}

TEST_F(ColourRequester, TheTextFieldTakesSixDigitsAndRestoresAnythingElse) {
    // Five digits are refused and the field goes back to the colour in use. The check waits for
    // the following step, as the field's message is handled between the two.
    EXPECT_EQ(Run("102030", FALSE,
                  {[] { Type("abcde"); },
                   [] {
                       EXPECT_STREQ(HexColorBuffer, "102030");
                       Type("A0B0C0");
                   },
                   [] {
                       // The typed capitals are taken, and the slider and number of a component
                       // must follow the text.
                       EXPECT_EQ(Current(), "a0b0c0");
                       EXPECT_EQ(Get(PAL_GREEN, GRAD_CurVal), 0xB0u);
                       EXPECT_EQ(Get(PAL_BLUE_NUMBER, INTEGER_Number), 0xC0u);
                       Click(PAL_OK);
                   }}),
              1);
    EXPECT_STREQ(PaletteHTMLColor, "a0b0c0");
}

TEST_F(ColourRequester, CancelCloseAndEscLeaveTheResultAsItWas) {
    // The swatch changes the requester's working colour only; without OK that colour must not
    // reach PaletteHTMLColor.
    EXPECT_EQ(Run("123456", FALSE, {[] { Click(31); }, [] { Click(PAL_CANCEL); }}), 0);
    // Code 27 is the Esc character, which ends the requester with the same 0 as Cancel.
    EXPECT_EQ(Run("123456", FALSE, {[] { Key(27); }}), 0);
    EXPECT_STREQ(PaletteHTMLColor, "before");
}

TEST_F(ColourRequester, TheBrightnessKnobScalesTheBaseColour) {
    // The brightest component is 0x80, or 128, which gives level 50, and the knob stands at 100
    // less that, again 50.
    EXPECT_EQ(Run("808080", FALSE,
                  {[] {
                       EXPECT_EQ(BrightnessLevel, 50);
                       EXPECT_EQ(Get(PAL_BRIGHTNESS, GRAD_CurVal), 50u);
                       Click(PAL_CANCEL);
                   }}),
              0);
    EXPECT_EQ(Run("ff8000", FALSE,
                  {[] {
                       EXPECT_EQ(Get(PAL_BRIGHTNESS, GRAD_CurVal), 0u);
                       // The knob at 25 means level 75, so ff becomes bf and 80 becomes 60. The
                       // next step finds the same colour in the components, the text, the sliders
                       // and the numbers.
                       Set(PAL_BRIGHTNESS, GRAD_CurVal, 25);
                   },
                   [] {
                       EXPECT_EQ(BrightnessLevel, 75);
                       EXPECT_EQ(Current(), "bf6000");
                       EXPECT_STREQ(HexColorBuffer, "bf6000");
                       EXPECT_EQ(Get(PAL_RED, GRAD_CurVal), 0xBFu);
                       EXPECT_EQ(Get(PAL_GREEN_NUMBER, INTEGER_Number), 0x60u);
                       // Black holds nothing of the old colour, so the return to ff8000 further
                       // down works only because the base colour is kept apart from the scaled
                       // one. Scaling the shown colour again and again would stay at black.
                       Set(PAL_BRIGHTNESS, GRAD_CurVal, 100);
                   },
                   [] {
                       EXPECT_EQ(Current(), "000000");
                       Set(PAL_BRIGHTNESS, GRAD_CurVal, 0);
                   },
                   [] {
                       EXPECT_EQ(Current(), "ff8000") << "the base colour again";
                       Click(PAL_OK);
                   }}),
              1);
    EXPECT_STREQ(PaletteHTMLColor, "ff8000");
}

TEST_F(ColourRequester, AColourSliderChangesOnlyItsComponentAndMovesTheKnob) {
    EXPECT_EQ(Run("336699", FALSE,
                  {[] {
                       // The knob follows the brightest component: 0x99 is 153, which gives level
                       // 60 and so a knob at 40.
                       EXPECT_EQ(Get(PAL_BRIGHTNESS, GRAD_CurVal), static_cast<IPTR>(BrightnessKnob(BrightnessLevelOf(0x99))));
                       Set(PAL_RED, GRAD_CurVal, 0xFF);
                   },
                   [] {
                       // Only red has changed. It is now the brightest component at ff, so the
                       // knob has moved from 40 to 0, and the wheel has the new red as a full
                       // 32-bit fraction.
                       EXPECT_EQ(Current(), "ff6699");
                       EXPECT_EQ(Get(PAL_RED_NUMBER, INTEGER_Number), 0xFFu);
                       EXPECT_EQ(Get(PAL_GREEN, GRAD_CurVal), 0x66u);
                       EXPECT_EQ(Get(PAL_BLUE_NUMBER, INTEGER_Number), 0x99u);
                       EXPECT_EQ(Get(PAL_BRIGHTNESS, GRAD_CurVal), 0u) << "ff is full brightness";
                       EXPECT_EQ(Get(PAL_WHEEL, WHEEL_Red), 0xFFFFFFFFu);
                       // A number typed into the green field moves its slider, and so the colour.
                       Set(PAL_GREEN_NUMBER, INTEGER_Number, 0x10);
                   },
                   [] {
                       EXPECT_EQ(Current(), "ff1099");
                       EXPECT_EQ(Get(PAL_GREEN, GRAD_CurVal), 0x10u);
                       Click(PAL_OK);
                   }}),
              1);
    EXPECT_STREQ(PaletteHTMLColor, "ff1099");
}

TEST_F(ColourRequester, AWheelChangeIsScaledByTheKnob) {
    EXPECT_EQ(Run("ffffff", FALSE,
                  {[] { Set(PAL_BRIGHTNESS, GRAD_CurVal, 50); },
                   [] {
                       EXPECT_EQ(Current(), "7f7f7f");
                       // The user picks pure red on the wheel: its own colour, halved.
                       SetAttrs(PaletteObjects[PAL_WHEEL], WHEEL_Red, 0xFFFFFFFFu, WHEEL_Green, 0u, WHEEL_Blue, 0u,
                                TAG_END);
                       // Setting the wheel's colours is not enough to stand for a user's pick.
                       // This notification, carrying the wheel's id and a changed hue, is what
                       // tells the requester to read the wheel.
                       NotifyAttrs(PaletteObjects[PAL_WHEEL], nullptr, 0, WHEEL_Hue, 0, GA_ID, PAL_WHEEL, TAG_END);
                   },
                   [] {
                       // Full red at level 50 gives 7f. The wheel supplies the unscaled colour, so
                       // the knob keeps its position, unlike after a move of a colour slider.
                       EXPECT_EQ(Current(), "7f0000");
                       EXPECT_EQ(Get(PAL_BRIGHTNESS, GRAD_CurVal), 50u) << "the knob stays";
                       EXPECT_EQ(Get(PAL_RED, GRAD_CurVal), 0x7Fu);
                       Click(PAL_OK);
                   }}),
              1);
    EXPECT_STREQ(PaletteHTMLColor, "7f0000");
}

// The preview's pen has the colour, the wheel stands at it and the
// brightness slider runs from black to the colour; the pens are given back
// when the requester closes.
TEST_F(ColourRequester, PreviewWheelAndBrightnessShowTheColour) {
    // What one moment of the requester looked like. The values are copied out because the pens are
    // gone once it has closed.
    struct Seen {
        std::string preview, brightEnd;
        IPTR wheelRed = 0, wheelGreen = 0;
    };
    Seen start, swatch, slider;
    // Makes a step that fills the given Seen. The step holds it by reference, which works because
    // the three are locals of the test and Run does not return before the steps are done.
    const auto note = [this](Seen& seen) {
        return [this, &seen] {
            seen.preview = PenColour(ColorSwatchPen);
            seen.brightEnd = PenColour(BrightnessPens[0]);
            seen.wheelRed = Get(PAL_WHEEL, WHEEL_Red);
            seen.wheelGreen = Get(PAL_WHEEL, WHEEL_Green);
        };
    };
    // Each change is followed by a note as a separate step, so the hook has a pass to bring
    // preview, wheel and slider up to date before they are read.
    EXPECT_EQ(Run("804000", FALSE,
                  {note(start), [] { Click(31); }, note(swatch), [] { Set(PAL_GREEN, GRAD_CurVal, 0xFF); },
                   note(slider), [] { Click(PAL_OK); }}),
              1);
    EXPECT_EQ(start.preview, "804000");
    EXPECT_EQ(start.brightEnd, "804000");
    EXPECT_EQ(start.wheelRed, ColourFraction(0x80));
    EXPECT_EQ(start.wheelGreen, ColourFraction(0x40));
    EXPECT_EQ(swatch.preview, "c3d9ff");
    EXPECT_EQ(swatch.brightEnd, "c3d9ff");
    EXPECT_EQ(swatch.wheelRed, ColourFraction(0xC3));
    // Only green was moved, from d9 to ff; red keeps the c3 of the swatch, and the blue was ff
    // already.
    EXPECT_EQ(slider.preview, "c3ffff");
    EXPECT_EQ(slider.brightEnd, "c3ffff");
    EXPECT_EQ(slider.wheelGreen, ColourFraction(0xFF));
    // The value -1 marks a pen that is not held.
    EXPECT_EQ(ColorSwatchPen, -1);
    EXPECT_EQ(BrightnessSliderPen, -1);
}

// The preview stands apart from the colour sliders, and the text field from
// its label.
TEST_F(ColourRequester, ThePreviewAndTheTextFieldStandApartFromTheirNeighbours) {
    // A start of -1 makes the checks at the end fail if the measuring step never ran.
    int previewGap = -1, labelGap = -1;
    EXPECT_EQ(Run("336699", FALSE,
                  {[&] {
                       const QWidget* window = WindowWidget(PaletteWindow);
                       const auto box = [window](UWORD id) {
                           const QWidget* w = ObjectView(PaletteObjects[id])->widget();
                           // Widgets can sit in different parents, so each corner is mapped to the
                           // window before two boxes are compared.
                           return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
                       };
                       // In Qt, right() is the last column inside the rectangle, so one more is
                       // taken off to count the free columns: a box ending at 99 and one starting
                       // at 104 are 4 apart.
                       previewGap = box(PAL_RED).left() - box(PAL_PREVIEW).right() - 1;
                       labelGap = box(PAL_HEX).left() - box(PAL_HTML_LABEL).right() - 1;
                       Click(PAL_CANCEL);
                   }}),
              0);
    EXPECT_GE(previewGap, 4);
    EXPECT_GE(labelGap, 4);
}

}  // namespace
