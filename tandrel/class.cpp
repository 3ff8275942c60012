// The class: creation, attributes, layout, size domain and rendering; the
// input methods are in input.cpp.
#include "platform/exec/sysobject.h"
#include "platform/exec/lists.h"
#include "platform/intuition/boopsi.h"
#include "tandrel/instance.h"

namespace tandrel {

using namespace intuition;

namespace {

// All bits set, so it differs from a null list. New treats it as no list; SetOne detaches the
// present one without a rebuild.
constexpr IPTR kNodesDropped = ~static_cast<IPTR>(0);
constexpr IPTR GM_EXTENT_ANSWER = 32;  // method 13: answered, nothing done

TandrelData* DataOf(Class* cl, Object* o) { return static_cast<TandrelData*>(INST_DATA(cl, o)); }

// Reads the box; notes a changed size for the next render and answers it.
bool ReadBox(TandrelData* d, Gadget* g, APTR domain, ULONG domainType) {
    IBox box;
    GadgetBox(g, domain, domainType, GBF_BOUNDS, &box);
    // Only the size counts: a 300 by 100 box moved from left 10 to left 20 answers false, though
    // d->box takes the new place. boxChanged is only ever raised here, so a change stays noted
    // until it is cleared elsewhere.
    const bool changed = box.Width != d->box.Width || box.Height != d->box.Height;
    if (changed) d->boxChanged = 1;
    d->box = box;
    return changed;
}

IPTR New(Class* cl, Object* o, opSet* msg) {
    // During OM_NEW, o is not yet an instance. The object comes from the superclass, so the
    // instance data must be taken from obj.
    auto* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, reinterpret_cast<Msg>(msg)));
    if (!obj) return 0;
    TagItem relSpecial[] = {{GA_RelSpecial, TRUE}, {utility::TAG_END, 0}};
    // Asks for GM_LAYOUT when the window changes size. It goes straight to the superclass because
    // this class's Set locks the instance, and d->lock does not exist yet.
    DoSuperMethod(cl, obj, OM_SET, relSpecial, nullptr);

    TandrelData* d = DataOf(cl, obj);
    // Lock and list are made untracked, so Dispose has to free both itself.
    d->lock = static_cast<exec::SignalSemaphore*>(
        exec::AllocSysObjectTags(exec::ASOT_SEMAPHORE, {{exec::ASO_NoTrack, TRUE}, {utility::TAG_END, 0}}));
    d->items = static_cast<exec::List*>(
        exec::AllocSysObjectTags(exec::ASOT_LIST, {{exec::ASO_NoTrack, TRUE}, {utility::TAG_END, 0}}));
    const TagItem* tags = msg->ops_AttrList;
    IPTR nodes = utility::GetTagData(TANDREL_Nodes, 0, tags);
    d->nodes = nodes == kNodesDropped ? nullptr : reinterpret_cast<exec::List*>(nodes);
    d->nodeType = static_cast<LONG>(utility::GetTagData(TANDREL_NodeType, 0, tags));
    d->currentPosition = static_cast<LONG>(utility::GetTagData(TANDREL_CurrentPosition, 0, tags));
    d->vertical = static_cast<LONG>(utility::GetTagData(TANDREL_Vertical, 0, tags));
    d->style = static_cast<LONG>(utility::GetTagData(TANDREL_Style, 0, tags));
    d->effect = static_cast<LONG>(utility::GetTagData(TANDREL_Effect, 0, tags));
    d->spareWord = static_cast<WORD>(utility::GetTagData(TANDREL_SpareWord, 1, tags));
    d->noUpscale = static_cast<WORD>(utility::GetTagData(TANDREL_NoUpscale, 0, tags));
    d->showName = static_cast<LONG>(utility::GetTagData(TANDREL_ShowName, 0, tags));
    d->hintMode = static_cast<LONG>(utility::GetTagData(TANDREL_HintMode, 0, tags));
    d->spareLong = static_cast<LONG>(utility::GetTagData(TANDREL_SpareLong, 0, tags));
    // -1 means no current item, as after the list is dropped. The attributes and this state are in
    // place before RebuildItems reads the client's list.
    d->current = -1;
    d->count = 0;
    d->boxChanged = 0;
    if (d->nodes && d->items) RebuildItems(d);
    return reinterpret_cast<IPTR>(obj);
}

