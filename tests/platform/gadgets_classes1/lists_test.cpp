// Gadgets over node lists: radio buttons, choosers (pop-up, drop-down and
// hidden), click tabs and speed bars.
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <thread>

#include "gui_env.h"
#include "platform/exec/lists.h"
#include "platform/intuition/idcmp.h"

using namespace intuition;
using namespace gadgets;
using utility::TAG_END;

namespace {

// Fills exec lists with nodes, hands them to radio buttons, choosers, click tabs and speed bars,
// and checks both the Qt widgets and what the window's input loop answers. A user's action is
// expected to queue one gadget-up with the gadget's id and a code for the chosen node, while a
// change by the program queues none. Nodes of a shown gadget are edited between setting its list
// attribute to ~0 and attaching the list again. The list owner is declared before the window, so
// C++ destroys it after the window and the nodes outlive the gadgets showing them.
struct NodeList {
    exec::List list;
    // The free function must match the kind of node in the list, since each gadget class has its
    // own.
    void (*free)(exec::Node*);
    // NewList must run before any node is added; it links the header to itself, which is what
    // marks the list as empty.
    explicit NodeList(void (*f)(exec::Node*)) : free(f) { exec::NewList(&list); }
    ~NodeList() {
        while (exec::Node* n = exec::RemHead(&list)) free(n);
    }
    // Nodes go in at the end, so their position in the list is the order in which the test adds
    // them.
    void add(exec::Node* n) { exec::AddTail(&list, n); }
};

TEST(NodeAttributes, NumbersProgramsPass) {
    // Programs name these by number; the rest are our own.
    EXPECT_EQ(CNA_Text, 0x85001501u);
    EXPECT_EQ(CNA_Image, 0x85001502u);
    EXPECT_EQ(CNA_Disabled, 0x85001506u);
    EXPECT_EQ(TNA_Text, 0x80010007u);
    EXPECT_EQ(TNA_Number, 0x80010008u);
    EXPECT_EQ(RBNA_Label, 0x85014001u);
    EXPECT_EQ(LABEL_VerticalSpacing, 0x85006009u);
    EXPECT_EQ(BITMAP_OwnsBitMap, 0x85019018u);
    EXPECT_EQ(RM_OPENREQ, 0x650001u);
    for (Tag t : {SBNA_UserData, SBNA_Spacing, SBNA_Image, SBNA_SelImage, SBNA_Disabled, SBNA_Number,
                  SBNA_Highlight, SBNA_Selected, SBNA_Text}) {
        // Takes off the common base to leave the small number; 0x8001000B, for instance, gives 11.
        // The number of the disabled attribute is tested more closely below, where the speed bar
        // sets it as base plus 11 and reads it by name.
        Tag n = t - 0x80010000u;
        EXPECT_TRUE(n == 5 || n == 6 || n == 9 || n == 10 || n == 11 || n == 13 || n == 15 || n == 16 || n == 19) << n;
    }
}

TEST(ChooserNodes, TextsAreCopiedAndReadBack) {
    char text[] = "Name";
    exec::Node* n = AllocChooserNode(CNA_Text, text, CNA_Disabled, TRUE, TAG_END);
    // Changed after the node was made: if the node kept the pointer instead of a copy, the text
    // would now read "Game".
    text[0] = 'G';
    // Each variable starts with a value other than the one expected, so an attribute that is not
    // written back fails the test.
    IPTR got = 0, off = 0, sep = 1;
    GetChooserNodeAttrs(n, CNA_Text, &got, CNA_Disabled, &off, CNA_Separator, &sep, TAG_END);
    EXPECT_STREQ(reinterpret_cast<const char*>(got), "Name");
    EXPECT_EQ(off, 1u);
    EXPECT_EQ(sep, 0u);
    // The text also serves as the node's exec name, and must follow when the text is changed.
    EXPECT_STREQ(n->ln_Name, "Name");
    SetChooserNodeAttrs(n, CNA_Text, "Other", TAG_END);
    EXPECT_STREQ(n->ln_Name, "Other");
    FreeChooserNode(n);
    // Freeing a null node is allowed and does nothing.
    FreeChooserNode(nullptr);
}

TEST(RadioButton, LabelsSelectionAndClicks) {
    NodeList labels(&FreeRadioButtonNode);
    for (UWORD i = 0; i < 3; ++i) {
        const char* names[] = {"_Left", "Middle", "Right"};
        labels.add(AllocRadioButtonNode(i, RBNA_Label, names[i], TAG_END));
    }
    Object* r = NewObject(RadioButtonClass(), nullptr, GA_ID, 21, GA_RelVerify, TRUE, RADIOBUTTON_Labels,
                          &labels.list, RADIOBUTTON_Selected, 2, TAG_END);
    OpenWindow w(Column(r));
    auto buttons = ObjectView(r)->widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    // The underscore that marks the key turns into the ampersand Qt uses for its shortcuts.
    EXPECT_EQ(buttons[0]->text(), "&Left");
    EXPECT_TRUE(buttons[2]->isChecked());
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(Get(r, RADIOBUTTON_Selected), 1u);
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    // The code names the chosen button: "Middle", the second, gives 1.
    EXPECT_EQ(in[0], std::make_pair(GadgetUp(21), UWORD(1)));
    SetGadgetAttrs(reinterpret_cast<Gadget*>(r), w.win(), nullptr, RADIOBUTTON_Selected, 0, TAG_END);
    // The buttons are looked up afresh, so the check holds even if setting the attribute has
    // rebuilt them.
    EXPECT_TRUE(ObjectView(r)->widget()->findChildren<QRadioButton*>()[0]->isChecked());
    EXPECT_TRUE(w.input().empty());
}

TEST(Chooser, PopUpWithSeparatorDisabledAndOutOfRange) {
    NodeList labels(&FreeChooserNode);
    labels.add(AllocChooserNode(CNA_Text, "One", TAG_END));
    labels.add(AllocChooserNode(CNA_Separator, TRUE, TAG_END));
    labels.add(AllocChooserNode(CNA_Text, "Three", CNA_Disabled, TRUE, TAG_END));
    labels.add(AllocChooserNode(CNA_Text, "Four", TAG_END));
    // Selections count every node, the separator too: One is 0, the separator 1, Three 2, and so
    // Four is 3.
    Object* c = NewObject(ChooserClass(), nullptr, GA_ID, 113, GA_RelVerify, TRUE, CHOOSER_PopUp, TRUE,
                          CHOOSER_Labels, &labels.list, CHOOSER_Selected, 3, TAG_END);
    OpenWindow w(Column(c));
    auto* combo = WidgetOf<QComboBox>(c);
    ASSERT_NE(combo, nullptr);
    // The separator takes a row of its own in the combo box, which keeps rows and node positions
    // equal.
    ASSERT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentText(), "Four");
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    EXPECT_FALSE(model->item(2)->isEnabled()) << "a disabled label cannot be chosen";

