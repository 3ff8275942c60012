// The class of the loader tests' class library.
#pragma once

#include "platform/exec/types.h"

struct TestClass {
    LONG instances;  // objects of the class that exist
};
