// Classes, dispatch through superclass chains, attributes, notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/window.h"
#include "platform/intuition/window_internal.h"

using namespace intuition;

namespace {

// Two private gadget classes carry most of these tests: a counter that stores a value, logs
// changes made to it and notifies, and a subclass that alters the step and counts the methods
// passing through it. A method enters the dispatcher of the object's own class, which handles it
// or hands it up with DoSuperMethodA. A changed value leaves through NotifyAttrs for the object's
// ICA_TARGET, renamed by its ICA_MAP, and reaches another counter as OM_UPDATE. The fixture makes
// both classes afresh and frees them subclass first, so a test has to dispose its objects before
// it ends.
constexpr Tag COUNTER_Value = utility::TAG_USER + 0x100001;
constexpr Tag COUNTER_Step = utility::TAG_USER + 0x100002;
constexpr Tag OTHER_Level = utility::TAG_USER + 0x100010;

// A gadget with one value; every OM_SET/OM_UPDATE of the value notifies.
struct CounterData {
    // Changed by OM_NEW, OM_SET, OM_UPDATE and the scroll method, but logged and notified for
    // OM_SET and OM_UPDATE alone.
    LONG value;
    LONG step;
    // Borrowed from the fixture through cl_UserData, never freed here; a null pointer turns
    // logging off.
    std::vector<std::string>* log;
};

IPTR CounterDispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        // The superclasses build the object first. The instance data has to be found from the
        // object they return, not from o, and a failed creation is passed on as 0.
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        auto* d = static_cast<CounterData*>(INST_DATA(cl, obj));
        d->step = 1;
        // Here cl is the counter class even when the object belongs to a subclass, so objects of
        // both classes write to the same log.
        d->log = reinterpret_cast<std::vector<std::string>*>(cl->cl_UserData);
        auto* ops = reinterpret_cast<opSet*>(msg);
        for (const TagItem* t = ops->ops_AttrList; t && t->ti_Tag != utility::TAG_END; ++t) {
            // A value given at creation is stored silently, without a log entry or a notification,
            // which is why the expected logs start with the first later change.
            if (t->ti_Tag == COUNTER_Value) d->value = static_cast<LONG>(t->ti_Data);
        }
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
    case OM_UPDATE: {
        // The superclass takes its own attributes from the list first; its result is the count to
        // which the changes made here are added.
        IPTR r = DoSuperMethodA(cl, o, msg);
        auto* d = static_cast<CounterData*>(INST_DATA(cl, o));
        auto* ops = reinterpret_cast<opSet*>(msg);
        for (const TagItem* t = ops->ops_AttrList; t && t->ti_Tag != utility::TAG_END; ++t) {
            // Setting the value already held does nothing. This ends the round trip between two
            // linked counters: the update that comes back carries the stored value and stops here.
            if (t->ti_Tag == COUNTER_Value && d->value != static_cast<LONG>(t->ti_Data)) {
                // Stored before NotifyAttrs, because the notification can come back to this object
                // before that call returns and must then find the new value.
                d->value = static_cast<LONG>(t->ti_Data);
                if (d->log) d->log->push_back((msg->MethodID == OM_SET ? "set " : "update ") + std::to_string(d->value));
                // GA_ID goes along so that the receiver can tell which gadget sent the value.
                // Passing on ops_GInfo lets a notification aimed at IDCMP find its window.
                NotifyAttrs(o, ops->ops_GInfo, 0, COUNTER_Value, d->value, GA_ID,
                            reinterpret_cast<Gadget*>(o)->GadgetID, utility::TAG_END);
                ++r;
            }
        }
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        if (m->opg_AttrID == COUNTER_Value) {
            *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(static_cast<CounterData*>(INST_DATA(cl, o))->value));
            return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case GM_HANDLESCROLL: {
        auto* d = static_cast<CounterData*>(INST_DATA(cl, o));
        // The step is added without a log entry or a notification, so a test sees the effect by
        // reading the value.
        d->value += d->step;
        return GMR_SCROLL_HANDLED;
    }
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

// A subclass that doubles the step and records the methods it passes on.
struct DoublerData {
    int seen;
};

// Creation is treated apart because there is no instance data to count in until the superclasses
// have returned the object.
IPTR DoublerDispatcher(Class* cl, Object* o, Msg msg) {
    if (msg->MethodID == OM_NEW) {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (obj) {
            // Reaches into the counter's slice through cl_Super, which is right only while the
            // counter is the direct superclass. It must follow the call up, since the counter's
            // own OM_NEW sets the step to 1.
            static_cast<CounterData*>(INST_DATA(cl->cl_Super, obj))->step = 2;
            static_cast<DoublerData*>(INST_DATA(cl, obj))->seen = 0;
        }
        return reinterpret_cast<IPTR>(obj);
    }
    // Counted before the method is passed on, since OM_DISPOSE takes this path too and the
    // instance data is gone once the superclasses have disposed of the object.
    static_cast<DoublerData*>(INST_DATA(cl, o))->seen++;
    return DoSuperMethodA(cl, o, msg);
}

// Each test gets its own pair of classes and an empty log, so object counts and log contents start
// from zero.
struct Classes : ::testing::Test {
    void SetUp() override {
        // With no id of its own the class is reached by pointer alone. Its superclass is given by
        // name here, while the doubler below is given its superclass by pointer.
        counter = MakeClass(nullptr, "gadgetclass", nullptr, sizeof(CounterData), 0);
        ASSERT_NE(counter, nullptr);
        SetDispatcher(counter, &CounterDispatcher);
        // Has to be set before the first object is made, because OM_NEW copies this pointer into
        // the instance.
        counter->cl_UserData = reinterpret_cast<IPTR>(&log);
        doubler = MakeClass("doubler.gadget", nullptr, counter, sizeof(DoublerData), 0);
        SetDispatcher(doubler, &DoublerDispatcher);
    }
    void TearDown() override {
        // The subclass goes first, as a class with a subclass or live objects cannot be freed. The
        // check therefore also catches a test that leaves an object behind.
        EXPECT_TRUE(FreeClass(doubler));
        EXPECT_TRUE(FreeClass(counter));
    }
    std::vector<std::string> log;
    Class* counter = nullptr;
    Class* doubler = nullptr;
};

// Reads through OM_GET, so on a doubler object each call adds one to its seen count.
LONG Value(Object* o) {
    IPTR v = 0;
    GetAttr(COUNTER_Value, o, &v);
    return static_cast<LONG>(v);
}

}  // namespace

TEST(BuiltinClasses, ArePublicAndChained) {
    Class* gadget = FindClass("gadgetclass");
    Class* image = FindClass("imageclass");
    Class* root = FindClass("rootclass");
    ASSERT_NE(gadget, nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(gadget->cl_Super, root);
    EXPECT_EQ(image->cl_Super, root);
    EXPECT_NE(FindClass("icclass"), nullptr);
    EXPECT_EQ(FindClass("no.such.class"), nullptr);
    EXPECT_EQ(FindClass("GadgetClass"), nullptr);  // class ids are case-sensitive
}

TEST_F(Classes, GadgetRecordFieldsFollowTheCreationTags) {
    Object* o = NewObject(counter, nullptr, GA_ID, 51, GA_Left, 10, GA_Top, 20, GA_Width, 30, GA_Height, 40,
                          GA_Disabled, TRUE, GA_RelVerify, TRUE, GA_UserData, 0x1234, COUNTER_Value, 7,
                          utility::TAG_END);
    ASSERT_NE(o, nullptr);
    // The object pointer is also the address of its Gadget record, so the fields can be read
    // without asking the class.
    auto* g = reinterpret_cast<Gadget*>(o);
    EXPECT_EQ(g->GadgetID, 51);
    EXPECT_EQ(g->LeftEdge, 10);
    EXPECT_EQ(g->TopEdge, 20);
    EXPECT_EQ(g->Width, 30);
    EXPECT_EQ(g->Height, 40);
    EXPECT_TRUE(g->Flags & GFLG_DISABLED);
    EXPECT_FALSE(g->Flags & GFLG_SELECTED);
    EXPECT_TRUE(g->Activation & GACT_RELVERIFY);
    EXPECT_EQ(reinterpret_cast<IPTR>(g->UserData), 0x1234u);
    EXPECT_EQ(Value(o), 7);
    EXPECT_EQ(OCLASS(o), counter);
    EXPECT_EQ(counter->cl_ObjectCount, 1u);

    // Both flags change in one call, and g shows the result at once because it points at the
    // object itself.
    SetAttrs(o, GA_Disabled, FALSE, GA_Selected, TRUE, utility::TAG_END);
    EXPECT_FALSE(g->Flags & GFLG_DISABLED);
    EXPECT_TRUE(g->Flags & GFLG_SELECTED);
    IPTR id = 0;
    EXPECT_TRUE(GetAttr(GA_ID, o, &id));
    EXPECT_EQ(id, 51u);
    EXPECT_FALSE(FreeClass(counter));  // objects still live
    DisposeObject(o);
    EXPECT_EQ(counter->cl_ObjectCount, 0u);
}

TEST_F(Classes, SubclassSeesEveryMethodAndKeepsItsOwnSlice) {
    // Not public until added.
    EXPECT_EQ(FindClass("doubler.gadget"), nullptr);
    // Making the class with an id does not publish it; NewObject can find it by name from here on.
    AddClass(doubler);
    Object* o = NewObject(nullptr, "doubler.gadget", COUNTER_Value, 5, GA_ID, 3, utility::TAG_END);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(OCLASS(o), doubler);
    // The subclass's data starts at or after the end of the counter's data, so the two never
    // overlap; the comparison leaves room for padding.
    EXPECT_GE(doubler->cl_InstOffset, counter->cl_InstOffset + counter->cl_InstSize);
    EXPECT_EQ(reinterpret_cast<Gadget*>(o)->GadgetID, 3);
    // The doubler counts the call and passes it up, where the counter adds its step: 5 + 2 = 7.
    DoMethod(o, GM_HANDLESCROLL, nullptr, nullptr, nullptr);
    EXPECT_EQ(Value(o), 7);  // step 2 set by the subclass
    EXPECT_EQ(static_cast<DoublerData*>(INST_DATA(doubler, o))->seen, 2);  // the scroll and the get
    // CoerceMethod runs the superclass's dispatcher on the object directly.
    CoerceMethod(counter, o, GM_HANDLESCROLL, nullptr, nullptr, nullptr);
    // The step is added again, 7 + 2 = 9. The coerced call went past the doubler, so its count
    // rises from 2 to 3 through this read alone.
    EXPECT_EQ(Value(o), 9);
    EXPECT_EQ(static_cast<DoublerData*>(INST_DATA(doubler, o))->seen, 3);
    EXPECT_EQ(counter->cl_SubclassCount, 1u);
    EXPECT_FALSE(FreeClass(counter));  // a subclass still exists
    DisposeObject(o);
    // Takes the name out of the public list, but the class itself lives on until TearDown frees
    // it.
    RemoveClass(doubler);
    EXPECT_EQ(FindClass("doubler.gadget"), nullptr);
}

TEST_F(Classes, NotificationMapsAttributesToTheTarget) {
    Object* target = NewObject(counter, nullptr, GA_ID, 2, utility::TAG_END);
    TagItem map[] = {{COUNTER_Value, COUNTER_Value}, {utility::TAG_END, 0}};
    Object* source =
        NewObject(counter, nullptr, GA_ID, 1, ICA_TARGET, target, ICA_MAP, map, utility::TAG_END);
    // The source stores 42, logs "set 42" and notifies; the target receives the same attribute as
    // OM_UPDATE and logs "update 42".
    SetAttrs(source, COUNTER_Value, 42, utility::TAG_END);
    EXPECT_EQ(Value(target), 42);
    // The update did not renumber the target (GA_ID came along in the list).
    EXPECT_EQ(reinterpret_cast<Gadget*>(target)->GadgetID, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"set 42", "update 42"}));
    DisposeObject(source);
    DisposeObject(target);
}

