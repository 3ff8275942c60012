/*
 * Implements a gadget that owns a list of page objects and shows one of them. TakeAttrs records
 * tag values in PageData, both at creation and on later sets, and PageView turns that state into a
 * stacked Qt layout. The dispatcher never touches widgets: the view catches up in
 * attributesChanged, where pagesChanged tells it whether the stack must be rebuilt or just
 * switched.
 */
#include "platform/gadgets/page.h"

#include <QStackedLayout>
#include <algorithm>
#include <vector>

#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;

namespace page_class {
namespace {

struct PageData {
    std::vector<Object*> pages;
    LONG current = 0;
    // Set when a page is added or removed and cleared by build(), so that a change of PAGE_Current
    // alone keeps the existing widgets.
    bool pagesChanged = false;
    bool fixedSize = false;  // as large as the largest page (PAGE_FixedVert or PAGE_FixedHoriz)
};
Class* gClass = nullptr;
PageData* Data(Object* o) { return DataOf<PageData>(gClass, o); }

// Returns how many tags were recognised, not how many changed something: removing an object that
// is not a page still counts.
IPTR TakeAttrs(PageData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        auto* obj = reinterpret_cast<Object*>(t->ti_Data);
        switch (t->ti_Tag) {
        case PAGE_Add:
            if (obj) d->pages.push_back(obj);
            d->pagesChanged = true;
            ++n;
            break;
        case PAGE_Remove: {
            auto it = std::find(d->pages.begin(), d->pages.end(), obj);
            if (it != d->pages.end()) {
                d->pages.erase(it);
                // The group owns its pages, so a removed one is disposed here. An object not found
                // in the list is left alone.
                DisposeObject(obj);
                d->pagesChanged = true;
            }
            ++n;
            break;
        }
        // Stored without a range check; show() ignores an index that has no page.
        case PAGE_Current: d->current = static_cast<LONG>(t->ti_Data); ++n; break;
        case PAGE_FixedVert:
        case PAGE_FixedHoriz:
            d->fixedSize = t->ti_Data != 0;
            ++n;
            break;
        case PAGE_Transparent: ++n; break;
        }
    }
    return n;
}

class PageView : public BoxView {
public:
    PageView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        stack_ = new QStackedLayout(this);
        stack_->setContentsMargins(0, 0, 0, 0);
        // Needs stack_ to be set, since build() fills it and then calls show().
        build();
    }
    void attributesChanged(const TagItem*) override {
        PageData* d = Data(object());
        if (d->pagesChanged) build();
        show(d->current);
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
    }

private:
    void build() {
        PageData* d = Data(object());
        d->pagesChanged = false;
        // takeAt() hands over the layout item without deleting it or its widget, so both are
        // deleted here.
        while (QLayoutItem* it = stack_->takeAt(0)) {
            delete it->widget();
            delete it;
        }
        policies_.clear();
        for (Object* p : d->pages) {
            GadgetView* v = CreateView(p, win(), this);
            // A page without a view gets an empty widget, so that index i means the same page in
            // pages, stack_ and policies_.
            QWidget* w = v ? v->widget() : new QWidget(this);
            // Kept because show() overwrites the policy of hidden pages and must be able to
            // restore it.
            policies_.push_back(w->sizePolicy());
            stack_->addWidget(w);
        }
        show(d->current);
    }
    // The gadget asks for the room of the page it shows: a large hidden page
    // (the sound player's fixed widths) must not squeeze the panes beside it.
    // A fixed-size group asks for the room of its largest page, so that no
    // page is cut when it is shown.
    void show(LONG page) {
        // An index outside the pages keeps the one shown.
        if (page < 0 || page >= stack_->count()) return;
        stack_->setCurrentIndex(page);
        const bool fixedSize = Data(object())->fixedSize;
        // With three pages and page 1 shown, pages 0 and 2 get Ignored and add nothing to the size
        // hint, while page 1 gets its saved policy back. With fixedSize all three keep their own.
        for (int i = 0; i < stack_->count(); ++i) {
            stack_->widget(i)->setSizePolicy(i == page || fixedSize ? policies_[static_cast<size_t>(i)]
                                                       : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored));
        }
        // Drops the layout's cached size before the parent layout is told to ask again.
        stack_->invalidate();
        updateGeometry();
    }
    QStackedLayout* stack_;
    std::vector<QSizePolicy> policies_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<PageData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        // Adds the superclass's count to this class's own.
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        if (m->opg_AttrID == PAGE_Current) { *m->opg_Storage = static_cast<IPTR>(Data(o)->current); return TRUE; }
        if (m->opg_AttrID == PAGE_Count) { *m->opg_Storage = Data(o)->pages.size(); return TRUE; }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE: {
        std::vector<Object*> pages;
        // The list is emptied before the pages are disposed, so the state holds no pointer to a
        // page that is already gone.
        pages.swap(Data(o)->pages);
        for (Object* p : pages) DisposeObject(p);
        return DisposeWithData<PageData>(cl, o, msg);
    }
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new PageView(o, win, parent); }

}  // namespace
}  // namespace page_class

Class* PageClass() {
    using namespace page_class;
    // Runs once, on the first call. It also sets gClass, which Data() needs to find the state in
    // an object.
    static Class* cl = gClass = MakePublicClass("page.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

ULONG SetPageGadgetAttrsA(Gadget* gadget, Object*, Window* win, intuition::Requester* req, const TagItem* tags) {
    if (!gadget) return 0;
    auto* o = reinterpret_cast<Object*>(gadget);
    // A gadget on a page that is not shown takes the change as data only.
    return SetGadgetAttrsA(gadget, ObjectView(o) ? win : nullptr, req, tags);
}

void RefreshPageGadget(Gadget* gadget, Object*, Window*, intuition::Requester*) {
    if (GadgetView* v = ObjectView(reinterpret_cast<Object*>(gadget))) v->widget()->update();
}

}  // namespace gadgets
