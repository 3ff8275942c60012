// The one-text requester: the Return mark, what each gadget and key asks
// for, and the scripted answers (kept text, ticked box, refused empty text).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui_env.h"
#include "platform/intuition/scripted.h"
#include "support/one_field_requester.h"

using namespace intuition;

namespace {

// Checks the one-text requester on two levels. OneFieldInput is fed bare gadget and key events and
// must turn each into an action, with no window involved. RunOneFieldRequester is then run whole
// against queued answers, which it takes in the order they were queued, and the tests look at its
// return value, the caller's text and tick variables and the recorded requests. The ids are
// distinct, so a mix-up between gadgets shows.
enum : LONG { TEXT = 4, CHECK = 5, OK_ID = 6, CANCEL_ID = 7, DRAWER = 9 };
constexpr UWORD RETURN = 13, ESCAPE = 27;

struct Event {
    bool key;
    LONG value;  // the gadget id or the key code
};

TEST(OneFieldInput, EachEventAsksForItsAction) {
    using A = OneFieldInput;
    const OneFieldRequester::Ids ids{.text = TEXT, .check = CHECK, .drawerButton = DRAWER, .ok = OK_ID, .cancel = CANCEL_ID};
    // Example for the second case: the text gadget's event arms the mark and gives NOTHING, the
    // first Return clears the mark and gives NOTHING, the second Return finds it clear and gives
    // OK. The mark is a flag and not a count, so two edits still swallow just one Return.
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<A::Action> actions;
    } cases[] = {
        {"Return alone is OK", {{true, RETURN}}, {A::OK}},
        {"the Return that ended an edit only disarms",
         {{false, TEXT}, {true, RETURN}, {true, RETURN}},
         {A::NOTHING, A::NOTHING, A::OK}},
        {"two edits arm once", {{false, TEXT}, {false, TEXT}, {true, RETURN}, {true, RETURN}},
         {A::NOTHING, A::NOTHING, A::NOTHING, A::OK}},
        {"Esc cancels even when armed", {{false, TEXT}, {true, ESCAPE}}, {A::NOTHING, A::CANCEL}},
        {"buttons", {{false, OK_ID}, {false, CANCEL_ID}, {false, CHECK}, {false, DRAWER}},
         {A::OK, A::CANCEL, A::CHECK, A::PICK_DRAWER}},
        {"other keys and gadgets are ignored", {{true, 'a'}, {false, 99}}, {A::NOTHING, A::NOTHING}},
    };
    for (const Case& c : cases) {
        // A new input for each case, because the Return mark would otherwise carry over into the
        // next one.
        OneFieldInput input(ids);
        std::vector<A::Action> got;
        for (const Event& e : c.events)
            got.push_back(e.key ? input.Key(static_cast<UWORD>(e.value)) : input.GadgetUp(e.value));
        EXPECT_EQ(got, c.actions) << c.what;
    }
}

TEST(OneFieldInput, AMissingPartIsNeverAsked) {
    // The check box and the drawer button are left out here. Neither gadget id 0 nor the id CHECK
    // may then be taken for one of them.
    OneFieldInput input(OneFieldRequester::Ids{.text = TEXT, .ok = OK_ID, .cancel = CANCEL_ID});
    EXPECT_EQ(input.GadgetUp(0), OneFieldInput::NOTHING);
    EXPECT_EQ(input.GadgetUp(CHECK), OneFieldInput::NOTHING);
}

class ScriptedOneField : public ::testing::Test {
protected:
    // The requester works directly on text_ and checked_ through pointers, so results are read
    // from these members after a run.
    void SetUp() override {
        ResetScriptedAnswers();
        EnableScriptedAnswers(true);
        std::strcpy(text_, "start");
        r_.ids = {.text = TEXT, .check = CHECK, .ok = OK_ID, .cancel = CANCEL_ID};
        r_.prompt = "Enter something";
        r_.text = text_;
        // Counts the terminator, and is smaller than text_ so that a cut shows without overrunning
        // the array.
        r_.maxChars = 8;
        r_.checkLabel = "Box";
        r_.checked = &checked_;
    }
    void TearDown() override { ResetScriptedAnswers(); }
    // What the number means depends on the requester that takes the answer: for the text window 1
    // ticks the box, for the warning it is the button chosen.
    static void Answer(LONG number, const std::string& text, bool cancel = false) {
        QueueScriptedAnswer(ScriptedAnswer{number, text, cancel});
    }

    char text_[16];
    LONG checked_ = FALSE;
    OneFieldRequester r_;
};

TEST_F(ScriptedOneField, ATextReplacesWithinTheLimitNoTextKeepsAndOneTicksTheBox) {
    // Eight chars with the terminator leave seven for the text: "a much " and nothing more.
    Answer(0, "a much longer text");
    EXPECT_EQ(RunOneFieldRequester(r_), 1);
    EXPECT_STREQ(text_, "a much ") << "cut to the field's size, terminator included";
    EXPECT_EQ(checked_, FALSE);

    // An empty scripted text means that the field is left as it stands, so the earlier text
    // survives while 1 ticks the box.
    Answer(1, "");
    EXPECT_EQ(RunOneFieldRequester(r_), 1);
    EXPECT_STREQ(text_, "a much ");
    EXPECT_EQ(checked_, TRUE);
    ASSERT_EQ(RecordedRequests().size(), 2u);
    EXPECT_EQ(RecordedRequests()[0].body, "Enter something");
    EXPECT_EQ(RecordedRequests()[0].kind, "window");
}

TEST_F(ScriptedOneField, AnEmptyTextIsRefusedUnlessAllowedAndCancelEnds) {
    r_.allowEmpty = false;
    text_[0] = '\0';
    Answer(0, "");   // OK on the empty field
    Answer(1, "");   // "_Continue" on the warning
    Answer(0, "name");
    EXPECT_EQ(RunOneFieldRequester(r_), 1);
    EXPECT_STREQ(text_, "name");
    const auto requests = RecordedRequests();
    // The text window, the warning, and the text window again after "_Continue".
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(requests[1].body.find("Value can not be empty."), std::string::npos);

    // Cancel returns 0 and leaves the caller's text alone.
    Answer(0, "", true);
    EXPECT_EQ(RunOneFieldRequester(r_), 0);
    EXPECT_STREQ(text_, "name");

    r_.allowEmpty = true;
    text_[0] = '\0';
    Answer(0, "");
    EXPECT_EQ(RunOneFieldRequester(r_), 1);
    // Three from the first run, one from the cancelled run and one from this run.
    EXPECT_EQ(RecordedRequests().size(), 5u) << "no warning when empty is allowed";
}

}  // namespace