    // The user picks "One": the object keeps the node index, the window gets it.
    combo->setCurrentIndex(0);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    Q_EMIT combo->activated(0);
    EXPECT_EQ(Get(c, CHOOSER_Selected), 0u);
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0], std::make_pair(GadgetUp(113), UWORD(0)));

    // Beyond the labels: blank, the value kept, nothing queued.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(c), w.win(), nullptr, CHOOSER_Selected, 7, TAG_END);
    // Qt's -1 means no current row, which shows as blank, while the object keeps the 7 it was
    // given.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(Get(c, CHOOSER_Selected), 7u);
    EXPECT_TRUE(w.input().empty());

    // Detached while the program edits the list, then shown again.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(c), w.win(), nullptr, CHOOSER_Labels, ~IPTR(0), TAG_END);
    // ~0 detaches the list, so the rows go at once and the nodes can be changed without the gadget
    // reading them.
    EXPECT_EQ(combo->count(), 0);
    // The head of the list is the node "One", which becomes "Uno".
    SetChooserNodeAttrs(labels.list.lh_Head, CNA_Text, "Uno", TAG_END);
    // Attaching and selecting go in one call, and the new text shows that the rows are built again
    // from the nodes.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(c), w.win(), nullptr, CHOOSER_Labels, &labels.list, CHOOSER_Selected, 0,
                   TAG_END);
    EXPECT_EQ(combo->currentText(), "Uno");
}

// One entry for each update message the hook has seen; the test empties it before reading input.
std::vector<std::vector<TagItem>> gUpdates;
// Window hook that records the tags of update messages. It copies them, so the test can look at
// them after the message has been handled.
IPTR RecordUpdate(utility::Hook*, APTR, APTR message) {
    auto* m = static_cast<IntuiMessage*>(message);
    if (m->Class != IDCMP_IDCMPUPDATE) return 0;
    std::vector<TagItem> tags;
    for (auto* t = static_cast<const TagItem*>(m->IAddress); t && t->ti_Tag != TAG_END; ++t) tags.push_back(*t);
    gUpdates.push_back(tags);
    return 0;
}

