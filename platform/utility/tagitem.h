// Tag lists and hooks: the calling convention of every OS call and class.
#pragma once

#include <initializer_list>
#include <type_traits>
#include <vector>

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

// Walks a tag list: the next real item, following TAG_MORE and passing over
// TAG_IGNORE and TAG_SKIP; nullptr at the end (and *tagListPtr becomes nullptr).
const TagItem* NextTagItem(const TagItem** tagListPtr);
TagItem* NextTagItem(TagItem** tagListPtr);
const TagItem* FindTagItem(Tag tagValue, const TagItem* tagList);  // nullptr when absent
IPTR GetTagData(Tag tagValue, IPTR defaultValue, const TagItem* tagList);
BOOL TagInArray(Tag tagValue, const Tag* tagArray);  // tagArray ends with TAG_END

// One item of a TagList: takes integers, enums, pointers and nullptr as data
// (negative numbers are sign-extended, so (LONG)ti_Data gives them back).
struct TagArg {
    Tag tag;
    IPTR data;
    template <typename T>
    TagArg(Tag t, T value) : tag(t), data(ToData(value)) {}

  private:
    template <typename T>
    static IPTR ToData(T value) {
        if constexpr (std::is_pointer_v<T>) {
            return reinterpret_cast<IPTR>(value);
        } else if constexpr (std::is_null_pointer_v<T>) {
            return 0;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<IPTR>(static_cast<std::underlying_type_t<T>>(value));
        } else {
            static_assert(std::is_integral_v<T>, "tag data must be an integer, enum or pointer");
            return static_cast<IPTR>(value);
        }
    }
};

// A tag list built in place and ended with TAG_END:
//   utility::TagList tags{{ASOMSG_Size, sizeof(HelperMsg)}, {ASOMSG_ReplyPort, port}};
//   Call(tags.data());
class TagList {
  public:
    TagList(std::initializer_list<TagArg> items) {
        items_.reserve(items.size() + 1);
        for (const TagArg& a : items) items_.push_back({a.tag, a.data});
        items_.push_back({TAG_END, 0});
    }
    const TagItem* data() const { return items_.data(); }
    TagItem* data() { return items_.data(); }
    operator const TagItem*() const { return items_.data(); }

  private:
    std::vector<TagItem> items_;
};

}  // namespace utility
