/*
 * Keeps a level within a range for each object and shows it as a Qt slider with an optional text
 * beside it. Tags go through TakeAttrs() into SliderData, from which attributesChanged() sets up
 * the widgets with the slider's signals blocked. The user's moves arrive in moved(), which stores
 * the level, renews the text and notifies. LevelText() makes that text from the hook, the format
 * or both, for the view as well as for SliderLevelText(). SliderClass() must have run before
 * Data() is used, since it sets gClass.
 */
#include "platform/gadgets/slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gadgets/viewbase.h"
#include "platform/utility/hooks.h"

namespace gadgets {

using namespace intuition;

namespace slider_class {
namespace {

struct SliderData {
    LONG min = 0;
    LONG max = 15;
    LONG level = 0;
    IPTR orientation = SLIDER_HORIZONTAL;
    LONG ticks = 0;
    bool invert = false;
    // The format and the hint are held as pointers, not copied, so the program's strings must stay
    // valid as long as they are set here.
    const char* format = nullptr;
    LONG maxLen = 0;
    utility::Hook* hook = nullptr;
    const char* hint = nullptr;
};
Class* gClass = nullptr;
SliderData* Data(Object* o) { return DataOf<SliderData>(gClass, o); }

// Returns the number of tags that belong to this class, counting those accepted without being
// stored. levelSet may be nullptr, as it is when the object is made; OM_SET uses it to decide
// whether to notify.
IPTR TakeAttrs(SliderData* d, const TagItem* tags, bool* levelSet) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        ++n;
        switch (t->ti_Tag) {
        case SLIDER_Min: d->min = static_cast<LONG>(v); break;
        case SLIDER_Max: d->max = static_cast<LONG>(v); break;
        case SLIDER_Level: d->level = static_cast<LONG>(v); if (levelSet) *levelSet = true; break;
        case SLIDER_Orientation: d->orientation = v; break;
        case SLIDER_Ticks: d->ticks = static_cast<LONG>(v); break;
        case SLIDER_Invert: d->invert = v != 0; break;
        case SLIDER_LevelFormat: d->format = reinterpret_cast<const char*>(v); break;
        case SLIDER_LevelMaxLen: d->maxLen = static_cast<LONG>(v); break;
        case SLIDER_LevelHook: d->hook = reinterpret_cast<utility::Hook*>(v); break;
        case GA_HintInfo: d->hint = reinterpret_cast<const char*>(v); break;
        case SLIDER_ShortTicks:
        case SLIDER_TickSize:
        case SLIDER_KnobDelta:
        case SLIDER_LevelPlace:
        case SLIDER_LevelJustify: break;
        default: --n; break;
        }
    }
    // Done after the whole list, so Level may come before Min and Max. std::clamp is undefined
    // when the lower bound is above the upper, so a reversed range leaves the level as it is.
    if (d->min <= d->max) d->level = std::clamp(d->level, d->min, d->max);
    return n;
}

// Formats one value with the program's format, accepting only a single %ld /
// %d / %lu / %s conversion so that a stray format cannot read past its argument.
std::string FormatLevel(const char* format, LONG level, const char* text) {
    std::string out;
    bool used = false;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') { out += *p; continue; }
        if (p[1] == '%') { out += '%'; ++p; continue; }
        // Collects flags and width into a specification of its own: "%03ld" gives "%03", then "ld"
        // is added, and level 7 prints as "007". The test of *q is needed because strchr also
        // finds the terminating zero.
        const char* q = p + 1;
        std::string format = "%";
        while (*q && std::strchr("-+ 0#123456789", *q)) format += *q++;
        // The l is dropped here and put back as "ld" below, so that "%d" and "%ld" both match the
        // long that is passed.
        bool longMod = *q == 'l';
        if (longMod) ++q;
        char conv = *q;
        // A format that ends inside a conversion stops here; going on would carry p past the
        // terminating zero.
        if (!conv) break;
        char buf[256];
        if (!used && conv == 's') {
            std::snprintf(buf, sizeof buf, (format + "s").c_str(), text ? text : "");
            out += buf;
        } else if (!used && (conv == 'd' || conv == 'u' || conv == 'i')) {
            std::snprintf(buf, sizeof buf, (format + "ld").c_str(), static_cast<long>(level));
            out += buf;
        }
        // Set even for a conversion that is not known, so nothing after the first one is
        // formatted; later ones are left out of the text.
        used = true;
        p = q;
    }
    return out;
}

std::string LevelText(Object* o) {
    SliderData* d = Data(o);
    if (d->hook) {
        // The hook gets the level as a tag list. If a number format is also set, FormatLevel()
        // prints the level itself and not the hook's answer.
        TagItem tags[] = {{SLIDER_Level, static_cast<IPTR>(static_cast<SIPTR>(d->level))}, {utility::TAG_END, 0}};
        IPTR r = utility::CallHookPkt(d->hook, o, tags);
        // Only a "%s" format takes the answer as a text; without a format it
        // is a number, as the sound preview's volume hook answers.
        if (!d->format) return std::to_string(static_cast<long>(static_cast<SIPTR>(r)));
        return FormatLevel(d->format, d->level, reinterpret_cast<const char*>(r));
    }
    if (!d->format) return {};
    return FormatLevel(d->format, d->level, nullptr);
}

