// A user button's command line, expanded and then run for real: what the
// started command receives, argument by argument. File names and answers
// that look like shell syntax, quotes or placeholders must arrive unchanged
// as one argument each and must never change the other words.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/dos/system_tags.h"
#include "window/layout/window_fixture.h"
#include "window/user_button_commands.h"
#include "window/user_commands/args_log.h"

namespace {

// One call of the ask callback, as the expansion made it: which requester it wanted and the
// default it passed along.
struct Asked {
    AskKind kind;
    std::string defaultValue;
};

// One row of the table. The answers are handed out in the order the requesters are asked, and
// expectedAsks counts cancelled ones too, so a requester opened after a cancel shows as a wrong
// count.
struct ExpansionCase {
    const char* name;
    const char* commandTemplate;
    std::vector<std::string> values;  // entry values
    const char* currentPath;
    std::vector<std::optional<std::string>> answers;  // nullopt: cancelled
    // The words after the command name, as the started program receives them, not as they are
    // written in the line.
    std::vector<std::string> expectedArgs;
    size_t expectedAsks;
};

// Some rules the rows fix: {cp} followed by a blank loses its final slash ("data:Fix/" gives
// "data:Fix"), while {cp}notes.txt keeps it. {F} must stand as a word of its own, so x{F} stays
// text. After a cancelled {Rd} the later {cp} and {Rf} stay as written and no second requester
// opens, but {f} is still filled in. Inserted text is not scanned again, so a name holding {cp}
// keeps it.
const std::vector<ExpansionCase> kCases = {
    {"quotes in a name", "ArgLog {f}", {"data:Fix/say \"hi\" now"}, "data:Fix/", {}, {"data:Fix/say \"hi\" now"}, 0},
    {"command substitution", "ArgLog {f} end", {"data:$(touch pwned)"}, "", {}, {"data:$(touch pwned)", "end"}, 0},
    {"backticks", "ArgLog {o}", {"`id`;x"}, "", {}, {"`id`;x"}, 0},
    {"line end", "ArgLog {f} last", {"data:a\nEcho b"}, "", {}, {"data:a\nEcho b", "last"}, 0},
    {"asterisk and redirection", "ArgLog {f}", {"data:*a >b *\"c"}, "", {}, {"data:*a >b *\"c"}, 0},
    {"a placeholder in a name stays text", "ArgLog {f}", {"data:{cp}{Rf}{F}"}, "data:Fix/", {}, {"data:{cp}{Rf}{F}"}, 0},
    {"other case of the entry placeholder", "ArgLog {f} {F}", {"data:x y"}, "", {}, {"data:x y", "data:x y"}, 0},
    {"name glued to text", "ArgLog pre{f}.bak", {"data:a b"}, "", {}, {"predata:a b.bak"}, 0},
    {"keyword value", "ArgLog TO={f} QUIET", {"data:a \"b"}, "", {}, {"TO=data:a \"b", "QUIET"}, 0},
    {"keyword value of a name that is not UTF-8", "ArgLog KEY={o}", {"caf\xe9 \xff\"x"}, "", {}, {"KEY=caf\xe9 \xff\"x"}, 0},
    {"a name that is not UTF-8", "ArgLog {o}", {"caf\xe9 \xff"}, "", {}, {"caf\xe9 \xff"}, 0},
    {"keyword value in the template's quotes", "ArgLog TO=\"<{f}>\" QUIET", {"data:q\"*"}, "", {}, {"TO=<data:q\"*>", "QUIET"}, 0},
    {"keyword with a plain value", "ArgLog SIZE=big QUIET", {}, "", {}, {"SIZE=big", "QUIET"}, 0},
    {"inside the template's quotes", "ArgLog \"<{f}>\"", {"data:q\"*"}, "", {}, {"<data:q\"*>"}, 0},
    {"all entries with a destination", "ArgLog {F} data:To", {"data:a b", "data:c\"d"}, "", {}, {"data:a b", "data:c\"d", "data:To"}, 0},
    {"all entries glued to a word stay", "ArgLog x{F}", {"data:a"}, "", {}, {"x{F}"}, 0},
    {"current path before a blank", "ArgLog {cp} end", {}, "data:Fix/", {}, {"data:Fix", "end"}, 0},
    {"current path with a name", "ArgLog {cp}notes.txt", {}, "data:Fix/", {}, {"data:Fix/notes.txt"}, 0},
    {"current path at a volume root", "ArgLog {cp}notes.txt", {}, "data:", {}, {"data:notes.txt"}, 0},
    {"current path holding a placeholder", "ArgLog {cp}", {}, "data:{cp} \"x\"/", {}, {"data:{cp} \"x\""}, 0},
    {"two drawer requesters from the left", "ArgLog {Rd} {Rd}", {}, "", {"data:A", "data:B"}, {"data:A", "data:B"}, 2},
    {"a default is replaced whole", "ArgLog {Rs=hello world}!", {}, "", {"typed"}, {"typed!"}, 1},
    {"an answer with shell syntax", "ArgLog {Rs}", {}, "", {"x\" ; Delete #? ALL `y`"}, {"x\" ; Delete #? ALL `y`"}, 1},
    {"an answer holding a placeholder", "ArgLog {Rf} {Rd}", {}, "", {"data:a{Rd}", "data:B"}, {"data:a{Rd}", "data:B"}, 2},
    {"a cancelled requester keeps the rest", "ArgLog {Rd} {cp} {Rf}", {}, "data:Fix/", {std::nullopt}, {"{Rd}", "{cp}", "{Rf}"}, 1},
    {"a cancel leaves entry placeholders working", "ArgLog {Rd} {f}", {"data:n"}, "", {std::nullopt}, {"{Rd}", "data:n"}, 1},
    {"an unknown placeholder is text", "ArgLog {Rx} {rd}", {}, "", {}, {"{Rx}", "{rd}"}, 0},
};

// The fixture adds nothing to the window machine. The first test needs it to run command lines for
// real; the others check the expansion's result, or the choice of placeholder, without starting
// anything.
class UserButtonCommandTest : public WindowMachineTest {};

// Each row is expanded, run through SystemTags and compared with what the logging program
// received. Comparing received arguments and not the line's text leaves the quoting style open, as
// long as every value survives it.
TEST_F(UserButtonCommandTest, ExpandedCommandsPassEveryValueAsOneUnchangedArgument) {
    ArgsLog log(machine.Host(""));
    for (const ExpansionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // A copy for this row, since the callback takes answers off the front while the table
        // itself is constant.
        std::deque<std::optional<std::string>> answers(c.answers.begin(), c.answers.end());
        std::vector<Asked> asked;
        UserButtonExpansion x;
        x.commandTemplate = c.commandTemplate;
        // The entry placeholder is chosen before the expansion and handed to it; it is null for
        // templates that name no entry, such as "ArgLog {cp} end".
        x.entry = ChooseEntryPlaceholder(c.commandTemplate);
        x.values = c.values;
        x.currentPath = c.currentPath;
        x.ask = [&](AskKind kind, const std::string& def) -> std::optional<std::string> {
            asked.push_back({kind, def});
            // A requester beyond the listed answers counts as cancelled instead of reading an
            // empty queue. It has been recorded by then, so the check on expectedAsks reports it.
            if (answers.empty()) return std::nullopt;
            // The answer is copied out before pop_front destroys the element it came from.
            auto a = answers.front();
            answers.pop_front();
            return a;
        };
        const ExpandedCommand command = ExpandUserButtonCommand(x);
        ASSERT_FALSE(command.tooLong);
        EXPECT_EQ(asked.size(), c.expectedAsks);
        // Without an asynchronous tag SystemTags returns after the command has ended, so the log
        // can be read at once below with no waiting.
        ASSERT_EQ(dos::SystemTags(command.line.c_str(), utility::TAG_END), 0) << command.line;
        const auto starts = log.Starts();
        ASSERT_EQ(starts.size(), 1u) << command.line;
        EXPECT_EQ(starts[0].args, c.expectedArgs) << command.line;
    }
}

// Each requester form must pass on its own kind and the text after the equals sign, and an empty
// default is allowed. The callback gives the same answer each time, so the final line shows just
// how answers are put in.
TEST_F(UserButtonCommandTest, RequestersGetTheirKindAndDefault) {
    std::vector<Asked> asked;
    UserButtonExpansion x;
    // The last requester has no closing brace. Its default runs up to the tab, blank included,
    // which gives "no brace", and the tab and "after" stay in the line.
    x.commandTemplate = "C {Rd=Work:A} {Rf=data:Fix/notes.txt} {Ro=DejaVu Sans.font} {Rs=} {Rs=no brace\tafter";
    x.ask = [&](AskKind kind, const std::string& def) -> std::optional<std::string> {
        asked.push_back({kind, def});
        return "v";
    };
    const ExpandedCommand command = ExpandUserButtonCommand(x);
    // Fatal, because the loop below indexes asked up to the fifth entry.
    ASSERT_EQ(asked.size(), 5u);
    const std::vector<std::pair<AskKind, std::string>> expected = {{AskKind::Drawer, "Work:A"},
                                                                   {AskKind::File, "data:Fix/notes.txt"},
                                                                   {AskKind::Font, "DejaVu Sans.font"},
                                                                   {AskKind::String, ""},
                                                                   {AskKind::String, "no brace"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(asked[i].kind, expected[i].first) << i;
        EXPECT_EQ(asked[i].defaultValue, expected[i].second) << i;
    }
    // Answers are put in quotes even when they are as plain as v, and the tab after the unclosed
    // requester is kept as it was.
    EXPECT_EQ(command.line, "C \"v\" \"v\" \"v\" \"v\" \"v\"\tafter");
}

// The order of the table decides and not the order in the text: "X {F} {f}" gives {f} although {F}
// comes first. Case counts, so {FU} matches nothing, and {cp} is no entry placeholder; both give
// null.
TEST_F(UserButtonCommandTest, EntryPlaceholderIsChosenByExactCaseInTableOrder) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"X {F} {f}", "{f}"}, {"X {Fu} {F}", "{F}"}, {"X {Fu} {fu}", "{fu}"}, {"X {Ou} {O}", "{O}"},
        {"X {ou} {Ou}", "{ou}"}, {"X {FU}", nullptr},   {"X {cp}", nullptr},
    };
    for (const auto& [text, chosen] : cases) {
        const EntryPlaceholder* p = ChooseEntryPlaceholder(text);
        if (!chosen) {
            EXPECT_EQ(p, nullptr) << text;
        } else {
            // Fatal, since the next line reads through the pointer.
            ASSERT_NE(p, nullptr) << text;
            EXPECT_STREQ(p->text, chosen) << text;
        }
    }
}

