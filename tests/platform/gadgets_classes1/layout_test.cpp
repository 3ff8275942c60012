// Layouts, pages and spaces: weights, limits, labels, frames, weight bars read
// back after a drag, children added and removed while the window is open.
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>

#include "gui_env.h"

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

namespace {

// Builds trees of layouts, pages and simple gadgets, mostly opens them in a real window, and
// compares the sizes Qt gives the widgets with the boxes kept in the Gadget fields. Attributes set
// on the open window stand for the program's changes, and simulated clicks and drags for the
// user's. Widgets are reached through ObjectView or WidgetOf once the window is open. The window
// disposes its root and everything under it, so tests that open one dispose nothing themselves.
Object* Space(LONG w = 4, LONG h = 4) {
    return NewObject(SpaceClass(), nullptr, SPACE_MinWidth, w, SPACE_MinHeight, h, TAG_END);
}
// GA_RelVerify makes the button report a gadget-up, which carries the id given here.
Object* Button(UWORD id, const char* text) {
    return NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text, text, TAG_END);
}
// Reads an object as its Gadget, for the box (LeftEdge, Width, Height) that the layout keeps up to
// date.
const Gadget* G(Object* o) { return reinterpret_cast<const Gadget*>(o); }

TEST(Layout, ChildrenAndTheirSettingsAreData) {
    Object* a = Button(1, "A");
    Object* b = Button(2, "B");
    Object* label = NewObject(LabelClass(), nullptr, LABEL_Text, "_Name", TAG_END);
    // A CHILD_ tag applies to the child added last before it, and LAYOUT_WeightBar puts a bar
    // after that child. Moving a tag past the next LAYOUT_AddChild would give it to another child.
    Object* l = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, a, CHILD_WeightedWidth, 0, CHILD_MinWidth, 40,
                          LAYOUT_WeightBar, TRUE, LAYOUT_AddChild, b, CHILD_Label, label, CHILD_MaxHeight, 30, TAG_END);
    ASSERT_EQ(LayoutChildCount(l), 2u);
    // The records can be read with no window open, since the settings are plain data of the
    // layout.
    const LayoutChild* ca = LayoutChildAt(l, 0);
    EXPECT_EQ(ca->weightedWidth, 0);
    EXPECT_EQ(ca->minWidth, 40);
    EXPECT_TRUE(ca->weightBarAfter);
    const LayoutChild* cb = FindLayoutChild(l, b);
    EXPECT_EQ(cb->label, label);
    EXPECT_EQ(cb->maxHeight, 30);
    EXPECT_EQ(cb->weightedWidth, 100) << "the default weight";
    DisposeObject(l);  // children and labels go with it
}

TEST(Layout, WeightsShareTheRoomAndZeroKeepsNaturalSize) {
    Object* fixed = Button(1, "Fixed");
    Object* small = Button(2, "One");
    Object* big = Button(3, "Four");
    // The spacing is 0 so that the whole width, less the fixed button, is shared by the other two.
    Object* row = NewObject(LayoutClass(), nullptr, LAYOUT_InnerSpacing, 0, LAYOUT_AddChild, fixed,
                            CHILD_WeightedWidth, 0, LAYOUT_AddChild, small, CHILD_WeightedWidth, 20,
                            LAYOUT_AddChild, big, CHILD_WeightedWidth, 80, TAG_END);
    OpenWindow w(row, 600, 40);
    // Weight 0 means the width Qt itself would like for the button, not a width of zero.
    int natural = ObjectView(fixed)->widget()->sizeHint().width();
    EXPECT_EQ(G(fixed)->Width, natural);
    double ratio = double(G(big)->Width) / G(small)->Width;
    // The weights are 80 to 20, hence 4. If 550 pixels were left they would be 440 and 110; the
    // margin allows for rounding to whole pixels.
    EXPECT_NEAR(ratio, 4.0, 0.3);
    EXPECT_LE(G(fixed)->LeftEdge, G(small)->LeftEdge);
    EXPECT_LT(G(small)->LeftEdge, G(big)->LeftEdge) << "boxes are kept in window coordinates, in order";
}