// Hidden choosers live outside the window's layout; activated, they pop up
// and answer through the window's IDCMP (and a gadget-up).
TEST(Chooser, HiddenPopsUpAndAnswersThroughTheWindow) {
    NodeList labels(&FreeChooserNode);
    labels.add(AllocChooserNode(CNA_Text, "Back 1", TAG_END));
    labels.add(AllocChooserNode(CNA_Text, "Back 2", TAG_END));
    // Not added to any layout. ICTARGET_IDCMP sends its attribute changes to a window as update
    // messages, and GA_RelVerify asks for the gadget-up besides.
    Object* c = NewObject(ChooserClass(), nullptr, GA_ID, 11, GA_RelVerify, TRUE, CHOOSER_DropDown, TRUE,
                          CHOOSER_AutoFit, TRUE, CHOOSER_Hidden, TRUE, CHOOSER_Labels, &labels.list,
                          ICA_TARGET, ICTARGET_IDCMP, TAG_END);
    Object* root = Column(NewObject(ButtonClass(), nullptr, GA_ID, 35, GA_Text, "History", TAG_END));
    utility::Hook hook{};
    hook.h_Entry = &RecordUpdate;
    // The hook bits limit the hook to update messages; gadget-ups are still answered by
    // WM_HANDLEINPUT.
    Object* wo = NewObject(WindowClass(), nullptr, WA_IDCMP, IDCMP_GADGETUP | IDCMP_IDCMPUPDATE, WINDOW_Layout, root,
                           WINDOW_IDCMPHook, &hook, WINDOW_IDCMPHookBits, IDCMP_IDCMPUPDATE, TAG_END);
    Window* win = reinterpret_cast<Window*>(DoMethod(wo, WM_OPEN));
    ASSERT_NE(win, nullptr);
    DrainEvents();

    // The activation tells the chooser which window to pop up in, as it has no place in that
    // window's tree.
    ASSERT_TRUE(ActivateLayoutGadget(reinterpret_cast<Gadget*>(root), win, nullptr, c));
    DrainEvents();
    QMenu* menu = WindowWidget(win)->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions()[1]->trigger();
    // trigger() acts as a choice but does not close the menu, so that is done by hand.
    menu->close();
    // The choice is still queued at the window at this point: the hook runs only when
    // WM_HANDLEINPUT takes messages off, so clearing here loses nothing the test waits for.
    gUpdates.clear();
    std::vector<std::pair<ULONG, UWORD>> ups;
    UWORD code = 0;
    // Reads until the queue is empty. Each turn may call the hook, and gadget-ups are kept with
    // their code.
    for (ULONG r; (r = static_cast<ULONG>(DoMethod(wo, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
        if ((r & WMHI_CLASSMASK) == WMHI_GADGETUP) ups.emplace_back(r, code);
    }
    ASSERT_EQ(gUpdates.size(), 1u);
    EXPECT_EQ(utility::GetTagData(GA_ID, 0, gUpdates[0].data()), 11u);
    // The default of 99 is no possible selection, so a missing tag cannot pass for the expected 1.
    EXPECT_EQ(utility::GetTagData(CHOOSER_Selected, 99, gUpdates[0].data()), 1u);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0], std::make_pair(GadgetUp(11), UWORD(1)));
    EXPECT_EQ(Get(c, CHOOSER_Selected), 1u);
    DisposeObject(wo);
    // The window does not own the hidden chooser, which must be disposed separately. Its list is
    // detached first, while the nodes still exist.
    SetAttrs(c, CHOOSER_Labels, nullptr, TAG_END);
    DisposeObject(c);
}

TEST(Chooser, HiddenInsideALayoutTakesNoRoom) {
    NodeList labels(&FreeChooserNode);
    labels.add(AllocChooserNode(CNA_Text, "Tiles", TAG_END));
    // Here the hidden chooser is a child of the layout, unlike in the test above, so it does get a
    // widget, but one without any size.
    Object* c = NewObject(ChooserClass(), nullptr, GA_ID, 15, CHOOSER_Hidden, TRUE, CHOOSER_Labels, &labels.list, TAG_END);
    OpenWindow w(Column(c));
    EXPECT_EQ(ObjectView(c)->widget()->width(), 0);
    EXPECT_EQ(ObjectView(c)->widget()->height(), 0);
}

TEST(Chooser, DropDownKeepsItsTitle) {
    NodeList labels(&FreeChooserNode);
    labels.add(AllocChooserNode(CNA_Text, "Add", TAG_END));
    labels.add(AllocChooserNode(CNA_Text, "Remove", TAG_END));
    Object* c = NewObject(ChooserClass(), nullptr, GA_ID, 161, GA_RelVerify, TRUE, CHOOSER_DropDown, TRUE,
                          CHOOSER_Title, "Edit", CHOOSER_Labels, &labels.list, TAG_END);
    OpenWindow w(Column(c));
    // A drop-down is shown as a button with a menu, where a pop-up chooser is a combo box.
    auto* b = WidgetOf<QToolButton>(c);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->menu(), nullptr);
    b->menu()->actions()[1]->trigger();
    // A menu of actions keeps its title: the choice is told by the code alone and does not replace
    // the text.
    EXPECT_EQ(b->text(), "Edit");
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0], std::make_pair(GadgetUp(161), UWORD(1)));
}

