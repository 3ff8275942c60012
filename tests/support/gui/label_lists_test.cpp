// Label lists built from strings and read back from the nodes, chooser lists
// edited by position, the listbrowser method wrappers and the page set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_env.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/clicktab.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/gadgets/speedbar.h"
#include "platform/intuition/windowclass.h"
#include "support/label_lists.h"

using namespace gadgets;
using utility::TAG_END;

namespace {

// Builds label lists from strings and reads them back, edits chooser lists, and sends attributes
// and methods to list browsers and to gadgets in a page. Texts walks a list and leaves the query
// to a callable, so one loop serves node kinds that are read by different functions. Ownership
// decides the clean-up: the Vek_Free calls release the nodes, while deleting a chooser node or
// clearing a chooser list only unlinks, and the test then frees the nodes itself. The page tests
// open a real window and dispose of the window object at the end, which takes the gadgets with it.
template <class Read>
std::vector<std::string> Texts(exec::List* list, Read read) {
    std::vector<std::string> out;
    // The sentinel at the end has a null ln_Succ, so the loop stops before asking it for a text.
    for (exec::Node* n = list->lh_Head; n && n->ln_Succ; n = n->ln_Succ) {
        IPTR text = 0;
        read(n, &text);
        // A std::string cannot be made from a null pointer, so a node without a text gets a
        // visible mark instead.
        out.push_back(text ? reinterpret_cast<const char*>(text) : "<null>");
    }
    return out;
}

std::vector<std::string> ChooserTexts(exec::List* list) {
    return Texts(list, [](exec::Node* n, IPTR* t) { GetChooserNodeAttrs(n, CNA_Text, t, TAG_END); });
}

const std::vector<std::string> kThree = {"List", "Details", "Tiles"};

TEST(LabelLists, EachKindIsBuiltInOrderAndReadsBack) {
    // The strings are variable arguments, and the final nullptr is what ends them; without it the
    // call would read on past the last one.
    exec::List* chooser = Vek_ChooserLabels("List", "Details", "Tiles", nullptr);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(ChooserTexts(chooser), kThree);
    Vek_FreeChooserLabels(chooser);

    exec::List* radio = Vek_RadioButtons("List", "Details", "Tiles", nullptr);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(Texts(radio,
                    [](exec::Node* n, IPTR* t) {
                        // Tags and data alternate, so the four values form two tag items: the
                        // query with the address for its answer, and the end mark.
                        IPTR tags[] = {RBNA_Label, IPTR(t), TAG_END, 0};
                        GetRadioButtonNodeAttrsA(n, reinterpret_cast<TagItem*>(tags));
                    }),
              kThree);
    Vek_FreeRadioButtons(radio);

    exec::List* tabs = Vek_ClickTabs("List", "Details", "Tiles", nullptr);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(Texts(tabs, [](exec::Node* n, IPTR* t) { GetClickTabNodeAttrs(n, TNA_Text, t, TAG_END); }), kThree);
    // Besides its text each tab carries a number, which counts from 0 in list order.
    IPTR number = 0;
    LONG expected = 0;
    for (exec::Node* n = tabs->lh_Head; n->ln_Succ; n = n->ln_Succ, ++expected) {
        GetClickTabNodeAttrs(n, TNA_Number, &number, TAG_END);
        EXPECT_EQ(LONG(number), expected);
    }
    Vek_FreeClickTabs(tabs);

    // The replacement text below is as long as this one and fits the same buffer, so a row that
    // had kept the pointer would read XXXX.
    std::string changing = "List";
    exec::List* rows = Vek_BrowserNodes(changing.c_str(), "Details", "Tiles", nullptr);
    ASSERT_NE(rows, nullptr);
    changing = "XXXX";  // the rows keep their own texts
    EXPECT_EQ(Texts(rows,
                    [](exec::Node* n, IPTR* t) {
                        GetListBrowserNodeAttrs(n, LBNA_Column, 0, LBNCA_Text, t, TAG_END);
                    }),
              kThree);
    Vek_FreeBrowserNodes(rows);
}

TEST(LabelLists, AnEmptyArrayGivesAnEmptyListAndNullListsAreIgnored) {
    // The end mark comes first, so there are no labels; the result is a valid list without nodes,
    // not null.
    exec::List* empty = Vek_ChooserLabels(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(ChooserTexts(empty).empty());
    Vek_FreeChooserLabels(empty);
    exec::List* fromArray = Vek_ClickTabsA(nullptr);
    ASSERT_NE(fromArray, nullptr);
    Vek_FreeClickTabs(fromArray);
    Vek_FreeChooserLabels(nullptr);
    Vek_FreeRadioButtons(nullptr);
    Vek_FreeClickTabs(nullptr);
    Vek_FreeBrowserNodes(nullptr);
    Vek_FreeSpeedBarList(nullptr);
    Vek_ClearChooserList(nullptr);
}

TEST(ChooserEdits, FindAddAndChangeByPosition) {
    exec::List* list = Vek_ChooserLabels("Work:", "RAM:", nullptr);
    // The search ignores case and the offset counts from 0, so "ram:" finds the second node at 1.
    EXPECT_EQ(Vek_FindChooserNodeOffset(list, "ram:"), 1);
    // A failed search gives -1 where an offset is returned and null where a node is.
    EXPECT_EQ(Vek_FindChooserNodeOffset(list, "DH0:"), -1);
    EXPECT_EQ(Vek_FindChooserNode(list, "WORK:"), list->lh_Head);
    EXPECT_EQ(Vek_FindChooserNode(list, "DH0:"), nullptr);
    EXPECT_EQ(Vek_FindChooserNodeByOffset(list, 1), list->lh_Head->ln_Succ);
    // 2 equals the number of nodes and is therefore the first offset past the end.
    EXPECT_EQ(Vek_FindChooserNodeByOffset(list, 2), nullptr);
    EXPECT_EQ(Vek_FindChooserNodeByOffset(list, -1), nullptr);

    // None of these values is a known position, so nothing is linked and the node remains the
    // caller's. Had it been linked, freeing it here would leave the list pointing at released
    // memory.
    for (LONG where : {1, 2, 4, -1}) {
        exec::Node* n = AllocChooserNode(CNA_Text, "nowhere", TAG_END);
        Vek_AddChooserNode(list, n, where);
        FreeChooserNode(n);  // it was not linked
    }
    Vek_AddChooserNode(list, AllocChooserNode(CNA_Text, "Head", TAG_END), VEK_ADD_HEAD);
    Vek_AddChooserNode(list, AllocChooserNode(CNA_Text, "Tail", TAG_END), VEK_ADD_TAIL);
    EXPECT_EQ(ChooserTexts(list), (std::vector<std::string>{"Head", "Work:", "RAM:", "Tail"}));

    // The node merely carries the pointer and the test compares its value, so any distinct address
    // will do.
    int imageDummy = 0;
    auto* image = reinterpret_cast<intuition::Object*>(&imageDummy);
    // Offsets now follow the order checked above: 1 is Work:, 2 is RAM:, and 4 is the first one
    // past the end.
    EXPECT_TRUE(Vek_SetChooserNodeImageByOffset(list, 2, image));
    EXPECT_FALSE(Vek_SetChooserNodeImageByOffset(list, 4, image));
    EXPECT_TRUE(Vek_ChangeChooserNodeStateByOffset(list, 1, TRUE));
    EXPECT_FALSE(Vek_ChangeChooserNodeStateByOffset(list, 9, TRUE));
    IPTR got = 0, disabled = 0;
    GetChooserNodeAttrs(Vek_FindChooserNodeByOffset(list, 2), CNA_Image, &got, TAG_END);
    EXPECT_EQ(got, IPTR(image));
    GetChooserNodeAttrs(Vek_FindChooserNodeByOffset(list, 1), CNA_Disabled, &disabled, TAG_END);
    EXPECT_NE(disabled, 0u);
    // This resets the attribute in the nodes and must leave the images themselves alone; the
    // pointer set above leads to an int, which could not be disposed of.
    Vek_ClearChooserImages(list);
    GetChooserNodeAttrs(Vek_FindChooserNodeByOffset(list, 2), CNA_Image, &got, TAG_END);
    EXPECT_EQ(got, 0u);

    exec::Node* ram = Vek_FindChooserNode(list, "RAM:");
    // The call unlinks the node without freeing it, which is why the test can and must free it
    // afterwards. It needs no list, because a node knows its neighbours.
    Vek_DeleteChooserNode(ram);
    EXPECT_EQ(ChooserTexts(list), (std::vector<std::string>{"Head", "Work:", "Tail"}));
    FreeChooserNode(ram);

    // The pointers are gathered before the list is cleared, since afterwards no link leads to the
    // nodes any more.
    std::vector<exec::Node*> nodes;
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) nodes.push_back(n);
    Vek_ClearChooserList(list);
    EXPECT_TRUE(ChooserTexts(list).empty());
    for (exec::Node* n : nodes) FreeChooserNode(n);  // unlinked, still ours
    Vek_FreeChooserLabels(list);
}

TEST(SpeedBar, FreeingLeavesAnEmptyListThatCanBeFilledAgain) {
    // The list header is on the stack, so Vek_FreeSpeedBarList may release the nodes but not the
    // header.
    exec::List list;
    exec::NewList(&list);
    for (UWORD i = 1; i <= 3; ++i) exec::AddTail(&list, AllocSpeedButtonNode(i, SBNA_Text, "b", TAG_END));
    Vek_FreeSpeedBarList(&list);
    // In an empty list the head is the end sentinel, whose successor is null. With one node, the
    // first step leads to the sentinel and only the second to null, which is what the checks after
    // the refill look at.
    EXPECT_EQ(list.lh_Head->ln_Succ, nullptr);
    exec::AddTail(&list, AllocSpeedButtonNode(4, SBNA_Text, "again", TAG_END));
    EXPECT_NE(list.lh_Head->ln_Succ, nullptr);
    EXPECT_EQ(list.lh_Head->ln_Succ->ln_Succ, nullptr);
    Vek_FreeSpeedBarList(&list);
}

TEST(ListBrowserMethods, NodesAreAddedEditedAndRemovedThroughTheGadget) {
    exec::List* rows = Vek_BrowserNodes("one", nullptr);
    intuition::Object* lb = intuition::NewObject(ListBrowserClass(), nullptr, LISTBROWSER_Labels, rows, TAG_END);
    ASSERT_NE(lb, nullptr);
    auto* gadget = reinterpret_cast<intuition::Gadget*>(lb);
    // The method answers with a pointer-sized number, which here is the address of the new node.
    // It is kept for the edit and the removal below.
    auto* added = reinterpret_cast<exec::Node*>(
        Vek_LBAddNode(gadget, nullptr, nullptr, nullptr, LBNA_Column, 0, LBNCA_CopyText, TRUE, LBNCA_Text, "two",
                      TAG_END));
    ASSERT_NE(added, nullptr);
    IPTR total = 0;
    intuition::GetAttr(LISTBROWSER_TotalNodes, lb, &total);
    EXPECT_EQ(total, 2u);
    EXPECT_EQ(Vek_LBEditNode(gadget, nullptr, nullptr, added, LBNA_Column, 0, LBNCA_CopyText, TRUE, LBNCA_Text,
                             "second", TAG_END),
              IPTR(TRUE));
    IPTR text = 0;
    GetListBrowserNodeAttrs(added, LBNA_Column, 0, LBNCA_Text, &text, TAG_END);
    EXPECT_STREQ(reinterpret_cast<const char*>(text), "second");
    EXPECT_EQ(Vek_LBRemNode(gadget, nullptr, nullptr, added), IPTR(TRUE));
    intuition::GetAttr(LISTBROWSER_TotalNodes, lb, &total);
    EXPECT_EQ(total, 1u);
    // The list is detached first, so that the gadget no longer refers to it when it is disposed
    // of, and the rows can be freed afterwards.
    intuition::SetAttrs(lb, LISTBROWSER_Labels, nullptr, TAG_END);
    intuition::DisposeObject(lb);
    Vek_FreeBrowserNodes(rows);
}

// A gadget class that notes whether GA_Disabled reached it.
int gDisabledSeen = 0;
// Counts whether the tag is present, whatever its value. OM_SET and OM_UPDATE messages both begin
// with the fields of opSet, so one cast serves both. Everything goes on to the superclass, so the
// gadget otherwise behaves as usual.
IPTR NotingGadget(intuition::Class* cl, intuition::Object* o, intuition::Msg msg) {
    if (msg->MethodID == intuition::OM_SET || msg->MethodID == intuition::OM_UPDATE) {
        auto* ops = reinterpret_cast<intuition::opSet*>(msg);
        if (utility::FindTagItem(intuition::GA_Disabled, ops->ops_AttrList)) ++gDisabledSeen;
    }
    return intuition::DoSuperMethodA(cl, o, msg);
}

TEST(PageGadgets, AGaDisabledEqualToTheStateIsNotSent) {
    // The instance size is 0 because the class keeps nothing in its objects; the count is a
    // global.
    intuition::Class* cl = intuition::MakeClass(nullptr, "gadgetclass", nullptr, 0, 0);
    intuition::SetDispatcher(cl, &NotingGadget);
    intuition::Object* gad = intuition::NewObject(cl, nullptr, intuition::GA_ID, 7, TAG_END);
    intuition::Object* page = intuition::NewObject(PageClass(), nullptr, PAGE_Add, gad, TAG_END);
    intuition::Object* layout = intuition::NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, page, TAG_END);
    intuition::Object* winObj = intuition::NewObject(intuition::WindowClass(), nullptr, intuition::WA_Title, "Pages",
                                                     intuition::WINDOW_Layout, layout, TAG_END);
    auto* win = reinterpret_cast<intuition::Window*>(intuition::DoMethod(winObj, intuition::WM_OPEN));
    ASSERT_NE(win, nullptr);
    auto* gadget = reinterpret_cast<intuition::Gadget*>(gad);
    // Reset here because building the gadget and opening the window may already have sent it
    // attributes.
    gDisabledSeen = 0;
    // The gadget is enabled, so FALSE changes nothing and is held back, while GA_ID in the same
    // call still arrives. Only the one tag is dropped, not the whole list.
    Vek_RefreshSetPageGadgetAttrs(gadget, page, win, nullptr, intuition::GA_Disabled, FALSE, intuition::GA_ID, 8,
                                  TAG_END);
    EXPECT_EQ(gDisabledSeen, 0);
    EXPECT_EQ(gadget->GadgetID, 8);
    Vek_RefreshSetPageGadgetAttrs(gadget, page, win, nullptr, intuition::GA_Disabled, TRUE, TAG_END);
    EXPECT_EQ(gDisabledSeen, 1);
    EXPECT_NE(gadget->Flags & intuition::GFLG_DISABLED, 0);
    // Without a window the list goes as it is.
    Vek_RefreshSetPageGadgetAttrs(gadget, page, nullptr, nullptr, intuition::GA_Disabled, TRUE, TAG_END);
    // The gadget is already disabled, yet the count rises from 1 to 2, because without a window
    // there is no comparison with the state.
    EXPECT_EQ(gDisabledSeen, 2);
    intuition::DoMethod(winObj, intuition::WM_CLOSE);
    intuition::DisposeObject(winObj);
    // A class can be freed only once none of its objects are left, so this has to follow the
    // disposal of the window. Its success also shows that the gadget went with it.
    EXPECT_TRUE(intuition::FreeClass(cl));
}

