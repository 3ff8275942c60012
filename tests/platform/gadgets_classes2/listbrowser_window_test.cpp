// listbrowser in an open window: what the user does reaches the nodes and the
// window's queue; what the program sets reaches the widget and queues nothing.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTableView>
#include <chrono>
#include <string>
#include <vector>

#include "gui_env.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/bitmap.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/listbrowser_internal.h"
#include "platform/gadgets/listbrowser_view.h"
#include "platform/graphics/bitmap_internal.h"
#include "platform/intuition/view.h"
#include "platform/intuition/windowclass.h"
#include "platform/graphics/colormap.h"
#include "platform/graphics/text.h"
#include "platform/intuition/screen.h"
#include "platform/utility/hooks.h"

using namespace gadgets;
using namespace intuition;

namespace {

struct Event {
    ULONG result;
    UWORD code;
};

struct ListWindow : ::testing::Test {
    void Open(std::initializer_list<utility::TagItem> extra = {}) {
        std::vector<TagItem> tags = {{GA_ID, 49},
                                     {GA_RelVerify, TRUE},
                                     {LISTBROWSER_ColumnInfo, reinterpret_cast<IPTR>(columns)},
                                     {LISTBROWSER_ColumnTitles, TRUE},
                                     {LISTBROWSER_Labels, reinterpret_cast<IPTR>(&list)}};
        tags.insert(tags.end(), extra.begin(), extra.end());
        tags.push_back({utility::TAG_END, 0});
        lb = NewObjectA(ListBrowserClass(), nullptr, tags.data());
        ASSERT_NE(lb, nullptr);
        winObj = NewObject(nullptr, "window.class", WA_Title, "List", WINDOW_GadgetHelp, TRUE, WA_Width, 400, WA_Height, 300, WINDOW_Layout, lb,
                           utility::TAG_END);
        win = reinterpret_cast<Window*>(DoMethod(winObj, WM_OPEN));
        ASSERT_NE(win, nullptr);
        Flush();
    }
    void SetUp() override {
        exec::NewList(&list);
        for (int i = 0; i < 6; ++i) names.push_back("file" + std::to_string(i));
        for (int i = 0; i < 6; ++i) {
            exec::AddTail(&list, AllocListBrowserNode(2, LBNCA_Text, names[i].c_str(), LBNA_Column, 1, LBNCA_Text, "x",
                                                      LBNA_Priority, i, utility::TAG_END));
        }
        columns = AllocLBColumnInfo(2, LBCIA_Column, 0, LBCIA_Title, "Name", LBCIA_Width, 150, LBCIA_Sortable, TRUE,
                                    LBCIA_SortArrow, TRUE, LBCIA_SortDirection, LBMSORT_FORWARD, LBCIA_Draggable, TRUE,
                                    LBCIA_Column, 1, LBCIA_Title, "Size", LBCIA_Weight, 100, utility::TAG_END);
    }
    void TearDown() override {
        if (winObj) DisposeObject(winObj);  // the gadget with it
        FreeListBrowserList(&list);
        FreeLBColumnInfo(columns);
    }
    std::vector<Event> Flush() {
        DrainEvents();
        std::vector<Event> out;
        UWORD code = 0;
        for (ULONG r; (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            if ((r & WMHI_CLASSMASK) == WMHI_GADGETUP) out.push_back({r, code});
        }
        return out;
    }
    QTableView* View() { return static_cast<QTableView*>(ObjectView(lb)->widget()); }
    QPoint Cell(int row, int column = 0) {
        return View()->visualRect(View()->model()->index(row, column)).center();
    }
    void Click(int row, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, mods, Cell(row));
    }
    IPTR Get(Tag t) {
        IPTR v = 0xDEAD;
        GetAttr(t, lb, &v);
        return v;
    }
    exec::Node* Nth(int i) {
        exec::Node* n = list.lh_Head;
        while (i-- > 0) n = n->ln_Succ;
        return n;
    }
    bool Selected(int i) {
        IPTR v = 0;
        GetListBrowserNodeAttrs(Nth(i), LBNA_Selected, &v, utility::TAG_END);
        return v != 0;
    }
    std::vector<std::string> names;
    exec::List list;
    ColumnInfo* columns = nullptr;
    Object* lb = nullptr;
    Object* winObj = nullptr;
    Window* win = nullptr;
};

TEST_F(ListWindow, ProgramRowsAndColumnsReachTheView) {
    Open();
    EXPECT_EQ(View()->model()->rowCount(), 6);
    EXPECT_EQ(View()->model()->data(View()->model()->index(2, 0)).toString(), "file2");
    EXPECT_EQ(View()->model()->headerData(1, Qt::Horizontal).toString(), "Size");
    EXPECT_FALSE(View()->horizontalHeader()->isHidden());
    EXPECT_EQ(View()->horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(View()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(View()->columnWidth(0), 150);
    // The weighted column takes the room that is left.
    EXPECT_EQ(View()->columnWidth(1), View()->viewport()->width() - 150);

    // A program change: the arrow turns, nothing is queued.
    SetLBColumnInfoAttrs(columns, LBCIA_Column, 0, LBCIA_SortDirection, LBMSORT_REVERSE, utility::TAG_END);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_ColumnInfo, columns, LISTBROWSER_Selected,
                   3, utility::TAG_END);
    EXPECT_EQ(View()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(Selected(3));
    EXPECT_TRUE(Flush().empty());

    // Detach: the view empties and the rows stay the program's.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, ~IPTR(0), utility::TAG_END);
    EXPECT_EQ(View()->model()->rowCount(), 0);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, &list, utility::TAG_END);
    EXPECT_EQ(View()->model()->rowCount(), 6);
}

TEST_F(ListWindow, ClicksAreWrittenIntoTheNodesThenQueued) {
    Open({{LISTBROWSER_MultiSelect, TRUE}});
    Click(1);
    auto ev = Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].result, WMHI_GADGETUP | 49);
    EXPECT_EQ(ev[0].code, 1);
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_NORMAL);
    EXPECT_EQ(Get(LISTBROWSER_Selected), 1u);
    EXPECT_EQ(Get(LISTBROWSER_SelectedNode), reinterpret_cast<IPTR>(Nth(1)));

    Click(4, Qt::ShiftModifier);  // a range
    Flush();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Selected(i), i >= 1 && i <= 4) << i;
    EXPECT_EQ(Get(LISTBROWSER_NumSelected), 4u);

    Click(2, Qt::ControlModifier);  // one out of the range
    Flush();
    EXPECT_FALSE(Selected(2));
    EXPECT_EQ(Get(LISTBROWSER_NumSelected), 3u);

    Click(5);  // a plain click starts again
    Flush();
    EXPECT_EQ(Get(LISTBROWSER_NumSelected), 1u);
    EXPECT_TRUE(Selected(5));
}

