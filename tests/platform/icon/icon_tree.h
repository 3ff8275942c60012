// The private system tree of these tests.
#pragma once

#include "tests/common/private_system_tree.h"

class IconTree : public PrivateSystemTree {
protected:
    IconTree() : PrivateSystemTree("icon") {}
};