TEST(Layout, MinimumsMaximumsAndLabels) {
    Object* field = NewObject(StringClass(), nullptr, GA_ID, 5, TAG_END);
    Object* label = NewObject(LabelClass(), nullptr, LABEL_Text, "Path", TAG_END);
    Object* sp = Space(8, 8);
    // The space asks for 8 pixels, may not exceed 8 and has no height weight, so its height must
    // come out as exactly 8.
    Object* col = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, field,
                            CHILD_Label, label, CHILD_MinWidth, 250, LAYOUT_AddChild, sp, CHILD_MaxHeight, 8,
                            CHILD_WeightedHeight, 0, TAG_END);
    // No inner size is asked for, so the minimum of 250 has to come from the child's own setting.
    OpenWindow w(col);
    EXPECT_GE(G(field)->Width, 250);
    EXPECT_EQ(G(sp)->Height, 8);
    // The label sits left of its field, in the same row.
    auto labels = ObjectView(col)->widget()->findChildren<QLabel*>();
    const QLabel* shown = nullptr;
    // The layout may hold other QLabels; the label image is shown as a pixmap, which tells it
    // apart.
    for (auto* l : labels) {
        if (!l->pixmap().isNull()) shown = l;
    }
    ASSERT_NE(shown, nullptr);
    QPoint at = shown->mapTo(w.widget(), QPoint(0, 0));
    // LeftEdge counts from the window's outer edge but the mapped point from inside the border, so
    // BorderLeft is taken off first. The + 1 lets the label touch the field without a gap.
    EXPECT_LT(at.x() + shown->width(), G(field)->LeftEdge - w.win()->BorderLeft + 1);
}

// A child held to one size is placed by the alignment even with a weight,
// as the picture buttons of a requester's columns are.
TEST(Layout, AFixedSizeChildIsCentredAcross) {
    Object* fixed = Button(1, "F");
    Object* wide = Button(2, "Wide");
    // Minimum and maximum are both 80 in each direction, which leaves the first child no room to
    // grow although it keeps its default weight.
    Object* col = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_HorizAlignment,
                            LALIGN_CENTER, LAYOUT_InnerSpacing, 0, LAYOUT_AddChild, fixed, CHILD_MinWidth, 80,
                            CHILD_MaxWidth, 80, CHILD_MinHeight, 80, CHILD_MaxHeight, 80, LAYOUT_AddChild, wide,
                            TAG_END);
    OpenWindow w(col, 400, 200);
    EXPECT_EQ(G(fixed)->Width, 80);
    const int middleOfFixed = G(fixed)->LeftEdge + G(fixed)->Width / 2;
    const int middleOfWide = G(wide)->LeftEdge + G(wide)->Width / 2;
    // Both children share the column's middle line when centred; 2 pixels allow for the halves
    // lost in integer division.
    EXPECT_NEAR(middleOfFixed, middleOfWide, 2);
    EXPECT_GT(G(wide)->Width, 200) << "a child free to grow still fills the column";
}

TEST(Layout, GroupFrameWithTitle) {
    Object* group = NewObject(LayoutClass(), nullptr, LAYOUT_BevelStyle, BVS_GROUP, LAYOUT_Label, "Settings",
                              LAYOUT_AddChild, Button(1, "X"), TAG_END);
    // The framed group is placed inside a plain root layout, so its frame is that of a child and
    // not of the window's root.
    OpenWindow w(NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, group, TAG_END));
    auto* box = WidgetOf<QGroupBox>(group);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), "Settings");
}

