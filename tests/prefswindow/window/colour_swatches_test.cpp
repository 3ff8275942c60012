// The colours of the Appearance and Preview pages as a user sets them: a
// swatch opens the colour requester and its OK changes the colour and its
// pen at once (Cancel leaves both), the image background alone can be made
// transparent, and a scheme sets all of its nine colours, each with a pen.
#include <QAbstractButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "app/app_services.h"
#include "platform/gadgets/chooser.h"
#include "platform/intuition/qtbridge.h"
#include "prefs/prefs_record.h"
#include "prefswindow/colour_keys.h"
#include "prefswindow/palette_state.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

using namespace gadgets;

// Presses swatches on the open pages and buttons in the colour requester they open, then compares
// the colour texts and pens in Prefs. Press and PaletteStep build the steps that Run carries out
// in order, so a step for the requester must come after the one that opens it. Requester buttons
// are clicked through their Qt widgets. The two numbers here are requester swatches, which the
// tests expect to give c3d9ff and f9f7ed.
constexpr UWORD kLightBlueSwatch = 31, kCreamSwatch = 28;

class ColourSwatches : public PrefsWindowTest {
protected:
    // The pens are obtained on the screen the main window is on.
    void SetUp() override {
        PrefsWindowTest::SetUp();
        // Held for the whole test, as pens belong to a screen. TearDown gives the lock back before
        // the base class takes its own parts down.
        ActiveScreen = intuition::LockPubScreen(nullptr);
    }
    void TearDown() override {
        intuition::UnlockPubScreen(nullptr, ActiveScreen);
        ActiveScreen = nullptr;
        PrefsWindowTest::TearDown();
    }
    // A button of the open colour requester pressed.
    static void PaletteClick(UWORD id) {
        ASSERT_NE(PaletteWindow, nullptr);
        QWidget* view = intuition::ObjectView(PaletteObjects[id])->widget();
        // The object's view may be the button itself or a widget that holds it, so both are tried.
        auto* button = qobject_cast<QAbstractButton*>(view);
        if (!button) button = view->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static Step PaletteStep(UWORD id) {
        // PaletteObjects is read when the step runs; while the steps are being listed no requester
        // is open yet.
        return [id] { PaletteClick(id); };
    }
    static Step Press(UWORD id) {
        return [id] { Click(id); };
    }
};

TEST_F(ColourSwatches, OkInTheRequesterSetsTheColourAndItsPenAtOnce) {
    const std::string before = Prefs->FilesColor;
    std::string cancelled;
    // The same colour is picked twice: Cancel must leave the old text, and OK must set the new
    // one. The window itself is then cancelled, which does not take the colour back.
    EXPECT_EQ(Run(PAGE_APPEARANCE, {Press(PGID_FILES_SWATCH), PaletteStep(kLightBlueSwatch), PaletteStep(PAL_CANCEL),
                                    [&] { cancelled = Prefs->FilesColor; }, Press(PGID_FILES_SWATCH),
                                    PaletteStep(kLightBlueSwatch), PaletteStep(PAL_OK),
                                    Press(PGID_CANCEL)}),
              PREFS_RESULT_CANCEL);
    EXPECT_EQ(cancelled, before) << "Cancel in the requester";
    EXPECT_STREQ(Prefs->FilesColor, "c3d9ff") << "kept though the window was cancelled";
    // -1 stands for no pen.
    EXPECT_NE(Prefs->FilesPen, -1);
}

TEST_F(ColourSwatches, OnlyTheImageBackgroundCanBeMadeTransparent) {
    std::string transparentText;
    LONG transparentPen = 0;
    // Starts as true, so the test fails if the step that reads it never ran.
    bool offeredForFiles = true;
    EXPECT_EQ(Run(PAGE_PREVIEW, {Press(PGID_IMAGE_BACKGROUND_SWATCH), PaletteStep(PAL_TRANSPARENT),
                                 PaletteStep(PAL_OK),
                                 [&] {
                                     transparentText = Prefs->ImageBackgroundColor;
                                     transparentPen = Prefs->ImageBackgroundPen;
                                 },
                                 Press(PGID_IMAGE_BACKGROUND_SWATCH), PaletteStep(kCreamSwatch), PaletteStep(PAL_OK),
                                 Press(PGID_FILES_SWATCH),
                                 [&] {
                                     IPTR disabled = 0;
                                     intuition::GetAttr(intuition::GA_Disabled, PaletteObjects[PAL_TRANSPARENT],
                                                        &disabled);
                                     offeredForFiles = disabled == 0;
                                 },
                                 PaletteStep(PAL_CANCEL), Press(PGID_OK)}),
              PREFS_RESULT_OK);
    // Transparent is kept as this text with no pen. Picking cream afterwards has to bring back
    // both a colour and a pen.
    EXPECT_EQ(transparentText, "ZZZZZZ");
    EXPECT_EQ(transparentPen, -1);
    EXPECT_FALSE(offeredForFiles);
    EXPECT_STREQ(Prefs->ImageBackgroundColor, "f9f7ed");
    EXPECT_NE(Prefs->ImageBackgroundPen, -1);
}

TEST_F(ColourSwatches, ASchemeSetsItsNineColoursAndTheirSwatches) {
    // The schemes follow each other on the same Prefs, so each one has to replace the colours set
    // by the one before it.
    for (LONG scheme = 0; scheme < kColourSchemeCount; ++scheme) {
        SCOPED_TRACE(scheme);
        EXPECT_EQ(Run(PAGE_APPEARANCE, {[scheme] {
                                            Set(PGID_COLOUR_SCHEME, CHOOSER_Selected, static_cast<IPTR>(scheme));
                                            Click(PGID_COLOUR_SCHEME);
                                        },
                                        Press(PGID_CANCEL)}),
                      PREFS_RESULT_CANCEL);
        const auto colours = *SchemeColours(scheme);
        const auto swatches = SchemeSwatches();
        // Colour i of the scheme belongs to swatch i; the key leads from the swatch to its text
        // and pen fields in Prefs.
        for (size_t i = 0; i < swatches.size(); ++i) {
            const ColourKey& key = *ColourKeyOfSwatch(swatches[i]);
            EXPECT_STREQ(Prefs->*key.text, colours[i]) << swatches[i];
            EXPECT_NE(Prefs->*key.pen, -1) << swatches[i];
        }
    }
}

}  // namespace
