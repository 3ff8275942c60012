// Command-line tokenizing and the quoting helper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/cmdline.h"
#include "platform/dos/errors.h"
#include "platform/dos/readargs.h"

namespace {

// Reduces a parsed line to the plain text of its words, so a row can be compared with a list in
// one check. The quoted flag and quotedValueAt are lost here and have tests of their own.
std::vector<std::string> words(const dos::ParsedCommandLine& p) {
    std::vector<std::string> out;
    for (const auto& w : p.words)
        out.push_back(w.text);
    return out;
}

// Redirections are taken out of the word list wherever they stand: "cmd >> log <in arg" leaves
// "cmd" and "arg", with input "in", output "log" and appendOutput set.
TEST(CommandLine, Tokenizes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
        const char* input;
        const char* output;
        bool append;
    };
    // Inside quotes a star escapes the next character: x*"y**z*Nw*E gives x"y*z, a newline, w and
    // the byte 0x1b. A semicolon starts a comment at the beginning of a word but is plain text in
    // "a;b", so the unclosed quote after " ; " is not an error.
    const Case cases[] = {
        {"WBRun \"Work:My File\"", {"WBRun", "Work:My File"}, "", "", false},
        {"\"PROGDIR:Tools/jhead\" -q -se \"a b.jpg\" >\"T:OVx EXIF\"",
         {"PROGDIR:Tools/jhead", "-q", "-se", "a b.jpg"}, "", "T:OVx EXIF", false},
        {"C:Search \"f\" \"x*\"y**z*Nw*E\" >NIL:", {"C:Search", "f", "x\"y*z\nw\x1b"}, "", "NIL:", false},
        {"cmd >> log <in arg", {"cmd", "arg"}, "in", "log", true},
        {"cmd >out", {"cmd"}, "", "out", false},
        {"cmd a ; comment \"unclosed", {"cmd", "a"}, "", "", false},
        {"cmd a;b", {"cmd", "a;b"}, "", "", false},
        {"cmd \"\" x", {"cmd", "", "x"}, "", "", false},
        {"cmd *\"x", {"cmd", "*\"x"}, "", "", false},  // escapes only inside quotes
        {"WBInfo \"a\" PUBSCREEN=\"My *\"Screen\"", {"WBInfo", "a", "PUBSCREEN=My \"Screen"}, "", "", false},
        {"cmd `date` $HOME", {"cmd", "`date`", "$HOME"}, "", "", false},
        {"cmd a\nrm -rf x", {"cmd", "a"}, "", "", false},  // the line ends at its line end
        {"  \t ", {}, "", "", false},
    };
    for (const Case& c : cases) {
        // A new result per row, so that words or redirections of an earlier row cannot show up in
        // this one.
        dos::ParsedCommandLine p;
        ASSERT_TRUE(dos::TokenizeCommandLine(c.line, p)) << c.line;
        EXPECT_EQ(words(p), c.words) << c.line;
        EXPECT_EQ(p.input, c.input) << c.line;
        EXPECT_EQ(p.output, c.output) << c.line;
        EXPECT_EQ(p.appendOutput, c.append) << c.line;
    }
}

// The text of a word no longer shows its quotes, so the flag has to carry them. Rules such as
// dos::QuotedWordsArePaths choose their words by it.
TEST(CommandLine, QuotedWordsAreMarked) {
    dos::ParsedCommandLine p;
    ASSERT_TRUE(dos::TokenizeCommandLine("C:Delete \"x\" ALL", p));
    ASSERT_EQ(p.words.size(), 3u);
    EXPECT_FALSE(p.words[0].quoted);
    EXPECT_TRUE(p.words[1].quoted);
    EXPECT_FALSE(p.words[2].quoted);
}

// A newline ends the line even inside quotes, and a final *" is an escaped quote that closes
// nothing, so both leave the quote open. A redirection without a name gives ERROR_LINE_TOO_LONG,
// also when a comment follows it.
TEST(CommandLine, Errors) {
    const std::pair<const char*, LONG> cases[] = {
        {"cmd \"open", dos::ERROR_UNMATCHED_QUOTES},
        {"cmd \"open\nclosed\"", dos::ERROR_UNMATCHED_QUOTES},
        {"cmd \"ends with star*\"", dos::ERROR_UNMATCHED_QUOTES},
        {"cmd >", dos::ERROR_LINE_TOO_LONG},
        {"cmd < ;x", dos::ERROR_LINE_TOO_LONG},
    };
    for (auto [line, error] : cases) {
        dos::ParsedCommandLine p;
        // Cleared first, so an error left by the row before cannot pass for this one.
        dos::SetIoErr(0);
        EXPECT_FALSE(dos::TokenizeCommandLine(line, p)) << line;
        EXPECT_EQ(dos::IoErr(), error) << line;
    }
}

