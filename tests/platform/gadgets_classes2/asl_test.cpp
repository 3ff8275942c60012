// ASL requesters answered from the script: the Amiga drawer and file come back
// split as the program reads them; cancelled and unanswered requests fail.
#include <gtest/gtest.h>

#include <string>

#include "gui_env.h"
#include "tests/common/scripted_guard.h"
#include "platform/asl/asl.h"
#include "platform/intuition/scripted.h"

using namespace asl;

namespace {

// Answers requests from a queue instead of a dialog and checks how each answer is split into the
// requester's fields. A test queues an answer, makes the request, then reads the fields and, where
// it matters, the recorded requests. Scripted mode has to be switched on after the reset, which
// would otherwise turn it off again; the reset in TearDown keeps leftover answers from reaching
// another test.
struct Asl : ::testing::Test {
    void SetUp() override {
        intuition::ResetScriptedAnswers();  // also leaves scripted mode
        intuition::EnableScriptedAnswers(true);
    }
    void TearDown() override {
        intuition::ResetScriptedAnswers();
    }
    // Queues the answer for one request. Several files go into one text, separated by newlines.
    static void Answer(const std::string& text) {
        intuition::ScriptedAnswer a;
        a.text = text;
        intuition::QueueScriptedAnswer(a);
    }
};

TEST_F(Asl, FileAnswersAreSplitIntoDrawerAndFile) {
    auto* fr = static_cast<FileRequester*>(AllocAslRequestTags(ASL_FileRequest, ASLFR_RejectIcons, TRUE,
                                                               ASLFR_PositiveText, "_OK", ASL_Option142, TRUE,
                                                               utility::TAG_END));
    ASSERT_NE(fr, nullptr);
    // The split is at the last slash, which is dropped, or else after the colon, which is kept:
    // Work:Projects/readme.txt gives Work:Projects, but Work:readme.txt gives Work: with its
    // colon. With drawersOnly the whole text is the drawer, so "sub" is not taken for a file.
    struct {
        const char* answer;
        bool drawersOnly;
        const char* drawer;
        const char* file;
    } cases[] = {
        {"Work:Projects/readme.txt", false, "Work:Projects", "readme.txt"},
        {"Work:readme.txt", false, "Work:", "readme.txt"},
        {"Work:", false, "Work:", ""},
        {"RAM:T/sub", true, "RAM:T/sub", ""},
    };
    for (const auto& c : cases) {
        Answer(c.answer);
        // ASLFR_DrawersOnly is passed every time, so each case sets its own mode whatever the
        // requester kept from the last one.
        ASSERT_TRUE(AslRequestTags(fr, ASLFR_TitleText, "Select file", ASLFR_DrawersOnly, c.drawersOnly,
                                   utility::TAG_END))
            << c.answer;
        EXPECT_STREQ(fr->fr_Drawer, c.drawer);
        EXPECT_STREQ(fr->fr_File, c.file);
    }
    auto recorded = intuition::RecordedRequests();
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0].kind, "file");
    EXPECT_EQ(recorded[0].title, "Select file");
    // The label is recorded as the program gave it, with the underscore still in it.
    EXPECT_EQ(recorded[0].buttons.front(), "_OK");
    // The drawer chosen last is where the next request starts.
    EXPECT_NE(recorded[1].body.find("\"Work:Projects\""), std::string::npos);
    FreeAslRequest(fr);
}

