// The User Buttons page's edits of the buttons: add with its defaults and id
// range, the command tags and their 1,023-character cap, the picked program
// in quotes, moves that carry every edited field, deletes, and Up and Down.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "listing/global_lists.h"
#include "prefswindow/user_button_editor.h"
#include "tests/prefs/prefs_fixture.h"

namespace {

// Checks the button edits directly on the shared UserButtonsList, with no window open. AddThree
// and Fresh append buttons through AddUserButton, Names reads the labels back in list order, and
// the tests compare labels, fields and return values. Tests that compare the whole list empty it
// first, as the fixture may have put buttons there; the others look only at the nodes Fresh gave
// them. The last test needs no list, as the arrow rule works from two numbers.
class UserButtonEditor : public PrefsTest {
protected:
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (LONG i = 0; i < Vek_GenericListCount(UserButtonsList); ++i)
            names.push_back(UserButtonAt(UserButtonsList, i)->ub_Label);
        return names;
    }
    void AddThree() {
        for (const char* name : {"a", "b", "c"}) ASSERT_NE(AddUserButton(UserButtonsList, name, 0), nullptr);
    }
    UserButtonsNode& Fresh() { return *AddUserButton(UserButtonsList, "x", 0); }
};

TEST_F(UserButtonEditor, ANewButtonGoesLastWithOnlyQuotesOnAndAnIdFromFiveTo50004) {
    while (Vek_GenericListCount(UserButtonsList) > 0) DeleteUserButton(UserButtonsList, 0);
    AddThree();
    // The id is random % 50000 + 5: 49999 gives 50004, 50000 wraps round to 5, and 123456 leaves
    // 23456 and so gives 23461.
    const struct {
        ULONG random;
        UWORD id;
    } ids[] = {{0, 5}, {49999, 50004}, {50000, 5}, {123456, 23461}};
    for (const auto& c : ids) EXPECT_EQ(AddUserButton(UserButtonsList, "New Button", c.random)->ub_ID, c.id);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "New Button", "New Button", "New Button", "New Button"}));
    const UserButtonsNode* b = UserButtonAt(UserButtonsList, 3);
    // Rows 0 to 2 are a, b and c, so the four new buttons are rows 3 to 6 and row 4 came from
    // 49999. Row 3 has id 5, the same as a, b and c.
    EXPECT_EQ(UserButtonAt(UserButtonsList, 4)->ub_ID, 50004) << "ids are not compared with the others";
    EXPECT_TRUE(b->ub_Quotes);
    for (BOOL option : {b->ub_AllSelected, b->ub_Asynchronous, b->ub_SetHome, b->ub_ShowOutput, b->ub_Reload})
        EXPECT_FALSE(option);
    EXPECT_STREQ(b->ub_Command, "");
    EXPECT_STREQ(b->ub_Hint, "");
    EXPECT_STREQ(b->ub_ImagePath, "");
    EXPECT_EQ(b->ub_Button, nullptr);
    EXPECT_EQ(std::strlen(AddUserButton(UserButtonsList, std::string(300, 'n').c_str(), 0)->ub_Label), 127u);
}

TEST_F(UserButtonEditor, TagsAppendTheirTextAtTheEnd) {
    // A tag brings its own space in front, even into an empty command. Rows 0 to 12 are tags; 13
    // and -1 lie just outside and leave the command as it was.
    const struct {
        const char* before;
        LONG index;
        const char* after;
    } cases[] = {
        {"", 0, " {f}"},         {" {f}", 0, " {f} {f}"},  {"run", 1, "run {F}"},   {"run", 3, "run {Fu}"},
        {"run", 7, "run {Ou}"},  {"run", 8, "run {Rd}"},   {"run", 12, "run {cp}"}, {"run", 13, "run"},
        {"run", -1, "run"},
    };
    for (const auto& c : cases) {
        UserButtonsNode& b = Fresh();
        std::strcpy(b.ub_Command, c.before);
        AppendCommandTag(b, c.index);
        EXPECT_STREQ(b.ub_Command, c.after) << c.before << " + " << c.index;
    }
}

TEST_F(UserButtonEditor, TheCommandNeverPassesItsCap) {
    UserButtonsNode& full = Fresh();
    const std::string longest(1023, 'c');
    std::strcpy(full.ub_Command, longest.c_str());
    AppendCommandTag(full, 0);
    EXPECT_EQ(std::string(full.ub_Command), longest);
    UserButtonsNode& nearly = Fresh();
    // 1,019 characters and the four of " {f}" make exactly 1,023. The second append finds no room
    // and is left out whole.
    const std::string room(1019, 'c');
    std::strcpy(nearly.ub_Command, room.c_str());
    AppendCommandTag(nearly, 0);
    EXPECT_EQ(std::string(nearly.ub_Command), room + " {f}") << "a tag that just fits is appended";
    AppendCommandTag(nearly, 0);
    EXPECT_EQ(std::strlen(nearly.ub_Command), 1023u) << "no half tag";
    // Text set this way is cut to fit, where a tag would be left out: 2,000 characters become
    // 1,023.
    SetUserButtonText(nearly.ub_Command, sizeof nearly.ub_Command, std::string(2000, 'x').c_str(), kUserButtonPathSize);
    EXPECT_EQ(std::strlen(nearly.ub_Command), 1023u);
}