IPTR Dispose(Class* cl, Object* o, Msg msg) {
    TandrelData* d = DataOf(cl, o);
    // The items go while their list still exists. The superclass call comes last because it frees
    // the object, and the instance data with it.
    FreeItems(d);
    exec::FreeSysObject(exec::ASOT_LIST, d->items);
    exec::FreeSysObject(exec::ASOT_SEMAPHORE, d->lock);
    d->items = nullptr;
    d->lock = nullptr;
    return DoSuperMethodA(cl, o, msg);
}

// Applies one attribute; answers whether this class took it and sets
// *redraw as the attribute asks.
bool SetOne(TandrelData* d, const TagItem* t, bool* redraw) {
    const IPTR v = t->ti_Data;
    switch (t->ti_Tag) {
    case TANDREL_Nodes:
        // Detaching also withdraws a redraw asked for by the superclass or an earlier tag, so the
        // old picture stays. Tag order matters: a TANDREL_Style after this one asks for the redraw
        // again.
        if (v == kNodesDropped) {
            d->nodes = nullptr;
            d->current = -1;
            *redraw = false;
        } else {
            d->nodes = reinterpret_cast<exec::List*>(v);
            RebuildItems(d);
            *redraw = true;
        }
        return true;
    case TANDREL_NodeType:
        d->nodeType = static_cast<LONG>(v);
        RebuildItems(d);
        *redraw = true;
        return true;
    case TANDREL_Vertical:
    case TANDREL_Style:
        (t->ti_Tag == TANDREL_Vertical ? d->vertical : d->style) = static_cast<LONG>(v);
        // Orientation and style change how items are drawn, not which items there are, so the
        // cached bitmaps go but the items are not rebuilt.
        FreeCachedBitMaps(d);
        *redraw = true;
        return true;
    // Cases that break reach the shared redraw below; those that return at once leave *redraw as
    // it was.
    case TANDREL_Current: d->current = static_cast<LONG>(v); break;
    case TANDREL_CurrentPosition: d->currentPosition = static_cast<LONG>(v); break;
    case TANDREL_Effect: d->effect = static_cast<LONG>(v); break;
    case TANDREL_SpareWord: d->spareWord = static_cast<WORD>(v); break;
    case TANDREL_NoUpscale: d->noUpscale = static_cast<WORD>(v); break;
    case TANDREL_ShowName: d->showName = static_cast<LONG>(v); break;
    case TANDREL_HintMode: d->hintMode = static_cast<LONG>(v); break;
    case TANDREL_SpareLong: d->spareLong = static_cast<LONG>(v); return true;
    case GA_ID: d->notifyID = static_cast<LONG>(v); return true;
    // An action rather than a state: the value is a node got through TANDREL_NewNode, which is
    // freed here.
    case TANDREL_FreeNode:
        exec::FreeSysObject(exec::ASOT_NODE, reinterpret_cast<APTR>(v));
        return true;
    default: return false;
    }
    *redraw = true;
    return true;
}

IPTR Set(Class* cl, Object* o, opSet* msg) {
    TandrelData* d = DataOf(cl, o);
    InstanceLock lock(d);
    // The superclass sees the tags first. A non-zero answer already asks for a redraw, and each
    // tag taken here adds one: an answer of 0 and two own tags give 2.
    IPTR result = DoSuperMethodA(cl, o, reinterpret_cast<Msg>(msg));
    bool redraw = result != 0;
    const TagItem* state = msg->ops_AttrList;
    // NextTagItem moves state along and follows the control tags, so the loop walks a copy of the
    // list pointer.
    while (const TagItem* t = utility::NextTagItem(&state)) {
        if (SetOne(d, t, &redraw)) ++result;
    }
    GadgetInfo* gi = msg->ops_GInfo;
    // Without a GadgetInfo there is nothing to draw on; the values are stored and show at the next
    // render.
    if (redraw && gi) {
        if (graphics::RastPort* rp = ObtainGIRPort(gi)) {
            const bool changed = ReadBox(d, reinterpret_cast<Gadget*>(o), gi, GBD_GINFO);
            // The instance lock is still held when the render comes back to this class, so it must
            // nest within one task, as an exec semaphore does. ReadBox runs first because its
            // answer picks a full redraw or an update.
            DoRender(o, gi, changed ? GREDRAW_REDRAW : GREDRAW_UPDATE);
            ReleaseGIRPort(rp);
        }
    }
    return result;
}

// The node at ClickedIndex, or none: a node of an earlier lookup may belong
// to a list the client has freed since.
exec::Node* ClickedNode(TandrelData* d) {
    // A negative index means no clicked item. The lookup goes through this class's own items,
    // whose ti_Source leads back to the client's node.
    auto* item = reinterpret_cast<TandrelItem*>(d->clickedIndex >= 0 ? GetNthNode(d->items, d->clickedIndex) : nullptr);
    d->clickedNode = item ? item->ti_Source : nullptr;
    return d->clickedNode;
}

