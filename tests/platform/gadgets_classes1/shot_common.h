// What the screenshot programs share: the application, the parts of the
// window both show, and saving the picture under build*/screenshots.
#pragma once

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>

#include "common/screenshot_folder.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/allclasses.h"
#include "platform/graphics/text.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"

namespace shot {

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

// The application of a screenshot run, with the gadget classes registered.
class App {
public:
    explicit App(char* name) : argv_{name, nullptr}, app_(argc_, argv_) {
        RegisterQtPump();
        InitGadgetClasses();
    }
    // Lets the window lay itself out and draw.
    void settle() {
        for (int i = 0; i < 20; ++i) app_.processEvents();
    }

private:
    int argc_ = 1;
    char* argv_[2];
    QApplication app_;
};

inline Object* Label(const char* text) { return NewObject(LabelClass(), nullptr, LABEL_Text, text, TAG_END); }

// The label lists of the tabs, chooser, radio buttons and speed bar; the
// chooser and radio-button labels are the same in every picture.
struct Lists {
    exec::List tabs, choices, radios, speed;

    explicit Lists(Object* chooserImage) {
        for (exec::List* l : {&tabs, &choices, &radios, &speed}) exec::NewList(l);
        exec::AddTail(&choices, AllocChooserNode(CNA_Text, "Name", CNA_Image, chooserImage, TAG_END));
        exec::AddTail(&choices, AllocChooserNode(CNA_Text, "Date", TAG_END));
        exec::AddTail(&radios, AllocRadioButtonNode(0, RBNA_Label, "_Icons", TAG_END));
        exec::AddTail(&radios, AllocRadioButtonNode(1, RBNA_Label, "_List", TAG_END));
    }
    // After the window that showed them.
    void free() {
        for (exec::List* l : {&tabs, &choices, &radios, &speed}) {
            while (exec::Node* n = exec::RemHead(l)) {
                if (l == &tabs) FreeClickTabNode(n);
                else if (l == &choices) FreeChooserNode(n);
                else if (l == &radios) FreeRadioButtonNode(n);
                else FreeSpeedButtonNode(n);
            }
        }
    }
};

// The "Fields" group: a string, integer, chooser, slider and fuel gauge
// (labelled `gaugeLabel`), then the caller's `more` children.
template <typename... More>
Object* Fields(exec::List* choices, const char* gaugeLabel, More... more) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_BevelStyle,
        BVS_GROUP, LAYOUT_Label, "Fields", LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(StringClass(), nullptr, GA_ID, 1, STRINGA_TextVal, "Work:Projects", TAG_END),
        CHILD_Label, Label("_Path"),
        LAYOUT_AddChild, NewObject(IntegerClass(), nullptr, GA_ID, 2, INTEGER_Number, 21, INTEGER_Arrows, TRUE,
                                   INTEGER_Maximum, 65535, TAG_END),
        CHILD_Label, Label("P_ort"),
        LAYOUT_AddChild, NewObject(ChooserClass(), nullptr, GA_ID, 3, CHOOSER_Labels, choices, TAG_END),
        CHILD_Label, Label("_Sort by"),
        LAYOUT_AddChild, NewObject(SliderClass(), nullptr, GA_ID, 4, SLIDER_Max, 64, SLIDER_Level, 40, SLIDER_Ticks, 9,
                                   SLIDER_LevelFormat, "%ld", SLIDER_LevelMaxLen, 3, TAG_END),
        CHILD_Label, Label("_Volume"),
        LAYOUT_AddChild, NewObject(FuelGaugeClass(), nullptr, GA_ID, 5, FUELGAUGE_Level, 62, TAG_END),
        CHILD_Label, Label(gaugeLabel), more..., TAG_END);
}

// A label of an arrow and two lines of text about a volume; `arrow` stays
// the caller's.
inline Object* InfoLabel(Object* arrow) {
    return NewObject(LabelClass(), nullptr, LABEL_VerticalSpacing, 2, LABEL_Image, arrow, LABEL_Text, " ",
                     LABEL_SoftStyle, graphics::FSF_BOLD, LABEL_Text, "Work", LABEL_Text, "\n", LABEL_SoftStyle, 0,
                     LABEL_Text, "12.3 GB free", TAG_END);
}

// A read-only text editor with its scroller beside it.
inline Object* EditorRow(const char* contents) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_InnerSpacing, 0,
        LAYOUT_AddChild, NewObject(TextEditorClass(), nullptr, GA_ID, 8, GA_TEXTEDITOR_ReadOnly, TRUE,
                                   GA_TEXTEDITOR_Contents, contents, TAG_END),
        CHILD_MinHeight, 70,
        LAYOUT_AddChild, NewObject(ScrollerClass(), nullptr, GA_ID, 9, SCROLLER_Total, 30, SCROLLER_Visible, 5, TAG_END),
        CHILD_WeightedWidth, 0, TAG_END);
}

// A status bar of one read-only text.
inline Object* StatusBar(const char* text) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_BevelStyle, BVS_SBAR_VERT, LAYOUT_SpaceOuter, TRUE,
        LAYOUT_AddChild, NewObject(ButtonClass(), nullptr, GA_ID, 12, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE,
                                   BUTTON_Justification, BCJ_LEFT, GA_Text, text, TAG_END),
        TAG_END);
}

// Saves what `top` shows as screenshots/<file>.
inline void Save(QWidget* top, const char* file) {
    QPixmap picture = top->grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(ScreenshotFolder() + "/" + file));
}

}  // namespace shot