TEST_F(ListWindow, PersistentSelectToggles) {
    Open({{LISTBROWSER_MultiSelect, TRUE}, {LISTBROWSER_PersistSelect, TRUE}});
    Click(0);
    Click(2);
    Flush();
    EXPECT_TRUE(Selected(0));
    EXPECT_TRUE(Selected(2));
    Click(2);
    Flush();
    EXPECT_FALSE(Selected(2));
    EXPECT_EQ(Get(LISTBROWSER_NumSelected), 1u);
}

TEST_F(ListWindow, DoubleClickAndReadOnlyRows) {
    SetListBrowserNodeAttrs(Nth(3), LBNA_Flags, LBFLG_READONLY, utility::TAG_END);
    Open();
    // A double click: Qt delivers the first press and release as a click.
    Click(2);
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, Cell(2));
    auto ev = Flush();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_DOUBLECLICK);
    EXPECT_EQ(ev[1].code, 2);

    Click(3);
    EXPECT_TRUE(Flush().empty());
    EXPECT_FALSE(Selected(3));
    EXPECT_EQ(Get(LISTBROWSER_Selected), 2u);
}

TEST_F(ListWindow, TitleClicksTellTheColumn) {
    Open({{LISTBROWSER_TitleClickable, TRUE}});
    QHeaderView* h = View()->horizontalHeader();
    auto clickTitle = [&](int section) {
        QPoint p(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    };
    clickTitle(0);
    auto ev = Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_TITLECLICK);
    EXPECT_EQ(Get(LISTBROWSER_RelColumn), 0u);
    // The arrow is the program's to turn, not the header's.
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::AscendingOrder);
    clickTitle(1);  // not sortable
    EXPECT_TRUE(Flush().empty());
}

TEST_F(ListWindow, DraggedWidthsAreWrittenBack) {
    Open();
    QHeaderView* h = View()->horizontalHeader();
    h->resizeSection(0, 90);  // as a drag of the edge does
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(90, h->height() / 2));
    auto ev = Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_COLUMNADJUST);
    IPTR w = 0;
    GetLBColumnInfoAttrs(columns, LBCIA_Column, 0, LBCIA_Width, &w, utility::TAG_END);
    EXPECT_EQ(w, 90u);
}

TEST_F(ListWindow, InlineEditWritesTheCell) {
    SetListBrowserNodeAttrs(Nth(2), LBNCA_Editable, TRUE, LBNCA_MaxChars, 107, utility::TAG_END);
    Open({{LISTBROWSER_Editable, TRUE}});
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_EditNode, 2, LISTBROWSER_EditColumn, 0,
                   utility::TAG_END);
    auto* editor = View()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "file2");
    editor->setText("renamed");
    QTest::keyClick(editor, Qt::Key_Return);
    auto ev = Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].code, 2);
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_EDIT);
    const char* text = nullptr;
    GetListBrowserNodeAttrs(Nth(2), LBNA_Column, 0, LBNCA_Text, &text, utility::TAG_END);
    EXPECT_STREQ(text, "renamed");
    // The cell showed a text it did not copy (as a drawer row shows its
    // record's name): the edit goes into a copy of its own, the text stays.
    EXPECT_EQ(names[2], "file2");

    // A cell that is not editable does not open an editor.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_EditNode, 3, utility::TAG_END);
    DrainEvents();
    EXPECT_EQ(View()->viewport()->findChild<QLineEdit*>(), nullptr);
}

