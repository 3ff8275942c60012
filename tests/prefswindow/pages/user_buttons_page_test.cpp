// The User Buttons page as a user works it: the list shows each button's
// name and hint, a click fills the fields and options with the button,
// every edit reaches the button at once, Add puts a new button last and
// selects it, Up and Down move the selected one, and Delete takes it off
// the list shown and empties the fields.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "listing/global_lists.h"
#include "platform/asl/asl.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/user_button_editor.h"
#include "support/bounded_copy.h"
#include "tests/prefswindow/pages/page_fixture.h"
#include "window/window_services.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::RecordedRequests;
using intuition::ScriptedAnswer;
using Texts = std::vector<std::string>;

// The offsets follow the order of the option boxes, counted from 0: the member table in
// EachOptionBoxSwitchesItsOwnOption has ub_Quotes at index 3 and ub_Reload at index 5. A
// reordering of the boxes must change both.
constexpr UWORD kQuotesOption = PGID_USER_BUTTON_FIRST_OPTION + 3, kReloadOption = PGID_USER_BUTTON_FIRST_OPTION + 5;

// Opens the page over three known buttons in the global UserButtonsList. The helpers work on two
// sides: Names, Selected and the inherited Text and Get read what the gadgets show, while Button
// reads the record in the list, so a test can tell a change that was only displayed from one that
// was stored.
class UserButtonsPage : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The parts are made before the page is opened, and TearDown frees them only after the
        // base class has finished with the page.
        ASSERT_TRUE(MakeUserButtonsParts());
        // The list is global and would carry buttons over from an earlier test; cleared first,
        // rows 0, 1 and 2 are One, Two and Three in each test.
        Vek_ClearGenericList(UserButtonsList);
        for (const char* name : {"One", "Two", "Three"}) {
            UserButtonsNode* b = AddUserButton(UserButtonsList, name, 1);
            ASSERT_NE(b, nullptr);
            // The joined string is a temporary that lives until the end of the statement, long
            // enough for the copy. The bound is the size of the field itself, so a change of the
            // record's layout needs no change here.
            BoundedCopy(b->ub_Hint, (std::string(name) + " hint").c_str(), sizeof b->ub_Hint);
            BoundedCopy(b->ub_Command, (std::string("Run") + name).c_str(), sizeof b->ub_Command);
        }
        // The leading :: is needed because inside this class the plain name means the fixture, not
        // the function that gives the page.
        Open(::UserButtonsPage(), UserButtonsStates());
    }
    void TearDown() override {
        PageTest::TearDown();
        FreeUserButtonsParts();
    }
    // Hides the base class's Press, so each test names only the gadget and the handlers of this
    // page are always the ones run.
    static void Press(UWORD id) { PageTest::Press(UserButtonsHandlers(), id); }
    // Selecting a row only sets the gadget; the handler run by Press is what fills the fields. Row
    // -1 stands for no selection, as after a click that leaves the list with nothing chosen.
    static void Click(LONG row) {
        Select(PGID_USER_BUTTONS, row);
        Press(PGID_USER_BUTTONS);
    }
    static Texts Names() { return ShownTexts(PGID_USER_BUTTONS, 0); }
    static LONG Selected() { return Get(PGID_USER_BUTTONS, gadgets::LISTBROWSER_Selected); }
    // Looks the button up by its present row, counted from 0. After a move or a delete the same
    // row can give another button, so the result is fetched anew for each check.
    static UserButtonsNode* Button(LONG row) { return UserButtonAt(UserButtonsList, row); }
};

