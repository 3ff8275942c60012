// Tag lists and hooks: the calling convention of every OS call and class.
#pragma once

#include <initializer_list>

#include "platform/exec/types.h"

namespace utility {

using Tag = ULONG;

struct TagItem {
    Tag ti_Tag;
    IPTR ti_Data;
};

constexpr Tag TAG_END = 0;     // ends the list
constexpr Tag TAG_DONE = 0;
constexpr Tag TAG_IGNORE = 1;  // skip this item
constexpr Tag TAG_MORE = 2;    // ti_Data points to the next list
constexpr Tag TAG_SKIP = 3;    // skip this and the next ti_Data items
constexpr Tag TAG_USER = 0x80000000u;

// h_Entry receives the hook itself, the object and the message.
struct Hook {
    struct MinNodeLike {
        void* succ = nullptr;
        void* pred = nullptr;
    } h_MinNode;
    IPTR (*h_Entry)(Hook* hook, APTR object, APTR message) = nullptr;
    IPTR (*h_SubEntry)(Hook* hook, APTR object, APTR message) = nullptr;
    APTR h_Data = nullptr;
};

}  // namespace utility