// The key that ends an edit ends it and nothing more: the window never gets
// it as a key of its own (a Return would open the row just renamed).
TEST_F(ListWindow, TheKeyThatEndsAnEditReachesNoOneElse) {
    SetListBrowserNodeAttrs(Nth(2), LBNCA_Editable, TRUE, utility::TAG_END);
    Open({{LISTBROWSER_Editable, TRUE}});
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_EditNode, 2, LISTBROWSER_EditColumn,
                       0, utility::TAG_END);
        auto shownEditor = [this]() -> QLineEdit* {
            for (QLineEdit* e : View()->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) return e;
            return nullptr;
        };
        QLineEdit* editor = shownEditor();
        ASSERT_NE(editor, nullptr) << key;
        QTest::keyPress(editor, key);
        DrainEvents();
        UWORD code = 0;
        std::vector<UWORD> keys;
        for (ULONG r; (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;)
            if ((r & WMHI_CLASSMASK) == WMHI_RAWKEY) keys.push_back(code);
        EXPECT_TRUE(keys.empty()) << "key " << key << " reached the window as " << keys.front();
        EXPECT_EQ(shownEditor(), nullptr) << "the edit goes on after " << key;
    }
}

// The field holds the start of a text longer than its cell takes: left as
// it was, the cell keeps the whole text (a drawer row's cut name, not a new one).
TEST_F(ListWindow, AnEditLeftAsItWasKeepsATextLongerThanTheField) {
    const std::string longText = std::string(110, 'L') + "\xE2\x80\xA6";
    SetListBrowserNodeAttrs(Nth(2), LBNCA_Text, longText.c_str(), LBNCA_Editable, TRUE, LBNCA_MaxChars, 107,
                            utility::TAG_END);
    Open({{LISTBROWSER_Editable, TRUE}});
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_EditNode, 2, LISTBROWSER_EditColumn, 0,
                   utility::TAG_END);
    auto* editor = View()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().size(), 107);
    QTest::keyClick(editor, Qt::Key_Return);
    auto ev = Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_EDIT);
    const char* text = nullptr;
    GetListBrowserNodeAttrs(Nth(2), LBNA_Column, 0, LBNCA_Text, &text, utility::TAG_END);
    EXPECT_EQ(std::string(text), longText);
}

TEST_F(ListWindow, BranchesOpenAndCloseByClick) {
    FreeListBrowserList(&list);
    const char* texts[] = {"Favorites", "Work", "Games", "Computer"};
    ULONG flags[] = {LBFLG_HASCHILDREN, LBFLG_HIDDEN, LBFLG_HIDDEN, 0};
    UWORD gens[] = {1, 2, 2, 1};
    for (int i = 0; i < 4; ++i) {
        exec::AddTail(&list, AllocListBrowserNode(2, LBNA_Generation, gens[i], LBNA_Flags, flags[i], LBNCA_Text,
                                                  texts[i], utility::TAG_END));
    }
    Open({{LISTBROWSER_Hierarchical, TRUE}});
    EXPECT_EQ(View()->model()->rowCount(), 2);
    // The branch marker sits at the left of the first column.
    QPoint marker = View()->visualRect(View()->model()->index(0, 0)).topLeft() + QPoint(8, 4);
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, marker);
    auto ev = Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_SHOWCHILDREN);
    EXPECT_EQ(View()->model()->rowCount(), 4);
    IPTR f = 0;
    GetListBrowserNodeAttrs(Nth(1), LBNA_Flags, &f, utility::TAG_END);
    EXPECT_FALSE(f & LBFLG_HIDDEN);
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, marker);
    Flush();
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_HIDECHILDREN);
    EXPECT_EQ(View()->model()->rowCount(), 2);
}

IPTR HintHook(utility::Hook* h, APTR, APTR message) {
    auto* m = static_cast<LBHintMsg*>(message);
    auto* seen = static_cast<std::vector<LONG>*>(h->h_Data);
    seen->push_back(m->lbh_Row);
    static std::string text;
    text = "hint " + std::to_string(m->lbh_Node->ln_Pri);
    return reinterpret_cast<IPTR>(text.c_str());
}

TEST_F(ListWindow, HintsComeFromTheHook) {
    std::vector<LONG> seen;
    utility::Hook hook;
    hook.h_Entry = &HintHook;
    hook.h_Data = &seen;
    Open({{LISTBROWSER_HintInfoHook, reinterpret_cast<IPTR>(&hook)}});
    QPoint p = Cell(4);
    QHelpEvent he(QEvent::ToolTip, p, View()->viewport()->mapToGlobal(p));
    QCoreApplication::sendEvent(View()->viewport(), &he);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 4);
    EXPECT_TRUE(Flush().empty());
}