TEST_F(Classes, MappedAttributeIdChangesAndLinkedPairsDoNotLoop) {
    Object* a = NewObject(counter, nullptr, GA_ID, 1, utility::TAG_END);
    Object* b = NewObject(counter, nullptr, GA_ID, 2, utility::TAG_END);
    // Linked both ways, as a scroller and the strip it scrolls.
    TagItem aToB[] = {{COUNTER_Value, COUNTER_Value}, {utility::TAG_END, 0}};
    // The targets are set after creation because each object needs the other to exist first. One
    // map serves both directions, as it keeps the attribute id.
    SetAttrs(a, ICA_TARGET, b, ICA_MAP, aToB, utility::TAG_END);
    SetAttrs(b, ICA_TARGET, a, ICA_MAP, aToB, utility::TAG_END);
    SetAttrs(a, COUNTER_Value, 3, utility::TAG_END);
    EXPECT_EQ(Value(a), 3);
    EXPECT_EQ(Value(b), 3);
    // One entry for each object: b's own notification brings 3 back to a, which already holds 3
    // and stays silent.
    EXPECT_EQ(log, (std::vector<std::string>{"set 3", "update 3"}));

    // A map renames the attribute: the value reaches another attribute id.
    log.clear();
    TagItem rename[] = {{COUNTER_Value, OTHER_Level}, {utility::TAG_END, 0}};
    // Replaces the map alone; b remains the target set earlier.
    SetAttrs(a, ICA_MAP, rename, utility::TAG_END);
    SetAttrs(a, COUNTER_Value, 9, utility::TAG_END);
    EXPECT_EQ(Value(b), 3);  // b got OTHER_Level, which it does not know
    DisposeObject(a);
    DisposeObject(b);
}