TEST(ClickTab, TabsCurrentAndCloseImage) {
    NodeList tabs(&FreeClickTabNode);
    // The tab numbers 4 and 9 differ on purpose from the positions 0 and 1, so mixing up the two
    // would show.
    tabs.add(AllocClickTabNode(TNA_Text, "Work:", TNA_Number, 4, TNA_HintInfo, "Work:", TAG_END));
    tabs.add(AllocClickTabNode(TNA_Text, "a_b", TNA_Number, 9, TNA_CloseGadget, TRUE, TAG_END));
    Object* cross = NewObject(GlyphClass(), nullptr, GLYPH_Glyph, GLYPH_CHECKMARK, IA_Width, 10, IA_Height, 10, TAG_END);
    // The current tab is given by number: 9 stands at position 1. An underscore character of 0
    // turns key marking off, which leaves "a_b" as it is.
    Object* t = NewObject(ClickTabClass(), nullptr, GA_ID, 2, GA_RelVerify, TRUE, GA_Underscore, 0, CLICKTAB_Labels,
                          &tabs.list, CLICKTAB_Current, 9, CLICKTAB_CloseImage, cross, TAG_END);
    OpenWindow w(Column(t));
    auto* bar = WidgetOf<QTabBar>(t);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(bar->tabText(1), "a_b") << "underscores shown as they are";
    EXPECT_EQ(bar->tabToolTip(0), "Work:");
    EXPECT_EQ(Get(t, CLICKTAB_Total), 2u);

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center() - QPoint(8, 0));
    EXPECT_EQ(Get(t, CLICKTAB_Current), 4u);
    // The current node is the node of the list itself, here its head, and not a copy.
    EXPECT_EQ(reinterpret_cast<exec::Node*>(static_cast<IPTR>(Get(t, CLICKTAB_CurrentNode))), tabs.list.lh_Head);
    // Zero means no close gadget was pressed; this is how a program tells a chosen tab from one to
    // be closed, since both come as a gadget-up.
    EXPECT_EQ(Get(t, CLICKTAB_NodeClosed), 0u);
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0], std::make_pair(GadgetUp(2), UWORD(4)));

    EXPECT_EQ(bar->tabButton(0, QTabBar::RightSide), nullptr) << "a tab without a close gadget";
    auto* close = qobject_cast<QToolButton*>(bar->tabButton(1, QTabBar::RightSide));
    ASSERT_NE(close, nullptr);
    close->click();
    // The second node, after the head, is the one whose cross was clicked. Its number 9 comes as
    // the code, and the gadget leaves the node in the list.
    EXPECT_EQ(reinterpret_cast<exec::Node*>(static_cast<IPTR>(Get(t, CLICKTAB_NodeClosed))), tabs.list.lh_Head->ln_Succ);
    in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0], std::make_pair(GadgetUp(2), UWORD(9)));

    // Goes back to the second tab, so that the cursor-left keys below would have a tab to move to.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(t), w.win(), nullptr, CLICKTAB_Current, 9, TAG_END);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_TRUE(w.input().empty());

    // The cursor keys, with or without Alt, are the window's: the strip
    // holding the focus lets them pass and stays on its tab.
    for (Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, held);
        // Sent straight to the strip, as if it held the focus. A plain QTabBar would take the key
        // and step to tab 0.
        QCoreApplication::sendEvent(bar, &left);
        EXPECT_EQ(bar->currentIndex(), 1);
    }
    EXPECT_EQ(Get(t, CLICKTAB_Current), 9u);

    // Renamed and disabled while detached, shown again when attached.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(t), w.win(), nullptr, CLICKTAB_Labels, ~IPTR(0), TAG_END);
    EXPECT_EQ(bar->count(), 0);
    // Edited while detached; the strip shows the new text and the disabled state only after the
    // list is attached again.
    SetClickTabNodeAttrs(tabs.list.lh_Head, TNA_Text, "RAM:", TNA_Disabled, TRUE, TAG_END);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(t), w.win(), nullptr, CLICKTAB_Labels, &tabs.list, TAG_END);
    EXPECT_EQ(bar->tabText(0), "RAM:");
    EXPECT_FALSE(bar->isTabEnabled(0));
    DisposeObject(cross);
}