// A program that builds its rows again attaches them and then sets the row it
// kept on top, in two calls, before the view has laid the new rows out.
// A list wider than its window scrolls sideways by the steps a program asks
// for (the wheel with Alt or Shift+Alt asks for them).
TEST_F(ListWindow, SidewaysStepsScrollAWideList) {
    SetLBColumnInfoAttrs(columns, LBCIA_Column, 0, LBCIA_Width, 1500, utility::TAG_END);
    Open();
    QScrollBar* bar = View()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list is wider than its window";
    const auto step = [&](IPTR position) {
        SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Position, position, utility::TAG_END);
        DrainEvents();
        return bar->value();
    };
    EXPECT_GT(step(LBP_SHIFTRIGHT), 0);
    EXPECT_EQ(step(LBP_RIGHTEDGE), bar->maximum());
    EXPECT_LT(step(LBP_SHIFTLEFT), bar->maximum());
    EXPECT_EQ(step(LBP_LEFTEDGE), 0);
    EXPECT_GT(step(LBP_PAGERIGHT), 0);
    EXPECT_EQ(step(LBP_PAGELEFT), 0);
}

TEST_F(ListWindow, TheTopRowSetAfterNewRowsIsTheFirstShown) {
    Open();
    exec::List rebuilt;
    exec::NewList(&rebuilt);
    for (int i = 0; i < 300; ++i)
        exec::AddTail(&rebuilt, AllocListBrowserNode(2, LBNCA_Text, "entry", LBNA_Column, 1, LBNCA_Text, "1 KB",
                                                     utility::TAG_END));
    auto* gadget = reinterpret_cast<Gadget*>(lb);
    for (ULONG top : {120u, 7u, 250u}) {
        SCOPED_TRACE(top);
        SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
        SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, &rebuilt, utility::TAG_END);
        SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Top, top, utility::TAG_END);
        DrainEvents();
        EXPECT_EQ(View()->indexAt(QPoint(2, 2)).row(), int(top));
        EXPECT_EQ(Get(LISTBROWSER_Top), top);
    }
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    FreeListBrowserList(&rebuilt);
}

TEST_F(ListWindow, HundredThousandRowsAttachFast) {
    Open({{LISTBROWSER_MultiSelect, TRUE}});
    exec::List big;
    exec::NewList(&big);
    for (int i = 0; i < 100000; ++i) {
        exec::AddTail(&big, AllocListBrowserNode(2, LBNCA_Text, "entry", LBNA_Column, 1, LBNCA_Text, "1 KB",
                                                 utility::TAG_END));
    }
    const auto t0 = std::chrono::steady_clock::now();
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, &big, utility::TAG_END);
    DrainEvents();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The benchmark holds the real figure (well under 0.2 s); this bound
    // leaves room for sanitizers and a loaded machine.
    EXPECT_LT(secs, 10.0);
    EXPECT_EQ(Get(LISTBROWSER_TotalNodes), 100000u);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Position, LBP_BOTTOM, utility::TAG_END);
    DrainEvents();
    EXPECT_EQ(View()->verticalScrollBar()->value(), View()->verticalScrollBar()->maximum());
    // The last rows are on screen: click the last one.
    const int last = View()->model()->rowCount() - 1;
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, Cell(last));
    Flush();
    EXPECT_EQ(Get(LISTBROWSER_Selected), 99999u);
    EXPECT_EQ(Get(LISTBROWSER_NumSelected), 1u);
    EXPECT_GT(Get(LISTBROWSER_Top), 99000u);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    FreeListBrowserList(&big);
}

// Rows attached, scrolled to and relaid after a change of their height cost
// the view the rows on screen: it never visits every row of a large list.
TEST_F(ListWindow, TheViewLooksOnlyAtTheRowsOnScreen) {
    Open();
    constexpr int kRows = 100000;
    exec::List big;
    exec::NewList(&big);
    for (int i = 0; i < kRows; ++i)
        exec::AddTail(&big, AllocListBrowserNode(2, LBNCA_Text, "entry", LBNA_Column, 1, LBNCA_Text, "1 KB",
                                                 utility::TAG_END));
    auto* gadget = reinterpret_cast<Gadget*>(lb);
    Object* tall = NewObject(LabelClass(), nullptr, LABEL_Text, "1\n2\n3", utility::TAG_END);
    const ULONG before = gadgets::lb::RowsTheViewsAskedFor();
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, &big, utility::TAG_END);
    DrainEvents();
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Top, kRows / 2, utility::TAG_END);
    DrainEvents();
    SetListBrowserNodeAttrs(big.lh_Head, LBNCA_Image, tall, utility::TAG_END);
    ListBrowserTextsChanged(lb, TRUE);
    DrainEvents();
    EXPECT_LT(gadgets::lb::RowsTheViewsAskedFor() - before, ULONG(kRows / 10)) << "rows the view asked about";
    EXPECT_EQ(View()->indexAt(QPoint(2, 2)).row(), kRows / 2);
    const int tallRow = std::max(View()->fontMetrics().height(), int(reinterpret_cast<Image*>(tall)->Height)) + 2;
    EXPECT_EQ(View()->visualRect(View()->model()->index(kRows - 1, 1)).height(), tallRow);
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Position, LBP_BOTTOM, utility::TAG_END);
    DrainEvents();
    EXPECT_EQ(View()->verticalScrollBar()->value(), View()->verticalScrollBar()->maximum());
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    FreeListBrowserList(&big);
    DisposeObject(tall);
}

