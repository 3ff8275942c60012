// listbrowser nodes, column infos and the gadget's attributes with no window:
// what the program builds must read back unchanged.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/exec/lists.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/listbrowser_internal.h"
#include "platform/intuition/boopsi.h"

using namespace gadgets;
using namespace intuition;

namespace {

// Builds rows, cells, column infos and a gadget from tag lists and reads them back. NodeAttr reads
// rows and cells, and its result starts as 0xDEAD so that a tag nobody answered shows. The
// ListBrowserNode and ListBrowserTree tests work mostly on bare rows and lists, while the Gadget_
// tests attach five rows to a gadget and check that selection, counts and top row agree on both
// sides. The rows belong to the test throughout, so a gadget is disposed of before its list is
// freed.
IPTR NodeAttr(exec::Node* n, Tag tag, LONG column = -1) {
    IPTR v = 0xDEAD;
    if (column >= 0) {
        // LBNA_Column goes first because it chooses the cell that the tags after it speak of. Row
        // attributes need no cell, so the default of -1 leaves it out.
        GetListBrowserNodeAttrs(n, LBNA_Column, column, tag, &v, utility::TAG_END);
    } else {
        GetListBrowserNodeAttrs(n, tag, &v, utility::TAG_END);
    }
    return v;
}

TEST(ListBrowserNode, RowAttributesReadBack) {
    int key = 0;
    exec::Node* n = AllocListBrowserNode(1, LBNA_Flags, LBFLG_CUSTOMPENS | LBFLG_HASCHILDREN, LBNA_UserData, &key,
                                         LBNA_Generation, 2, LBNA_Priority, -3, LBNA_CheckBox, TRUE, LBNA_Checked,
                                         TRUE, LBNA_Selected, TRUE, utility::TAG_END);
    ASSERT_NE(n, nullptr);
    // The priority is signed, so -3 is widened through SIPTR and must come back with its sign, not
    // as the byte value 253. LBNA_Columns was never given as a tag: it comes from the first
    // argument of the allocation.
    struct {
        Tag tag;
        IPTR want;
    } cases[] = {
        {LBNA_Flags, LBFLG_CUSTOMPENS | LBFLG_HASCHILDREN},
        {LBNA_UserData, reinterpret_cast<IPTR>(&key)},
        {LBNA_Generation, 2},
        {LBNA_Priority, static_cast<IPTR>(static_cast<SIPTR>(-3))},
        {LBNA_CheckBox, TRUE},
        {LBNA_Checked, TRUE},
        {LBNA_Selected, TRUE},
        {LBNA_Columns, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(NodeAttr(n, c.tag), c.want) << std::hex << c.tag;
    EXPECT_EQ(n->ln_Pri, -3);  // the priority is the exec node's own
    FreeListBrowserNode(n);
}

TEST(ListBrowserNode, CellAttributesPerColumn) {
    static char name[] = "Name";
    // A real picture: a row measures its pictures as they are set.
    Object* image = intuition::NewObject(LabelClass(), nullptr, LABEL_Text, "picture", utility::TAG_END);
    // Each LBNA_Column turns the tags after it to another cell, up to the next one. The name is
    // static, as column 1 keeps the pointer and not the characters.
    exec::Node* n = AllocListBrowserNode(3, LBNA_Column, 0, LBNCA_Image, image, LBNCA_HorizJustify, LCJ_CENTRE,
                                         LBNCA_BGPen, 5, LBNA_Column, 1, LBNCA_Text, name, LBNCA_FGPen, 7,
                                         LBNCA_SoftStyle, 2, LBNCA_Editable, TRUE, LBNCA_MaxChars, 107,
                                         LBNCA_FillPen, 9, LBNA_Column, 2, LBNCA_CopyText, TRUE, LBNCA_Text,
                                         "copied", LBNCA_HorizJustify, LCJ_RIGHT, utility::TAG_END);
    // Some cases read what was never set: a missing text is 0, but a missing pen is -1, because 0
    // is a pen like the others.
    struct {
        LONG column;
        Tag tag;
        IPTR want;
    } cases[] = {
        {0, LBNCA_Image, reinterpret_cast<IPTR>(image)},
        {0, LBNCA_HorizJustify, LCJ_CENTRE},
        {0, LBNCA_BGPen, 5},
        {0, LBNCA_Text, 0},
        {1, LBNCA_Text, reinterpret_cast<IPTR>(name)},  // kept as given, not copied
        {1, LBNCA_FGPen, 7},
        {1, LBNCA_SoftStyle, 2},
        {1, LBNCA_Editable, TRUE},
        {1, LBNCA_MaxChars, 107},
        {1, LBNCA_FillPen, 9},
        {1, LBNCA_BGPen, static_cast<IPTR>(-1)},
        {2, LBNCA_HorizJustify, LCJ_RIGHT},
        {2, LBNCA_CopyText, TRUE},
    };
    for (const auto& c : cases) EXPECT_EQ(NodeAttr(n, c.tag, c.column), c.want) << c.column << " " << std::hex << c.tag;
    // This text is the row's own copy, so its contents are compared and not its address.
    auto* copied = reinterpret_cast<const char*>(NodeAttr(n, LBNCA_Text, 2));
    ASSERT_NE(copied, nullptr);
    EXPECT_STREQ(copied, "copied");
    // A column the node does not have: the attributes after it are ignored.
    SetListBrowserNodeAttrs(n, LBNA_Column, 5, LBNCA_FGPen, 1, utility::TAG_END);
    // The row has columns 0 to 2. The pen meant for column 5 must not land in another cell, so
    // column 1 still has 7, and asking for column 5 leaves 0xDEAD in place.
    EXPECT_EQ(NodeAttr(n, LBNCA_FGPen, 1), 7u);
    EXPECT_EQ(NodeAttr(n, LBNCA_FGPen, 5), 0xDEADu);
    FreeListBrowserNode(n);
    // The row only points at the picture and does not free it, so the test does, once the row is
    // gone.
    intuition::DisposeObject(image);
}

// A copy asked for in one column is that column's only: a row whose name
// is copied keeps pointing at the texts of the columns after it, which the
// program changes in place (a file's type once it is identified).
TEST(ListBrowserNode, CopyTextHoldsForItsOwnColumnOnly) {
    static char name[] = "pic.png";
    static char type[] = "File";
    exec::Node* n = AllocListBrowserNode(3, LBNA_Column, 1, LBNCA_CopyText, TRUE, LBNCA_Text, name, LBNA_Column, 2,
                                         LBNCA_Text, type, utility::TAG_END);
    ASSERT_NE(n, nullptr);
    // Both texts would read the same whether copied or not. Only the address tells a copy from the
    // caller's own array.
    EXPECT_NE(NodeAttr(n, LBNCA_Text, 1), reinterpret_cast<IPTR>(name));
    EXPECT_EQ(NodeAttr(n, LBNCA_Text, 2), reinterpret_cast<IPTR>(type));
    EXPECT_EQ(NodeAttr(n, LBNCA_CopyText, 2), IPTR(FALSE));
    FreeListBrowserNode(n);
}

TEST(ListBrowserNode, CopiedTextIsCutAtACharacterBoundary) {
    // "ab" + "é" (2 bytes): a 3-byte limit keeps "ab", never half a character.
    exec::Node* n = AllocListBrowserNode(1, LBNCA_MaxChars, 3, LBNCA_CopyText, TRUE, LBNCA_Text, "ab\xC3\xA9z",
                                         utility::TAG_END);
    // The text is five bytes long, and a plain cut after three would keep the first byte of the
    // two-byte letter. The z also ends the \xA9 escape in the source: a letter from a to f there
    // would be read as part of it.
    EXPECT_STREQ(reinterpret_cast<const char*>(NodeAttr(n, LBNCA_Text, 0)), "ab");
    FreeListBrowserNode(n);
}

// A row's cells live in one block with it and keep the rare facts (number,
// selected image, fill pen) apart: each cell keeps only its own, a copy can
// be made from the cell's own text, and a text given later drops the copy.
TEST(ListBrowserNode, EveryCellOfAWideRowKeepsItsOwnFacts) {
    // Only column 3 and the last one, 25, are given anything, so a fact kept in the wrong cell
    // shows up in one of the others.
    constexpr UWORD kColumns = 26;
    LONG number = 42;
    // There is no object at this address. It is only compared, so the row has to store a selected
    // image without looking into it.
    Object* selected = reinterpret_cast<Object*>(0x2000);
    static char given[] = "given";
    exec::Node* n = AllocListBrowserNode(kColumns, LBNA_Column, 3, LBNCA_Integer, &number, LBNCA_SelImage, selected,
                                         LBNCA_FillPen, 4, LBNA_Column, kColumns - 1, LBNCA_CopyText, TRUE,
                                         LBNCA_Text, "last column", utility::TAG_END);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(NodeAttr(n, LBNA_Columns), IPTR(kColumns));
    for (LONG column = 0; column < kColumns; ++column) {
        // Column 3 holds all three rare facts. Everywhere else they must read as unset, which is 0
        // for the two pointers and -1 for the pen.
        const bool rare = column == 3;
        EXPECT_EQ(NodeAttr(n, LBNCA_Integer, column), rare ? reinterpret_cast<IPTR>(&number) : 0) << column;
        EXPECT_EQ(NodeAttr(n, LBNCA_SelImage, column), rare ? reinterpret_cast<IPTR>(selected) : 0) << column;
        EXPECT_EQ(NodeAttr(n, LBNCA_FillPen, column), rare ? 4 : static_cast<IPTR>(-1)) << column;
        EXPECT_EQ(NodeAttr(n, LBNCA_CopyText, column), IPTR(column == kColumns - 1)) << column;
    }
    // The cell's own copy copied again (LBM_EDITNODE with the text read back).
    auto* own = reinterpret_cast<const char*>(NodeAttr(n, LBNCA_Text, kColumns - 1));
    // The new text is the very memory the old copy lives in, so it must be copied before the old
    // one is released. The other way round would read freed memory.
    SetListBrowserNodeAttrs(n, LBNA_Column, kColumns - 1, LBNCA_CopyText, TRUE, LBNCA_Text, own, utility::TAG_END);
    EXPECT_STREQ(reinterpret_cast<const char*>(NodeAttr(n, LBNCA_Text, kColumns - 1)), "last column");
    // CopyText is not given this time, and the request from the earlier call does not carry over:
    // the pointer is kept as it is and the flag reads FALSE.
    SetListBrowserNodeAttrs(n, LBNA_Column, kColumns - 1, LBNCA_Text, given, utility::TAG_END);
    EXPECT_EQ(NodeAttr(n, LBNCA_Text, kColumns - 1), reinterpret_cast<IPTR>(given));
    EXPECT_EQ(NodeAttr(n, LBNCA_CopyText, kColumns - 1), IPTR(FALSE));
    FreeListBrowserNode(n);
}

// A cell keeps a text or a picture in one place and both only beside its
// rare facts: each order of giving them, a copied text among them, and a
// picture taken away again must leave the other as it was.
TEST(ListBrowserNode, ACellKeepsItsTextAndPictureTogether) {
    Object* picture = intuition::NewObject(LabelClass(), nullptr, LABEL_Text, "picture", utility::TAG_END);
    static char shown[] = "shown";
    // The text and the picture each come first and second, with the text kept as a pointer or
    // copied. The last order also limits the copy to three bytes, so "shown" is kept as "sho".
    const std::vector<std::vector<TagItem>> orders = {
        {{LBNCA_Image, IPTR(picture)}, {LBNCA_Text, IPTR(shown)}},
        {{LBNCA_Text, IPTR(shown)}, {LBNCA_Image, IPTR(picture)}},
        {{LBNCA_Image, IPTR(picture)}, {LBNCA_CopyText, TRUE}, {LBNCA_Text, IPTR(shown)}},
        {{LBNCA_CopyText, TRUE}, {LBNCA_Text, IPTR(shown)}, {LBNCA_Image, IPTR(picture)}},
        {{LBNCA_Image, IPTR(picture)}, {LBNCA_MaxChars, 3}, {LBNCA_CopyText, TRUE}, {LBNCA_Text, IPTR(shown)}},
    };
    for (size_t i = 0; i < orders.size(); ++i) {
        std::vector<TagItem> tags = orders[i];
        // The table's lists have no end mark. It is added to this copy, since a tag list without
        // one would be read past its last item.
        tags.push_back({utility::TAG_END, 0});
        exec::Node* n = AllocListBrowserNodeA(1, tags.data());
        ASSERT_NE(n, nullptr);
        const bool copied = NodeAttr(n, LBNCA_CopyText, 0) != 0;
        // The expected text follows the limit read back from the row: only the last order set it
        // to 3.
        const std::string want = NodeAttr(n, LBNCA_MaxChars, 0) == 3 ? "sho" : "shown";
        EXPECT_EQ(NodeAttr(n, LBNCA_Image, 0), reinterpret_cast<IPTR>(picture)) << i;
        EXPECT_STREQ(reinterpret_cast<const char*>(NodeAttr(n, LBNCA_Text, 0)), want.c_str()) << i;
        // Taking the picture away must leave the text, its cut and its copied state alone.
        SetListBrowserNodeAttrs(n, LBNCA_Image, IPTR(0), utility::TAG_END);
        EXPECT_EQ(NodeAttr(n, LBNCA_Image, 0), 0u) << i;
        EXPECT_STREQ(reinterpret_cast<const char*>(NodeAttr(n, LBNCA_Text, 0)), want.c_str()) << i;
        EXPECT_EQ(NodeAttr(n, LBNCA_CopyText, 0) != 0, copied) << i;
        // Now the other way round: the text goes and the picture comes back in one call, and
        // clearing the text must not take the picture with it.
        SetListBrowserNodeAttrs(n, LBNCA_Text, IPTR(0), LBNCA_Image, IPTR(picture), utility::TAG_END);
        EXPECT_EQ(NodeAttr(n, LBNCA_Text, 0), 0u) << i;
        EXPECT_EQ(NodeAttr(n, LBNCA_Image, 0), reinterpret_cast<IPTR>(picture)) << i;
        FreeListBrowserNode(n);
    }
    intuition::DisposeObject(picture);
}

TEST(ListBrowserNode, ReadOnlyRowsCannotBeSelected) {
    exec::Node* n = AllocListBrowserNode(1, LBNA_Flags, LBFLG_READONLY, LBNA_Selected, TRUE, utility::TAG_END);
    // The row was asked to be selected when it was made, and the flag wins over that. Selecting
    // the whole list below must pass it over as well.
    EXPECT_EQ(NodeAttr(n, LBNA_Selected), FALSE);
    exec::List list;
    exec::NewList(&list);
    exec::AddTail(&list, n);
    ListBrowserSelectAll(&list);
    EXPECT_EQ(NodeAttr(n, LBNA_Selected), FALSE);
    // This frees the row along with the list, so n is not freed on its own.
    FreeListBrowserList(&list);
}

TEST(ListBrowserNode, FreeListLeavesTheListEmpty) {
    exec::List list;
    exec::NewList(&list);
    for (int i = 0; i < 3; ++i) exec::AddTail(&list, AllocListBrowserNode(1, LBNCA_Text, "x", utility::TAG_END));
    FreeListBrowserList(&list);
    // In an empty exec list lh_Head points at the list's own lh_Tail field, which is null and is
    // read here as ln_Succ. A head left pointing at a freed row would not pass for empty.
    EXPECT_EQ(list.lh_Head->ln_Succ, nullptr);
    // A null list is accepted and nothing is done.
    FreeListBrowserList(nullptr);
}

// Rows found a few at a time as the list grows are attached without a walk
// of the list, as the walk would find them: their number, which are shown
// and which is selected. A list grown by rows not found is walked.
TEST(ListBrowserNode, RowsFoundAsTheListGrowsAttachUnwalked) {
    exec::List list;
    exec::NewList(&list);
    // This record carries the search from one call to the next, so the same one has to be passed
    // while the list grows.
    ListBrowserFoundRows found;
    auto add = [&](ULONG flags, BOOL selected) {
        exec::Node* n = AllocListBrowserNode(1, LBNA_Flags, flags, LBNA_Selected, selected, utility::TAG_END);
        exec::AddTail(&list, n);
        return n;
    };
    add(0, FALSE);
    add(LBFLG_HIDDEN, FALSE);
    // The last argument is the most rows to take in one call. With two rows and a limit of 1 a row
    // is left over, so the answer is FALSE; the next call takes it and answers TRUE.
    EXPECT_FALSE(FindListBrowserRows(&found, &list, 1));
    EXPECT_TRUE(FindListBrowserRows(&found, &list, 5));
    exec::Node* picked = add(0, TRUE);
    add(0, FALSE);
    // The search goes on from where it stopped and takes in just the two rows added since.
    EXPECT_TRUE(FindListBrowserRows(&found, &list, 5));
    Object* lb = NewObject(ListBrowserClass(), nullptr, utility::TAG_END);
    // The counter is a running total, so it is noted here and only its growth is checked.
    const ULONG walked = lb::RowsWalkedToAttach();
    SetAttrs(lb, LISTBROWSER_Labels, &list, LISTBROWSER_FoundRows, &found, utility::TAG_END);
    EXPECT_EQ(lb::RowsWalkedToAttach(), walked);
    auto get = [&](Tag tag) {
        IPTR v = 0xDEAD;
        GetAttr(tag, lb, &v);
        return v;
    };
    EXPECT_EQ(get(LISTBROWSER_TotalNodes), 4u);
    EXPECT_EQ(get(LISTBROWSER_TotalVisibleNodes), 3u);
    // The selected row's number counts hidden rows too: row 1 is hidden and the picked row is
    // still 2, not 1.
    EXPECT_EQ(get(LISTBROWSER_Selected), 2u);
    EXPECT_EQ(get(LISTBROWSER_SelectedNode), IPTR(picked));

    ListBrowserFoundRows before;
    // This record is complete for four rows, and the row added next makes it out of date.
    FindListBrowserRows(&before, &list, 10);
    add(0, FALSE);
    SetAttrs(lb, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    SetAttrs(lb, LISTBROWSER_Labels, &list, LISTBROWSER_FoundRows, &before, utility::TAG_END);
    // A record of four rows does not fit a list of five, so it is set aside and the whole list is
    // walked. The count grows by 5, not by 1 for the new row.
    EXPECT_EQ(lb::RowsWalkedToAttach(), walked + 5);
    EXPECT_EQ(get(LISTBROWSER_TotalNodes), 5u);
    // The gadget lets go of the list and is disposed of before the rows are freed, so it never
    // points at freed ones.
    SetAttrs(lb, LISTBROWSER_Labels, nullptr, utility::TAG_END);
    DisposeObject(lb);
    FreeListBrowserList(&list);
}

TEST(ListBrowserColumns, AttributesReadBack) {
    ColumnInfo* ci = AllocLBColumnInfo(3, LBCIA_Column, 0, LBCIA_Width, 26, LBCIA_Draggable, FALSE, LBCIA_UserData, 0,
                                       LBCIA_Column, 1, LBCIA_Title, "Name", LBCIA_Weight, 100, LBCIA_Sortable, TRUE,
                                       LBCIA_SortArrow, TRUE, LBCIA_SortDirection, LBMSORT_REVERSE, LBCIA_Draggable,
                                       TRUE, LBCIA_Reserved, 1, LBCIA_UserData, 1, LBCIA_Column, 2, LBCIA_Width, 10,
                                       LBCIA_UserData, 99, utility::TAG_END);
    ASSERT_NE(ci, nullptr);
    EXPECT_EQ(ColumnCount(ci), 3);
    // Columns 0 and 2 also show what is read when nothing was given: not sortable, and a weight of
    // 0.
    struct {
        LONG column;
        Tag tag;
        IPTR want;
    } cases[] = {
        {0, LBCIA_Width, 26},        {0, LBCIA_Draggable, FALSE}, {0, LBCIA_Sortable, FALSE},
        {0, LBCIA_UserData, 0},      {1, LBCIA_Weight, 100},      {1, LBCIA_Sortable, TRUE},
        {1, LBCIA_SortArrow, TRUE},  {1, LBCIA_SortDirection, LBMSORT_REVERSE},
        {1, LBCIA_Draggable, TRUE},  {1, LBCIA_Reserved, 1},      {1, LBCIA_UserData, 1},
        {2, LBCIA_Width, 10},        {2, LBCIA_Weight, 0},        {2, LBCIA_UserData, 99},
    };
    for (const auto& c : cases) {
        IPTR v = 0xDEAD;
        // The result is the number of attributes answered. LBCIA_Column only chooses the column
        // and is not counted, so one tag gives 1.
        EXPECT_EQ(GetLBColumnInfoAttrs(ci, LBCIA_Column, c.column, c.tag, &v, utility::TAG_END), 1);
        EXPECT_EQ(v, c.want) << c.column << " " << std::hex << c.tag;
    }
    const char* title = nullptr;
    GetLBColumnInfoAttrs(ci, LBCIA_Column, 1, LBCIA_Title, &title, utility::TAG_END);
    EXPECT_STREQ(title, "Name");
    // A column past the end answers nothing.
    IPTR v = 0xDEAD;
    // The columns are 0 to 2, so 3 is the first one past the end: nothing is counted and the
    // variable keeps its 0xDEAD.
    EXPECT_EQ(GetLBColumnInfoAttrs(ci, LBCIA_Column, 3, LBCIA_Width, &v, utility::TAG_END), 0);
    EXPECT_EQ(v, 0xDEADu);
    FreeLBColumnInfo(ci);
}

TEST(ListBrowserTree, ShowAndHideChildren) {
    // A: B (C, D), E; F
    exec::List list;
    exec::NewList(&list);
    // The tree is told by order and generation alone: a row's children are the rows after it with
    // a higher generation, up to the next one that is not higher. A to F get 1, 2, 3, 3, 2, 1.
    auto add = [&](UWORD gen, ULONG flags) {
        exec::Node* n = AllocListBrowserNode(1, LBNA_Generation, gen, LBNA_Flags, flags, utility::TAG_END);
        exec::AddTail(&list, n);
        return n;
    };
    // The rows below A start with LBFLG_HIDDEN, set by the test itself, so the tree begins closed.
    exec::Node* a = add(1, LBFLG_HASCHILDREN);
    exec::Node* b = add(2, LBFLG_HASCHILDREN | LBFLG_HIDDEN);
    exec::Node* c = add(3, LBFLG_HIDDEN);
    exec::Node* d = add(3, LBFLG_HIDDEN);
    exec::Node* e = add(2, LBFLG_HIDDEN);
    exec::Node* f = add(1, 0);
    auto hidden = [&](exec::Node* n) { return (NodeAttr(n, LBNA_Flags) & LBFLG_HIDDEN) != 0; };

    ShowListBrowserNodeChildren(a, 1);  // one level: B and E, not B's children
    EXPECT_TRUE(NodeAttr(a, LBNA_Flags) & LBFLG_SHOWCHILDREN);
    EXPECT_FALSE(hidden(b));
    EXPECT_TRUE(hidden(c));
    EXPECT_TRUE(hidden(d));
    EXPECT_FALSE(hidden(e));
    // F has the same generation as A, so it ends A's branch and is left as it was.
    EXPECT_FALSE(hidden(f));

    ShowListBrowserNodeChildren(b, 1);
    EXPECT_FALSE(hidden(c));
    HideListBrowserNodeChildren(a);  // the whole branch goes
    for (exec::Node* n : {b, c, d, e}) EXPECT_TRUE(hidden(n));
    // A's own mark goes, but B has to be remembered as open. Showing A one level deep then brings
    // C back, which the first such call left hidden because B was still closed.
    EXPECT_FALSE(NodeAttr(a, LBNA_Flags) & LBFLG_SHOWCHILDREN);
    // Opening A again brings back B's open branch too.
    ShowListBrowserNodeChildren(a, 1);
    EXPECT_FALSE(hidden(c));

    HideAllListBrowserChildren(&list);
    for (exec::Node* n : {b, c, d, e}) EXPECT_TRUE(hidden(n));
    // Every level is opened, so C and D show without B being opened by itself.
    ShowAllListBrowserChildren(&list);
    for (exec::Node* n : {b, c, d, e}) EXPECT_FALSE(hidden(n));
    FreeListBrowserList(&list);
}

// Gives each test a gadget without a window that takes multiple selection, attached to the rows
// row0 to row4.
struct Gadget_ : ::testing::Test {
    void SetUp() override {
        exec::NewList(&list);
        // All names are stored before the first row is made. The rows keep the c_str() pointers,
        // and a vector that grew afterwards would move its strings and leave those pointers
        // dangling.
        for (int i = 0; i < 5; ++i) {
            names.push_back("row" + std::to_string(i));
        }
        for (int i = 0; i < 5; ++i) {
            exec::AddTail(&list, AllocListBrowserNode(1, LBNCA_Text, names[i].c_str(), utility::TAG_END));
        }
        lb = NewObject(ListBrowserClass(), nullptr, GA_ID, 49, LISTBROWSER_Labels, &list, LISTBROWSER_MultiSelect,
                       TRUE, utility::TAG_END);
        ASSERT_NE(lb, nullptr);
    }
    void TearDown() override {
        // The gadget goes first because it still refers to the list and its rows.
        DisposeObject(lb);
        FreeListBrowserList(&list);
    }
    IPTR Get(Tag t) {
        IPTR v = 0xDEAD;
        GetAttr(t, lb, &v);
        return v;
    }
    // Counts from 0 along the list itself, hidden rows included. It does not look for the end, so
    // i must be less than the number of rows.
    exec::Node* Nth(int i) {
        exec::Node* n = list.lh_Head;
        while (i-- > 0) n = n->ln_Succ;
        return n;
    }
    // The rows point into these strings, so the names may not change while the list is alive.
    std::vector<std::string> names;
    exec::List list;
    Object* lb = nullptr;
};

TEST_F(Gadget_, SelectionIsWrittenIntoTheNodes) {
    EXPECT_EQ(Get(LISTBROWSER_TotalNodes), 5u);
    // No selection reads as -1. IPTR is unsigned, so the value is cast to LONG before it is
    // compared.
    EXPECT_EQ(static_cast<LONG>(Get(LISTBROWSER_Selected)), -1);
    SetAttrs(lb, LISTBROWSER_Selected, 2, utility::TAG_END);
    EXPECT_EQ(Get(LISTBROWSER_SelectedNode), reinterpret_cast<IPTR>(Nth(2)));
    EXPECT_EQ(NodeAttr(Nth(2), LBNA_Selected), TRUE);
    EXPECT_EQ(Get(LISTBROWSER_NumSelected), 1u);
    // Choosing a row through the gadget replaces the selection even with multiple selection on:
    // row 2 is let go when row 4 is taken.
    SetAttrs(lb, LISTBROWSER_SelectedNode, Nth(4), utility::TAG_END);
    EXPECT_EQ(static_cast<LONG>(Get(LISTBROWSER_Selected)), 4);
    EXPECT_EQ(NodeAttr(Nth(2), LBNA_Selected), FALSE);
    // This call gets only the list, yet the gadget's count follows without the list being attached
    // again.
    ListBrowserSelectAll(&list);
    EXPECT_EQ(Get(LISTBROWSER_NumSelected), 5u);
    // Selecting -1 lets all five rows go, not just the last one chosen.
    SetAttrs(lb, LISTBROWSER_Selected, -1, utility::TAG_END);
    EXPECT_EQ(Get(LISTBROWSER_NumSelected), 0u);
    EXPECT_EQ(Get(LISTBROWSER_SelectedNode), 0u);
}

// Whether any row is selected is known without a walk: every way a row is
// selected or let go, and a selected row freed, keeps the answer true.
TEST_F(Gadget_, AnyRowSelectedFollowsEveryWayOfSelecting) {
    // There is no window to click in, so the steps call ClickRow on the gadget's own data.
    lb::Data* d = lb::DataOf(lb);
    // The steps build on each other, so their order matters. Setting row 1 twice must count once,
    // or letting it go once would not give FALSE. The click takes row 3 and the range adds row 4,
    // so toggling 4 off still leaves 3, and only toggling 3 off empties the selection.
    struct {
        const char* step;
        std::function<void()> act;
        BOOL any;
    } steps[] = {
        {"none yet", [] {}, FALSE},
        {"the gadget's Selected", [&] { SetAttrs(lb, LISTBROWSER_Selected, 2, utility::TAG_END); }, TRUE},
        {"Selected -1", [&] { SetAttrs(lb, LISTBROWSER_Selected, -1, utility::TAG_END); }, FALSE},
        {"select all", [&] { ListBrowserSelectAll(&list); }, TRUE},
        {"clear all", [&] { ListBrowserClearAll(&list); }, FALSE},
        {"a node's LBNA_Selected", [&] { SetListBrowserNodeAttrs(Nth(1), LBNA_Selected, TRUE, utility::TAG_END); }, TRUE},
        {"set again", [&] { SetListBrowserNodeAttrs(Nth(1), LBNA_Selected, TRUE, utility::TAG_END); }, TRUE},
        {"and let go once", [&] { SetListBrowserNodeAttrs(Nth(1), LBNA_Selected, FALSE, utility::TAG_END); }, FALSE},
        {"a click", [&] { lb::ClickRow(d, 3, false, false); }, TRUE},
        {"a range", [&] { lb::ClickRow(d, 4, true, false); }, TRUE},
        {"the click's row toggled off", [&] { lb::ClickRow(d, 4, false, true); }, TRUE},
        {"the other toggled off", [&] { lb::ClickRow(d, 3, false, true); }, FALSE},
        {"a selected row freed",
         [&] {
             SetListBrowserNodeAttrs(Nth(0), LBNA_Selected, TRUE, utility::TAG_END);
             // The gadget is detached before the row is taken out, so it does not hold a row that
             // is about to be freed. The four that are left are attached again for the count
             // below.
             SetAttrs(lb, LISTBROWSER_Labels, ~IPTR(0), utility::TAG_END);
             FreeListBrowserNode(exec::RemHead(&list));
             SetAttrs(lb, LISTBROWSER_Labels, &list, utility::TAG_END);
         },
         FALSE},
    };
    for (const auto& step : steps) {
        step.act();
        // This call takes no list or gadget and cannot be asked about these rows alone, so the
        // gadget's own count is checked beside it.
        EXPECT_EQ(AnyListBrowserNodeSelected(), step.any) << step.step;
        EXPECT_EQ(Get(LISTBROWSER_NumSelected) > 0, step.any == TRUE) << step.step;
    }
}

TEST_F(Gadget_, DetachingKeepsTheNodes) {
    // Both 0 and all bits set detach the list, and both read back as 0.
    for (IPTR detach : {IPTR(0), ~IPTR(0)}) {
        SetAttrs(lb, LISTBROWSER_Labels, detach, utility::TAG_END);
        EXPECT_EQ(Get(LISTBROWSER_Labels), 0u);
        EXPECT_EQ(Get(LISTBROWSER_TotalNodes), 0u);
        // The rows are the program's: they are still there to change and attach again.
        EXPECT_STREQ(reinterpret_cast<const char*>(NodeAttr(Nth(3), LBNCA_Text, 0)), "row3");
        // The row is selected while no gadget has the list, so the gadget can learn of it only
        // when the list is attached again.
        SetListBrowserNodeAttrs(Nth(3), LBNA_Selected, TRUE, utility::TAG_END);
        SetAttrs(lb, LISTBROWSER_Labels, &list, LISTBROWSER_Top, 2, utility::TAG_END);
        EXPECT_EQ(Get(LISTBROWSER_TotalNodes), 5u);
        EXPECT_EQ(Get(LISTBROWSER_Top), 2u);
        EXPECT_EQ(static_cast<LONG>(Get(LISTBROWSER_Selected)), 3);  // the selected row found again
    }
}

TEST_F(Gadget_, PositionsMoveTheTopRow) {
    SetAttrs(lb, LISTBROWSER_Position, LBP_BOTTOM, utility::TAG_END);
    // The bottom is the last row, number 4 of 0 to 4, and a line up from there gives 3.
    EXPECT_EQ(Get(LISTBROWSER_Top), 4u);
    SetAttrs(lb, LISTBROWSER_Position, LBP_LINEUP, utility::TAG_END);
    EXPECT_EQ(Get(LISTBROWSER_Top), 3u);
    SetAttrs(lb, LISTBROWSER_Position, LBP_TOP, utility::TAG_END);
    EXPECT_EQ(Get(LISTBROWSER_Top), 0u);
    SetAttrs(lb, LISTBROWSER_Position, LBP_LINEUP, utility::TAG_END);
    EXPECT_EQ(Get(LISTBROWSER_Top), 0u);  // never before the first row
}

TEST_F(Gadget_, MethodsAddEditAndRemoveNodes) {
    TagItem attrs[] = {{LBNCA_CopyText, TRUE}, {LBNCA_Text, reinterpret_cast<IPTR>("new")}, {utility::TAG_END, 0}};
    // The row given is the one to insert after, so the new row follows row 1 and becomes number 2.
    // The method returns the new node.
    auto* added = reinterpret_cast<exec::Node*>(DoMethod(lb, LBM_ADDNODE, nullptr, Nth(1), attrs));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Nth(2), added);
    EXPECT_EQ(Get(LISTBROWSER_TotalNodes), 6u);

    // CopyText is left out here, so the row keeps this pointer in place of its copy. A string
    // literal lasts as long as the program, so it stays good.
    TagItem edit[] = {{LBNCA_Text, reinterpret_cast<IPTR>("edited")}, {utility::TAG_END, 0}};
    EXPECT_EQ(DoMethod(lb, LBM_EDITNODE, nullptr, added, edit), TRUE);
    EXPECT_STREQ(reinterpret_cast<const char*>(NodeAttr(added, LBNCA_Text, 0)), "edited");

    // With the added row the list is row0, row1, new, row2, row3, row4, so number 4 is row3.
    // Taking out number 2 moves it to 3, and the selection has to move with it.
    SetAttrs(lb, LISTBROWSER_SelectedNode, Nth(4), utility::TAG_END);
    EXPECT_EQ(DoMethod(lb, LBM_REMNODE, nullptr, added), TRUE);
    EXPECT_EQ(Get(LISTBROWSER_TotalNodes), 5u);
    EXPECT_EQ(static_cast<LONG>(Get(LISTBROWSER_Selected)), 3);  // the same row, one place up
    // A node that is not in the list is refused.
    exec::Node* stray = AllocListBrowserNode(1, utility::TAG_END);
    EXPECT_EQ(DoMethod(lb, LBM_REMNODE, nullptr, stray), FALSE);
    // The refused row never became part of the list, so TearDown would not free it.
    FreeListBrowserNode(stray);
}

TEST_F(Gadget_, HiddenRowsAreCountedApart) {
    SetListBrowserNodeAttrs(Nth(1), LBNA_Flags, LBFLG_HIDDEN, utility::TAG_END);
    // The flag was set on the node and not through the gadget, so the same list is given again to
    // have its rows counted anew.
    SetAttrs(lb, LISTBROWSER_Labels, &list, utility::TAG_END);
    EXPECT_EQ(Get(LISTBROWSER_TotalNodes), 5u);
    EXPECT_EQ(Get(LISTBROWSER_TotalVisibleNodes), 4u);
}

}  // namespace
