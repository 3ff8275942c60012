// Packs variadic (tag, value, ..., TAG_END) arguments into a tag list.
#pragma once

#include <type_traits>

#include "platform/utility/tagitem.h"

namespace graphics::detail {

template <typename T>
constexpr IPTR PackWord(T v) {
    // Signed values widen through SIPTR so that the sign survives: an int of -1 becomes a word
    // with all bits set.
    if constexpr (std::is_pointer_v<T>) return reinterpret_cast<IPTR>(v);
    else if constexpr (std::is_null_pointer_v<T>) return 0;
    else if constexpr (std::is_signed_v<T>) return static_cast<IPTR>(static_cast<SIPTR>(v));
    else return static_cast<IPTR>(v);
}

}  // namespace graphics::detail

// The two zeros close the list as a last tag and value. tags points into the local _t, so it is
// valid only within the enclosing scope.
#define ORV_GFX_TAGS(args) \
    IPTR _t[] = {::graphics::detail::PackWord(args)..., 0, 0}; \
    const auto* tags = reinterpret_cast<const utility::TagItem*>(_t)