APTR NewNode() {
    // The size covers the whole TandrelNode, not just its list link. The fields are cleared by
    // hand, so what the client leaves unset reads as null or 0. Null is returned when the
    // allocation fails.
    auto* node = static_cast<TandrelNode*>(exec::AllocSysObjectTags(
        exec::ASOT_NODE, {{exec::ASO_NoTrack, TRUE},
                          {exec::ASONODE_Size, sizeof(TandrelNode)},
                          {exec::ASONODE_Min, TRUE},
                          {utility::TAG_END, 0}}));
    if (node) {
        node->tn_Reserved = 0;
        node->tn_Path = nullptr;
        node->tn_BitMap = nullptr;
        node->tn_Width = node->tn_Height = 0;
        node->tn_Carried = 0;
        node->tn_Tooltip = nullptr;
        node->tn_UserData1 = node->tn_UserData2 = 0;
    }
    return node;
}

IPTR Get(Class* cl, Object* o, opGet* msg) {
    TandrelData* d = DataOf(cl, o);
    InstanceLock lock(d);
    IPTR* s = msg->opg_Storage;
    // Widens through the signed type, so that -1 for no current item is still -1 when the caller
    // reads the storage as a signed value.
    auto sx = [](LONG v) { return static_cast<IPTR>(static_cast<SIPTR>(v)); };
    switch (msg->opg_AttrID) {
    case TANDREL_Nodes: *s = reinterpret_cast<IPTR>(d->nodes); break;
    case TANDREL_NodeType: *s = sx(d->nodeType); break;
    case TANDREL_Vertical: *s = sx(d->vertical); break;
    case TANDREL_Current: *s = sx(d->current); break;
    case TANDREL_CurrentPosition: *s = sx(d->currentPosition); break;
    case TANDREL_Style: *s = sx(d->style); break;
    case TANDREL_Effect: *s = sx(d->effect); break;
    case TANDREL_SpareWord: *s = sx(d->spareWord); break;
    case TANDREL_ClickType: *s = sx(d->clickType); break;
    case TANDREL_ClickedIndex: *s = sx(d->clickedIndex); break;
    case TANDREL_SpareLong: *s = sx(d->spareLong); break;
    case TANDREL_ClickedNode: *s = reinterpret_cast<IPTR>(ClickedNode(d)); break;
    // Reading this attribute allocates: each call gives another node, which the client gives back
    // with TANDREL_FreeNode.
    case TANDREL_NewNode: *s = reinterpret_cast<IPTR>(NewNode()); break;
    // The box comes from the last ReadBox, done by a layout or a redrawing Set; Render does not
    // refresh it.
    case GA_Left: *s = sx(d->box.Left); break;
    case GA_Top: *s = sx(d->box.Top); break;
    case GA_Width: *s = sx(d->box.Width); break;
    case GA_Height: *s = sx(d->box.Height); break;
    default: break;
    }
    return TRUE;
}

IPTR Layout(Class* cl, Object* o, gpLayout* msg) {
    TandrelData* d = DataOf(cl, o);
    auto* g = reinterpret_cast<Gadget*>(o);
    GadgetInfo* gi = msg->gpl_GInfo;
    // Without a GadgetInfo the box is measured against the window remembered from the initial
    // layout, and nothing is drawn.
    if (!gi) {
        InstanceLock lock(d);
        if (d->window) ReadBox(d, g, d->window, GBD_WINDOW);
        return 0;
    }
    // An initial layout is drawn in full whatever the size did, so a change noted earlier no
    // longer matters.
    if (msg->gpl_Initial) {
        d->window = gi->gi_Window;
        d->boxChanged = 0;
    }
    InstanceLock lock(d);
    const bool changed = ReadBox(d, g, gi, GBD_GINFO);
    if (graphics::RastPort* rp = ObtainGIRPort(gi)) {
        DoRender(o, gi, msg->gpl_Initial || changed ? GREDRAW_REDRAW : GREDRAW_UPDATE);
        ReleaseGIRPort(rp);
    }
    return 0;
}