TEST(PageGadgets, SetAndRefreshLeavesTheCallersListAsItWas) {
    intuition::Object* button =
        intuition::NewObject(ButtonClass(), nullptr, intuition::GA_ID, 5, intuition::GA_Text, "_Go", TAG_END);
    intuition::Object* page = intuition::NewObject(PageClass(), nullptr, PAGE_Add, button, TAG_END);
    intuition::Object* layout = intuition::NewObject(LayoutClass(), nullptr, LAYOUT_AddChild, page, TAG_END);
    intuition::Object* winObj = intuition::NewObject(intuition::WindowClass(), nullptr, intuition::WA_Title, "Pages",
                                                     intuition::WINDOW_Layout, layout, TAG_END);
    ASSERT_NE(winObj, nullptr);
    auto* win = reinterpret_cast<intuition::Window*>(intuition::DoMethod(winObj, intuition::WM_OPEN));
    ASSERT_NE(win, nullptr);
    auto* gadget = reinterpret_cast<intuition::Gadget*>(button);
    // The test depends on this state: only for an enabled gadget is the FALSE below the equal
    // value that gets held back.
    ASSERT_EQ(gadget->Flags & intuition::GFLG_DISABLED, 0);

    utility::TagItem same[] = {{intuition::GA_Disabled, FALSE}, {intuition::GA_Text, IPTR("_Stop")}, {TAG_END, 0}};
    Vek_RefreshSetPageGadgetAttrsA(gadget, page, win, nullptr, same);
    // The array is the caller's. Holding the tag back by overwriting it in place would show up in
    // this first entry.
    EXPECT_EQ(same[0].ti_Tag, intuition::GA_Disabled);
    EXPECT_EQ(same[0].ti_Data, IPTR(FALSE));
    EXPECT_EQ(gadget->Flags & intuition::GFLG_DISABLED, 0);
    IPTR text = 0;
    intuition::GetAttr(intuition::GA_Text, button, &text);
    // The tag after the one held back must still reach the button.
    EXPECT_STREQ(reinterpret_cast<const char*>(text), "_Stop");

    // TRUE differs from the state, so this time the tag is sent and sets the flag.
    Vek_RefreshSetPageGadgetAttrs(gadget, page, win, nullptr, intuition::GA_Disabled, TRUE, TAG_END);
    EXPECT_NE(gadget->Flags & intuition::GFLG_DISABLED, 0);
    intuition::DoMethod(winObj, intuition::WM_CLOSE);
    intuition::DisposeObject(winObj);
}

}  // namespace
