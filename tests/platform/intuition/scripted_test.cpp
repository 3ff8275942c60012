// The scripted-answer queue shared by every modal piece.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/intuition/scripted.h"
#include "tests/common/scripted_guard.h"

using namespace intuition;

// Feeds prepared answers to requests and checks what is handed out and what is recorded. Answers
// come from calls in the first test and from a file named in the environment in the second; each
// request takes the next one in order. A request that finds none fails at once but is still
// recorded. The queue is shared by the whole process, so both tests reset it at the start and at
// the end.
TEST(ScriptedAnswers, AnswersInOrderAndRecordsEachRequest) {
    ResetScriptedAnswers();
    EnableScriptedAnswers(true);
    EXPECT_TRUE(ScriptedAnswersActive());
    QueueScriptedNumber(1);
    ScriptedAnswer file;
    file.text = "RAM:picture.png";
    QueueScriptedAnswer(file);

    ScriptedRequest quit{"requester", "Orvane", "Really quit?", {"_Quit", "_Iconify", "_Cancel"}};
    auto a = TakeScriptedAnswer(quit);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->number, 1);
    auto b = TakeScriptedAnswer({"file", "Save as", "", {}});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text, "RAM:picture.png");

    // Nothing left: fails at once instead of waiting.
    {
        // The guard has to be in scope before the request is made, as it expects and counts the
        // unanswered ones.
        testing_support::ExpectUnansweredRequests unanswered;
        auto c = TakeScriptedAnswer({"requester", "Error", "Disk full", {"OK"}});
        EXPECT_FALSE(c);
        EXPECT_EQ(unanswered.count(), 1);
    }
    auto recorded = RecordedRequests();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].title, "Orvane");
    EXPECT_EQ(recorded[0].body, "Really quit?");
    EXPECT_EQ(recorded[0].buttons, (std::vector<std::string>{"_Quit", "_Iconify", "_Cancel"}));
    EXPECT_TRUE(recorded[0].answered);
    EXPECT_FALSE(recorded[2].answered);
    ResetScriptedAnswers();
    EXPECT_FALSE(ScriptedAnswersActive());
}

TEST(ScriptedAnswers, ReadsTheAnswerFileNamedInTheEnvironment) {
    auto dir = std::filesystem::temp_directory_path() / ("orv_answers_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "answers";
    // The # line is skipped, 0 is a button number, and only the first colon after "text"
    // separates, so the answer is "Work:Docs".
    std::ofstream(path) << "# quit requester\n0\ntext:Work:Docs\ncancel\nbogus\n";
    auto log = dir / "log";
    ::setenv("ORVANE_ANSWERS", path.c_str(), 1);
    ::setenv("ORVANE_ANSWERS_LOG", log.c_str(), 1);
    // Comes after the variables are set, so that the queue starts over with the file as its
    // source.
    ResetScriptedAnswers();
    EXPECT_TRUE(ScriptedAnswersActive());
    auto a = TakeScriptedAnswer({"requester", "T", "B", {"Yes", "No"}});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->number, 0);
    auto b = TakeScriptedAnswer({"file", "Drawer", "", {}});
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text, "Work:Docs");
    auto c = TakeScriptedAnswer({"font", "Font", "", {}});
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->cancel);
    {
        testing_support::ExpectUnansweredRequests unanswered;
        EXPECT_FALSE(TakeScriptedAnswer({"requester", "Last", "", {"OK"}}));  // the bad line is no answer
    }
    // The log holds one line per request with tabs between the fields and a bar between the
    // buttons; the empty body of the last request leaves two tabs in a row.
    std::ifstream in(log);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("requester\tT\tB\tYes|No\tanswered"), std::string::npos);
    EXPECT_NE(all.find("Last\t\tOK\tUNANSWERED"), std::string::npos);
    ::unsetenv("ORVANE_ANSWERS");
    ::unsetenv("ORVANE_ANSWERS_LOG");
    // Reset after the variables are gone, so that later tests do not draw on this file.
    ResetScriptedAnswers();
    std::filesystem::remove_all(dir);
}
