// The Qt view of a listbrowser object (made when its window opens).
#pragma once

#include "platform/gadgets/listbrowser_internal.h"
#include "platform/intuition/view.h"

namespace gadgets::lb {

intuition::GadgetView* MakeView(Object* o, intuition::Window* win, QWidget* parent);
// The rows changed under the view (a method added, removed or edited nodes).
void RowsChanged(intuition::GadgetView* view);
// Only a repaint of the rows on show; the auto-fit widths stay.
void RowsRepaint(intuition::GadgetView* view);
// The rows the views asked their models about, all lists together: those on
// screen, whatever the number attached.
ULONG RowsTheViewsAskedFor();
// The rows the views' headers held as the rows' height changed, all lists
// together: each is resized on its own.
ULONG RowsGivenANewHeight();

}  // namespace gadgets::lb