// One notch of the wheel moves the level by one, as the arrow keys do; Qt's
// own slider would move it by a notch's three scroll lines.
class OneStepSlider : public QSlider {
public:
    using QSlider::QSlider;

protected:
    void wheelEvent(QWheelEvent* e) override {
        // Qt gives the turn in eighths of a degree, 120 to a usual notch. A wheel that turns
        // sideways fills only x, so that is used when y is 0.
        const QPoint delta = e->angleDelta();
        const int turned = delta.y() ? delta.y() : delta.x();
        eighths_ += e->inverted() ? -turned : turned;
        const int notches = eighths_ / kNotch;
        // Keeps the rest with its sign for the next event: a turn of -150 makes one notch down and
        // leaves -30.
        eighths_ %= kNotch;
        // setValue() holds the result within the range and emits valueChanged only on a change, so
        // a turn at the end of the range sends nothing.
        if (notches) setValue(value() + (invertedControls() ? -notches : notches) * singleStep());
        e->accept();
    }

private:
    static constexpr int kNotch = 120;
    int eighths_ = 0;  // turned but short of a notch (fine-grained wheels)
};

class SliderView : public BoxView {
public:
    SliderView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        auto* box = new QHBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        slider_ = new OneStepSlider(this);
        level_ = new QLabel(this);
        box->addWidget(slider_, 1);
        box->addWidget(level_);
        // Focus given to the box goes to the slider, which is the widget that handles the arrow
        // keys.
        setFocusProxy(slider_);
        QObject::connect(slider_, &QSlider::valueChanged, slider_, [this](int v) { moved(v); });
        // moved() has already stored the level during the drag but held back the gadget-up, which
        // follows here.
        QObject::connect(slider_, &QSlider::sliderReleased, slider_, [this] { gadgetUp(static_cast<UWORD>(Data(object())->level)); });
        attributesChanged(nullptr);
    }

    void attributesChanged(const TagItem*) override {
        SliderData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        // Setting the range can shift the value too, so the blocker has to stand before it;
        // otherwise moved() would take the program's change for the user's.
        QSignalBlocker block(slider_);
        slider_->setOrientation(d->orientation == SLIDER_VERTICAL ? Qt::Vertical : Qt::Horizontal);
        slider_->setRange(d->min, std::max(d->min, d->max));
        slider_->setInvertedAppearance(d->invert);
        slider_->setValue(d->level);
        slider_->setTickPosition(d->ticks > 1 ? QSlider::TicksBelow : QSlider::NoTicks);
        // The marks include both ends, so there is one gap fewer than marks: 0 to 64 with 5 ticks
        // gives an interval of 16. The floor of 1 covers more marks than steps.
        if (d->ticks > 1) slider_->setTickInterval(std::max<LONG>(1, (d->max - d->min) / (d->ticks - 1)));
        slider_->setToolTip(d->hint ? QString::fromUtf8(d->hint) : QString());
        showLevel();
    }

private:
    void showLevel() {
        SliderData* d = Data(object());
        std::string text = LevelText(object());
        level_->setVisible(d->hook || d->format);
        level_->setText(QString::fromUtf8(text.c_str()));
        // Room for maxLen zeros keeps the slider from changing its length as the text gains or
        // loses digits.
        if (d->maxLen > 0) level_->setMinimumWidth(level_->fontMetrics().horizontalAdvance('0') * static_cast<int>(d->maxLen));
    }

    void moved(int v) {
        SliderData* d = Data(object());
        // Stored before showLevel(), which makes its text from d->level.
        d->level = v;
        showLevel();  // runs the level hook as the level moves
        bool dragging = slider_->isSliderDown();
        notify(dragging ? OPUF_INTERIM : 0, SLIDER_Level, d->level);
        if (!dragging) gadgetUp(static_cast<UWORD>(d->level));
    }

    QSlider* slider_;
    QLabel* level_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<SliderData>(cl, o, msg,
                                       [](SliderData* d, const TagItem* tags) { TakeAttrs(d, tags, nullptr); });
    case OM_SET:
    case OM_UPDATE: {
        auto* m = reinterpret_cast<opSet*>(msg);
        bool lvl = false;
        IPTR r = DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), m->ops_AttrList, &lvl);
        // Reports the level after clamping: with a range of 0 to 15, setting 20 notifies 15.
        if (lvl) NotifyAttrs(o, m->ops_GInfo, 0, SLIDER_Level, Data(o)->level, GA_ID,
                             reinterpret_cast<Gadget*>(o)->GadgetID, utility::TAG_END);
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        SliderData* d = Data(o);
        switch (m->opg_AttrID) {
        // Widened with its sign, so a negative level reads back correctly when the storage is
        // taken as signed.
        case SLIDER_Level: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->level)); return TRUE;
        case SLIDER_Min: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->min)); return TRUE;
        case SLIDER_Max: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->max)); return TRUE;
        case SLIDER_Ticks: *m->opg_Storage = static_cast<IPTR>(d->ticks); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<SliderData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new SliderView(o, win, parent); }

}  // namespace
}  // namespace slider_class

std::string SliderLevelText(Object* slider) {
    // The class check has to come first, because LevelText() reads the object's data as
    // SliderData. With a hook set, each call here runs it.
    return slider && IsA(slider, SliderClass()) ? slider_class::LevelText(slider) : std::string();
}

Class* SliderClass() {
    using namespace slider_class;
    static Class* cl = gClass = MakePublicClass("slider.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