TEST_F(UserButtonEditor, APickedProgramReplacesTheCommandInQuotes) {
    UserButtonsNode& b = Fresh();
    std::strcpy(b.ub_Command, "\"Work:Old\" {f} {cp}");
    // The tags after the old program go too: the whole command is replaced, not only its quoted
    // part.
    EXPECT_TRUE(SetCommandProgram(b, "Work:Tools/My Tool"));
    EXPECT_STREQ(b.ub_Command, "\"Work:Tools/My Tool\"");
    // A quote in the path would end the quoting early: the command stays.
    EXPECT_FALSE(SetCommandProgram(b, "Work:a\" ; rm"));
    // The two quotes count towards the cap: 1,022 + 2 is one too many and is refused with nothing
    // changed, while 1,021 + 2 fits exactly.
    EXPECT_FALSE(SetCommandProgram(b, std::string(1022, 'p').c_str()));
    EXPECT_STREQ(b.ub_Command, "\"Work:Tools/My Tool\"");
    EXPECT_TRUE(SetCommandProgram(b, std::string(1021, 'p').c_str()));
    EXPECT_EQ(std::strlen(b.ub_Command), 1023u);
}

TEST_F(UserButtonEditor, MovesCarryEveryEditedFieldButNotTheBarParts) {
    while (Vek_GenericListCount(UserButtonsList) > 0) DeleteUserButton(UserButtonsList, 0);
    AddThree();
    UserButtonsNode* second = UserButtonAt(UserButtonsList, 1);
    second->ub_ID = 77;
    std::strcpy(second->ub_Command, "cmd");
    std::strcpy(second->ub_Hint, "hint");
    std::strcpy(second->ub_ImagePath, "img");
    second->ub_Reload = TRUE;
    second->ub_Quotes = FALSE;
    // The two rows get opposite values in each switch, so a field left behind by the move shows on
    // either side.
    BOOL UserButtonsNode::*const switches[] = {&UserButtonsNode::ub_AllSelected, &UserButtonsNode::ub_Asynchronous,
                                               &UserButtonsNode::ub_SetHome, &UserButtonsNode::ub_ShowOutput};
    for (auto on : switches) {
        second->*on = TRUE;
        UserButtonAt(UserButtonsList, 0)->*on = FALSE;
    }
    // A made-up address that serves for comparison only; it is taken out again below once it has
    // been checked.
    auto* barNode = reinterpret_cast<exec::Node*>(0x10);
    second->ub_Button = barNode;
    ASSERT_TRUE(MoveUserButton(UserButtonsList, 1, -1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "c"}));
    const UserButtonsNode* first = UserButtonAt(UserButtonsList, 0);
    EXPECT_EQ(first->ub_ID, 77);
    EXPECT_STREQ(first->ub_Command, "cmd");
    EXPECT_STREQ(first->ub_Hint, "hint");
    EXPECT_STREQ(first->ub_ImagePath, "img");
    EXPECT_TRUE(first->ub_Reload);
    EXPECT_FALSE(first->ub_Quotes);
    for (auto on : switches) {
        EXPECT_TRUE(first->*on);
        EXPECT_FALSE(UserButtonAt(UserButtonsList, 1)->*on);
    }
    // Quotes were on in "a" by default and off in the moved button, so this shows a real swap and
    // not a copy over the neighbour.
    EXPECT_TRUE(UserButtonAt(UserButtonsList, 1)->ub_Quotes);
    EXPECT_EQ(UserButtonAt(UserButtonsList, 1)->ub_Button, barNode) << "the bar's parts stay in place";
    UserButtonAt(UserButtonsList, 1)->ub_Button = nullptr;
    // The first row cannot go up, nor the last one down. Row -1 moved down would land on row 0, so
    // the starting row has to be checked as well as the target.
    EXPECT_FALSE(MoveUserButton(UserButtonsList, 0, -1));
    EXPECT_FALSE(MoveUserButton(UserButtonsList, 2, 1));
    EXPECT_FALSE(MoveUserButton(UserButtonsList, -1, 1));
    ASSERT_TRUE(MoveUserButton(UserButtonsList, 1, 1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(UserButtonEditor, DeleteTakesOnlyThatButton) {
    while (Vek_GenericListCount(UserButtonsList) > 0) DeleteUserButton(UserButtonsList, 0);
    AddThree();
    EXPECT_TRUE(DeleteUserButton(UserButtonsList, 1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(DeleteUserButton(UserButtonsList, 2));
    EXPECT_FALSE(DeleteUserButton(UserButtonsList, -1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
}

TEST(UserButtonMovesFor, UpAndDownFollowTheSelectedRow) {
    // True marks a direction that is shut, Up first and then Down: row 0 of 3 gives {true, false}.
    // A single row has both shut, and so does a row outside the list, such as -1 or 5 of 3.
    const struct {
        LONG selected, count;
        UserButtonMoves moves;
    } cases[] = {
        {0, 1, {true, true}},   {0, 3, {true, false}}, {1, 3, {false, false}},
        {2, 3, {false, true}},  {3, 4, {false, true}}, {-1, 3, {true, true}}, {5, 3, {true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserButtonMovesFor(c.selected, c.count), c.moves) << c.selected << " of " << c.count;
}

}  // namespace
