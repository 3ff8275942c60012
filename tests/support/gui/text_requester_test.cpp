// The text requester: what each gadget and key asks for, Return typed into
// the real window, and the scripted answers (kept texts, two fields, a ticked box, refused
// empty texts in field order).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <string>
#include <vector>

#include "common/requester_field.h"
#include "gui_env.h"
#include "platform/intuition/scripted.h"
#include "support/text_requester.h"

using namespace intuition;

namespace {

enum : LONG { TEXT = 4, CHECK = 5, OK_ID = 6, CANCEL_ID = 7, SECOND = 8, DRAWER = 9 };
constexpr UWORD RETURN = 13, ESCAPE = 27;

struct Event {
    bool key;
    LONG value;  // the gadget id or the key code
};

TEST(TextRequesterInput, EachEventAsksForItsAction) {
    using A = TextRequesterInput;
    char one[8] = "", two[8] = "";
    TextRequester r;
    r.checkId = CHECK;
    r.okId = OK_ID;
    r.cancelId = CANCEL_ID;
    r.fields = {{.textId = TEXT, .text = one}, {.textId = SECOND, .drawerButtonId = DRAWER, .text = two}};
    struct Case {
        const char* what;
        std::vector<Event> events;
        std::vector<A::Action> actions;
    } cases[] = {
        {"Return alone is OK", {{true, RETURN}}, {A::OK}},
        {"Return in a field ends the edit and is OK", {{false, TEXT}, {true, RETURN}}, {A::NOTHING, A::OK}},
        {"leaving the fields is no answer", {{false, TEXT}, {false, SECOND}}, {A::NOTHING, A::NOTHING}},
        {"Esc cancels after an edit", {{false, TEXT}, {true, ESCAPE}}, {A::NOTHING, A::CANCEL}},
        {"buttons", {{false, OK_ID}, {false, CANCEL_ID}, {false, CHECK}, {false, DRAWER}},
         {A::OK, A::CANCEL, A::CHECK, A::PICK_DRAWER}},
        {"other keys and gadgets, and the id of parts not there, are ignored",
         {{true, 'a'}, {false, 99}, {false, 0}},
         {A::NOTHING, A::NOTHING, A::NOTHING}},
    };
    for (const Case& c : cases) {
        TextRequesterInput input(r);
        std::vector<A::Action> got;
        for (const Event& e : c.events)
            got.push_back(e.key ? input.Key(static_cast<UWORD>(e.value)) : input.GadgetUp(e.value));
        EXPECT_EQ(got, c.actions) << c.what;
    }
}

// The real window: Return typed in the field answers OK with the typed
// text, and the window is as wide as asked. A window still open long after
// the keys is closed, so that a fault fails the test instead of hanging it.
TEST(TextRequesterWindow, ReturnInTheFieldConfirmsAndTheWindowIsAsWideAsAsked) {
    EnableScriptedAnswers(false);
    char text[32] = "";
    TextRequester r;
    r.okId = OK_ID;
    r.cancelId = CANCEL_ID;
    r.prompt = "Enter pattern to select entries";
    r.fields = {{.textId = TEXT, .text = text, .maxChars = 32, .allowEmpty = false}};
    int width = 0, ticks = 0;
    bool typed = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QLineEdit* field = requester_field::Ready(ticks);
        if (!field || typed) return;
        width = field->window()->width();
        QTest::keyClicks(field, "#?.jpg");
        QTest::keyClick(field, Qt::Key_Return);
        typed = true;
    });
    driver.start(30);
    EXPECT_EQ(RunTextRequester(r), 1);
    driver.stop();
    EXPECT_TRUE(typed);
    EXPECT_STREQ(text, "#?.jpg");
    EXPECT_GE(width, 400);
}

class ScriptedTextRequester : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScriptedAnswers();
        EnableScriptedAnswers(true);
        std::strcpy(text_, "start");
        r_.checkId = CHECK;
        r_.okId = OK_ID;
        r_.cancelId = CANCEL_ID;
        r_.prompt = "Enter something";
        r_.fields = {{.textId = TEXT, .text = text_, .maxChars = 8}};
        r_.checkLabel = "Box";
        r_.checked = &checked_;
    }
    void TearDown() override { ResetScriptedAnswers(); }
    static void Answer(LONG number, const std::string& text, bool cancel = false) {
        QueueScriptedAnswer(ScriptedAnswer{number, text, cancel});
    }

    char text_[16];
    char second_[16] = "";
    LONG checked_ = FALSE;
    TextRequester r_;
};

TEST_F(ScriptedTextRequester, ATextReplacesWithinTheLimitNoTextKeepsAndOneTicksTheBox) {
    Answer(0, "a much longer text");
    EXPECT_EQ(RunTextRequester(r_), 1);
    EXPECT_STREQ(text_, "a much ") << "cut to the field's size, terminator included";
    EXPECT_EQ(checked_, FALSE);

    Answer(1, "");
    EXPECT_EQ(RunTextRequester(r_), 1);
    EXPECT_STREQ(text_, "a much ");
    EXPECT_EQ(checked_, TRUE);
    ASSERT_EQ(RecordedRequests().size(), 2u);
    EXPECT_EQ(RecordedRequests()[0].body, "Enter something");
    EXPECT_EQ(RecordedRequests()[0].kind, "window");
}

TEST_F(ScriptedTextRequester, AnEmptyTextIsRefusedUnlessAllowedAndCancelEnds) {
    r_.fields[0].allowEmpty = false;
    text_[0] = '\0';
    Answer(0, "");   // OK on the empty field
    Answer(1, "");   // "_Continue" on the warning
    Answer(0, "name");
    EXPECT_EQ(RunTextRequester(r_), 1);
    EXPECT_STREQ(text_, "name");
    const auto requests = RecordedRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_NE(requests[1].body.find("Value can not be empty."), std::string::npos);

    Answer(0, "", true);
    EXPECT_EQ(RunTextRequester(r_), 0);
    EXPECT_STREQ(text_, "name");

    r_.fields[0].allowEmpty = true;
    text_[0] = '\0';
    Answer(0, "");
    EXPECT_EQ(RunTextRequester(r_), 1);
    EXPECT_EQ(RecordedRequests().size(), 5u) << "no warning when empty is allowed";
}

TEST_F(ScriptedTextRequester, TwoFieldsTakeTheirPartsAndAreCheckedInOrder) {
    r_.fields[0].allowEmpty = false;
    r_.fields.push_back({.textId = SECOND, .text = second_, .maxChars = 16, .allowEmpty = false});
    text_[0] = '\0';
    Answer(0, "");             // both empty: refused
    Answer(1, "");
    Answer(0, "Name");         // the drawer still empty: refused
    Answer(1, "");
    Answer(0, "\tWork:Photos");  // an empty first part keeps the name
    EXPECT_EQ(RunTextRequester(r_), 1);
    EXPECT_STREQ(text_, "Name");
    EXPECT_STREQ(second_, "Work:Photos");
    EXPECT_EQ(RecordedRequests().size(), 5u);
}

}  // namespace