TEST_F(UserButtonsPage, AClickFillsTheFieldsAndEditsReachTheButton) {
    EXPECT_EQ(Names(), (Texts{"One", "Two", "Three"}));
    EXPECT_EQ(ShownTexts(PGID_USER_BUTTONS, 1), (Texts{"One hint", "Two hint", "Three hint"}));
    // No row has been clicked yet, so there is no button for the field to edit.
    EXPECT_TRUE(Disabled(PGID_USER_BUTTON_NAME));
    Click(1);
    EXPECT_EQ(Text(PGID_USER_BUTTON_NAME), "Two");
    EXPECT_EQ(Text(PGID_USER_BUTTON_HINT), "Two hint");
    EXPECT_EQ(Text(PGID_USER_BUTTON_COMMAND), "RunTwo");
    // SetUp leaves the options alone, so these are the values AddUserButton gives: quotes on,
    // reload off.
    EXPECT_EQ(Get(kQuotesOption, intuition::GA_Selected), 1);
    EXPECT_EQ(Get(kReloadOption, intuition::GA_Selected), 0);
    // Row 1 of three has a neighbour on both sides, so both arrows are live along with the fields.
    for (UWORD id : std::initializer_list<UWORD>{PGID_USER_BUTTON_NAME, PGID_USER_BUTTON_COMMAND, PGID_USER_BUTTON_UP, PGID_USER_BUTTON_DOWN,
                     PGID_USER_BUTTON_DELETE, kReloadOption})
        EXPECT_FALSE(Disabled(id)) << id;

    // Each edit takes two calls: the first changes the gadget as the user would, the second runs
    // the handler that carries the value to the button.
    Type(PGID_USER_BUTTON_NAME, "Deux");
    Press(PGID_USER_BUTTON_NAME);
    Type(PGID_USER_BUTTON_HINT, "second");
    Press(PGID_USER_BUTTON_HINT);
    Type(PGID_USER_BUTTON_COMMAND, "Echo");
    Press(PGID_USER_BUTTON_COMMAND);
    // The tag comes after the command edit because it is appended to the text already there:
    // "Echo" becomes "Echo" followed by the first entry of kCommandTags. In the other order the
    // typed command would replace it.
    Set(PGID_USER_BUTTON_TAGS, gadgets::CHOOSER_Selected, 0);
    Press(PGID_USER_BUTTON_TAGS);
    Set(kReloadOption, intuition::GA_Selected, TRUE);
    Press(kReloadOption);
    Type(PGID_USER_BUTTON_IMAGE, "SYS:Icons/two.png");
    Press(PGID_USER_BUTTON_IMAGE);

    EXPECT_EQ(Names(), (Texts{"One", "Deux", "Three"}));
    EXPECT_EQ(ShownTexts(PGID_USER_BUTTONS, 1), (Texts{"One hint", "second", "Three hint"}));
    const std::string command = std::string("Echo") + kCommandTags[0];
    EXPECT_EQ(Text(PGID_USER_BUTTON_COMMAND), command);
    EXPECT_EQ(Button(1)->ub_Command, command);
    EXPECT_TRUE(Button(1)->ub_Reload);
    EXPECT_STREQ(Button(1)->ub_ImagePath, "SYS:Icons/two.png");

    // With the selection gone the fields must be emptied and ghosted, or a later edit would have
    // no button to go to.
    Click(-1);
    EXPECT_EQ(Text(PGID_USER_BUTTON_NAME), "");
    for (UWORD id : std::initializer_list<UWORD>{PGID_USER_BUTTON_NAME, PGID_USER_BUTTON_DELETE, PGID_USER_BUTTON_UP, kReloadOption})
        EXPECT_TRUE(Disabled(id)) << id;
}

