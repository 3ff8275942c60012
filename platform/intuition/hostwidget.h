// The generic Qt widget that shows a gadget or image object that draws
// itself: paint → GM_RENDER / IM_DRAW into a backing bitmap, size hints →
// GM_DOMAIN, resize → GM_LAYOUT, mouse → GM_HITTEST / GM_GOACTIVE /
// GM_HANDLEINPUT / GM_GOINACTIVE, wheel → GM_HANDLESCROLL, tooltips → GM_QUERY.
#pragma once

#include "platform/intuition/view.h"

namespace intuition {

GadgetView* CreateHostWidgetView(Object* o, Window* win, QWidget* parent);

}  // namespace intuition
