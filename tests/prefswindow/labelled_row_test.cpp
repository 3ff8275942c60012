// A Preferences row of a label and its control, opened for real: the label's
// text stands level with the control, not at the top of the row.
#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include "platform/gadgets/allclasses.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/prefs_window_state.h"

// The parts record of the window, without the window that runs it.
PrefsRunParts PrefsParts;

namespace {

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

const char* kChoices[] = {"No action", "Open in new tab", nullptr};

int MiddleIn(const QWidget* widget, const QWidget* top) {
    return widget->mapTo(top, widget->rect().center()).y();
}

TEST(LabelledRow, TheLabelStandsLevelWithItsControl) {
    EnsureGui();
    InitGadgetClasses();
    StartPageParts();
    Object* control = NewObject(ChooserClass(), nullptr, GA_ID, 1, CHOOSER_PopUp, TRUE, CHOOSER_LabelArray, kChoices,
                                TAG_END);
    Object* row = LabelledRow(848, 100, control);
    ASSERT_NE(row, nullptr);
    Object* page = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, row,
                             CHILD_WeightedHeight, 0, TAG_END);
    Object* window = NewObject(WindowClass(), nullptr, WA_Title, "Row", WINDOW_Layout, page, TAG_END);
    ASSERT_NE(DoMethod(window, WM_OPEN), 0u);
    QCoreApplication::processEvents();
    const QWidget* top = ObjectView(row)->widget();
    const QWidget* field = ObjectView(control)->widget();
    const QLabel* label = nullptr;
    for (const QLabel* l : top->findChildren<QLabel*>())
        if (!l->text().isEmpty()) label = l;
    ASSERT_NE(label, nullptr);
    ASSERT_LT(label->sizeHint().height(), field->height()) << "a label lower than its control";
    EXPECT_NEAR(MiddleIn(label, top), MiddleIn(field, top), 1);
    DisposeObject(window);
}

}  // namespace