TEST_F(UserButtonsPage, MovesShowTheNewOrderAndGhostTheArrowAtAnEnd) {
    Click(1);
    // Two goes from row 1 to row 2 and the selection goes with it, so a second press would act on
    // the same button. Row 2 is the last, hence the ghosted Down arrow.
    Press(PGID_USER_BUTTON_DOWN);
    EXPECT_EQ(Names(), (Texts{"One", "Three", "Two"}));
    EXPECT_EQ(Selected(), 2);
    EXPECT_TRUE(Disabled(PGID_USER_BUTTON_DOWN));
    EXPECT_FALSE(Disabled(PGID_USER_BUTTON_UP));
    // An edit after the move reaches the button now at the selected row.
    Type(PGID_USER_BUTTON_NAME, "Moved");
    Press(PGID_USER_BUTTON_NAME);
    EXPECT_EQ(Names(), (Texts{"One", "Three", "Moved"}));
    // Row 1 now holds Three, which moves to row 0 and pushes One down.
    Click(1);
    Press(PGID_USER_BUTTON_UP);
    EXPECT_EQ(Names(), (Texts{"Three", "One", "Moved"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_TRUE(Disabled(PGID_USER_BUTTON_UP));
}

TEST_F(UserButtonsPage, AddSelectsTheNewButtonAndDeleteTakesTheSelectedOneOff) {
    Press(PGID_USER_BUTTON_ADD);
    // The name of a new button is left to the page, so it is read from the list and used as the
    // expected text below.
    const Texts shown = Names();
    // Stops the test here on another count, since shown[3] would read past the end.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(Text(PGID_USER_BUTTON_NAME), shown[3]);
    EXPECT_FALSE(Disabled(PGID_USER_BUTTON_DELETE));
    EXPECT_TRUE(Disabled(PGID_USER_BUTTON_DOWN));
    // Deletes a row other than the new one: the remaining three keep their order, and no neighbour
    // takes over the selection, so the fields are empty and Delete is ghosted.
    Click(0);
    Press(PGID_USER_BUTTON_DELETE);
    EXPECT_EQ(Names(), (Texts{"Two", "Three", shown[3]}));
    EXPECT_EQ(Text(PGID_USER_BUTTON_NAME), "");
    EXPECT_TRUE(Disabled(PGID_USER_BUTTON_DELETE));
}

// The requesters beside Command and Image: a chosen program is put in the
// command quoted, a chosen image is the image path; a cancelled requester or
// a press with no button selected changes nothing.
TEST_F(UserButtonsPage, PickedProgramAndImageReachTheSelectedButton) {
    // The requester buttons work with this global, which the test owns: it is freed at the end and
    // set back to null so that no later test meets a stale pointer.
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    Click(1);
    // The answer is queued before the press because the requester takes it while the handler runs.
    QueueScriptedAnswer(ScriptedAnswer{.cancel = true});
    Press(PGID_USER_BUTTON_COMMAND_REQUESTER);
    EXPECT_STREQ(Button(1)->ub_Command, "RunTwo");
    // The space in the drawer name shows why the quotes matter: unquoted, the path would split
    // into two words. The quoted path replaces the old command instead of being added to it.
    QueueScriptedAnswer(ScriptedAnswer{.text = "Work:My Tools/Echo"});
    Press(PGID_USER_BUTTON_COMMAND_REQUESTER);
    EXPECT_STREQ(Button(1)->ub_Command, "\"Work:My Tools/Echo\"");
    EXPECT_EQ(Text(PGID_USER_BUTTON_COMMAND), "\"Work:My Tools/Echo\"");
    QueueScriptedAnswer(ScriptedAnswer{.text = "SYS:Icons/two.png"});
    Press(PGID_USER_BUTTON_IMAGE_REQUESTER);
    EXPECT_STREQ(Button(1)->ub_ImagePath, "SYS:Icons/two.png");
    EXPECT_EQ(Text(PGID_USER_BUTTON_IMAGE), "SYS:Icons/two.png");

    Click(-1);
    // The earlier presses are already recorded, so the check compares against the count at this
    // point, not against zero.
    const size_t asked = RecordedRequests().size();
    Press(PGID_USER_BUTTON_COMMAND_REQUESTER);
    Press(PGID_USER_BUTTON_IMAGE_REQUESTER);
    EXPECT_EQ(RecordedRequests().size(), asked) << "no requester without a button";
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
}

// Each option box, in the order shown, switches its own option of the
// selected button only, and shows it again when the button is clicked.
TEST_F(UserButtonsPage, EachOptionBoxSwitchesItsOwnOption) {
    // The order must be that of the boxes on the page, since one index picks both the box id and
    // the member.
    constexpr BOOL UserButtonsNode::*options[] = {&UserButtonsNode::ub_AllSelected, &UserButtonsNode::ub_Asynchronous,
                                                  &UserButtonsNode::ub_SetHome,     &UserButtonsNode::ub_Quotes,
                                                  &UserButtonsNode::ub_ShowOutput,  &UserButtonsNode::ub_Reload};
    for (size_t i = 0; i < std::size(options); ++i) {
        SCOPED_TRACE(i);
        const UWORD box = static_cast<UWORD>(PGID_USER_BUTTON_FIRST_OPTION + i);
        Click(1);
        // The starting value differs between options: quotes starts on and the others off, so the
        // test flips the value instead of setting it.
        const BOOL before = Button(1)->*options[i];
        Set(box, intuition::GA_Selected, before ? FALSE : TRUE);
        Press(box);
        // With i at 0, ub_AllSelected is expected on, ub_Quotes still on as index 3, and the rest
        // off. With i at 3, quotes itself is switched off and all six are off.
        for (size_t o = 0; o < std::size(options); ++o)
            EXPECT_EQ(Button(1)->*options[o] != 0, o == i ? !before : o == 3) << "option " << o;
        EXPECT_EQ(Button(0)->*options[i] != 0, i == 3) << "another button";
        // Going to another button and back makes the page fill the box from the record; without it
        // the check would only read back the value set above.
        Click(0);
        Click(1);
        EXPECT_EQ(Get(box, intuition::GA_Selected) != 0, !before);
        // Puts the option back, because the next pass expects each option but its own at the
        // starting value.
        Set(box, intuition::GA_Selected, before);
        Press(box);
    }
}

// A chosen program whose path does not fit leaves the command as it was.
TEST_F(UserButtonsPage, AProgramPathThatDoesNotFitLeavesTheCommand) {
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    Click(1);
    // The path is 5 + 1100 + 5 = 1110 characters, more than the command holds. It must be refused
    // whole: a shortened path would name another program.
    const std::string tooLong = "Work:" + std::string(1100, 'd') + "/Tool";
    QueueScriptedAnswer(ScriptedAnswer{.text = tooLong});
    Press(PGID_USER_BUTTON_COMMAND_REQUESTER);
    EXPECT_STREQ(Button(1)->ub_Command, "RunTwo");
    EXPECT_EQ(Text(PGID_USER_BUTTON_COMMAND), "RunTwo");
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
}

}  // namespace
