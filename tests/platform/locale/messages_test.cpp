// The built-in English message table.
#include <gtest/gtest.h>

#include <string>

#include "support/messages/messages.h"

// Ids run from 1 to 1502 without a gap. One that has no text still yields an empty string, and the
// ids tried outside that range yield null, so a caller can tell an empty message from an unknown
// id. The assertion on null comes first because the next line reads through the pointer.
TEST(BuiltinMessages, EveryIdHasAnEntryAndNoOtherDoes) {
    int withText = 0;
    for (LONG id = 1; id <= 1502; ++id) {
        ASSERT_NE(messages::BuiltinText(id), nullptr) << id;
        if (*messages::BuiltinText(id)) ++withText;
    }
    EXPECT_EQ(messages::kCount, 1502);
    EXPECT_GT(withText, 900);
    EXPECT_EQ(messages::BuiltinText(0), nullptr);
    EXPECT_EQ(messages::BuiltinText(-1), nullptr);
    EXPECT_EQ(messages::BuiltinText(1503), nullptr);
}

TEST(BuiltinMessages, TextsAreAsQuotedWithEscapesResolved) {
    struct Case {
        LONG id;
        const char* text;
    } cases[] = {
        {2, "Could not create %s_%lu port."},
        {11, "AllocIFF() failed."},
        {26, "_OK"},
        {31, "_Terminate"},
        {52, "Could not open clipboard."},
        {65, "%s\n\nalready exists.  Replace it?"},
        {176, "Locale:"},
        {1022, "%a abbreviated weekday name"},
        {1071, "%z time zone offset to UTC as specified in ISO 8601  (+/-HHMM)"},
        {1206, "Black and white"},
        {1329, "mm"},
    };
    for (const Case& c : cases) EXPECT_STREQ(messages::BuiltinText(c.id), c.text) << c.id;
    // The typo of the start-up text is kept, and its quotes and newlines are real.
    std::string stack = messages::BuiltinText(3);
    // rfind with position 0 can match only at the very start, so this is a prefix test; find would
    // also accept the words further on.
    EXPECT_EQ(stack.rfind("\"%s\" has a problem:\n\n", 0), 0u);
    EXPECT_NE(stack.find("restart the proram."), std::string::npos);
}