TEST_F(Classes, NotificationToIdcmpQueuesAnUpdateAndNoGadgetUp) {
    Window win;
    // The window needs its host before messages can be queued to it, and is detached again only
    // after the object is gone.
    detail::AttachWindowHost(&win);
    Object* o = NewObject(counter, nullptr, GA_ID, 77, ICA_TARGET, ICTARGET_IDCMP, utility::TAG_END);
    GadgetInfo gi;
    gi.gi_Window = &win;
    // A program change through the window: the window hears of it as an
    // IDCMP update, never as a gadget-up.
    opSet set{OM_SET, nullptr, &gi};
    TagItem tags[] = {{COUNTER_Value, 12}, {utility::TAG_END, 0}};
    set.ops_AttrList = tags;
    DoMethodA(o, reinterpret_cast<Msg>(&set));
    IntuiMessage m;
    ASSERT_TRUE(GetIntuiMessage(&win, &m));
    EXPECT_EQ(m.Class, IDCMP_IDCMPUPDATE);
    auto* list = static_cast<TagItem*>(m.IAddress);
    ASSERT_NE(list, nullptr);
    // The list keeps the order of the NotifyAttrs call in the dispatcher: the value first, then
    // the gadget's id.
    EXPECT_EQ(list[0].ti_Tag, COUNTER_Value);
    EXPECT_EQ(list[0].ti_Data, 12u);
    EXPECT_EQ(list[1].ti_Tag, GA_ID);
    EXPECT_EQ(list[1].ti_Data, 77u);
    // The queue is now empty, so the change caused exactly one message and no gadget-up beside it.
    EXPECT_FALSE(GetIntuiMessage(&win, &m));
    DisposeObject(o);
    detail::DetachWindowHost(&win);
}

