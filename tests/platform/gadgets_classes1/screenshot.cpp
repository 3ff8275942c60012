// One window holding a gadget of each class, laid out as a program would,
// saved as build*/screenshots/classes1.png for a person to look at.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/exec/lists.h"
#include "platform/gadgets/allclasses.h"
#include "platform/graphics/text.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

namespace {

Object* Label(const char* text) { return NewObject(LabelClass(), nullptr, LABEL_Text, text, TAG_END); }

TEST(Screenshot, EveryClassInOneWindow) {
    static int argc = 1;
    static char name[] = "shot_gadgets_classes1";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    RegisterQtPump();
    InitGadgetClasses();

    exec::List tabs, choices, radios, speed;
    for (exec::List* l : {&tabs, &choices, &radios, &speed}) exec::NewList(l);
    exec::AddTail(&tabs, AllocClickTabNode(TNA_Text, "Work:", TNA_Number, 0, TAG_END));
    exec::AddTail(&tabs, AllocClickTabNode(TNA_Text, "RAM Disk:", TNA_Number, 1, TAG_END));
    Object* check = NewObject(GlyphClass(), nullptr, GLYPH_Glyph, GLYPH_CHECKMARK, IA_Width, 12, IA_Height, 12, TAG_END);
    exec::AddTail(&choices, AllocChooserNode(CNA_Text, "Name", CNA_Image, check, TAG_END));
    exec::AddTail(&choices, AllocChooserNode(CNA_Text, "Date", TAG_END));
    exec::AddTail(&radios, AllocRadioButtonNode(0, RBNA_Label, "_Icons", TAG_END));
    exec::AddTail(&radios, AllocRadioButtonNode(1, RBNA_Label, "_List", TAG_END));
    const char* bar[] = {"Home", "Work", "Downloads", "Music"};
    for (UWORD i = 0; i < 4; ++i) exec::AddTail(&speed, AllocSpeedButtonNode(i, SBNA_Text, bar[i], SBNA_Spacing, 2, TAG_END));
    exec::AddTail(&speed, AllocSpeedButtonNode(70, SBNA_Separator, TRUE, TAG_END));

    Object* arrow = NewObject(GlyphClass(), nullptr, GLYPH_Glyph, GLYPH_RIGHTARROW, IA_Width, 14, IA_Height, 14, TAG_END);
    Object* info = NewObject(LabelClass(), nullptr, LABEL_VerticalSpacing, 2, LABEL_Image, arrow, LABEL_Text, " ",
                             LABEL_SoftStyle, graphics::FSF_BOLD, LABEL_Text, "Work", LABEL_Text, "\n",
                             LABEL_SoftStyle, 0, LABEL_Text, "12.3 GB free", TAG_END);

    Object* fields = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_BevelStyle,
        BVS_GROUP, LAYOUT_Label, "Fields", LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(StringClass(), nullptr, GA_ID, 1, STRINGA_TextVal, "Work:Projects", TAG_END),
        CHILD_Label, Label("_Path"),
        LAYOUT_AddChild, NewObject(IntegerClass(), nullptr, GA_ID, 2, INTEGER_Number, 21, INTEGER_Arrows, TRUE,
                                   INTEGER_Maximum, 65535, TAG_END),
        CHILD_Label, Label("P_ort"),
        LAYOUT_AddChild, NewObject(ChooserClass(), nullptr, GA_ID, 3, CHOOSER_Labels, &choices, TAG_END),
        CHILD_Label, Label("_Sort by"),
        LAYOUT_AddChild, NewObject(SliderClass(), nullptr, GA_ID, 4, SLIDER_Max, 64, SLIDER_Level, 40, SLIDER_Ticks, 9,
                                   SLIDER_LevelFormat, "%ld", SLIDER_LevelMaxLen, 3, TAG_END),
        CHILD_Label, Label("_Volume"),
        LAYOUT_AddChild, NewObject(FuelGaugeClass(), nullptr, GA_ID, 5, FUELGAUGE_Level, 62, TAG_END),
        CHILD_Label, Label("Used"), TAG_END);

