/*
 * Walks tag lists for callers looking up options, and calls hooks. FindTagItem and GetTagData both
 * rest on NextTagItem, which resolves the control tags so that callers see plain entries alone.
 */
#include "platform/utility/hooks.h"
#include "platform/utility/tagitem.h"

namespace utility {

const TagItem* NextTagItem(const TagItem** tagListPtr) {
    if (!tagListPtr) return nullptr;
    const TagItem* t = *tagListPtr;
    while (t) {
        switch (t->ti_Tag) {
            case TAG_END:
                t = nullptr;
                break;
            case TAG_IGNORE:
                ++t;
                break;
            case TAG_MORE:
                t = reinterpret_cast<const TagItem*>(t->ti_Data);
                break;
            case TAG_SKIP:
                // Passes this entry and ti_Data more: with ti_Data 2, t moves on by 3.
                t += 1 + t->ti_Data;
                break;
            default:
                *tagListPtr = t + 1;
                return t;
        }
    }
    *tagListPtr = nullptr;
    return nullptr;
}

TagItem* NextTagItem(TagItem** tagListPtr) {
    return const_cast<TagItem*>(NextTagItem(const_cast<const TagItem**>(tagListPtr)));
}

const TagItem* FindTagItem(Tag tagValue, const TagItem* tagList) {
    // tagList is this function's own copy, so the caller's pointer stays put; the first match
    // wins.
    while (const TagItem* t = NextTagItem(&tagList)) {
        if (t->ti_Tag == tagValue) return t;
    }
    return nullptr;
}

IPTR GetTagData(Tag tagValue, IPTR defaultValue, const TagItem* tagList) {
    const TagItem* t = FindTagItem(tagValue, tagList);
    return t ? t->ti_Data : defaultValue;
}

BOOL TagInArray(Tag tagValue, const Tag* tagArray) {
    if (!tagArray) return FALSE;
    for (; *tagArray != TAG_END; ++tagArray) {
        if (*tagArray == tagValue) return TRUE;
    }
    return FALSE;
}

IPTR CallHookPkt(Hook* hook, APTR object, APTR message) {
    // A caller can't tell this 0 from a hook that answered 0.
    if (!hook || !hook->h_Entry) return 0;
    return hook->h_Entry(hook, object, message);
}

}  // namespace utility