TEST(SpeedBar, ScrollsByWholeButtonsWhenNarrow) {
    NodeList buttons(&FreeSpeedButtonNode);
    for (UWORD i = 1; i <= 8; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "Btn%u", i);
        // The name buffer lasts for one turn of the loop, so the comparison of texts at the end
        // relies on the node having a text of its own.
        buttons.add(AllocSpeedButtonNode(i, SBNA_Text, name, SBNA_Spacing, 2, SBNA_UserData, i, TAG_END));
    }
    // The separator counts as a node too, which makes the total 9 with the eight buttons.
    buttons.add(AllocSpeedButtonNode(70, SBNA_Separator, TRUE, TAG_END));
    Object* sb = NewObject(SpeedBarClass(), nullptr, GA_ID, 21, GA_RelVerify, TRUE, SPEEDBAR_Buttons, &buttons.list,
                           TAG_END);
    EXPECT_EQ(Get(sb, SPEEDBAR_Total), 9u);
    EXPECT_EQ(Get(sb, SPEEDBAR_Visible), 9u) << "not shown: all count as visible";

    // Narrow enough that the nine nodes cannot all fit, which is what makes the bar scroll.
    OpenWindow w(Column(sb), 160, 40);
    LONG visible = static_cast<LONG>(Get(sb, SPEEDBAR_Visible));
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, 9);
    EXPECT_EQ(Get(sb, SPEEDBAR_Top), 0u);

    // Step right until the last button shows; one more step changes nothing.
    for (int i = 0; i < 20; ++i) SetGadgetAttrs(reinterpret_cast<Gadget*>(sb), w.win(), nullptr, SPEEDBAR_ScrollRight, 1, TAG_END);
    LONG top = static_cast<LONG>(Get(sb, SPEEDBAR_Top));
    // At the end, the first node shown plus the number shown reaches the total: with four visible,
    // for example, the top would be 5.
    EXPECT_EQ(top + static_cast<LONG>(Get(sb, SPEEDBAR_Visible)), 9);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(sb), w.win(), nullptr, SPEEDBAR_ScrollLeft, 1, TAG_END);
    EXPECT_EQ(static_cast<LONG>(Get(sb, SPEEDBAR_Top)), top - 1);

    // Disable button 8 the way programs do it, by attribute number.
    exec::Node* eighth = buttons.list.lh_TailPred->ln_Pred;
    SetGadgetAttrs(reinterpret_cast<Gadget*>(sb), w.win(), nullptr, SPEEDBAR_Buttons, ~IPTR(0), TAG_END);
    // The number is written out as base plus 11 and read back below through SBNA_Disabled, which
    // proves that the two are the same attribute.
    SetSpeedButtonNodeAttrs(eighth, Tag(0x80010000u + 11), TRUE, TAG_END);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(sb), w.win(), nullptr, SPEEDBAR_Buttons, &buttons.list, TAG_END);
    IPTR off = 0;
    GetSpeedButtonNodeAttrs(eighth, SBNA_Disabled, &off, TAG_END);
    EXPECT_EQ(off, 1u);

    // A click reports the button's number.
    QToolButton* shown = nullptr;
    for (auto* b : ObjectView(sb)->widget()->findChildren<QToolButton*>()) {
        // Takes the last button that could really be clicked; button 8 is left out because it is
        // now disabled.
        if (b->isVisible() && b->isEnabled()) shown = b;
    }
    ASSERT_NE(shown, nullptr);
    shown->click();
    auto in = w.input();
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].first, GadgetUp(21));
    // Which button was picked depends on the scroll position, so the text is worked out from the
    // code: 7 must belong to "Btn7".
    EXPECT_EQ(shown->text(), QString("Btn%1").arg(in[0].second));
}