    Object* options = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_BevelStyle,
        BVS_GROUP, LAYOUT_Label, "Options", LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(CheckBoxClass(), nullptr, GA_ID, 6, GA_Text, "Show _hidden files", GA_Selected, TRUE, TAG_END),
        LAYOUT_AddChild, NewObject(RadioButtonClass(), nullptr, GA_ID, 7, RADIOBUTTON_Labels, &radios, TAG_END),
        LAYOUT_AddImage, info,
        LAYOUT_AddImage, NewObject(BevelClass(), nullptr, BEVEL_Style, BVS_SBAR_VERT, IA_Width, 100, IA_Height, 2, TAG_END),
        CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, NewObject(SpaceClass(), nullptr, SPACE_MinHeight, 4, TAG_END), TAG_END);

    Object* editorRow = NewObject(LayoutClass(), nullptr, LAYOUT_InnerSpacing, 0,
        LAYOUT_AddChild, NewObject(TextEditorClass(), nullptr, GA_ID, 8, GA_TEXTEDITOR_ReadOnly, TRUE,
                                   GA_TEXTEDITOR_Contents, "Readme\n\tindented by a tab\nlast line", TAG_END),
        CHILD_MinHeight, 70,
        LAYOUT_AddChild, NewObject(ScrollerClass(), nullptr, GA_ID, 9, SCROLLER_Total, 30, SCROLLER_Visible, 5, TAG_END),
        CHILD_WeightedWidth, 0, TAG_END);

    Object* page = NewObject(PageClass(), nullptr, PAGE_Add, editorRow, PAGE_Current, 0, TAG_END);

    Object* middle = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, fields, CHILD_WeightedWidth, 60,
                               LAYOUT_WeightBar, TRUE, LAYOUT_AddChild, options, CHILD_WeightedWidth, 40, TAG_END);

    Object* buttons = NewObject(LayoutClass(), nullptr, LAYOUT_EvenSize, TRUE, LAYOUT_HorizAlignment, LALIGN_CENTER,
        LAYOUT_AddChild, NewObject(ButtonClass(), nullptr, GA_ID, 10, GA_Text, "_OK", TAG_END), CHILD_WeightedWidth, 0,
        LAYOUT_AddChild, NewObject(ButtonClass(), nullptr, GA_ID, 11, GA_Text, "_Cancel", TAG_END), CHILD_WeightedWidth, 0,
        TAG_END);

    Object* status = NewObject(LayoutClass(), nullptr, LAYOUT_BevelStyle, BVS_SBAR_VERT, LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(ButtonClass(), nullptr, GA_ID, 12, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE,
                                   BUTTON_Justification, BCJ_LEFT, GA_Text, "3 files, 2 drawers", TAG_END),
        TAG_END);

    Object* root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(ClickTabClass(), nullptr, GA_ID, 13, CLICKTAB_Labels, &tabs, TAG_END),
        CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, NewObject(SpeedBarClass(), nullptr, GA_ID, 14, SPEEDBAR_Buttons, &speed, TAG_END),
        CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, middle,
        LAYOUT_AddChild, page, CHILD_WeightedHeight, 40,
        LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0,
        LAYOUT_AddChild, status, CHILD_WeightedHeight, 0, TAG_END);

    Object* wo = NewObject(WindowClass(), nullptr, WA_Title, "Gadget classes", WA_InnerWidth, 620, WA_InnerHeight, 520,
                           WINDOW_Layout, root, TAG_END);
    Window* win = reinterpret_cast<Window*>(DoMethod(wo, WM_OPEN));
    ASSERT_NE(win, nullptr);
    QWidget* top = WindowWidget(win);
    for (int i = 0; i < 20; ++i) app.processEvents();

    const char* dir = std::getenv("ORVANE_BUILD_DIR");
    QString out = QString(dir ? dir : ".") + "/screenshots";
    QDir().mkpath(out);
    QPixmap shot = top->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(out + "/classes1.png"));

    DisposeObject(wo);
    DisposeObject(check);
    DisposeObject(arrow);  // the label does not own it
    for (exec::List* l : {&tabs, &choices, &radios, &speed}) {
        while (exec::Node* n = exec::RemHead(l)) {
            if (l == &tabs) FreeClickTabNode(n);
            else if (l == &choices) FreeChooserNode(n);
            else if (l == &radios) FreeRadioButtonNode(n);
            else FreeSpeedButtonNode(n);
        }
    }
}

}  // namespace