IPTR Domain(Class* cl, Object* o, gpDomain* msg) {
    TandrelData* d = DataOf(cl, o);
    // Supplies the position; the size it writes is replaced below for the three known requests.
    if (msg->gpd_GInfo) GadgetBox(reinterpret_cast<Gadget*>(o), msg->gpd_GInfo, GBD_GINFO, GBF_BOUNDS, &msg->gpd_Domain);
    WORD along = 0, across = 0;
    switch (msg->gpd_Which) {
    case GDOMAIN_MINIMUM: along = 80, across = 48; break;
    case GDOMAIN_NOMINAL: along = 300, across = 100; break;
    case GDOMAIN_MAXIMUM: along = across = static_cast<WORD>(65535); break;
    default: return 0;
    }
    // Along is the direction the items run in, so vertical swaps the pair: the nominal 300 by 100
    // becomes 100 by 300.
    msg->gpd_Domain.Width = d->vertical ? across : along;
    msg->gpd_Domain.Height = d->vertical ? along : across;
    return 0;
}

IPTR Render(Class* cl, Object* o, gpRender* msg) {
    TandrelData* d = DataOf(cl, o);
    InstanceLock lock(d);
    if (msg->gpr_GInfo && msg->gpr_RPort) {
        IBox box;
        // Measures afresh for this drawing and leaves d->box alone, so that the next ReadBox can
        // still see a changed size.
        GadgetBox(reinterpret_cast<Gadget*>(o), msg->gpr_GInfo, GBD_GINFO, GBF_BOUNDS, &box);
        DrawGadget(BaseOf(cl), d, msg->gpr_RPort, msg->gpr_GInfo, box);
    }
    // Cleared only after DrawGadget, which is given d and can still find the flag set.
    d->boxChanged = 0;
    return 0;
}

IPTR GoInactive(Class* cl, Object* o) {
    InstanceLock lock(DataOf(cl, o));
    reinterpret_cast<Gadget*>(o)->Flags &= ~GFLG_SELECTED;
    return 0;
}

IPTR HookEntry(utility::Hook* hook, APTR object, APTR message) {
    // A class begins with its dispatcher hook, so the hook's address is also the class's address.
    return TandrelDispatcher(reinterpret_cast<Class*>(hook), static_cast<Object*>(object), static_cast<Msg>(message));
}

}  // namespace

IPTR TandrelDispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: return New(cl, o, reinterpret_cast<opSet*>(msg));
    case OM_DISPOSE: return Dispose(cl, o, msg);
    case OM_SET:
    // An update message starts with the same fields as a set message, so Set can read both.
    case OM_UPDATE: return Set(cl, o, reinterpret_cast<opSet*>(msg));
    case OM_GET: return Get(cl, o, reinterpret_cast<opGet*>(msg));
    // The whole gadget box is clickable, gaps between items included.
    case GM_HITTEST: return GMR_GADGETHIT;
    case GM_RENDER: return Render(cl, o, reinterpret_cast<gpRender*>(msg));
    // Activation and later input share one handler; the last argument tells it which of the two it
    // has.
    case GM_GOACTIVE: return HandleClicks(cl, o, reinterpret_cast<gpInput*>(msg), false);
    case GM_HANDLEINPUT: return HandleClicks(cl, o, reinterpret_cast<gpInput*>(msg), true);
    case GM_GOINACTIVE: return GoInactive(cl, o);
    case GM_LAYOUT: return Layout(cl, o, reinterpret_cast<gpLayout*>(msg));
    case GM_DOMAIN: return Domain(cl, o, reinterpret_cast<gpDomain*>(msg));
    case GM_EXTENT: return GM_EXTENT_ANSWER;
    case GM_HANDLESCROLL: return HandleWheel(cl, o, reinterpret_cast<gpScroll*>(msg));
    case GM_QUERY: return HandleQuery(cl, o, reinterpret_cast<gpQuery*>(msg));
    default: return DoSuperMethodA(cl, o, msg);
    }
}

Class* CreateTandrelClass(TandrelBase* base) {
    Class* cl = MakeClass(base->tb_Lib.cl_Lib.lib_Node.ln_Name, "gadgetclass", nullptr, sizeof(TandrelData), 0);
    if (!cl) return nullptr;
    cl->cl_UserData = reinterpret_cast<IPTR>(base);
    // User data and dispatcher are filled in before AddClass, because from then on others can find
    // the class by name and create objects.
    cl->cl_Dispatcher.h_Entry = &HookEntry;
    AddClass(cl);
    return cl;
}

// FreeClass answers FALSE while objects or subclasses remain, and the class must then stay. A
// class that was never made counts as freed.
BOOL FreeTandrelClass(TandrelBase*, Class* cl) { return cl ? FreeClass(cl) : TRUE; }

}  // namespace tandrel