// A large list reaches the view a part at a time, in the turns after it is
// attached, so that attaching it holds the loop for no longer than a part;
// a row asked for before it arrived brings the rest at once.
TEST_F(ListWindow, ALargeListReachesTheViewAPartAtATime) {
    Open();
    constexpr int kRows = 200000;
    exec::List big;
    exec::NewList(&big);
    for (int i = 0; i < kRows; ++i) exec::AddTail(&big, AllocListBrowserNode(1, LBNCA_Text, "entry", utility::TAG_END));
    auto* gadget = reinterpret_cast<Gadget*>(lb);
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, &big, utility::TAG_END);
    EXPECT_LT(View()->model()->rowCount(), kRows) << "rows told in the attaching turn";
    for (int turn = 0; turn < 1000 && View()->model()->rowCount() < kRows; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(View()->model()->rowCount(), kRows);
    EXPECT_EQ(View()->verticalHeader()->count(), kRows);

    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    constexpr int kTop = 150000;  // beyond the first part
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, &big, LISTBROWSER_Top, kTop, utility::TAG_END);
    EXPECT_GT(View()->model()->rowCount(), kTop) << "the rows up to the top asked for";
    DrainEvents();
    EXPECT_EQ(View()->indexAt(QPoint(2, 2)).row(), kTop);
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    FreeListBrowserList(&big);
}

}  // namespace

namespace {

TEST_F(ListWindow, ProgramChangesReachLinkedObjectsOnly) {
    exec::List other;
    exec::NewList(&other);
    for (int i = 0; i < 6; ++i) exec::AddTail(&other, AllocListBrowserNode(1, LBNCA_Text, "o", utility::TAG_END));
    Object* target = NewObject(ListBrowserClass(), nullptr, LISTBROWSER_Labels, &other, utility::TAG_END);
    Open({{ICA_TARGET, reinterpret_cast<IPTR>(target)}});
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Selected, 4, utility::TAG_END);
    IPTR v = 0;
    GetAttr(LISTBROWSER_Selected, target, &v);
    EXPECT_EQ(v, 4u);
    EXPECT_TRUE(Flush().empty());
    // The user's click reaches the target too, and the window as a gadget-up.
    Click(1);
    EXPECT_EQ(Flush().size(), 1u);
    GetAttr(LISTBROWSER_Selected, target, &v);
    EXPECT_EQ(v, 1u);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, ICA_TARGET, nullptr, utility::TAG_END);
    DisposeObject(target);
    FreeListBrowserList(&other);
}

TEST_F(ListWindow, KeysGoToTheWindow) {
    Open();
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Down);
    DrainEvents();
    UWORD code = 0;
    bool rawKey = false;
    for (ULONG r; (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
        rawKey |= (r & WMHI_CLASSMASK) == WMHI_RAWKEY;
    }
    EXPECT_TRUE(rawKey);
    EXPECT_EQ(static_cast<LONG>(Get(LISTBROWSER_Selected)), -1);  // the list itself does not move
}

TEST_F(ListWindow, CustomPensAndStylesArePainted) {
    SetListBrowserNodeAttrs(Nth(1), LBNA_Flags, LBFLG_CUSTOMPENS, LBNA_Column, 0, LBNCA_BGPen, 3, LBNCA_SoftStyle,
                            graphics::FSF_BOLD, utility::TAG_END);
    Open();
    const QRect cell = View()->visualRect(View()->model()->index(1, 0));
    const QImage shot = View()->viewport()->grab().toImage();
    graphics::ColorMap* cm = win->WScreen ? win->WScreen->ViewPort.ColorMap : nullptr;
    const QRgb want = graphics::PenARGB(cm ? cm : graphics::DefaultColorMap(), 3);
    EXPECT_EQ(shot.pixel(cell.right() - 2, cell.center().y()) & 0xFFFFFF, want & 0xFFFFFF);
    // A row without custom pens keeps the view's own background.
    const QRect plain = View()->visualRect(View()->model()->index(2, 0));
    EXPECT_NE(shot.pixel(plain.right() - 2, plain.center().y()) & 0xFFFFFF, want & 0xFFFFFF);
}

}  // namespace

