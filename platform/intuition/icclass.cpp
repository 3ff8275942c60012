// icclass: an interconnection object that forwards its updates.
#include "platform/intuition/gadget_internal.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/tags_internal.h"

namespace intuition::detail {

namespace {

// An interconnection object's own data. The dispatcher reaches it through INST_DATA, so it exists
// only once the superclass has made the object.
struct IcData {
    IPTR target = 0;
    // Kept as the caller's pointer: nothing here copies or frees the list, so it must outlive the
    // object or be replaced first.
    TagItem* map = nullptr;
    // Set while Notify runs, so that two objects targeting each other do not send updates round
    // for ever.
    bool busy = false;
};

// Answers how many attributes it took. Other tags are passed over, and the last of a repeated tag
// wins.
IPTR TakeAttrs(IcData* d, const TagItem* tags) {
    IPTR taken = 0;
    const TagItem* state = tags;
    while (const TagItem* t = NextTag(&state)) {
        if (t->ti_Tag == ICA_TARGET) {
            d->target = t->ti_Data;
            ++taken;
        } else if (t->ti_Tag == ICA_MAP) {
            d->map = reinterpret_cast<TagItem*>(t->ti_Data);
            ++taken;
        }
    }
    return taken;
}

IPTR IcDispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        // During OM_NEW the instance is what the superclass returns, not o.
        if (obj) TakeAttrs(static_cast<IcData*>(INST_DATA(cl, obj)), reinterpret_cast<opSet*>(msg)->ops_AttrList);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
        return TakeAttrs(static_cast<IcData*>(INST_DATA(cl, o)), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_UPDATE:
    case OM_NOTIFY: {
        auto* d = static_cast<IcData*>(INST_DATA(cl, o));
        // An update coming back round a loop ends here with 0.
        if (d->busy) return 0;
        d->busy = true;
        IPTR r = Notify(o, d->target, d->map, reinterpret_cast<opUpdate*>(msg));
        d->busy = false;
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        auto* d = static_cast<IcData*>(INST_DATA(cl, o));
        // Attributes other than these two are the superclass's to answer.
        if (m->opg_AttrID != ICA_TARGET && m->opg_AttrID != ICA_MAP) return DoSuperMethodA(cl, o, msg);
        *m->opg_Storage = m->opg_AttrID == ICA_TARGET ? d->target : reinterpret_cast<IPTR>(d->map);
        return TRUE;
    }
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace

Class* IcClass() {
    static Class* cl = [] {
        Class* c = MakeClass("icclass", nullptr, RootClass(), sizeof(IcData), 0);
        SetDispatcher(c, &IcDispatcher);
        AddClass(c);
        return c;
    }();
    return cl;
}

}  // namespace intuition::detail