TEST(Layout, WeightBarDragChangesTheWeights) {
    Object* nav = Space(100, 100);
    Object* inner = Button(9, "Inside");
    Object* content = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, inner, TAG_END);
    // The bar stands between the two panes because its tag comes after the first child and before
    // the second.
    Object* row = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, nav, CHILD_WeightedWidth, 25, LAYOUT_WeightBar,
                            TRUE, LAYOUT_AddChild, content, CHILD_WeightedWidth, 70, TAG_END);
    OpenWindow w(row, 800, 200);
    auto* split = WidgetOf<QSplitter>(row);
    ASSERT_NE(split, nullptr);
    // Only the two panes are summed, leaving out the bar's own width, so the share can be compared
    // with 25 / 95, about 0.26.
    double before = double(G(nav)->Width) / (G(nav)->Width + G(content)->Width);
    EXPECT_NEAR(before, 25.0 / 95.0, 0.03) << "the first layout follows the weights";

    // Drag the bar to the middle.
    QList<int> sizes = split->sizes();
    int total = sizes[0] + sizes[1];
    // Qt gives each pane a handle on its leading side and keeps handle 0 hidden; handle 1 is the
    // bar between the two panes.
    QSplitterHandle* handle = split->handle(1);
    QPoint from = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    // The distance that makes the first pane half of the total: with sizes 200 and 590 the total
    // is 790 and the bar moves 395 - 200 = 195 pixels right.
    QTest::mouseMove(handle, from + QPoint(total / 2 - sizes[0], 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(total / 2 - sizes[0], 0));
    // The new sizes are read back into weights and gadget boxes through Qt events, so these must
    // run before the checks.
    DrainEvents();
    const LayoutChild* a = LayoutChildAt(row, 0);
    const LayoutChild* b = LayoutChildAt(row, 1);
    EXPECT_EQ(a->weightedWidth + b->weightedWidth, 95) << "the weights keep their sum";
    // Half of 95 is 47.5; the margin covers rounding and the drag landing a few pixels off.
    EXPECT_NEAR(a->weightedWidth, 47, 3);
    EXPECT_NEAR(double(G(nav)->Width) / (G(nav)->Width + G(content)->Width), 0.5, 0.03) << "sizes read back";
    QWidget* innerWidget = ObjectView(inner)->widget();
    // The button is a grandchild of the row, so its box is right only if the move is passed down
    // into the nested layout.
    EXPECT_EQ(G(inner)->LeftEdge, innerWidget->mapTo(w.widget(), QPoint(0, 0)).x() + w.win()->BorderLeft)
        << "a gadget inside a moved pane knows where it is";
}

TEST(Layout, ChildrenAddedAndRemovedWhileOpen) {
    Object* first = Button(1, "First");
    Object* row = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, first, TAG_END);
    OpenWindow w(row);
    Object* second = Button(2, "Second");
    // The method takes the child's settings as a tag array, which must end with TAG_END.
    TagItem childTags[] = {{CHILD_WeightedWidth, 40}, {TAG_END, 0}};
    EXPECT_TRUE(DoMethod(row, LM_ADDCHILD, w.win(), second, childTags));
    // LM_ADDCHILD only enters the child in the layout's list here; the rethink is asked for before
    // the test looks for its view.
    RethinkLayout(reinterpret_cast<Gadget*>(row), w.win(), nullptr, TRUE);
    DrainEvents();
    ASSERT_NE(ObjectView(second), nullptr) << "the new child is shown at once";
    EXPECT_EQ(FindLayoutChild(row, second)->weightedWidth, 40);
    WidgetOf<QToolButton>(second)->click();
    // A real gadget-up from the new button shows that it is wired to the window's input and not
    // merely drawn.
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].first, GadgetUp(2));

    // Removal also disposes the child, so the pointer serves below only to ask whether it is still
    // listed.
    EXPECT_TRUE(DoMethod(row, LM_REMOVECHILD, w.win(), first));
    EXPECT_EQ(LayoutChildCount(row), 1u);
    EXPECT_FALSE(DoMethod(row, LM_REMOVECHILD, w.win(), first)) << "already gone (and disposed)";

    // The same through attributes, replacing the remaining child.
    Object* third = Button(3, "Third");
    // LAYOUT_ModifyChild picks the child that the CHILD_ tags after it change. No RethinkLayout
    // follows, so the attribute alone must bring the new object on screen.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(row), w.win(), nullptr, LAYOUT_ModifyChild, second,
                   CHILD_ReplaceObject, third, TAG_END);
    DrainEvents();
    EXPECT_EQ(LayoutChildAt(row, 0)->object, third);
    EXPECT_NE(ObjectView(third), nullptr);
}

