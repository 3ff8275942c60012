// gadgetclass: the Gadget record, its attributes and interconnection.
#include "platform/intuition/gadget_internal.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/tags_internal.h"

namespace intuition::detail {

namespace {

// Takes the gadgetclass attributes of a list; answers how many it took.
IPTR TakeAttrs(GadgetData* d, const TagItem* tags, IPTR method) {
    Gadget& g = d->gadget;
    IPTR taken = 0;
    // Zero clears the bit, whatever is nonzero sets it, and the word's other bits stay. With Flags
    // at 0x0080, GA_Disabled 1 gives 0x0180 and a later GA_Disabled 0 gives 0x0080 again.
    auto flag = [](UWORD& word, UWORD bit, IPTR on) { word = on ? (word | bit) : (word & ~bit); };
    const TagItem* state = tags;
    while (const TagItem* t = NextTag(&state)) {
        IPTR v = t->ti_Data;
        // Counted up front and taken back where an attribute is not ours, so a list of GA_Left, a
        // tag unknown here and GA_Width answers 2. An attribute given twice counts twice, and its
        // later value stays.
        ++taken;
        switch (t->ti_Tag) {
        case GA_Left: g.LeftEdge = static_cast<WORD>(v); break;
        case GA_Top: g.TopEdge = static_cast<WORD>(v); break;
        case GA_Width: g.Width = static_cast<WORD>(v); break;
        case GA_Height: g.Height = static_cast<WORD>(v); break;
        case GA_ID:
            // Notifications carry their sender's id: an update must not
            // renumber the receiver.
            if (method == OM_UPDATE) --taken;
            else g.GadgetID = static_cast<UWORD>(v);
            break;
        case GA_UserData: g.UserData = reinterpret_cast<APTR>(v); break;
        case GA_SpecialInfo: g.SpecialInfo = reinterpret_cast<APTR>(v); break;
        case GA_Disabled: flag(g.Flags, GFLG_DISABLED, v); break;
        case GA_Selected: flag(g.Flags, GFLG_SELECTED, v); break;
        case GA_RelSpecial: flag(g.Flags, GFLG_RELSPECIAL, v); break;
        case GA_TabCycle: flag(g.Flags, GFLG_TABCYCLE, v); break;
        case GA_RelVerify: flag(g.Activation, GACT_RELVERIFY, v); break;
        case GA_Immediate: flag(g.Activation, GACT_IMMEDIATE, v); break;
        case GA_FollowMouse: flag(g.Activation, GACT_FOLLOWMOUSE, v); break;
        case GA_ToggleSelect: flag(g.Activation, GACT_TOGGLESELECT, v); break;
        case GA_Image: g.GadgetRender = reinterpret_cast<APTR>(v); break;
        case GA_SelectRender: g.SelectRender = reinterpret_cast<APTR>(v); break;
        // Only the pointer is kept: the string must outlive the gadget or be replaced before it
        // goes.
        case GA_Text: d->text = reinterpret_cast<CONST_STRPTR>(v); break;
        case GA_Previous:
            // Links the new gadget in behind prev: A -> C becomes A -> g -> C. Only at creation,
            // because doing it again when prev already points at g would make g its own successor.
            // In a later OM_SET the tag is counted but changes nothing.
            if (method == OM_NEW && v) {
                auto* prev = reinterpret_cast<Gadget*>(v);
                g.NextGadget = prev->NextGadget;
                prev->NextGadget = &g;
            }
            break;
        case ICA_TARGET: d->icaTarget = v; break;
        case ICA_MAP: d->icaMap = reinterpret_cast<TagItem*>(v); break;
        default: --taken; break;
        }
    }
    return taken;
}

// Writes the caller's storage only for an attribute listed here. FALSE leaves it untouched, which
// lets the dispatcher hand the question to the superclass.
IPTR Get(GadgetData* d, opGet* m) {
    const Gadget& g = d->gadget;
    IPTR v = 0;
    switch (m->opg_AttrID) {
    // Widened through the signed type, so that a LeftEdge of -1 reads back as -1 when the caller
    // takes it as a signed value.
    case GA_Left: v = static_cast<IPTR>(static_cast<SIPTR>(g.LeftEdge)); break;
    case GA_Top: v = static_cast<IPTR>(static_cast<SIPTR>(g.TopEdge)); break;
    case GA_Width: v = static_cast<IPTR>(static_cast<SIPTR>(g.Width)); break;
    case GA_Height: v = static_cast<IPTR>(static_cast<SIPTR>(g.Height)); break;
    case GA_ID: v = g.GadgetID; break;
    case GA_UserData: v = reinterpret_cast<IPTR>(g.UserData); break;
    case GA_SpecialInfo: v = reinterpret_cast<IPTR>(g.SpecialInfo); break;
    case GA_Disabled: v = (g.Flags & GFLG_DISABLED) ? TRUE : FALSE; break;
    case GA_Selected: v = (g.Flags & GFLG_SELECTED) ? TRUE : FALSE; break;
    case GA_RelVerify: v = (g.Activation & GACT_RELVERIFY) ? TRUE : FALSE; break;
    case GA_Text: v = reinterpret_cast<IPTR>(d->text); break;
    case ICA_TARGET: v = d->icaTarget; break;
    case ICA_MAP: v = reinterpret_cast<IPTR>(d->icaMap); break;
    default: return FALSE;
    }
    *m->opg_Storage = v;
    return TRUE;
}

// Subclasses reach these answers through DoSuperMethodA, so they serve as defaults for whatever a
// subclass does not handle itself.
IPTR GadgetDispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        // The superclass makes the object; without one there is no instance data to fill.
        if (!obj) return 0;
        auto* d = static_cast<GadgetData*>(INST_DATA(cl, obj));
        d->gadget.GadgetType = GTYP_CUSTOMGADGET;
        TakeAttrs(d, reinterpret_cast<opSet*>(msg)->ops_AttrList, OM_NEW);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
    case OM_UPDATE:
        // The answer adds the superclass's count to ours. It tells how many attributes were taken,
        // not whether a value differs from before. The method goes along because GA_ID and
        // GA_Previous depend on it.
        return DoSuperMethodA(cl, o, msg) +
               TakeAttrs(static_cast<GadgetData*>(INST_DATA(cl, o)), reinterpret_cast<opSet*>(msg)->ops_AttrList,
                         msg->MethodID);
    case OM_GET:
        if (Get(static_cast<GadgetData*>(INST_DATA(cl, o)), reinterpret_cast<opGet*>(msg))) return TRUE;
        return DoSuperMethodA(cl, o, msg);
    case OM_NOTIFY: {
        auto* d = static_cast<GadgetData*>(INST_DATA(cl, o));
        return Notify(o, d->icaTarget, d->icaMap, reinterpret_cast<opUpdate*>(msg));
    }
    case GM_HITTEST:
        // The mouse position is not looked at: the whole box counts as hit. A gadget of another
        // shape must answer this itself.
        return GMR_GADGETHIT;
    case GM_DOMAIN: {
        auto* m = reinterpret_cast<gpDomain*>(msg);
        const Gadget& g = static_cast<GadgetData*>(INST_DATA(cl, o))->gadget;
        // The present size is the answer whichever of minimum, nominal or maximum gpd_Which asks
        // for.
        m->gpd_Domain = IBox{0, 0, g.Width, g.Height};
        return TRUE;
    }
    case GM_EXTENT: {
        auto* m = reinterpret_cast<gpExtent*>(msg);
        if (!m->gpe_Region) return 0;
        ApplyBoxToRegion(static_cast<GadgetData*>(INST_DATA(cl, o))->gadget, m->gpe_Region, m->gpe_Action);
        return GMR_EXTENT_DONE;
    }
    case GM_GOACTIVE:
    case GM_HANDLEINPUT:
        // Not 0, which is GMR_MEACTIVE and would keep a gadget active that has no input handling
        // to end it.
        return GMR_NOREUSE;
    case GM_RENDER:
    case GM_GOINACTIVE:
    case GM_LAYOUT:
    case GM_HELPTEST:
    case GM_HANDLESCROLL:
    case GM_QUERY:
    case GM_CLIPRECT:
        return 0;
    default:
        // OM_DISPOSE goes this way too: the slice owns nothing to free, as text and map belong to
        // the caller.
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace

Class* GadgetClass() {
    // Made once, on the first call; later calls answer the same class. The dispatcher is set
    // before AddClass, so the class is complete by the time it is added.
    static Class* cl = [] {
        Class* c = MakeClass("gadgetclass", nullptr, RootClass(), sizeof(GadgetData), 0);
        SetDispatcher(c, &GadgetDispatcher);
        AddClass(c);
        return c;
    }();
    return cl;
}

// Only for objects of gadgetclass or its subclasses: a bare Gadget record has no text, target or
// map behind it, and reading them would run past its end.
GadgetData* GadgetDataOf(Gadget* g) { return reinterpret_cast<GadgetData*>(g); }

}  // namespace intuition::detail
