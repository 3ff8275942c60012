/*
 * Runs a modal requester around the search locations and leaves the options and the check of OK to
 * a derived class. Run prepares the locations, then answers from a script or builds the window and
 * loops until result_ leaves kOpen. Releases reach GadgetUp, which serves the drawer field, the
 * drawer pick, OK and Cancel and passes other numbers to OwnGadgetUp. Keep files each gadget under
 * its number, and Get and Set find it there.
 */
#include "tools/location_requester.h"

#include "app/app_services.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/layout.h"
#include "platform/graphics/text.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "support/requester_window.h"
#include "support/requesters.h"
#include "tools/modal_window.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

constexpr LONG MSG_OK = 26, MSG_CANCEL = 30, MSG_CONTINUE = 32;

}  // namespace

LocationRequester::LocationRequester(const Ids& ids)
    : locations_(ids.locations), ids_(ids), gadgets_(static_cast<size_t>(ids.count), nullptr) {}

LocationRequester::~LocationRequester() {
    if (window_) DisposeObject(window_);
    for (exec::List* l : labels_) Vek_FreeChooserLabels(l);
}

exec::List* LocationRequester::KeepLabels(exec::List* labels) {
    labels_.push_back(labels);
    return labels;
}

LONG LocationRequester::Run() {
    if (!locations_.Prepare()) return -1;
    // A scripted run branches off before EnsureGui and Make, so window_ stays null, Shown is false
    // and TakeBoxes leaves the options as they are.
    if (ScriptedAnswersActive()) return RunScripted();
    EnsureGui();
    // After a failed Make window_ is still null; RunModalWindow then shows its message and returns
    // false, which gives -1 instead of the kOpen left in result_.
    if (!Make()) DisposeObject(root_);
    const bool shown = RunModalWindow(
        window_,
        [&](Window* win) {
            win_ = win;
            locations_.Opened(win);
        },
        [&](ULONG event, UWORD code) { Handle(event, code); }, [&] { return result_ != kOpen; });
    return shown ? result_ : -1;
}

// The number is the index, so it must lie from 0 to count - 1: a count of 12 takes 0 to 11. A null
// object is filed too, and Get and Set pass over it.
Object* LocationRequester::Keep(LONG id, Object* o) { return gadgets_[static_cast<size_t>(id)] = o; }

IPTR LocationRequester::Get(LONG id, utility::Tag tag) const {
    IPTR value = 0;
    if (Object* o = gadgets_[static_cast<size_t>(id)]) GetAttr(tag, o, &value);
    return value;
}

void LocationRequester::Set(LONG id, utility::Tag tag, IPTR value) {
    if (Object* o = gadgets_[static_cast<size_t>(id)])
        SetGadgetAttrs(reinterpret_cast<Gadget*>(o), win_, nullptr, tag, value, utility::TAG_END);
}

Object* LocationRequester::Layout(LONG orientation) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, utility::TAG_END);
}

Object* LocationRequester::Box(const OptionBox& b, bool disabled) {
    return Keep(b.id, NewObject(CheckBoxClass(), nullptr, GA_ID, b.id, GA_RelVerify, TRUE, GA_Text,
                                Vek_LocaleString(b.label), GA_Selected, *b.value ? TRUE : FALSE, GA_Disabled,
                                disabled ? TRUE : FALSE, utility::TAG_END));
}

Object* LocationRequester::SizeRow(const OptionBox& box, LONG field, ULONG value, LONG boxWidth) {
    Object* row = Layout(LAYOUT_ORIENT_HORIZ);
    // A boxWidth of 0 turns the minimum width tag into TAG_IGNORE, which skips its value, so one
    // tag list serves both cases. Weight 0 on the box leaves spare width to the number field.
    SetAttrs(row, LAYOUT_AddChild, Box(box), CHILD_WeightedWidth, 0, boxWidth ? CHILD_MinWidth : utility::TAG_IGNORE,
             boxWidth, LAYOUT_AddChild,
             Keep(field, NewObject(IntegerClass(), nullptr, GA_ID, field, GA_RelVerify, TRUE, INTEGER_Number, value,
                                   INTEGER_Minimum, 0, INTEGER_Maximum, 0x7FFFFFFF, INTEGER_Arrows, TRUE,
                                   INTEGER_SkipVal, 1, utility::TAG_END)),
             utility::TAG_END);
    return row;
}

void LocationRequester::TakeBoxes(std::span<const OptionBox> boxes) const {
    if (!window_) return;
    // Stores exactly 1 or 0: an option that held 5 was shown ticked and comes back as 1.
    for (const OptionBox& b : boxes) *b.value = Get(b.id, GA_Selected) ? 1 : 0;
}

void LocationRequester::Warn(ULONG image, LONG message) const {
    Vek_EasyRequest(window_, nullptr, RequesterTitle, image, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(message));
}

bool LocationRequester::Make() {
    root_ = Layout(LAYOUT_ORIENT_VERT);
    if (!root_) return false;
    SetAttrs(root_, LAYOUT_SpaceOuter, TRUE, utility::TAG_END);  // nothing flush with the window's edges
    if (!locations_.AddTo(root_)) return false;
    Object* buttons = Layout(LAYOUT_ORIENT_HORIZ);
    auto button = [&](LONG id, LONG message) {
        return Keep(id, NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text,
                                  Vek_LocaleString(message), BUTTON_SoftStyle,
                                  id == ids_.ok ? graphics::FSF_BOLD : 0, utility::TAG_END));
    };
    SetAttrs(buttons, LAYOUT_EvenSize, TRUE, LAYOUT_AddChild, button(ids_.ok, MSG_OK), LAYOUT_AddChild,
             button(ids_.cancel, MSG_CANCEL), utility::TAG_END);
    // Weight 0 holds the options and the buttons at their own height, so a taller window gives its
    // room to the locations.
    SetAttrs(root_, LAYOUT_AddChild, Options(), CHILD_WeightedHeight, 0, LAYOUT_AddChild, buttons,
             CHILD_WeightedHeight, 0, utility::TAG_END);
    window_ = NewRequesterWindow(root_, {.sizeGadget = true});
    return window_ != nullptr;
}

void LocationRequester::GadgetUp(LONG id) {
    if (id == ids_.locations.drawer) FieldEdited();
    else if (id == ids_.locations.pick) locations_.PickDrawer();
    else if (id == ids_.ok) OkFromWindow();
    else if (id == ids_.cancel) result_ = 0;
    else OwnGadgetUp(id);
}

void LocationRequester::Handle(ULONG event, UWORD code) {
    HandleModalEvent(
        event, code, result_,
        [&] {
            // A release of the drawer field sets fieldEdited_, and the Return that follows only
            // clears it, leaving result_ at kOpen. The next Return finds it false and calls
            // OkFromWindow.
            if (fieldEdited_) fieldEdited_ = false;
            else OkFromWindow();
        },
        [&](LONG id) { GadgetUp(id); });
}
