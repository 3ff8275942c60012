// The small kinds of gadget the window is made of, each made the one way the
// window shows it: picture buttons without a frame, read-only labels,
// blank spacers, frame lines and the picture gadget.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

// A frameless, transparent button showing ImgObjects[imageSlot], reporting
// gadget-up under `id`; `hint` may be nullptr.
intuition::Object* MakeImageButton(LONG id, LONG imageSlot, CONST_STRPTR hint);
// A read-only, frameless, transparent button showing `text` as it is
// (underscores not marking a key); justification is BCJ_ of button.h.
intuition::Object* MakeLabel(LONG id, CONST_STRPTR text, IPTR justification);
// A read-only, frameless, transparent button with no text showing the blank
// picture; its parent sets its size. id 0 gives it none.
intuition::Object* MakeSpacer(LONG id);
// A horizontal line across a layout (bevel style 7 around a blank spacer).
intuition::Object* MakeDividingLine();
// A Vek_PreviewImage on the active screen keeping the picture's aspect.
intuition::Object* MakePicture(LONG id);
// A read-only list in the preview pane's font with the column set `columns`.
intuition::Object* MakeInfoList(LONG id, APTR columns, BOOL autoFit);

// Adds `child` to `layout` with its CHILD_ settings (tag, value pairs); a
// child that was not made is left out together with its settings, which
// would otherwise fall on the child before it.
void AddLayoutChildA(intuition::Object* layout, intuition::Object* child, const utility::TagItem* childTags);
template <typename... A>
void AddLayoutChild(intuition::Object* layout, intuition::Object* child, A... childTags) {
    IPTR t[] = {intuition::ToIPTR(childTags)..., 0, 0};
    AddLayoutChildA(layout, child, reinterpret_cast<const utility::TagItem*>(t));
}
// A weight bar after the last child of `layout`.
void AddWeightBar(intuition::Object* layout);