namespace {

TEST_F(ListWindow, ACellsPictureStaysInsideItsColumn) {
    // A deep row in a narrow first column: indentation and picture are wider
    // than the column, and must not spill over the next one.
    FreeListBrowserList(&list);
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    graphics::BitMap* bm = graphics::NewBitMapFromImage(red, 32);
    Object* pic = NewObject(BitMapClass(), nullptr, BITMAP_BitMap, bm, BITMAP_Width, 16, BITMAP_Height, 16,
                            utility::TAG_END);
    const UWORD gens[] = {1, 2, 3};
    for (UWORD g : gens) {
        exec::AddTail(&list, AllocListBrowserNode(2, LBNA_Generation, g, LBNA_Flags,
                                                  g < 3 ? LBFLG_HASCHILDREN | LBFLG_SHOWCHILDREN : 0u, LBNCA_Image, pic,
                                                  LBNCA_Text, "deep", utility::TAG_END));
    }
    Open({{LISTBROWSER_Hierarchical, TRUE}});
    View()->horizontalHeader()->resizeSection(0, 30);
    DrainEvents();
    const QRect next = View()->visualRect(View()->model()->index(2, 1));
    ASSERT_GT(next.width(), 0);
    const QImage shot = View()->viewport()->grab().toImage();
    int redPixels = 0;
    for (int x = next.left(); x <= next.right(); ++x) {
        for (int y = next.top(); y <= next.bottom(); ++y) redPixels += (shot.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    }
    EXPECT_EQ(redPixels, 0);
    DisposeObject(winObj);
    winObj = nullptr;
    DisposeObject(pic);
    graphics::FreeBitMap(bm);
}

// Rows dressed again in place, as search results are once their types are
// known: each gets a new, taller label and its old one is disposed (its
// memory may go to the next label made). Told its cells changed, the view
// draws every row as a view made afresh does: the rows' new height, and no
// picture it kept of an old label.
TEST_F(ListWindow, LabelsMadeAgainInPlaceAreDrawnAnew) {
    FreeListBrowserList(&list);
    constexpr int kRows = 12;
    auto label = [](const std::string& text) {
        return NewObject(LabelClass(), nullptr, LABEL_Text, text.c_str(), utility::TAG_END);
    };
    std::vector<Object*> labels;
    std::vector<exec::Node*> rows;
    for (int i = 0; i < kRows; ++i) {
        labels.push_back(label("file" + std::to_string(i)));
        rows.push_back(AllocListBrowserNode(2, LBNCA_Image, labels.back(), utility::TAG_END));
        exec::AddTail(&list, rows.back());
    }
    Open();
    auto shot = [&] { return View()->viewport()->grab().toImage(); };
    shot();  // the first labels drawn and kept
    int reused = 0;
    for (int i = 0; i < kRows; ++i) {
        Object* dressed = label(std::string(size_t(i + 1), 'W') + "\nText");
        SetListBrowserNodeAttrs(rows[i], LBNCA_Image, dressed, utility::TAG_END);
        DisposeObject(labels[i]);
        reused += std::find(labels.begin(), labels.end(), dressed) != labels.end();
        labels[i] = dressed;
    }
    ListBrowserTextsChanged(lb, TRUE);
    DrainEvents();
    const QImage told = shot();
    // The same rows attached again: a view that starts over.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, ~IPTR(0), utility::TAG_END);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, &list, utility::TAG_END);
    DrainEvents();
    EXPECT_EQ(told, shot()) << reused << " labels were made at an old one's address";
    DisposeObject(winObj);
    winObj = nullptr;
    FreeListBrowserList(&list);
    for (Object* o : labels) DisposeObject(o);
}

// The rows' height follows their tallest picture, measured as each picture
// is set: attaching many rows, or repainting them, walks none of them for
// it, and a picture set in a shown row costs one walk of the rows, never of
// their cells.
TEST_F(ListWindow, TheTallestPictureIsKnownWithoutAWalkOfTheRows) {
    FreeListBrowserList(&list);
    constexpr int kRows = 5000;
    auto label = [](const char* text) { return NewObject(LabelClass(), nullptr, LABEL_Text, text, utility::TAG_END); };
    Object* one = label("one");
    Object* three = label("a\nb\nc");
    Object* five = label("1\n2\n3\n4\n5");
    auto heightOf = [](Object* o) { return int(reinterpret_cast<Image*>(o)->Height); };
    exec::Node* later = nullptr;
    for (int i = 0; i < kRows; ++i) {
        exec::Node* row = AllocListBrowserNode(2, LBNCA_Image, i == kRows / 2 ? three : one, LBNA_Column, 1, LBNCA_Text,
                                               "x", utility::TAG_END);
        exec::AddTail(&list, row);
        if (i == kRows / 3) later = row;
    }
    const ULONG walked = gadgets::lb::RowsWalkedForTallestPicture();
    Open();
    auto rowHeight = [&] { return View()->visualRect(View()->model()->index(0, 1)).height(); };
    EXPECT_EQ(rowHeight(), std::max(View()->fontMetrics().height(), heightOf(three)) + 2);
    ListBrowserTextsChanged(lb, FALSE);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Top, 40, utility::TAG_END);
    DrainEvents();
    EXPECT_EQ(gadgets::lb::RowsWalkedForTallestPicture(), walked) << "rows walked as they were attached and repainted";

    SetListBrowserNodeAttrs(later, LBNCA_Image, five, utility::TAG_END);
    ListBrowserTextsChanged(lb, TRUE);
    DrainEvents();
    EXPECT_EQ(rowHeight(), std::max(View()->fontMetrics().height(), heightOf(five)) + 2);
    EXPECT_EQ(gadgets::lb::RowsWalkedForTallestPicture(), walked + kRows);
    DisposeObject(winObj);
    winObj = nullptr;
    FreeListBrowserList(&list);
    for (Object* o : {one, three, five}) DisposeObject(o);
}

// A large list of taller rows shown in place of a small one (detached, then
// attached, as a drawer opens) and left again: the new heights go to the
// rows of the small list, never to each of the large one's.
TEST_F(ListWindow, AHeightChangedByALargeListResizesOnlyTheSmallOnesRows) {
    Open();
    constexpr int kRows = 100000;
    Object* tall = NewObject(LabelClass(), nullptr, LABEL_Text, "1\n2\n3", utility::TAG_END);
    exec::List big;
    exec::NewList(&big);
    for (int i = 0; i < kRows; ++i)
        exec::AddTail(&big, AllocListBrowserNode(2, LBNCA_Image, tall, LBNA_Column, 1, LBNCA_Text, "1 KB",
                                                 utility::TAG_END));
    auto* gadget = reinterpret_cast<Gadget*>(lb);
    auto rowHeight = [&](int row) { return View()->visualRect(View()->model()->index(row, 1)).height(); };
    const int plainRow = rowHeight(0);
    const ULONG before = gadgets::lb::RowsGivenANewHeight();
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, &big, utility::TAG_END);
    DrainEvents();
    EXPECT_EQ(rowHeight(kRows - 1),
              std::max(View()->fontMetrics().height(), int(reinterpret_cast<Image*>(tall)->Height)) + 2);
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, &list, utility::TAG_END);
    DrainEvents();
    EXPECT_EQ(rowHeight(5), plainRow);
    EXPECT_LE(gadgets::lb::RowsGivenANewHeight() - before, ULONG(names.size())) << "rows resized one by one";
    SetGadgetAttrs(gadget, win, nullptr, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    FreeListBrowserList(&big);
    DisposeObject(tall);
}

