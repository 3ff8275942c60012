// The tool type forms and line operations: entries cut at 1023 characters,
// the text at 8191, the split at newlines, the field keys, and each line
// operation on a table of editor texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "listing/drawers/drawer_fixture.h"
#include "listing/lists_setup.h"
#include "platform/intuition/scripted.h"
#include "tools/tool_type_list.h"

namespace {

// The editor list and the text buffer are globals that outlive a test, so teardown frees the forms
// first, while the drawer fixture underneath is still up.
class ToolTypeList : public DrawerTest {
protected:
    void TearDown() override {
        TTE_FreeForms();
        DrawerTest::TearDown();
    }
    // Copies each text into a std::string, so the result stays valid when a later call rebuilds
    // the list. The cast from the list node relies on the link standing at the start of
    // ToolTypeNode.
    static std::vector<std::string> Entries() {
        std::vector<std::string> out;
        for (exec::MinNode* n = exec::GetHead(&ToolTypeEditorList->gl_List); n; n = exec::GetSucc(n))
            out.push_back(reinterpret_cast<ToolTypeNode*>(n)->tt_Text);
        return out;
    }
};

using Lines = std::vector<std::string>;

// A newline separates entries and does not end them, so n newlines give n + 1 entries: "A\nB\n"
// has two and yields "A", "B" and an empty third. Even the empty text yields one empty entry.
TEST_F(ToolTypeList, TextSplitsAtEveryNewlineAndKeepsTheLastPiece) {
    const struct {
        const char* text;
        Lines entries;
    } cases[] = {
        {"A\nB\n", {"A", "B", ""}},
        {"A\nB", {"A", "B"}},
        {"", {""}},
        {"\n\n", {"", "", ""}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(BufferToGenericList(c.text));
        EXPECT_EQ(Entries(), c.entries) << c.text;
    }
}

TEST_F(ToolTypeList, EntriesAreCutAt1023AndTheTextAt8191Characters) {
    const std::string exact(1023, 'e');
    // The second line is 1024 characters long, one over the limit, so its X is dropped. The
    // rebuilt text ends every entry with a newline, the last one included.
    ASSERT_TRUE(BufferToGenericList((exact + "\n" + exact + "X").c_str()));
    ASSERT_TRUE(GenericListToBuffer());
    EXPECT_EQ(std::string(TTE_ToolTypesBuffer), exact + "\n" + exact + "\n");

    std::string longText;
    // Nine lines of 1001 characters with their newlines make 9009, more than the text limit. Each
    // entry stays under 1023, so only the limit on the text can cut here.
    for (int i = 0; i < 9; ++i) longText += std::string(1000, char('a' + i)) + "\n";
    ASSERT_TRUE(BufferToGenericList(longText.c_str()));
    EXPECT_EQ(std::strlen(TTE_ToolTypesBuffer), 8191u);
    // Eight whole lines take 8008 of the 8191 characters, which leaves 183 for the i's: the 191 -
    // 8 written here.
    EXPECT_EQ(Entries().back(), std::string(191 - 8, 'i')) << "cut in the middle of an entry";
}

TEST_F(ToolTypeList, NoEditorTextLeavesAnEmptyListAndSaysSo) {
    // Fills the list first, so that finding it empty below shows the failed call cleared it.
    ASSERT_TRUE(BufferToGenericList("A"));
    // One answer for each of the four refused calls below; each puts up a requester, as the count
    // of recorded requests confirms.
    for (int i = 0; i < 4; ++i) intuition::QueueScriptedNumber(0);
    EXPECT_FALSE(BufferToGenericList(nullptr));
    EXPECT_TRUE(Entries().empty());
    // Without a text the line operations change nothing.
    EXPECT_FALSE(TTE_Toggle(nullptr, 0));
    EXPECT_FALSE(TTE_EnableAll(nullptr));
    EXPECT_FALSE(TTE_DisableAll(nullptr));
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].body, "Could not extract editor buffer.");
}

