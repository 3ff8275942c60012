/*
 * Checks the walking and searching of tag lists, the building of one from mixed values, and the
 * calling of hooks. The list tests use control tags that skip, ignore, chain or end, and expect
 * the lookups to see just the items a walk would reach. The hook test records what the entry
 * function receives and looks at the result handed back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/utility/hooks.h"
#include "platform/utility/tagitem.h"

using namespace utility;

namespace {

// Counting up from TAG_USER keeps these clear of the control tags such as TAG_SKIP and TAG_MORE.
constexpr Tag A = TAG_USER + 1, B = TAG_USER + 2, C = TAG_USER + 3, D = TAG_USER + 4;

// NextTagItem moves the cursor it is given, here the local copy of the pointer, and must leave it
// null once the list is used up.
std::vector<Tag> Walk(const TagItem* list) {
    std::vector<Tag> seen;
    while (const TagItem* t = NextTagItem(&list)) seen.push_back(t->ti_Tag);
    EXPECT_EQ(list, nullptr);
    return seen;
}

}  // namespace

TEST(Tags, NextTagItemFollowsControlTags) {
    TagItem tail[] = {{D, 4}, {TAG_END, 0}};
    // A skip of 2 passes over itself and the next two items, so the walk starts at C.
    TagItem skipTwo[] = {{TAG_SKIP, 2}, {A, 0}, {B, 0}, {C, 3}, {TAG_END, 0}};
    TagItem more[] = {{A, 1}, {TAG_IGNORE, 99}, {B, 2}, {TAG_MORE, reinterpret_cast<IPTR>(tail)}, {C, 3}};
    TagItem moreNull[] = {{A, 1}, {TAG_MORE, 0}, {B, 2}};
    TagItem skipZero[] = {{TAG_SKIP, 0}, {A, 1}, {TAG_END, 0}};
    struct Case {
        const TagItem* list;
        std::vector<Tag> expected;
    };
    const Case cases[] = {
        {more, {A, B, D}},  // C after TAG_MORE is never reached
        {skipTwo, {C}},
        {moreNull, {A}},
        {skipZero, {A}},
        {tail + 1, {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Walk(c.list), c.expected);
}

TEST(Tags, FindGetAndInArray) {
    TagItem tail[] = {{C, 30}, {TAG_END, 0}};
    TagItem list[] = {{TAG_SKIP, 1}, {A, 10}, {B, 20}, {TAG_MORE, reinterpret_cast<IPTR>(tail)}};
    EXPECT_EQ(FindTagItem(A, list), nullptr);  // skipped
    EXPECT_EQ(FindTagItem(C, list), &tail[0]);
    EXPECT_EQ(GetTagData(B, 0, list), 20u);
    // A is in the array but skipped, so the default 77 comes back instead of 10.
    EXPECT_EQ(GetTagData(A, 77, list), 77u);
    EXPECT_EQ(GetTagData(A, 5, nullptr), 5u);
    const Tag arr[] = {A, C, TAG_END};
    EXPECT_TRUE(TagInArray(C, arr));
    EXPECT_FALSE(TagInArray(B, arr));
    EXPECT_FALSE(TagInArray(A, nullptr));
}

TEST(Tags, TagListTakesNumbersPointersAndEnds) {
    enum Kind : ULONG { KindX = 5 };
    const char* text = "abc";
    TagList tags{{A, -1}, {B, text}, {C, KindX}, {D, nullptr}};
    const TagItem* t = tags.data();
    EXPECT_EQ(static_cast<LONG>(GetTagData(A, 0, t)), -1);
    EXPECT_EQ(reinterpret_cast<const char*>(GetTagData(B, 0, t)), text);
    EXPECT_EQ(GetTagData(C, 0, t), 5u);
    // The default of 9 tells a stored null, which reads as 0, from a missing tag.
    EXPECT_EQ(GetTagData(D, 9, t), 0u);
    // The list was given four items, so the end mark at index 4 was added by TagList itself.
    EXPECT_EQ(t[4].ti_Tag, TAG_END);
}

TEST(Hooks, CallHookPktPassesHookObjectAndMessage) {
    struct Seen {
        Hook* hook;
        APTR object;
        APTR message;
    };
    // Static, so that the lambda below can reach it without a capture.
    static Seen seen;
    Hook hook;
    hook.h_Entry = [](Hook* h, APTR o, APTR m) -> IPTR {
        seen = {h, o, m};
        return 42;
    };
    int obj = 0, msg = 0;
    EXPECT_EQ(CallHookPkt(&hook, &obj, &msg), 42u);
    EXPECT_EQ(seen.hook, &hook);
    EXPECT_EQ(seen.object, &obj);
    EXPECT_EQ(seen.message, &msg);
    Hook empty;
    EXPECT_EQ(CallHookPkt(&empty, nullptr, nullptr), 0u);
    EXPECT_EQ(CallHookPkt(nullptr, nullptr, nullptr), 0u);
}
