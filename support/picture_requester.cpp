// The requesters with a picture (picture_requester.h).
#include "support/picture_requester.h"

#include <initializer_list>

#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/space.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

// A slot out of range gives a button without an image, so the requester is still built.
Object* Picture(LONG slot) {
    return NewObject(ButtonClass(), nullptr, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE, BUTTON_RenderImage,
                     slot >= 0 && slot < IMGOBJECTS_COUNT ? ImgObjects[slot] : nullptr, utility::TAG_END);
}

}  // namespace

Object* NewPlainLayout(LONG orientation) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, utility::TAG_END);
}

// Builds from the inside out: picture, gap and column go into body, body into the group if there
// is a heading, and the result above buttonRow in outer. Column and buttonRow are taken over:
// after a null return they are already disposed of, and the caller must not use them again.
Object* NewPictureRequester(Object* column, Object* buttonRow, const PictureRequesterLook& look, Object** root) {
    if (root) *root = nullptr;
    Object* picture = Picture(look.pictureSlot);
    Object* gap = look.gap ? NewObject(SpaceClass(), nullptr, SPACE_MinWidth, look.gap, utility::TAG_END) : nullptr;
    Object* body = NewPlainLayout(LAYOUT_ORIENT_HORIZ);
    Object* group = look.heading ? NewPlainLayout(LAYOUT_ORIENT_VERT) : nullptr;
    Object* outer = NewPlainLayout(LAYOUT_ORIENT_VERT);
    // Nothing is attached yet, so each part that was made can be disposed of on its own, once. A
    // null column or buttonRow passed in by the caller ends here too.
    if (!column || !buttonRow || !picture || (look.gap && !gap) || !body || (look.heading && !group) || !outer) {
        for (Object* o : {column, buttonRow, picture, gap, body, group, outer}) DisposeObject(o);
        return nullptr;
    }
    SetAttrs(body, LAYOUT_AddChild, picture, CHILD_MinWidth, kRequesterPictureSide, CHILD_MinHeight,
             kRequesterPictureSide, CHILD_MaxWidth, kRequesterPictureSide, CHILD_MaxHeight, kRequesterPictureSide,
             utility::TAG_END);
    // Weight 0 keeps the gap at its minimum, so spare width goes to the column.
    if (gap) SetAttrs(body, LAYOUT_AddChild, gap, CHILD_WeightedWidth, 0, utility::TAG_END);
    // Without a minimum the tag becomes TAG_IGNORE, which makes the list skip the value after it.
    SetAttrs(body, LAYOUT_AddChild, column, look.columnMinWidth ? CHILD_MinWidth : utility::TAG_IGNORE,
             look.columnMinWidth, utility::TAG_END);
    if (group) {
        SetAttrs(group, LAYOUT_BevelStyle, BVS_GROUP, LAYOUT_Label, look.heading, LAYOUT_AddChild, body,
                 utility::TAG_END);
        // From here body is whatever stands above the buttons, with or without a heading.
        body = group;
    }
    // The margin keeps a heading off the window's edges.
    SetAttrs(outer, LAYOUT_SpaceOuter, TRUE, LAYOUT_AddChild, body, LAYOUT_AddChild, buttonRow, CHILD_WeightedHeight,
             0, utility::TAG_END);
    Object* window = NewRequesterWindow(outer, look.window);
    // The other parts are children of outer by now, so disposing of it frees them as well; *root
    // stays null.
    if (!window) DisposeObject(outer);
    else if (root) *root = outer;
    return window;
}