TEST_F(Classes, InterconnectionObjectForwardsThroughItsMap) {
    Object* target = NewObject(counter, nullptr, GA_ID, 2, utility::TAG_END);
    TagItem rename[] = {{OTHER_Level, COUNTER_Value}, {utility::TAG_END, 0}};
    Object* ic = NewObject(nullptr, "icclass", ICA_TARGET, target, ICA_MAP, rename, utility::TAG_END);
    ASSERT_NE(ic, nullptr);
    // The source points at the interconnection object, not at the final target, so the value
    // passes through two maps on its way.
    Object* source = NewObject(counter, nullptr, GA_ID, 1, ICA_TARGET, ic, utility::TAG_END);
    TagItem toOther[] = {{COUNTER_Value, OTHER_Level}, {utility::TAG_END, 0}};
    SetAttrs(source, ICA_MAP, toOther, utility::TAG_END);
    SetAttrs(source, COUNTER_Value, 21, utility::TAG_END);
    EXPECT_EQ(Value(target), 21);  // COUNTER_Value → OTHER_Level → COUNTER_Value
    IPTR t = 0;
    EXPECT_TRUE(GetAttr(ICA_TARGET, ic, &t));
    EXPECT_EQ(t, reinterpret_cast<IPTR>(target));
    DisposeObject(source);
    DisposeObject(ic);
    DisposeObject(target);
}