TEST(Page, CurrentPageAndStateOnHiddenPages) {
    Object* p0 = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, Button(55, "None"), TAG_END);
    Object* check = NewObject(CheckBoxClass(), nullptr, GA_ID, 46, GA_Text, "Option", TAG_END);
    Object* p1 = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, check, TAG_END);
    // Pages are numbered from 0 in the order they are added, so p1 with the check box starts
    // hidden.
    Object* page = NewObject(PageClass(), nullptr, PAGE_Add, p0, PAGE_Add, p1, PAGE_Current, 0, TAG_END);
    OpenWindow w(NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, page, TAG_END));
    auto* stack = qobject_cast<QStackedLayout*>(ObjectView(page)->widget()->layout());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->currentIndex(), 0);

    // Set on the hidden page: it sticks.
    EXPECT_NE(SetPageGadgetAttrs(reinterpret_cast<Gadget*>(check), page, w.win(), nullptr, GA_Selected, TRUE, TAG_END), 0u);
    RefreshPageGadget(reinterpret_cast<Gadget*>(check), page, w.win(), nullptr);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(page), w.win(), nullptr, PAGE_Current, 1, TAG_END);
    // Checked without running events first: the switch must be done when SetGadgetAttrs returns.
    EXPECT_EQ(stack->currentIndex(), 1);
    EXPECT_EQ(Get(page, PAGE_Current), 1u);
    EXPECT_EQ(Get(check, GA_Selected), 1u);
    // Changes made by the program queue no gadget-up, or it would receive its own settings as if
    // the user had made them.
    EXPECT_TRUE(w.input().empty());
}

// A fixed-size group (the Preferences pages) asks for the room of its
// largest page, so that no page is cut when it is shown.
TEST(Page, AFixedSizeGroupAsksForItsLargestPage) {
    Object* small = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, Button(55, "None"), TAG_END);
    Object* tall = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, Button(56, "Tall"), CHILD_MinHeight, 500,
                             TAG_END);
    Object* page = NewObject(PageClass(), nullptr, PAGE_FixedVert, TRUE, PAGE_FixedHoriz, TRUE, PAGE_Add, small,
                             PAGE_Add, tall, PAGE_Current, 0, TAG_END);
    OpenWindow w(NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, page, TAG_END));
    // The small page is the one shown, so 500 can come only from the hidden tall page.
    EXPECT_GE(ObjectView(page)->widget()->minimumSizeHint().height(), 500);
}

// A wide hidden page (the preview pane's sound player) must not take room
// from the panes beside the page gadget.
TEST(Page, AsksForTheRoomOfThePageShown) {
    Object* narrow = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, Button(55, "None"), TAG_END);
    Object* wide = NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, Button(56, "Player"), CHILD_MinWidth, 600,
                             TAG_END);
    // Neither fixed flag is set here, unlike in the test above, so the size asked for follows the
    // current page.
    Object* page = NewObject(PageClass(), nullptr, PAGE_Add, narrow, PAGE_Add, wide, PAGE_Current, 0, TAG_END);
    OpenWindow w(NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, page, TAG_END));
    QWidget* view = ObjectView(page)->widget();
    // 300 lies well between the narrow page and the 600 of the wide one, so the exact button width
    // does not matter.
    EXPECT_LT(view->minimumSizeHint().width(), 300);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(page), w.win(), nullptr, PAGE_Current, 1, TAG_END);
    EXPECT_GE(view->minimumSizeHint().width(), 600);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(page), w.win(), nullptr, PAGE_Current, 0, TAG_END);
    // Going back must shrink the request again, so the largest size seen so far may not be kept.
    EXPECT_LT(view->minimumSizeHint().width(), 300);
}

}  // namespace
