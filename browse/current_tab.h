// The current tab's record. The global has its type's name, so after this
// header the type is written `struct TabsNode`.
#pragma once

#include "browse/tabs_node.h"

extern struct TabsNode* TabsNode;