TEST(ObjectLists, AddTailAndRemoveUseTheHiddenNode) {
    Object* a = NewObject(nullptr, "imageclass", IA_Width, 5, utility::TAG_END);
    Object* b = NewObject(nullptr, "imageclass", IA_Width, 6, utility::TAG_END);
    exec::List list;
    // An empty exec list: the head points at the lh_Tail field and lh_TailPred back at the head,
    // so the first insertion needs no special case.
    list.lh_Head = reinterpret_cast<exec::Node*>(&list.lh_Tail);
    list.lh_TailPred = reinterpret_cast<exec::Node*>(&list.lh_Head);
    DoMethod(a, OM_ADDTAIL, &list);
    DoMethod(b, OM_ADDTAIL, &list);
    std::vector<WORD> widths;
    // The end marker is the list's own lh_Tail, a node with no successor. Testing mln_Succ stops
    // there before NodeObject could take it for an object.
    for (auto* n = reinterpret_cast<exec::MinNode*>(list.lh_Head); n->mln_Succ; n = n->mln_Succ) {
        widths.push_back(reinterpret_cast<Image*>(NodeObject(n))->Width);
    }
    EXPECT_EQ(widths, (std::vector<WORD>{5, 6}));
    // No list is passed, as the node's own links are enough to take it out.
    DoMethod(a, OM_REMOVE);
    EXPECT_EQ(NodeObject(reinterpret_cast<exec::MinNode*>(list.lh_Head)), b);
    // Both objects leave the list before they are disposed, so that it never links to freed
    // memory.
    DoMethod(b, OM_REMOVE);
    DisposeObject(a);
    DisposeObject(b);
}

TEST(ImageClass, RecordAndAttributes) {
    Object* o = NewObject(nullptr, "imageclass", IA_Left, 1, IA_Top, 2, IA_Width, 204, IA_Height, 14, IA_FGPen, 3,
                          utility::TAG_END);
    ASSERT_NE(o, nullptr);
    auto* im = reinterpret_cast<Image*>(o);
    EXPECT_EQ(im->Width, 204);
    EXPECT_EQ(im->Height, 14);
    // This depth marks the record as an image object, drawn by its class and not from plain
    // bitplane data.
    EXPECT_EQ(im->Depth, CUSTOMIMAGEDEPTH);
    IPTR pen = 0;
    EXPECT_TRUE(GetAttr(IA_FGPen, o, &pen));
    EXPECT_EQ(pen, 3u);
    // Hit test on the image's own box.
    EXPECT_TRUE(DoMethod(o, IM_HITTEST, 0x00050005));
    DisposeImage(im);
}
