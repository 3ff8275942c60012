// Tag-list walking for the host's own use (TAG_MORE, TAG_SKIP, TAG_IGNORE).
#pragma once

#include <vector>

#include "platform/utility/tagitem.h"

namespace intuition::detail {

// The next real item, or nullptr at the end; advances *state.
const utility::TagItem* NextTag(const utility::TagItem** state);
// The item with `tag`, or nullptr.
const utility::TagItem* FindTag(utility::Tag tag, const utility::TagItem* list);
IPTR GetTag(utility::Tag tag, IPTR def, const utility::TagItem* list);
// A flat copy ending with TAG_END (TAG_MORE lists followed).
std::vector<utility::TagItem> CopyTags(const utility::TagItem* list);

}  // namespace intuition::detail