// Names that would break a naive "%s" line: each must come back unchanged
// as one word, through the tokenizer and through ReadArgs alike.
const char* const kHardNames[] = {
    "plain", "with space", "quote\"inside", "star*name", "semi;colon", "line\nend",
    "-rf", "--", "trailing star*", "*", "\"", "**\"*N", ">redirect", "<in", "KEY=value",
    "esc\x1b", "tab\there", "", "caf\xC3\xA9", "ALL",
};

TEST(CommandLine, QuotingRoundTrips) {
    for (const char* name : kHardNames) {
        // The name stands between two known words: a quote closed too early or too late would
        // change "tail" or the number of words.
        std::string line = "cmd " + dos::QuoteArgument(name) + " tail";
        dos::ParsedCommandLine p;
        ASSERT_TRUE(dos::TokenizeCommandLine(line, p)) << line;
        EXPECT_EQ(words(p), (std::vector<std::string>{"cmd", name, "tail"})) << line;
        // Names like ">redirect" and "<in" would end up here if their quoting were lost.
        EXPECT_TRUE(p.output.empty() && p.input.empty()) << line;

        std::string args = dos::QuoteArgument(name) + " " + dos::QuoteArgument(name) + "\n";
        // Slot 0 is for ALL and slot 1 for NAMES. Both start at zero because a slot without an
        // argument is left as it was.
        std::vector<IPTR> array(2, 0);
        dos::RDArgs* rd = dos::AllocRDArgs();
        // CS_Buffer points into args, so args must stay alive and unchanged while ReadArgs reads
        // it.
        rd->RDA_Source.CS_Buffer = args.data();
        rd->RDA_Source.CS_Length = static_cast<LONG>(args.size());
        ASSERT_NE(dos::ReadArgs("ALL/S,NAMES/M", array.data(), rd), nullptr) << line;
        // One of the names is "ALL", the keyword of the switch itself; without its quotes it would
        // set this slot.
        EXPECT_EQ(array[0], 0u) << "a quoted name became a keyword: " << name;
        // A /M answer is a list of string pointers ended by a null, so the null at index 2 shows
        // that exactly two names arrived.
        auto list = reinterpret_cast<char* const*>(array[1]);
        ASSERT_TRUE(list && list[0] && list[1] && !list[2]);
        EXPECT_EQ(std::string(list[0]), name);
        EXPECT_EQ(std::string(list[1]), name);
        // The strings in list belong to the parse, so they are compared before FreeArgs.
        // FreeRDArgs comes last because FreeArgs still needs rd.
        dos::FreeArgs(rd);
        dos::FreeRDArgs(rd);
    }
}

// Escapes in either case, an unknown escape kept as written, a carriage
// return as a blank, and where the quoted value of a KEY="value" word starts.
TEST(CommandLine, EscapesAndKeyValuesKeepTheirText) {
    dos::ParsedCommandLine p;
    ASSERT_TRUE(dos::TokenizeCommandLine("cmd\r\"a*nb*ec*xd\"\rTO=\"x y\" K=v\r", p));
    // The literal is split after \x1b because the "c" that follows would otherwise be read as
    // another hex digit.
    EXPECT_EQ(words(p), (std::vector<std::string>{"cmd", "a\nb\x1b" "c*xd", "TO=x y", "K=v"}));
    ASSERT_EQ(p.words.size(), 4u);
    EXPECT_EQ(p.words[0].quotedValueAt, std::string::npos);
    EXPECT_EQ(p.words[1].quotedValueAt, std::string::npos);
    // "TO=" fills positions 0 to 2, so the value starts at 3. The word itself does not count as
    // quoted, since its quote opens after the key.
    EXPECT_EQ(p.words[2].quotedValueAt, 3u);
    EXPECT_FALSE(p.words[2].quoted);
    EXPECT_EQ(p.words[3].quotedValueAt, std::string::npos);
    dos::SetIoErr(0);
    EXPECT_FALSE(dos::TokenizeCommandLine("cmd TO=\"open", p));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_UNMATCHED_QUOTES);
    EXPECT_FALSE(dos::TokenizeCommandLine("cmd >\"open", p));

    // Position 4 is the opening quote and 8 the closing one, so a successful read leaves pos at 9,
    // just behind the item. A failed read leaves pos where it was.
    size_t pos = 4;
    std::string item;
    ASSERT_TRUE(dos::ReadQuotedItem("abc \"one\" two", pos, item));
    EXPECT_EQ(item, "one");
    EXPECT_EQ(pos, 9u);
    pos = 0;
    EXPECT_FALSE(dos::ReadQuotedItem("\"", pos, item));
    EXPECT_EQ(pos, 0u);
}

}  // namespace
