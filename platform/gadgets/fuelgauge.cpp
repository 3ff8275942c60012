/*
 * Shows a level between two limits as a bar. The dispatcher stores the values just as the program
 * gave them, and a get returns them unchanged. The view reads them again on each attributesChanged
 * and fits them into a range QProgressBar accepts, so limits that contradict each other affect the
 * picture but not the stored data.
 */
#include "platform/gadgets/fuelgauge.h"

#include <QProgressBar>
#include <algorithm>

#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;

namespace fuelgauge_class {
namespace {

struct FuelData {
    LONG min = 0;
    LONG max = 100;
    LONG level = 0;
    IPTR orientation = FGORIENT_HORIZ;
    bool percent = true;
};
Class* gClass = nullptr;
FuelData* Data(Object* o) { return DataOf<FuelData>(gClass, o); }

// Returns how many tags were taken, which the dispatcher adds to the superclass's count. The tick
// and justification tags count as known although nothing is stored for them; an unknown tag is
// taken back out of the count.
IPTR TakeAttrs(FuelData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        LONG v = static_cast<LONG>(t->ti_Data);
        ++n;
        switch (t->ti_Tag) {
        case FUELGAUGE_Min: d->min = v; break;
        case FUELGAUGE_Max: d->max = v; break;
        case FUELGAUGE_Level: d->level = v; break;
        case FUELGAUGE_Orientation: d->orientation = t->ti_Data; break;
        case FUELGAUGE_Percent: d->percent = v != 0; break;
        case FUELGAUGE_Ticks:
        case FUELGAUGE_ShortTicks:
        case FUELGAUGE_Justification: break;
        default: --n; break;
        }
    }
    return n;
}

class FuelView : public BoxView {
public:
    FuelView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        bar_ = new QProgressBar(this);
        bar_->setAlignment(Qt::AlignCenter);
        FillWith(this, bar_);
        attributesChanged(nullptr);
    }
    void attributesChanged(const TagItem*) override {
        FuelData* d = Data(object());
        bar_->setOrientation(d->orientation == FGORIENT_VERT ? Qt::Vertical : Qt::Horizontal);
        // The range goes first because QProgressBar ignores a value outside its current range. A
        // Max below Min is raised to Min, which also keeps the bounds of std::clamp in order: Min
        // 10, Max 5 and Level 7 give the range 10 to 10 and the value 10.
        bar_->setRange(d->min, std::max(d->min, d->max));
        bar_->setValue(std::clamp(d->level, d->min, std::max(d->min, d->max)));
        bar_->setTextVisible(d->percent);
        // Qt puts the percentage of the range in place of %p: Min 0, Max 200 and Level 50 show
        // 25%.
        bar_->setFormat("%p%");
    }

private:
    QProgressBar* bar_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<FuelData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        FuelData* d = Data(o);
        switch (m->opg_AttrID) {
        case FUELGAUGE_Level: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->level)); return TRUE;
        case FUELGAUGE_Min: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->min)); return TRUE;
        case FUELGAUGE_Max: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->max)); return TRUE;
        case FUELGAUGE_Percent: *m->opg_Storage = d->percent; return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<FuelData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new FuelView(o, win, parent); }

}  // namespace
}  // namespace fuelgauge_class

Class* FuelGaugeClass() {
    using namespace fuelgauge_class;
    // gClass is set in the same one-time initialisation, since Data needs it to find an object's
    // data.
    static Class* cl = gClass = MakePublicClass("fuelgauge.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
