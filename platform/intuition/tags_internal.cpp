/*
 * Walks tag lists so that callers see only real items. NextTag resolves the control tags, and the
 * lookup and copy functions loop over it with a cursor of their own, which leaves the caller's
 * list pointer alone.
 */
#include "platform/intuition/tags_internal.h"

namespace intuition::detail {

using utility::TagItem;

const TagItem* NextTag(const TagItem** state) {
    const TagItem* t = *state;
    while (t) {
        switch (t->ti_Tag) {
        case utility::TAG_END:
            *state = nullptr;
            return nullptr;
        case utility::TAG_IGNORE:
            ++t;
            break;
        case utility::TAG_MORE:
            // A null ti_Data ends the loop and with it the list, just as TAG_END does.
            t = reinterpret_cast<const TagItem*>(t->ti_Data);
            break;
        case utility::TAG_SKIP:
            // The item itself is passed as well: a ti_Data of 2 moves on by three.
            t += 1 + t->ti_Data;
            break;
        default:
            *state = t + 1;
            return t;
        }
    }
    *state = nullptr;
    return nullptr;
}

const TagItem* FindTag(utility::Tag tag, const TagItem* list) {
    const TagItem* state = list;
    while (const TagItem* t = NextTag(&state)) {
        if (t->ti_Tag == tag) return t;
    }
    return nullptr;
}

IPTR GetTag(utility::Tag tag, IPTR def, const TagItem* list) {
    const TagItem* t = FindTag(tag, list);
    return t ? t->ti_Data : def;
}

std::vector<TagItem> CopyTags(const TagItem* list) {
    std::vector<TagItem> out;
    const TagItem* state = list;
    while (const TagItem* t = NextTag(&state)) out.push_back(*t);
    out.push_back({utility::TAG_END, 0});
    return out;
}

}  // namespace intuition::detail