TEST_F(Asl, CancelledOrUnansweredRequestsFail) {
    auto* fr = static_cast<FileRequester*>(AllocAslRequestTags(ASL_FileRequest, utility::TAG_END));
    Answer("Work:a/b");
    ASSERT_TRUE(AslRequestTags(fr, ASLFR_DoSaveMode, TRUE, utility::TAG_END));
    intuition::ScriptedAnswer cancel;
    cancel.cancel = true;
    intuition::QueueScriptedAnswer(cancel);
    EXPECT_FALSE(AslRequest(fr, nullptr));
    EXPECT_STREQ(fr->fr_Drawer, "Work:a");  // a cancel leaves the last results alone
    // Nothing queued: the request fails at once instead of waiting.
    {
        // Has to be alive while the request is made, as it is what counts the unanswered ones.
        testing_support::ExpectUnansweredRequests unanswered;
        EXPECT_FALSE(AslRequest(fr, nullptr));
        EXPECT_EQ(unanswered.count(), 1);
    }
    // The answered, the cancelled and the unanswered request are all recorded, so failing does not
    // keep a request out of the record.
    EXPECT_EQ(intuition::RecordedRequests().size(), 3u);
    FreeAslRequest(fr);
    EXPECT_FALSE(AslRequest(fr, nullptr));  // a freed requester is not used
    // A type number that is no requester type gives null.
    EXPECT_EQ(AllocAslRequest(7, nullptr), nullptr);
}

TEST_F(Asl, MultiSelectGivesTheArgList) {
    auto* fr = static_cast<FileRequester*>(AllocAslRequestTags(ASL_FileRequest, ASLFR_DoMultiSelect, TRUE,
                                                               utility::TAG_END));
    Answer("Work:pics/a.png\nWork:pics/b.png");
    ASSERT_TRUE(AslRequest(fr, nullptr));
    // The shared drawer is stored once and the arguments hold bare file names, in the order
    // answered.
    EXPECT_STREQ(fr->fr_Drawer, "Work:pics");
    ASSERT_EQ(fr->fr_NumArgs, 2);
    EXPECT_STREQ(fr->fr_ArgList[0].wa_Name, "a.png");
    EXPECT_STREQ(fr->fr_ArgList[1].wa_Name, "b.png");
    // Files from two drawers are not one answer.
    Answer("Work:pics/a.png\nWork:other/b.png");
    // There is one fr_Drawer for the whole answer, so files from Work:pics and Work:other cannot
    // both be described and the request fails.
    EXPECT_FALSE(AslRequest(fr, nullptr));
    FreeAslRequest(fr);
}

TEST_F(Asl, FontAnswersGiveNameAndSize) {
    auto* fo = static_cast<FontRequester*>(AllocAslRequestTags(ASL_FontRequest, ASLFO_InitialName, "topaz.font",
                                                               ASLFO_InitialSize, 8, utility::TAG_END));
    ASSERT_NE(fo, nullptr);
    // An answer is a name with an optional size after a slash. The order of the cases matters: the
    // second keeps the 13 set by the first, and the last two fail on a size that is no number or
    // zero, leaving courier.font and 13 as they were.
    struct {
        const char* answer;
        bool ok;
        const char* name;
        UWORD size;
    } cases[] = {
        {"helvetica.font/13", true, "helvetica.font", 13},
        {"courier.font", true, "courier.font", 13},  // the size stays as last chosen
        {"courier.font/abc", false, "courier.font", 13},
        {"courier.font/0", false, "courier.font", 13},
    };
    for (const auto& c : cases) {
        Answer(c.answer);
        // The comparison turns the request's result into a bool that can be held against `ok`.
        EXPECT_EQ(AslRequestTags(fo, ASLFO_TitleText, "Select font", utility::TAG_END) != FALSE, c.ok) << c.answer;
        EXPECT_STREQ(fo->fo_Attr.ta_Name, c.name);
        EXPECT_EQ(fo->fo_Attr.ta_YSize, c.size);
    }
    EXPECT_EQ(intuition::RecordedRequests().front().kind, "font");
    FreeAslRequest(fo);
}

TEST_F(Asl, ScreenModeRequesterAnswersTheModeNumber) {
    auto* sm = static_cast<ScreenModeRequester*>(AllocAslRequest(ASL_ScreenModeRequest, nullptr));
    ASSERT_NE(sm, nullptr);
    // This requester is answered with a number instead of a text, and the number comes back as the
    // display ID.
    intuition::QueueScriptedNumber(3);
    EXPECT_TRUE(AslRequest(sm, nullptr));
    EXPECT_EQ(sm->sm_DisplayID, 3u);
    FreeAslRequest(sm);
}

}  // namespace
