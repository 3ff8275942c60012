// The frame the advanced search and the duplicate finder requesters share:
// the locations on top, the requester's own options below them, OK and
// Cancel; Esc and the close gadget cancel, Return is OK unless it only ended
// the edit of a field.
#pragma once

#include <span>
#include <vector>

#include "platform/exec/lists.h"
#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"
#include "platform/utility/tagitem.h"
#include "tools/search_locations.h"

// A check box and the option it shows and takes.
struct OptionBox {
    LONG id, label;
    ULONG* value;
};

class LocationRequester {
public:
    struct Ids {
        SearchLocationIds locations;
        LONG ok, cancel, count;
    };
    explicit LocationRequester(const Ids& ids);
    virtual ~LocationRequester();
    LocationRequester(const LocationRequester&) = delete;
    LocationRequester& operator=(const LocationRequester&) = delete;

    // 1 OK with valid input, 0 cancelled, -1 not shown.
    LONG Run();

protected:
    static constexpr LONG kOpen = -2;

    // Answered by script instead of a person.
    virtual LONG RunScripted() = 0;
    // The requester's own part below the locations.
    virtual intuition::Object* Options() = 0;
    virtual void OkFromWindow() = 0;
    // A release of one of the requester's own gadgets.
    virtual void OwnGadgetUp(LONG id) = 0;

    intuition::Object* Keep(LONG id, intuition::Object* o);
    IPTR Get(LONG id, utility::Tag tag) const;
    void Set(LONG id, utility::Tag tag, IPTR value);
    static intuition::Object* Layout(LONG orientation);
    intuition::Object* Box(const OptionBox& box, bool disabled = false);
    // A box with the number field it limits; a box width other than 0 lines
    // the field up with those of the rows below.
    intuition::Object* SizeRow(const OptionBox& box, LONG field, ULONG value, LONG boxWidth = 0);
    // The boxes as the window shows them (nothing while scripted).
    void TakeBoxes(std::span<const OptionBox> boxes) const;
    void FieldEdited() { fieldEdited_ = true; }
    void Warn(ULONG image, LONG message) const;
    bool Shown() const { return window_ != nullptr; }
    intuition::Object* WindowObject() const { return window_; }

    // Chooser labels, freed after the window that shows them.
    exec::List* KeepLabels(exec::List* labels);

    SearchLocationsForm locations_;
    intuition::Window* win_ = nullptr;
    LONG result_ = kOpen;

private:
    bool Make();
    void GadgetUp(LONG id);
    void Handle(ULONG event, UWORD code);

    Ids ids_;
    std::vector<intuition::Object*> gadgets_;
    intuition::Object* root_ = nullptr;
    intuition::Object* window_ = nullptr;
    std::vector<exec::List*> labels_;
    bool fieldEdited_ = false;
};