// A separator is a line between the groups, wide and tall enough to see.
TEST(SpeedBar, SeparatorsStandBetweenTheGroups) {
    NodeList buttons(&FreeSpeedButtonNode);
    buttons.add(AllocSpeedButtonNode(1, SBNA_Text, "Left", TAG_END));
    buttons.add(AllocSpeedButtonNode(70, SBNA_Separator, TRUE, SBNA_Spacing, 2, TAG_END));
    buttons.add(AllocSpeedButtonNode(2, SBNA_Text, "Right", TAG_END));
    Object* sb = NewObject(SpeedBarClass(), nullptr, GA_ID, 21, SPEEDBAR_Buttons, &buttons.list, TAG_END);
    // Wide enough for both buttons and the separator, so nothing is scrolled out of view.
    OpenWindow w(Column(sb), 400, 40);
    DrainEvents();
    QWidget* bar = ObjectView(sb)->widget();
    auto tools = bar->findChildren<QToolButton*>();
    auto lines = bar->findChildren<QFrame*>();
    ASSERT_EQ(tools.size(), 2);
    QFrame* line = nullptr;
    // Other widgets, such as QLabel, are also QFrames, so the separator is picked by its vertical
    // line shape.
    for (QFrame* f : lines)
        if (f->frameShape() == QFrame::VLine) line = f;
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_GE(line->width(), 10);
    EXPECT_GE(line->height(), tools[0]->height() / 2);
    // QRect::right() is the last column inside the box: a button at 0 with a width of 50 gives 49.
    // The line must therefore start no earlier than the button's edge.
    EXPECT_GE(line->x(), tools[0]->geometry().right());
    EXPECT_LE(line->geometry().right(), tools[1]->x());
}

// The toolbar-state process changes buttons from its own thread around a
// detach and re-attach; the main thread shows the result.
TEST(SpeedBar, NodesChangedFromAnotherThread) {
    NodeList buttons(&FreeSpeedButtonNode);
    for (UWORD i = 1; i <= 4; ++i) buttons.add(AllocSpeedButtonNode(i, SBNA_Text, "Op", TAG_END));
    Object* sb = NewObject(SpeedBarClass(), nullptr, GA_ID, 21, SPEEDBAR_Buttons, &buttons.list, TAG_END);
    OpenWindow w(Column(sb), 400, 40);
    Window* win = w.win();
    // The thread uses the test's own variables by reference, so it must be joined before they go
    // out of scope.
    std::thread child([&] {
        SetGadgetAttrs(reinterpret_cast<Gadget*>(sb), win, nullptr, SPEEDBAR_Buttons, ~IPTR(0), TAG_END);
        // The list ends in a tail marker whose ln_Succ is null; stopping there keeps the marker
        // from being treated as a button.
        for (exec::Node* n = buttons.list.lh_Head; n->ln_Succ; n = n->ln_Succ) {
            // The nodes are changed only between the detach and the attach, while the main thread
            // may be drawing the bar.
            SetSpeedButtonNodeAttrs(n, SBNA_Disabled, TRUE, TAG_END);
        }
        SetGadgetAttrs(reinterpret_cast<Gadget*>(sb), win, nullptr, SPEEDBAR_Buttons, &buttons.list, TAG_END);
    });
    // Events are run before the join, so that work the child hands to the main thread can be done;
    // joining first would block the thread that has to do it.
    for (int i = 0; i < 200; ++i) DrainEvents();  // the main thread keeps showing meanwhile
    child.join();
    // Once more after the join, for anything that arrived after the last turn of the loop.
    DrainEvents();
    auto shown = ObjectView(sb)->widget()->findChildren<QToolButton*>();
    // Still four buttons, so attaching again replaced the old ones and did not add to them.
    ASSERT_EQ(shown.size(), 4);
    for (auto* b : shown) EXPECT_FALSE(b->isEnabled());
}

}  // namespace
