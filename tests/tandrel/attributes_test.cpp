// The class interface: creation defaults, every attribute set, read back and
// notified, the items built from the client's list, layout and size domain.
#include "fixture.h"
#include "platform/exec/sysobject.h"

namespace tandrel_test {
namespace {


using Attributes = ClassFixture;

TEST_F(Attributes, CreationTakesItsTagsAndStartsWithoutACurrentItem) {
    Object* plain = Make(utility::TAG_END);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(reinterpret_cast<Gadget*>(plain)->Flags & GFLG_RELSPECIAL);
    // These are the values of an object made without tags. Most are 0; the current item is -1 for
    // none, and the spare word starts at 1. The width is 0 because no layout has taken place yet.
    struct Default {
        ULONG attr;
        LONG value;
    } defaults[] = {{TANDREL_Nodes, 0},         {TANDREL_NodeType, 0}, {TANDREL_Vertical, 0},
                    {TANDREL_Current, -1},      {TANDREL_CurrentPosition, 0}, {TANDREL_Style, 0},
                    {TANDREL_Effect, 0},        {TANDREL_SpareWord, 1}, {TANDREL_ClickType, 0},
                    {TANDREL_ClickedIndex, 0},  {TANDREL_SpareLong, 0}, {GA_Width, 0}};
    for (const Default& d : defaults) EXPECT_EQ(Get(plain, d.attr), d.value) << std::hex << d.attr;

    exec::List* l = BitMapList({0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    // The tags differ from the defaults above, so a tag that was ignored would show. Current is
    // the exception that must be ignored, although 2 would be a valid index in this list of three.
    Object* o = Make(TANDREL_Nodes, l, TANDREL_NodeType, 1, TANDREL_Vertical, TRUE, TANDREL_CurrentPosition, 1,
                     TANDREL_Style, 2, TANDREL_Effect, 1, TANDREL_SpareWord, -3, TANDREL_NoUpscale, TRUE,
                     TANDREL_ShowName, TRUE, TANDREL_HintMode, 3, TANDREL_SpareLong, 77, TANDREL_Current, 2,
                     utility::TAG_END);
    ASSERT_NE(o, nullptr);
    // The address is narrowed to LONG before the comparison, so only the part that fits in a LONG
    // is checked.
    EXPECT_EQ(Get(o, TANDREL_Nodes), static_cast<LONG>(reinterpret_cast<IPTR>(l)));
    EXPECT_EQ(Get(o, TANDREL_Current), -1);  // never taken at creation
    EXPECT_EQ(Get(o, TANDREL_SpareWord), -3);  // sign-extended
    TandrelData* d = Data(o);
    EXPECT_EQ(d->nodeType, 1);
    EXPECT_EQ(d->vertical, 1);
    EXPECT_EQ(d->currentPosition, 1);
    EXPECT_EQ(d->style, 2);
    EXPECT_EQ(d->effect, 1);
    EXPECT_EQ(d->noUpscale, 1);
    EXPECT_EQ(d->showName, 1);
    EXPECT_EQ(d->hintMode, 3);
    EXPECT_EQ(d->spareLong, 77);
    EXPECT_EQ(d->count, 3u);
    // With node type 1, ln_Name does not hold text but the address of a bitmap, which the item
    // takes over as it is.
    EXPECT_EQ(Item(o, 2)->ti_BitMap, reinterpret_cast<graphics::BitMap*>(nodes[2].ln_Name));

    // The value ~0 means no list at creation too, so reading the attribute gives 0 and not ~0.
    Object* dropped = Make(TANDREL_Nodes, ~IPTR{0}, utility::TAG_END);
    EXPECT_EQ(Get(dropped, TANDREL_Nodes), 0);
}

TEST_F(Attributes, SettingCountsWhatTheClassTookAndStoresIt) {
    Object* o = Make(utility::TAG_END);
    // Each case names the attribute, the value to set and the field of the instance data that must
    // hold it afterwards.
    struct Case {
        ULONG attr;
        LONG value;
        LONG TandrelData::*field;
    } cases[] = {
        {TANDREL_Current, 4, &TandrelData::current},   {TANDREL_CurrentPosition, 1, &TandrelData::currentPosition},
        {TANDREL_Style, 1, &TandrelData::style},       {TANDREL_Effect, 1, &TandrelData::effect},
        {TANDREL_ShowName, 1, &TandrelData::showName}, {TANDREL_HintMode, 2, &TandrelData::hintMode},
        {TANDREL_SpareLong, -9, &TandrelData::spareLong}, {TANDREL_Vertical, 1, &TandrelData::vertical},
        {TANDREL_NodeType, 2, &TandrelData::nodeType},
    };
    for (const Case& c : cases) {
        // SetAttrs returns how many attributes were taken, so one known tag gives 1. Current is
        // stored as 4 although the object has no items: setting it does not limit it to the list.
        EXPECT_EQ(SetAttrs(o, c.attr, c.value, utility::TAG_END), 1u) << std::hex << c.attr;
        EXPECT_EQ(Data(o)->*c.field, c.value) << std::hex << c.attr;
    }
    EXPECT_EQ(SetAttrs(o, TANDREL_SpareWord, 5, TANDREL_NoUpscale, TRUE, utility::TAG_END), 2u);
    EXPECT_EQ(Data(o)->spareWord, 5);
    EXPECT_EQ(Data(o)->noUpscale, 1);
    // Attributes only read, and strangers, are not taken.
    EXPECT_EQ(SetAttrs(o, TANDREL_ClickType, 1, TANDREL_ClickedIndex, 3, utility::TAG_USER + 0x123, 1, utility::TAG_END), 0u);
    EXPECT_EQ(Get(o, TANDREL_ClickType), 0);
    // GA_ID: taken here and by the superclass; kept as the notification id.
    EXPECT_EQ(SetAttrs(o, GA_ID, 51, utility::TAG_END), 2u);
    EXPECT_EQ(Data(o)->notifyID, 51);
    EXPECT_EQ(reinterpret_cast<Gadget*>(o)->GadgetID, 51);
}

TEST_F(Attributes, NodesAreRebuiltDroppedAndFreed) {
    Object* o = Make(TANDREL_NodeType, 1, utility::TAG_END);
    exec::List* l = BitMapList({0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444});
    // The list and the current item arrive in one call, and index 3 is the last of the four new
    // items.
    SetAttrs(o, TANDREL_Nodes, l, TANDREL_Current, 3, utility::TAG_END);
    EXPECT_EQ(Data(o)->count, 4u);
    EXPECT_EQ(Get(o, TANDREL_Current), 3);  // a rebuild keeps it

    // ~0 drops the list but keeps the items: clicks still find their nodes.
    Data(o)->clickedIndex = 1;
    SetAttrs(o, TANDREL_Nodes, ~IPTR{0}, utility::TAG_END);
    EXPECT_EQ(Get(o, TANDREL_Nodes), 0);
    EXPECT_EQ(Get(o, TANDREL_Current), -1);
    EXPECT_EQ(Data(o)->count, 4u);
    IPTR node = 0;
    // The list is gone, but the item still refers to its source node. The client therefore has to
    // keep its nodes for as long as it reads this attribute.
    GetAttr(TANDREL_ClickedNode, o, &node);
    EXPECT_EQ(node, reinterpret_cast<IPTR>(&nodes[1]));

    // NULL frees the items; no node of the old list is handed out again.
    SetAttrs(o, TANDREL_Nodes, nullptr, utility::TAG_END);
    EXPECT_EQ(Data(o)->count, 0u);
    EXPECT_TRUE(exec::IsListEmpty(Data(o)->items));
    // The clicked index is still 1. The answer is 0 because no item is left at that position.
    GetAttr(TANDREL_ClickedNode, o, &node);
    EXPECT_EQ(node, 0u);

    // An unknown node type counts the nodes but makes no items.
    SetAttrs(o, TANDREL_Nodes, l, TANDREL_NodeType, 7, utility::TAG_END);
    // The count and the number of items can differ, so code that walks the items must stop at the
    // end of the list and not rely on the count.
    EXPECT_EQ(Data(o)->count, 4u);
    EXPECT_TRUE(exec::IsListEmpty(Data(o)->items));
}

TEST_F(Attributes, ClickedNodeIsTheNodeAtTheClickedIndexOrNone) {
    exec::List* l = BitMapList({0xFF111111, 0xFF222222});
    Object* o = Make(TANDREL_NodeType, 1, TANDREL_Nodes, l, utility::TAG_END);
    // A value that is neither a node nor 0 shows whether GetAttr wrote to the storage.
    IPTR node = 0xDEAD;
    Data(o)->clickedIndex = 1;
    GetAttr(TANDREL_ClickedNode, o, &node);
    EXPECT_EQ(node, reinterpret_cast<IPTR>(&nodes[1]));
    // A click past the last picture: no node, not the one of the last lookup.
    Data(o)->clickedIndex = 5;
    // The storage still holds the second node from the lookup before, so a lookup that wrote
    // nothing would fail here.
    GetAttr(TANDREL_ClickedNode, o, &node);
    EXPECT_EQ(node, 0u);
    // A negative index is answered like one past the end: the storage is set to 0.
    Data(o)->clickedIndex = -1;
    node = 0xDEAD;
    GetAttr(TANDREL_ClickedNode, o, &node);
    EXPECT_EQ(node, 0u);
}

TEST_F(Attributes, TandrelNodesAreCopiedIntoItemsAndMadeByTheGadget) {
    Object* o = Make(TANDREL_NodeType, 2, utility::TAG_END);
    IPTR made = 0;
    // Reading this attribute creates a node with empty fields. It belongs to the client, which
    // puts it in a list and later gives it back through TANDREL_FreeNode.
    GetAttr(TANDREL_NewNode, o, &made);
    auto* tn = reinterpret_cast<TandrelNode*>(made);
    ASSERT_NE(tn, nullptr);
    EXPECT_EQ(tn->tn_Path, nullptr);
    EXPECT_EQ(tn->tn_BitMap, nullptr);
    EXPECT_EQ(tn->tn_Tooltip, nullptr);
    EXPECT_EQ(tn->tn_UserData2, 0u);
    // The node and its item take only the addresses of these strings, as the comparisons below
    // show, so the arrays must outlast both.
    char path[] = "Work:Pictures/a.png";
    char tip[] = "a.png";
    tn->tn_Path = path;
    tn->tn_Width = 10;
    tn->tn_Height = 20;
    tn->tn_Carried = 0x1234;
    tn->tn_Tooltip = tip;
    tn->tn_UserData1 = 7;
    tn->tn_UserData2 = reinterpret_cast<IPTR>(path);
    exec::List l;
    exec::NewList(&l);
    // The cast relies on TandrelNode beginning with an exec::Node, which the list functions use to
    // link it.
    exec::AddTail(&l, reinterpret_cast<exec::Node*>(tn));
    SetAttrs(o, TANDREL_Nodes, &l, utility::TAG_END);
    TandrelItem* item = Item(o, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ti_Source, reinterpret_cast<exec::Node*>(tn));
    EXPECT_EQ(item->ti_Path, path);
    EXPECT_EQ(item->ti_Width, 10);
    EXPECT_EQ(item->ti_Height, 20);
    EXPECT_EQ(item->ti_Carried, 0x1234u);
    EXPECT_EQ(item->ti_Tooltip, tip);
    EXPECT_EQ(item->ti_UserData1, 7u);
    EXPECT_EQ(item->ti_UserData2, reinterpret_cast<IPTR>(path));
    // The order matters: the gadget first gives up its items, then the node is unlinked from the
    // client's list, and only then is it freed. Freeing it earlier would leave an item or the list
    // pointing at released memory.
    SetAttrs(o, TANDREL_Nodes, nullptr, utility::TAG_END);
    exec::Remove(reinterpret_cast<exec::Node*>(tn));
    EXPECT_EQ(SetAttrs(o, TANDREL_FreeNode, tn, utility::TAG_END), 1u);  // ASan sees it freed
    // A null node is accepted and counted as taken, with nothing to free.
    EXPECT_EQ(SetAttrs(o, TANDREL_FreeNode, nullptr, utility::TAG_END), 1u);
}

TEST_F(Attributes, PathNodesAndBitMapNodesFillTheirOneField) {
    exec::List l;
    exec::NewList(&l);
    exec::Node n;
    char path[] = "RAM:x.png";
    n.ln_Name = path;
    exec::AddTail(&l, &n);
    // Without a node type the default 0 applies, and ln_Name is read as a path.
    Object* o = Make(TANDREL_Nodes, &l, utility::TAG_END);
    EXPECT_EQ(Item(o, 0)->ti_Path, path);
    EXPECT_EQ(Item(o, 0)->ti_BitMap, nullptr);
    // Changing only the node type rebuilds the items from the list already set. The same ln_Name
    // now counts as a bitmap address; it is merely compared here, so it need not point at a real
    // bitmap.
    SetAttrs(o, TANDREL_NodeType, 1, utility::TAG_END);
    EXPECT_EQ(Item(o, 0)->ti_Path, nullptr);
    EXPECT_EQ(Item(o, 0)->ti_BitMap, reinterpret_cast<graphics::BitMap*>(path));
    // The list and its node are locals, so the gadget has to let go of them before they go out of
    // scope.
    SetAttrs(o, TANDREL_Nodes, nullptr, utility::TAG_END);
}

TEST_F(Attributes, GetAnswersEveryAttributeAndTheStoredBox) {
    Object* o = Make(utility::TAG_END);
    Place(o, -5, 20, 300, 100);
    // The position and size are answered from the box stored by this method, so a layout must come
    // before they are read. A negative left edge is kept as it is.
    gpLayout layout{GM_LAYOUT, &gi, TRUE};
    DoMethodA(o, reinterpret_cast<Msg>(&layout));
    EXPECT_EQ(Get(o, GA_Left), -5);
    EXPECT_EQ(Get(o, GA_Top), 20);
    EXPECT_EQ(Get(o, GA_Width), 300);
    EXPECT_EQ(Get(o, GA_Height), 100);
    // Unknown attributes are answered TRUE and leave the storage alone.
    IPTR v = 0xBEEF;
    opGet m{OM_GET, utility::TAG_USER + 0x777, &v};
    EXPECT_EQ(DoMethodA(o, reinterpret_cast<Msg>(&m)), static_cast<IPTR>(TRUE));
    EXPECT_EQ(v, 0xBEEFu);
}

TEST_F(Attributes, DomainByOrientation) {
    Object* o = Make(utility::TAG_END);
    // Turning the gadget swaps width and height: the minimum of 80 by 48 becomes 48 by 80, and the
    // nominal 300 by 100 becomes 100 by 300. The maximum is -1 in both directions either way.
    struct Case {
        bool vertical;
        IPTR which;
        WORD w, h;
    } cases[] = {
        {false, GDOMAIN_MINIMUM, 80, 48},   {false, GDOMAIN_NOMINAL, 300, 100},
        {false, GDOMAIN_MAXIMUM, -1, -1},   {true, GDOMAIN_MINIMUM, 48, 80},
        {true, GDOMAIN_NOMINAL, 100, 300},  {true, GDOMAIN_MAXIMUM, -1, -1},
    };
    for (const Case& c : cases) {
        SetAttrs(o, TANDREL_Vertical, c.vertical, utility::TAG_END);
        // These three requests are answered without a GadgetInfo, so a caller may ask for the size
        // before the gadget is in a window.
        gpDomain m{GM_DOMAIN, nullptr, nullptr, static_cast<SIPTR>(c.which), IBox{}, nullptr};
        EXPECT_EQ(DoMethodA(o, reinterpret_cast<Msg>(&m)), 0u);
        EXPECT_EQ(m.gpd_Domain.Width, c.w) << c.vertical << c.which;
        EXPECT_EQ(m.gpd_Domain.Height, c.h) << c.vertical << c.which;
    }
    // An unknown request leaves the box as read from the gadget.
    Place(o, 3, 4, 50, 60);
    // This request passes the GadgetInfo, because the box is now worked out from the gadget's own
    // position and size.
    gpDomain other{GM_DOMAIN, &gi, nullptr, 9, IBox{}, nullptr};
    DoMethodA(o, reinterpret_cast<Msg>(&other));
    EXPECT_EQ(other.gpd_Domain.Left, 3);
    EXPECT_EQ(other.gpd_Domain.Width, 50);
    EXPECT_EQ(other.gpd_Domain.Height, 60);
}

TEST_F(Attributes, SmallMethodsAnswerAsAGadget) {
    Object* o = Make(utility::TAG_END);
    // The flag is set by hand so that its removal by GM_GOINACTIVE can be seen at the end.
    reinterpret_cast<Gadget*>(o)->Flags |= GFLG_SELECTED;
    EXPECT_EQ(DoMethod(o, GM_HITTEST, &gi, 0), GMR_GADGETHIT);
    EXPECT_EQ(DoMethod(o, GM_EXTENT, &gi, nullptr, nullptr, 0, nullptr), 32u);
    EXPECT_EQ(DoMethod(o, GM_GOINACTIVE, &gi, 0), 0u);
    EXPECT_FALSE(reinterpret_cast<Gadget*>(o)->Flags & GFLG_SELECTED);
}

// A model that records the updates a gadget sends it through ICA_TARGET.
constexpr Tag SCROLLER_Top = utility::TAG_USER + 0x50001;
struct Recorder {
    std::vector<std::pair<LONG, LONG>> updates;  // (top, id)
};
// The recorder hangs on the class and not on the object, so all objects of one class would write
// to the same one. Updates end here; every other method goes to the superclass.
IPTR RecorderDispatcher(Class* cl, Object* o, Msg msg) {
    if (msg->MethodID == OM_UPDATE) {
        auto* m = reinterpret_cast<opUpdate*>(msg);
        auto* rec = reinterpret_cast<Recorder*>(cl->cl_UserData);
        // Only updates that carry the mapped tag are recorded. One still holding TANDREL_Current
        // would be dropped, so a missing translation leaves the record empty.
        if (const TagItem* t = utility::FindTagItem(SCROLLER_Top, m->opu_AttrList)) {
            rec->updates.emplace_back(static_cast<LONG>(t->ti_Data),
                                      static_cast<LONG>(utility::GetTagData(GA_ID, 999, m->opu_AttrList)));
            EXPECT_TRUE(m->opu_Flags & OPUF_INTERIM);
        }
        return 0;
    }
    return DoSuperMethodA(cl, o, msg);
}

TEST_F(Attributes, TheWheelNotifiesTheCurrentItemThroughTheMap) {
    Recorder rec;
    Class* recClass = MakeClass(nullptr, "icclass", nullptr, 0, 0);
    SetDispatcher(recClass, &RecorderDispatcher);
    recClass->cl_UserData = reinterpret_cast<IPTR>(&rec);
    Object* target = NewObject(recClass, nullptr, utility::TAG_END);
    ASSERT_NE(target, nullptr);
    // Renames the attribute on its way to the target: a change of TANDREL_Current arrives there as
    // SCROLLER_Top with the same value.
    TagItem map[] = {{TANDREL_Current, SCROLLER_Top}, {utility::TAG_END, 0}};
    exec::List* l = BitMapList({1, 2, 3});
    // The gadget keeps using the target and the map after creation, so both must outlast it.
    Object* o = Make(TANDREL_NodeType, 1, TANDREL_Nodes, l, ICA_TARGET, target, ICA_MAP, map, utility::TAG_END);
    SetAttrs(o, GA_ID, 51, utility::TAG_END);
    InputEvent ie;
    ie.ie_Class = IECLASS_MOUSEWHEEL;
    LONG result = 0;
    // Sends one turn of the wheel and returns the current item reported through the result
    // pointer. The method answers that it handled the event even when nothing moved.
    auto wheel = [&](WORD y) {
        ie.ie_Y = y;
        gpScroll m{GM_HANDLESCROLL, &gi, &ie, &result};
        EXPECT_EQ(DoMethodA(o, reinterpret_cast<Msg>(&m)), GMR_SCROLL_HANDLED);
        return result;
    };
    // A click type set beforehand shows that a turn without effect leaves it alone, while one that
    // moves the current item replaces it.
    Data(o)->clickType = TANDREL_CLICK_SINGLE;
    EXPECT_EQ(wheel(-1), -1);  // no current item and going back: nothing
    EXPECT_EQ(Get(o, TANDREL_ClickType), TANDREL_CLICK_SINGLE);
    EXPECT_EQ(wheel(1), 0);    // forward from none makes the first one current
    EXPECT_EQ(Get(o, TANDREL_ClickType), TANDREL_CLICK_WHEEL);
    EXPECT_EQ(wheel(3), 1);    // one step whatever the size of the turn
    EXPECT_EQ(wheel(1), 2);
    EXPECT_EQ(wheel(1), 2);    // at the last item
    EXPECT_EQ(wheel(0), 2);
    EXPECT_EQ(wheel(-1), 1);
    // Seven turns give four updates. The turn back from none, the one at the last item and the one
    // of size 0 change nothing and so notify nobody.
    std::vector<std::pair<LONG, LONG>> expected{{0, 51}, {1, 51}, {2, 51}, {1, 51}};
    EXPECT_EQ(rec.updates, expected);
    // Without an input event nothing moves, but the result is still filled in with the current
    // item, here 1 in place of the 99.
    gpScroll none{GM_HANDLESCROLL, &gi, nullptr, &result};
    result = 99;
    DoMethodA(o, reinterpret_cast<Msg>(&none));
    EXPECT_EQ(result, 1);
    // Taken down in reverse order: the gadget still refers to the target, and a class can be freed
    // only when none of its objects are left.
    Dispose(o);
    DisposeObject(target);
    EXPECT_TRUE(FreeClass(recClass));
}

}  // namespace
}  // namespace tandrel_test
