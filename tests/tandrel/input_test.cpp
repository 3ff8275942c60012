// Input: hit indexes, single and double clicks with their reports, hints;
// driven by GM_ messages and through the host widget with Qt events.
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <thread>

#include "fixture.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/intuitext.h"
#include "platform/intuition/view.h"
#include "platform/intuition/window.h"
#include "platform/intuition/windowclass.h"

namespace tandrel_test {
namespace {

// Checks how mouse input turns into item indexes, click types, hint texts and redraws, on two
// levels. Clicks sends messages straight to gadgets that are placed but not rendered, so the
// answers depend on the box, the attributes and the message. InWindow puts a gadget of a counting
// subclass into an open window and sends Qt events to its host widget, then looks at window
// messages, attributes, grabbed pixels and the render count. A gadget remembers its last click, so
// the order of presses within a test matters.
struct Clicks : ClassFixture {
    Object* Strip(LONG w, LONG h, std::initializer_list<std::pair<ULONG, LONG>> attrs, int count = 10) {
        std::vector<ULONG> colours(count, 0xFF808080);
        Object* o = Make(TANDREL_NodeType, 1, TANDREL_Nodes, BitMapList(colours), utility::TAG_END);
        for (auto [tag, value] : attrs) SetAttrs(o, tag, value, utility::TAG_END);
        // The box lies off the origin, so mixing up window and box coordinates would change the
        // results: Press takes box coordinates, hint queries take window ones.
        Place(o, 10, 20, static_cast<WORD>(w), static_cast<WORD>(h));
        return o;
    }
    // One SELECTDOWN at (x, y) relative to the box; answers the method's result.
    IPTR Press(Object* o, WORD x, WORD y, IPTR method = GM_GOACTIVE, UWORD code = SELECTDOWN) {
        InputEvent ie;
        ie.ie_Class = IECLASS_RAWMOUSE;
        ie.ie_Code = code;
        // -99 is no item index, so finding it afterwards proves that the method did not write a
        // termination code.
        termination = -99;
        gpInput m{method, &gi, &ie, &termination, {x, y}, nullptr};
        return DoMethodA(o, reinterpret_cast<Msg>(&m));
    }
    LONG termination = -99;
};

// With the current item at the start, the index is current + x / cell: current 3 at x 299 gives 3
// + 299 / 84 = 6. The case at y 5 lies above the picture and still hits, as only the position
// along the strip counts. Position 2 is unknown and hits nothing.
TEST_F(Clicks, HitIndexByPositionStyleAndOrientation) {
    struct Case {
        LONG style, position, vertical, current;
        WORD x, y;
        LONG index;
    } cases[] = {
        // 300 x 100: cells 84 in styles 1 and 2, 100 in style 0.
        {1, 0, 0, 0, 0, 50, 0},     {1, 0, 0, 0, 83, 50, 0},    {1, 0, 0, 0, 84, 50, 1},
        {1, 0, 0, 3, 299, 50, 6},   {0, 0, 0, 0, 99, 50, 0},    {0, 0, 0, 0, 100, 50, 1},
        {2, 0, 0, 2, 170, 5, 4},
        // Centred: start 108; the cell left of it spans 24 to 107, the one before it ends at 23.
        {1, 1, 0, 5, 108, 50, 5},   {1, 1, 0, 5, 191, 50, 5},   {1, 1, 0, 5, 192, 50, 6},
        {1, 1, 0, 5, 107, 50, 4},   {1, 1, 0, 5, 24, 50, 4},    {1, 1, 0, 5, 23, 50, 3},
        {1, 1, 0, 5, 0, 50, 3},     {1, 1, 0, 0, 100, 50, -1},  {0, 1, 0, 5, 100, 50, 5},
        {1, 2, 0, 5, 150, 50, -1},
        // No current item: item 0 is drawn in the centre, and hits count from it.
        {1, 1, 0, -1, 150, 50, 0},  {1, 1, 0, -1, 192, 50, 1},  {1, 1, 0, -1, 100, 50, -1},
    };
    for (const Case& c : cases) {
        // A new gadget for each case keeps one click from pairing with the last.
        Object* o = Strip(300, 100, {{TANDREL_Style, c.style}, {TANDREL_CurrentPosition, c.position},
                                     {TANDREL_Current, c.current}});
        Press(o, c.x, c.y);
        EXPECT_EQ(Get(o, TANDREL_ClickedIndex), c.index) << c.style << c.position << " " << c.x;
        Dispose(o);
    }
    // Every pixel of a centred strip reports the item drawn there: the
    // current one from the centre cell's start, each neighbour a whole cell on.
    for (LONG style : {0, 1, 2}) {
        Object* o = Strip(300, 100, {{TANDREL_Style, style}, {TANDREL_CurrentPosition, 1}, {TANDREL_Current, 5}});
        // Half a cell before the middle: 150 - 50 = 100 in style 0, and 150 - 42 = 108 in the
        // others.
        const LONG cell = style == 0 ? 100 : 84, start = 150 - cell / 2;
        for (WORD x = 0; x < 300; ++x) {
            // Stepping cell by cell avoids a division that rounds towards zero left of the centre.
            // At x 23 with start 108, items 5 and 4 start at 108 and 24, both too far right, and
            // item 3 starts at -60, so 3 is expected; (23 - 108) / 84 would give -1 and so item 4.
            LONG drawn = 5;
            while (start + (drawn - 5) * cell > x) --drawn;
            while (start + (drawn - 5 + 1) * cell <= x) ++drawn;
            // Quick presses on one item may count as double clicks, but the index is reported
            // either way.
            Press(o, x, 50);
            ASSERT_EQ(Get(o, TANDREL_ClickedIndex), drawn) << "style " << style << " x " << x;
        }
        Dispose(o);
    }
    // Vertical: along is y, the cell comes from the width.
    Object* v = Strip(100, 300, {{TANDREL_Style, 1}, {TANDREL_Vertical, TRUE}, {TANDREL_Current, 0}});
    // The second cell ends at y 167, so y 170 falls into item 2; x plays no part.
    Press(v, 90, 170);
    EXPECT_EQ(Get(v, TANDREL_ClickedIndex), 2);
}

TEST_F(Clicks, ClicksAreReportedWithTheIndexAndDoubleClicksOnce) {
    Object* o = Strip(300, 100, {{TANDREL_Style, 1}, {TANDREL_Current, 0}});
    // Set by hand, as no window is there to do it, to see that the press clears it.
    reinterpret_cast<Gadget*>(o)->Flags |= GFLG_SELECTED;
    // GMR_VERIFY together with GMR_NOREUSE ends the activation and asks for a gadget-up message,
    // whose code is the termination value. Here that is 100 / 84 = 1.
    EXPECT_EQ(Press(o, 100, 50), GMR_NOREUSE | GMR_VERIFY);
    EXPECT_EQ(termination, 1);
    EXPECT_EQ(Get(o, TANDREL_ClickType), TANDREL_CLICK_SINGLE);
    EXPECT_FALSE(reinterpret_cast<Gadget*>(o)->Flags & GFLG_SELECTED);
    // Ten pixels further on is still item 1: clicks pair by item, not by exact position. The test
    // relies on the presses following each other within the double-click time.
    EXPECT_EQ(Press(o, 110, 50), GMR_NOREUSE | GMR_VERIFY);  // the same item at once
    EXPECT_EQ(Get(o, TANDREL_ClickType), TANDREL_CLICK_DOUBLE);
    EXPECT_EQ(termination, 1);
    EXPECT_EQ(Press(o, 110, 50), GMR_NOREUSE | GMR_VERIFY);  // a third click is single
    EXPECT_EQ(Get(o, TANDREL_ClickType), TANDREL_CLICK_SINGLE);
    EXPECT_EQ(Press(o, 110, 50), GMR_NOREUSE | GMR_VERIFY);  // and a fourth double again
    EXPECT_EQ(Get(o, TANDREL_ClickType), TANDREL_CLICK_DOUBLE);
    EXPECT_EQ(Press(o, 10, 50), GMR_NOREUSE | GMR_VERIFY);   // another item: single
    EXPECT_EQ(Get(o, TANDREL_ClickType), TANDREL_CLICK_SINGLE);
    EXPECT_EQ(termination, 0);
    IPTR node = 0;
    GetAttr(TANDREL_ClickedNode, o, &node);
    EXPECT_EQ(node, reinterpret_cast<IPTR>(&nodes[0]));
}

TEST_F(Clicks, SlowClicksOnTheSameItemStaySingle) {
    Object* o = Strip(300, 100, {{TANDREL_Current, 0}});
    Press(o, 50, 50);
    // Moves the stored time back instead of making the test wait.
    Data(o)->clickSeconds -= 5;  // the first click long ago
    Press(o, 50, 50);
    EXPECT_EQ(Get(o, TANDREL_ClickType), TANDREL_CLICK_SINGLE);
}

TEST_F(Clicks, ClicksBesideOrPastTheItems) {
    Object* o = Strip(300, 100, {{TANDREL_Style, 1}, {TANDREL_CurrentPosition, 1}, {TANDREL_Current, 0}}, 3);
    // Left of item 0 in the centred layout: no item, nothing reported.
    EXPECT_EQ(Press(o, 50, 50), GMR_MEACTIVE);
    // Item 0 starts at 108, so x 50 has no index. The gadget stays active and the termination code
    // is left alone.
    EXPECT_EQ(Get(o, TANDREL_ClickedIndex), -1);
    EXPECT_EQ(termination, -99);
    // Past the last item: reported with its index, but no node.
    SetAttrs(o, TANDREL_CurrentPosition, 0, TANDREL_Current, 2, utility::TAG_END);
    // The index is 2 + 100 / 84 = 3, one beyond the last of the three items.
    EXPECT_EQ(Press(o, 100, 50), GMR_NOREUSE | GMR_VERIFY);
    EXPECT_EQ(termination, 3);
    IPTR node = 0xDEAD;
    GetAttr(TANDREL_ClickedNode, o, &node);
    // Reading 0 instead of the preset marker shows that the attribute was answered, with a null
    // node.
    EXPECT_EQ(node, 0u);
    // The same index again with the list dropped (and no current item): nothing.
    SetAttrs(o, TANDREL_Nodes, ~IPTR{0}, utility::TAG_END);
    // Without a current item the count starts at -1, and -1 + 100 / 84 gives index 0. That is a
    // new index and is reported even without a list; pressing it again is not.
    EXPECT_EQ(Press(o, 100, 50), GMR_NOREUSE | GMR_VERIFY);
    EXPECT_EQ(termination, 0);
    EXPECT_EQ(Press(o, 100, 50), GMR_MEACTIVE);
    EXPECT_EQ(termination, -99);
}

TEST_F(Clicks, HandleInputReportsTooAndOtherEventsAreNotClicks) {
    Object* o = Strip(300, 100, {{TANDREL_Current, 0}});
    EXPECT_EQ(Press(o, 150, 50, GM_HANDLEINPUT), GMR_NOREUSE | GMR_VERIFY);
    EXPECT_EQ(termination, 1);
    // A button release ends the input without GMR_VERIFY, so no gadget-up follows, while
    // GM_GOACTIVE just stays active. Neither changes the clicked index: x 250 would have been item
    // 2.
    EXPECT_EQ(Press(o, 250, 50, GM_HANDLEINPUT, SELECTUP), GMR_NOREUSE);
    EXPECT_EQ(Press(o, 250, 50, GM_GOACTIVE, SELECTUP), GMR_MEACTIVE);
    EXPECT_EQ(Get(o, TANDREL_ClickedIndex), 1);
    // Activation by program, as with ActivateGadget, comes without an input event. Both methods
    // then answer GMR_NOREUSE, but they differ in the stored click time: it is 0 after GM_GOACTIVE
    // and set after GM_HANDLEINPUT.
    gpInput none{GM_GOACTIVE, &gi, nullptr, &termination, {0, 0}, nullptr};
    EXPECT_EQ(DoMethodA(o, reinterpret_cast<Msg>(&none)), GMR_NOREUSE);
    EXPECT_EQ(Data(o)->clickSeconds, 0u);
    none.MethodID = GM_HANDLEINPUT;
    EXPECT_EQ(DoMethodA(o, reinterpret_cast<Msg>(&none)), GMR_NOREUSE);
    EXPECT_NE(Data(o)->clickSeconds, 0u);
}

TEST_F(Clicks, HintsByMode) {
    Object* o = Make(utility::TAG_END);
    exec::List l;
    exec::NewList(&l);
    char p0[] = "Work:Pictures/Holiday/beach.png";
    char p1[] = "RAM:sea.jpg";
    char tip[] = "The beach";
    // Zeroed, so a path or tooltip that is not filled in below is null.
    TandrelNode tn[2] = {};
    tn[0].tn_Path = p0;
    tn[0].tn_Tooltip = tip;
    tn[1].tn_Tooltip = tip;  // no path
    for (TandrelNode& t : tn) exec::AddTail(&l, reinterpret_cast<exec::Node*>(&t));
    exec::List pl;
    exec::NewList(&pl);
    exec::Node pn[2];
    pn[0].ln_Name = p0;
    pn[1].ln_Name = p1;
    for (exec::Node& n : pn) exec::AddTail(&pl, &n);
    Place(o, 10, 20, 300, 100);  // style 0: cells of 100
    auto hint = [&](LONG nodeType, LONG mode, WORD x, WORD y, IPTR type = GMQ_HINTINFO) -> std::string {
        // The old list is detached before NodeType changes and the new one comes after it, so
        // nodes of one kind are not left attached under the other type.
        SetAttrs(o, TANDREL_Nodes, nullptr, TANDREL_NodeType, nodeType, TANDREL_Nodes, nodeType == 2 ? &l : &pl, TANDREL_HintMode, mode,
                 TANDREL_Current, 0, utility::TAG_END);
        InputEvent ie;
        // Window coordinates: x 150 is 140 inside the box and falls into item 1, while x 250 is
        // 240 and past the two items.
        ie.ie_X = x;
        ie.ie_Y = y;
        // A non-null start value means that a refusal must write null too; if it were left in
        // place, the first check below would fail.
        STRPTR text = reinterpret_cast<STRPTR>(0x1);
        gpQuery q{GM_QUERY, &gi, &ie, type, &text};
        IPTR r = DoMethodA(o, reinterpret_cast<Msg>(&q));
        EXPECT_EQ(r == GMR_QUERY_ANSWERED, text != nullptr);
        EXPECT_TRUE(r == GMR_QUERY_ANSWERED || r == GMR_QUERY_NONE);
        return text ? text : "<none>";
    };
    EXPECT_EQ(hint(0, 1, 50, 60), "beach.png");
    EXPECT_EQ(hint(0, 1, 150, 60), "sea.jpg");
    EXPECT_EQ(hint(0, 2, 50, 60), p0);
    EXPECT_EQ(hint(0, 3, 50, 60), "<none>");   // tooltips only from TandrelNodes
    EXPECT_EQ(hint(2, 3, 50, 60), "The beach");
    EXPECT_EQ(hint(2, 1, 50, 60), "beach.png");
    EXPECT_EQ(hint(2, 1, 150, 60), "<none>");  // no path
    EXPECT_EQ(hint(2, 3, 150, 60), "The beach");
    EXPECT_EQ(hint(0, 0, 50, 60), "<none>");   // hints off
    EXPECT_EQ(hint(0, 1, 250, 60), "<none>");  // past the last item
    // The box covers x 10 to 309 and y from 20. Its border pixels do not count as inside, though x
    // 10 would otherwise be item 0.
    EXPECT_EQ(hint(0, 1, 10, 60), "<none>");   // on the edge: not inside
    EXPECT_EQ(hint(0, 1, 50, 20), "<none>");
    EXPECT_EQ(hint(0, 1, 309, 60), "<none>");
    EXPECT_EQ(hint(0, 1, 50, 60, 2), "<none>");  // another query type
    // The lists are locals and the gadget is disposed only in TearDown, so it has to let go of
    // them here.
    SetAttrs(o, TANDREL_Nodes, nullptr, utility::TAG_END);
}

// Counts the renders of the gadgets made from it.
int gRenders = 0;
// Counts on the way through and passes each message on to the superclass, so the gadget behaves
// like a plain one.
IPTR CountingDispatcher(Class* c, Object* o, Msg msg) {
    if (msg->MethodID == GM_RENDER) ++gRenders;
    return DoSuperMethodA(c, o, msg);
}

// The gadget in a window, shown by the host widget.
struct InWindow : ClassFixture {
    void SetUp() override {
        ClassFixture::SetUp();
        counting = MakeClass(nullptr, nullptr, cl, 0, 0);
        SetDispatcher(counting, &CountingDispatcher);
        std::vector<ULONG> colours(6, 0xFF4060A0);
        // Made without Make, because the window takes the gadget over and disposes it; listing it
        // in objects as well would dispose it twice.
        gadget = NewObject(counting, nullptr, GA_ID, 51, GA_RelVerify, TRUE, TANDREL_NodeType, 1, TANDREL_Style, 1,
                           TANDREL_HintMode, 2, utility::TAG_END);
        ASSERT_NE(gadget, nullptr);
        exec::List* l = BitMapList(colours);
        // Kept in the fixture because path nodes point into these strings.
        for (int i = 0; i < 6; ++i) names[i] = "Work:Pics/p" + std::to_string(i) + ".png";
        SetAttrs(gadget, TANDREL_Nodes, l, TANDREL_Current, 0, GA_ID, 51, utility::TAG_END);
        winObj = NewObject(nullptr, "window.class", WA_Title, "Filmstrip", WINDOW_GadgetHelp, TRUE, WA_Width, 400, WA_Height, 120,
                           WINDOW_Layout, gadget, utility::TAG_END);
        ASSERT_NE(winObj, nullptr);
        win = reinterpret_cast<intuition::Window*>(DoMethod(winObj, WM_OPEN));
        ASSERT_NE(win, nullptr);
        // Clears the events of opening, so that a later Flush returns just what the test caused.
        Drain();
        Flush();
    }
    void TearDown() override {
        // The order is fixed: a class cannot be freed while objects of it exist, and the subclass
        // has to be gone before the base fixture closes the library holding its superclass.
        if (winObj) DisposeObject(winObj);  // also the gadget
        EXPECT_TRUE(FreeClass(counting));
        ClassFixture::TearDown();
    }
    void Drain() {
        // Handling one event can post others, so several rounds are run.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Reads the window's messages until WMHI_LASTMSG, pairing each result with the code delivered
    // beside it. An empty vector means the window had nothing to report.
    std::vector<std::pair<ULONG, UWORD>> Flush() {
        Drain();
        std::vector<std::pair<ULONG, UWORD>> out;
        UWORD code = 0;
        for (ULONG r; (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            out.emplace_back(r, code);
        }
        return out;
    }
    QWidget* Widget() { return ObjectView(gadget)->widget(); }
    // Qt delivers the second press of a double click as MouseButtonDblClick in place of a normal
    // press, hence the type parameter. The release follows in both cases, as from a real mouse.
    void Click(QPoint at, QEvent::Type type = QEvent::MouseButtonPress) {
        QMouseEvent press(type, at, Widget()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Widget()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(Widget(), &release);
    }
    void Wheel(int notches) {
        QPoint at(50, 50);
        // Qt counts 120 units of angle for one notch of a usual wheel.
        QWheelEvent e(at, Widget()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Widget(), &e);
    }
    Class* counting = nullptr;
    Object* gadget = nullptr;
    Object* winObj = nullptr;
    intuition::Window* win = nullptr;
    std::string names[6];
};

TEST_F(InWindow, TheHostWidgetShowsTheStripAndItsSizes) {
    QWidget* w = Widget();
    EXPECT_EQ(w->minimumSizeHint(), QSize(80, 48));
    EXPECT_EQ(w->sizeHint(), QSize(300, 100));
    auto* g = reinterpret_cast<Gadget*>(gadget);
    EXPECT_EQ(Get(gadget, GA_Width), g->Width);
    EXPECT_EQ(Get(gadget, GA_Height), g->Height);
    QImage shot = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The layout decides the real height, so the cell is worked out from it: the film style takes
    // 8 pixels off each side, and a height of 100 would give 84.
    const int cell = g->Height - 16;
    EXPECT_EQ(shot.pixel(cell / 2, g->Height / 2), 0xFF4060A0u);
    // The first hole covers x 10 to 14 and y 2 to 6. This pixel is its middle, and x 9 is the last
    // one before it.
    EXPECT_EQ(shot.pixel(12, 4), Pen(2) | 0xFF000000u);  // a sprocket hole
    EXPECT_EQ(shot.pixel(9, 4), Pen(1) | 0xFF000000u);
}

TEST_F(InWindow, ClicksBecomeGadgetUpsWithTheIndex) {
    const int cell = reinterpret_cast<Gadget*>(gadget)->Height - 16;
    // Five pixels into the second cell, which is item 1.
    Click(QPoint(cell + 5, 40));
    auto events = Flush();
    ASSERT_EQ(events.size(), 1u);
    // The result joins the message class with the gadget's GA_ID in one value; the item index
    // travels separately in the code.
    EXPECT_EQ(events[0].first, WMHI_GADGETUP | 51u);
    EXPECT_EQ(events[0].second, 1);
    EXPECT_EQ(Get(gadget, TANDREL_ClickType), TANDREL_CLICK_SINGLE);
    // The second press of a double click.
    Click(QPoint(cell + 8, 40), QEvent::MouseButtonDblClick);
    events = Flush();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].second, 1);
    EXPECT_EQ(Get(gadget, TANDREL_ClickType), TANDREL_CLICK_DOUBLE);
    IPTR node = 0;
    GetAttr(TANDREL_ClickedNode, gadget, &node);
    EXPECT_EQ(node, reinterpret_cast<IPTR>(&nodes[1]));
}

TEST_F(InWindow, TheWheelStepsTheCurrentItemAndRedraws) {
    // Opening the window has already rendered the gadget, so the count restarts here.
    gRenders = 0;
    Wheel(-1);  // away from the user: forward
    Drain();
    EXPECT_EQ(Get(gadget, TANDREL_Current), 1);
    EXPECT_EQ(gRenders, 1);
    Wheel(1);
    Wheel(1);
    // Two steps back from item 1 end at 0: the wheel stops at the first item and does not run on
    // to -1.
    EXPECT_EQ(Get(gadget, TANDREL_Current), 0);
    EXPECT_EQ(Get(gadget, TANDREL_ClickType), TANDREL_CLICK_WHEEL);
    // Wheel steps change the click type but send no gadget-up.
    EXPECT_TRUE(Flush().empty());
}

TEST_F(InWindow, SettingAttributesWithTheWindowRedrawsAtOnce) {
    // With the window given, the class has what it needs to redraw by itself; no render is asked
    // for here.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(gadget), win, nullptr, TANDREL_Style, 0, utility::TAG_END);
    Drain();
    QImage shot = Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shot.pixel(12, 4), 0xFF4060A0u);  // the picture fills the whole height now
}

TEST_F(InWindow, OnlyAttributesThatChangeThePictureRedraw) {
    auto* g = reinterpret_cast<Gadget*>(gadget);
    // The cases share one gadget, each building on the state left by the one before. renders is
    // how often GM_RENDER must arrive, and taken is the call's result: 1 for an attribute the
    // class knows, even one without a redraw, and 0 for the unknown tag.
    struct Case {
        ULONG attr;
        IPTR value;
        int renders;
        ULONG taken;
    } cases[] = {
        {TANDREL_SpareLong, 5, 0, 1},      {TANDREL_Effect, 1, 1, 1},   {TANDREL_Current, 2, 1, 1},
        {TANDREL_SpareWord, 3, 1, 1},      {TANDREL_ShowName, 1, 1, 1}, {TANDREL_FreeNode, 0, 0, 1},
        {TANDREL_Nodes, ~IPTR{0}, 0, 1},   {utility::TAG_USER + 0x999, 1, 0, 0},
    };
    for (const Case& c : cases) {
        gRenders = 0;
        EXPECT_EQ(SetGadgetAttrs(g, win, nullptr, c.attr, c.value, utility::TAG_END), c.taken) << std::hex << c.attr;
        EXPECT_EQ(gRenders, c.renders) << std::hex << c.attr;
    }
    // Dropped with ~0, the pictures stay on screen until the next redraw.
    QImage shot = Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(shot.pixel(40, 40), Pen(1) | 0xFF000000u);
}

TEST_F(InWindow, TooltipsAskTheGadget) {
    auto* g = reinterpret_cast<Gadget*>(gadget);
    InputEvent ie;
    // Query events use window coordinates, so the gadget's own edges are added to reach a point
    // inside item 0.
    ie.ie_X = static_cast<WORD>(g->LeftEdge + 5);
    ie.ie_Y = static_cast<WORD>(g->TopEdge + 5);
    STRPTR text = nullptr;
    exec::List* l = nullptr;
    GetAttr(TANDREL_Nodes, gadget, reinterpret_cast<IPTR*>(&l));
    // Bitmap nodes have no path: no hint. Path nodes answer theirs.
    EXPECT_EQ(DoGadgetMethod(g, win, nullptr, GM_QUERY, nullptr, &ie, GMQ_HINTINFO, &text), GMR_QUERY_NONE);
    exec::List pl;
    exec::NewList(&pl);
    exec::Node pn[6];
    for (int i = 0; i < 6; ++i) {
        pn[i].ln_Name = names[i].data();
        exec::AddTail(&pl, &pn[i]);
    }
    // NodeType goes before the new list in the same call, so that the nodes are taken as paths.
    SetGadgetAttrs(g, win, nullptr, TANDREL_NodeType, 0, TANDREL_Nodes, &pl, TANDREL_Current, 0, utility::TAG_END);
    EXPECT_EQ(DoGadgetMethod(g, win, nullptr, GM_QUERY, nullptr, &ie, GMQ_HINTINFO, &text), GMR_QUERY_ANSWERED);
    EXPECT_STREQ(text, "Work:Pics/p0.png");
    // The same spot in widget coordinates, this time asked by way of the host's tooltip handling.
    // It has to be sent while pl is still attached.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), Widget()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(Widget(), &help);
    // pl and its nodes end with this test, before TearDown disposes the gadget.
    SetGadgetAttrs(g, win, nullptr, TANDREL_Nodes, nullptr, utility::TAG_END);
}

}  // namespace
}  // namespace tandrel_test
