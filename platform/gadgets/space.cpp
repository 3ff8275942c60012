/*
 * Takes up a least width and height in a layout and draws nothing of its own. The tags of OM_NEW,
 * OM_SET and OM_UPDATE end up in SpaceData, and SpaceView reads its size from there whenever the
 * layout asks. The user cannot change that state, so nothing is notified. SpaceClass() sets the
 * gClass the view needs to find its data.
 */
#include "platform/gadgets/space.h"

#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;

namespace space_class {
namespace {

struct SpaceData {
    LONG minWidth = 0;
    LONG minHeight = 0;
};
Class* gClass = nullptr;

// Returns how many tags were taken; the transparent and bevel tags count although nothing is kept
// for them.
IPTR TakeAttrs(SpaceData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        switch (t->ti_Tag) {
        case SPACE_MinWidth: d->minWidth = static_cast<LONG>(t->ti_Data); ++n; break;
        case SPACE_MinHeight: d->minHeight = static_cast<LONG>(t->ti_Data); ++n; break;
        case SPACE_Transparent:
        case SPACE_BevelStyle: ++n; break;
        }
    }
    return n;
}

class SpaceView : public BoxView {
public:
    SpaceView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {}
    // No size is cached in the view, so a change only has to make the layout ask again.
    void attributesChanged(const TagItem*) override { updateGeometry(); }
    // Wanting no more than the minimum leaves any extra room for the layout to share out.
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override {
        SpaceData* d = DataOf<SpaceData>(gClass, object());
        return QSize(static_cast<int>(d->minWidth), static_cast<int>(d->minHeight));
    }
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<SpaceData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(DataOf<SpaceData>(cl, o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        SpaceData* d = DataOf<SpaceData>(cl, o);
        if (m->opg_AttrID == SPACE_MinWidth) { *m->opg_Storage = d->minWidth; return TRUE; }
        if (m->opg_AttrID == SPACE_MinHeight) { *m->opg_Storage = d->minHeight; return TRUE; }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<SpaceData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new SpaceView(o, win, parent); }

}  // namespace
}  // namespace space_class

Class* SpaceClass() {
    using namespace space_class;
    static Class* cl = gClass = MakePublicClass("space.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