TEST_F(ListWindow, CheckBoxesTickSelectAndReport) {
    SetListBrowserNodeAttrs(Nth(2), LBNA_CheckBox, TRUE, utility::TAG_END);
    SetListBrowserNodeAttrs(Nth(3), LBNA_CheckBox, TRUE, LBNA_Flags, LBFLG_READONLY, utility::TAG_END);
    Open();
    auto tick = [&](int row) {
        QPoint p = View()->visualRect(View()->model()->index(row, 0)).topLeft() + QPoint(6, 6);
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, p);
    };
    tick(2);
    auto ev = Flush();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].code, 2);
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_CHECKED);
    IPTR checked = 0;
    GetListBrowserNodeAttrs(Nth(2), LBNA_Checked, &checked, utility::TAG_END);
    EXPECT_EQ(checked, TRUE);
    EXPECT_TRUE(Selected(2));
    tick(2);
    Flush();
    EXPECT_EQ(Get(LISTBROWSER_RelEvent), LBRE_UNCHECKED);
    // A read-only row is neither ticked nor reported.
    tick(3);
    EXPECT_TRUE(Flush().empty());
    GetListBrowserNodeAttrs(Nth(3), LBNA_Checked, &checked, utility::TAG_END);
    EXPECT_EQ(checked, FALSE);
}

}  // namespace

namespace {

TEST_F(ListWindow, AnotherColumnSetChangesTheColumns) {
    Open();
    ColumnInfo* three = AllocLBColumnInfo(3, LBCIA_Column, 0, LBCIA_Width, 20, LBCIA_Column, 1, LBCIA_Title, "Name",
                                          LBCIA_Width, 100, LBCIA_Column, 2, LBCIA_Title, "Date", LBCIA_Width, 80,
                                          utility::TAG_END);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_ColumnInfo, three, utility::TAG_END);
    EXPECT_EQ(View()->model()->columnCount(), 3);
    EXPECT_EQ(View()->model()->headerData(2, Qt::Horizontal).toString(), "Date");
    EXPECT_EQ(View()->columnWidth(2), 80);
    EXPECT_EQ(Get(LISTBROWSER_TotalColumns), 3u);
    // Fitted widths follow the longest text of each column.
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_AutoFit, TRUE, utility::TAG_END);
    const int fitted = View()->columnWidth(0);
    EXPECT_GE(fitted, View()->fontMetrics().horizontalAdvance("file0"));
    EXPECT_NE(fitted, 20);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_ColumnInfo, columns, LISTBROWSER_AutoFit,
                   FALSE, utility::TAG_END);
    EXPECT_EQ(View()->model()->columnCount(), 2);
    FreeLBColumnInfo(three);
}

// A column that shows its cells whole is as wide as its widest text where
// its width is less, and keeps a larger width; the others keep theirs.
TEST_F(ListWindow, AColumnShowingItsCellsWholeIsNeverNarrowerThanThem) {
    Open();
    const int name = View()->fontMetrics().horizontalAdvance("file0");
    ASSERT_GE(name, 26);  // with its padding, more than the first column holds
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "shown whole" : "as wide as kept");
        ColumnInfo* three = AllocLBColumnInfo(3, LBCIA_Column, 0, LBCIA_Width, 26, LBCIA_ShowWhole, whole,
                                              LBCIA_Column, 1, LBCIA_Width, 60, LBCIA_ShowWhole, TRUE, LBCIA_Column, 2,
                                              LBCIA_Weight, 100, utility::TAG_END);
        SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_ColumnInfo, three, utility::TAG_END);
        const int first = View()->columnWidth(0);
        if (whole) EXPECT_GT(first, name);
        else EXPECT_EQ(first, 26);
        EXPECT_EQ(View()->columnWidth(1), 60) << "wider than its text: kept";
        EXPECT_EQ(View()->columnWidth(2), View()->viewport()->width() - first - 60) << "the weighted one takes the rest";
        SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_ColumnInfo, columns, utility::TAG_END);
        FreeLBColumnInfo(three);
    }
}