TEST_F(UserButtonCommandTest, ACommandTooLongIsRefusedNotCut) {
    UserButtonExpansion x;
    x.commandTemplate = "ArgLog {F} data:Dest";
    x.entry = ChooseEntryPlaceholder(x.commandTemplate);
    // Each value is 1005 bytes long. Five make 5025 bytes and must be refused; the three left
    // after the resize make 3015 and must fit.
    x.values.assign(5, "data:" + std::string(1000, 'n'));
    EXPECT_TRUE(ExpandUserButtonCommand(x).tooLong);
    x.values.resize(3);
    const ExpandedCommand fits = ExpandUserButtonCommand(x);
    EXPECT_FALSE(fits.tooLong);
    // The destination comes after the names, so a line that was cut would lose it first. Its
    // presence shows the whole line is there.
    EXPECT_TRUE(fits.line.ends_with(" data:Dest"));
    // A line of the bound's length still runs; one more character does not.
    x.values = {"data:"};
    // Measures the fixed part of the line with a value of just "data:". Each n added then
    // lengthens the line by one byte, so padding by the difference lands exactly on
    // USERBUTTON_COMMAND_MAX.
    const size_t around = ExpandUserButtonCommand(x).line.size();
    x.values[0] += std::string(USERBUTTON_COMMAND_MAX - around, 'n');
    const ExpandedCommand longest = ExpandUserButtonCommand(x);
    // If the length were not exactly the bound, the two checks that follow would not test its
    // edge, so the test stops here.
    ASSERT_EQ(longest.line.size(), USERBUTTON_COMMAND_MAX);
    EXPECT_FALSE(longest.tooLong);
    x.values[0] += 'n';
    EXPECT_TRUE(ExpandUserButtonCommand(x).tooLong);
}

}  // namespace