// A key is matched without regard to case and with or without a value: toolpri=7, CLI and Cli=1
// all go. The entry in parentheses and the longer word REXXY stay.
TEST_F(ToolTypeList, FieldKeysStayOutOfTheList) {
    char* types[] = {const_cast<char*>("TOOLPRI=5"), const_cast<char*>("toolpri=7"), const_cast<char*>("(TOOLPRI=5)"),
                     const_cast<char*>("WAIT=3"),    const_cast<char*>("CLI"),       const_cast<char*>("Cli=1"),
                     const_cast<char*>("REXXY"),     const_cast<char*>("DONOTPROMPT"), nullptr};
    icon::DiskObject object;
    object.do_ToolTypes = types;
    TTE_DO = &object;
    // Counts the eight strings without the closing null pointer.
    TTE_Count = 8;
    EXPECT_TRUE(ToolTypesToGenericList());
    // The object lives on this test's stack, so the global must let go of it before the test
    // returns.
    TTE_DO = nullptr;
    EXPECT_EQ(Entries(), (Lines{"(TOOLPRI=5)", "REXXY"}));
}

struct LineCase {
    const char* name;
    BOOL (*operation)(CONST_STRPTR, ULONG);
    const char* text;
    ULONG line;
    BOOL result;
    const char* after;  // the rebuilt text when the result is TRUE
};

// These two wrappers give the whole-list operations the signature of the table's function pointer;
// the line number is ignored.
BOOL EnableAll(CONST_STRPTR text, ULONG) { return TTE_EnableAll(text); }
BOOL DisableAll(CONST_STRPTR text, ULONG) { return TTE_DisableAll(text); }

TEST_F(ToolTypeList, LineOperations) {
    const LineCase cases[] = {
        {"toggle enables", TTE_Toggle, "(FOO=1)", 0, TRUE, "FOO=1\n"},
        {"toggle disables", TTE_Toggle, "FOO=1", 0, TRUE, "(FOO=1)\n"},
        {"toggle half open", TTE_Toggle, "(FOO=1", 0, TRUE, "(FOO=1\n"},
        {"toggle half closed", TTE_Toggle, "FOO)", 0, TRUE, "FOO)\n"},
        {"toggle comment", TTE_Toggle, ";note", 0, FALSE, nullptr},
        {"toggle empty line", TTE_Toggle, "A\n\nB", 1, FALSE, nullptr},
        {"toggle past the end", TTE_Toggle, "A", 1, FALSE, nullptr},
        {"up", TTE_Up, "A\nB\nC", 2, TRUE, "A\nC\nB\n"},
        {"up on line 0", TTE_Up, "A\nB", 0, FALSE, nullptr},
        {"up past the end", TTE_Up, "A\nB", 2, FALSE, nullptr},
        {"down", TTE_Down, "A\nB\nC", 0, TRUE, "B\nA\nC\n"},
        {"down on the last line", TTE_Down, "A\nB", 1, FALSE, nullptr},
        {"disable all", DisableAll, ";c\nX\n(X\nY=1\n(Z)", 0, TRUE, "(;c)\nX\n(X\n(Y=1)\n(Z)\n"},
        {"enable all", EnableAll, "()\n(A)\n(B\nC", 0, TRUE, "\nA\n(B\nC\n"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(c.operation(c.text, c.line), c.result) << c.name;
        // Refused cases carry a null text, which must not reach the string comparison.
        if (c.result) {
            EXPECT_EQ(std::string(TTE_ToolTypesBuffer), c.after) << c.name;
        }
    }
}

// The text is read into the list before the line number is refused, so the list holds the new
// entries in their old order.
TEST_F(ToolTypeList, UpOnLineZeroLeavesTheListAsReadFromTheEditor) {
    EXPECT_FALSE(TTE_Up("A\nB", 0));
    EXPECT_EQ(Entries(), (Lines{"A", "B"}));
}

// Two entries fill slots 0 and 1, and a null pointer in slot 2 ends the array.
TEST_F(ToolTypeList, TheArrayPointsAtTheEntriesInOrder) {
    ASSERT_TRUE(BufferToGenericList("A\nB"));
    ASSERT_TRUE(GenericListToToolTypes());
    EXPECT_STREQ(TTE_Table[0], "A");
    EXPECT_STREQ(TTE_Table[1], "B");
    EXPECT_EQ(TTE_Table[2], nullptr);
}

}  // namespace