// A program may free its column set once the rows are detached and before
// the window closes; the header laid out while the window hides must not
// read it.
TEST_F(ListWindow, ClosingAfterTheColumnSetIsFreedReadsNoTitle) {
    Open();
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, ~IPTR(0), utility::TAG_END);
    columns[0].ci_Title = const_cast<STRPTR>("Changed without telling");
    EXPECT_EQ(View()->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    columns[0].ci_Title = nullptr;
    FreeLBColumnInfo(columns);
    columns = nullptr;
    DoMethod(winObj, WM_CLOSE);
    DrainEvents();
}

}  // namespace

namespace {

// A program may free its column info before it closes the window; the header
// is asked for its size as the window hides and must not read freed titles.
TEST_F(ListWindow, ColumnInfoFreedBeforeTheWindowClosesIsLetGo) {
    Open();
    ASSERT_EQ(View()->model()->headerData(0, Qt::Horizontal).toString(), "Name");
    FreeLBColumnInfo(columns);
    columns = nullptr;
    EXPECT_EQ(Get(LISTBROWSER_ColumnInfo), 0u);
    DoMethod(winObj, WM_CLOSE);
    DrainEvents();
}

// Clicks quicker than the program takes them (the two of a double-click):
// each gadget-up reads its own event and row; one about rows the program
// has since replaced is dropped.
TEST_F(ListWindow, EachQueuedClickReadsItsOwnEvent) {
    Open();
    Click(2);
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, Cell(2));
    DrainEvents();
    std::vector<std::pair<ULONG, IPTR>> read;
    UWORD code = 0;
    for (ULONG r; (r = static_cast<ULONG>(DoMethod(winObj, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
        if ((r & WMHI_CLASSMASK) == WMHI_GADGETUP) read.emplace_back(Get(LISTBROWSER_RelEvent), Get(LISTBROWSER_Selected));
    }
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.front(), std::make_pair(LBRE_NORMAL, IPTR(2)));
    EXPECT_EQ(read.back(), std::make_pair(LBRE_DOUBLECLICK, IPTR(2)));

    Click(3);
    exec::List other;
    exec::NewList(&other);
    exec::AddTail(&other, AllocListBrowserNode(2, LBNCA_Text, "new", utility::TAG_END));
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, &other, utility::TAG_END);
    EXPECT_TRUE(Flush().empty()) << "the click was about a row that is gone";
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, ~IPTR(0), utility::TAG_END);
    FreeListBrowserList(&other);
}

}  // namespace

namespace {

// Fitted columns are measured in the list's own font: a larger one than the
// window's must not cut the longest text.
TEST_F(ListWindow, FittedColumnsMeasureTheListsOwnFont) {
    static const graphics::TextAttr large{"DejaVu Sans.font", 30, 0, 0};
    Open({{GA_TextAttr, reinterpret_cast<IPTR>(&large)}, {LISTBROWSER_AutoFit, TRUE}});
    const QFontMetrics shown(View()->font());
    EXPECT_GE(View()->columnWidth(0), shown.horizontalAdvance("file5")) << "measured at creation";
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, &list, utility::TAG_END);
    EXPECT_GE(View()->columnWidth(0), shown.horizontalAdvance("file5")) << "measured for new rows";
}

// A fitted column holds its longest text whole at every font size: a width
// rounded down by a fraction of a pixel drew it cut, with an ellipsis.
TEST_F(ListWindow, FittedTextsAreDrawnWholeAtEverySize) {
    const char* texts[] = {"16-Dec-26 10:33:17", "25 B (25 Bytes)", "Protection", "----rw-d"};
    exec::List rows;
    exec::NewList(&rows);
    for (const char* t : texts) exec::AddTail(&rows, AllocListBrowserNode(1, LBNCA_Text, t, utility::TAG_END));
    Open({{LISTBROWSER_AutoFit, TRUE}});
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_ColumnInfo, nullptr, LISTBROWSER_Labels,
                   &rows, utility::TAG_END);
    ColumnInfo* one = AllocLBColumnInfo(1, LBCIA_Column, 0, LBCIA_Width, 20, utility::TAG_END);
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_ColumnInfo, one, LISTBROWSER_ColumnTitles,
                   FALSE, utility::TAG_END);
    constexpr int kPadding = 6;  // the cell's margins, both sides
    std::vector<graphics::TextAttr> fonts;
    for (UWORD size = 9; size <= 24; ++size) fonts.push_back({"DejaVu Sans.font", size, 0, 0});
    for (const graphics::TextAttr& font : fonts) {
        SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, GA_TextAttr, &font, utility::TAG_END);
        const QFontMetrics shown(View()->font());
        for (const char* t : texts)
            EXPECT_EQ(shown.elidedText(t, Qt::ElideRight, View()->columnWidth(0) - kPadding).toStdString(), t)
                << "size " << font.ta_YSize;
    }
    SetGadgetAttrs(reinterpret_cast<Gadget*>(lb), win, nullptr, LISTBROWSER_Labels, nullptr, LISTBROWSER_ColumnInfo,
                   columns, utility::TAG_END);
    FreeLBColumnInfo(one);
    FreeListBrowserList(&rows);
}

}  // namespace
