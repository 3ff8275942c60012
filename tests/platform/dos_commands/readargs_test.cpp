// ReadArgs over a CS_Source buffer, as the ARexx host and the command line use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/readargs.h"

namespace {

// Parses line with tmpl; returns the error (0 on success) and keeps the args.
class Parsed {
public:
    // The default of ten slots fits kStartTemplate, the longest template here; ReadArgs needs one
    // slot for each template item. The line is kept as a member because the RDArgs points into it
    // for the life of the object.
    Parsed(const char* tmpl, std::string line, size_t slots = 10) : line_(std::move(line)), array(slots, 0) {
        rd_ = dos::AllocRDArgs();
        rd_->RDA_Source.CS_Buffer = line_.data();
        rd_->RDA_Source.CS_Length = static_cast<LONG>(line_.size());
        // Cleared before the call, so that error holds what this parse reported.
        dos::SetIoErr(0);
        ok_ = dos::ReadArgs(tmpl, array.data(), rd_) != nullptr;
        error = ok_ ? 0 : dos::IoErr();
    }
    ~Parsed() {
        // Only a parse that succeeded has answers to free. The RDArgs itself came from AllocRDArgs
        // and is released in both cases, after the answers.
        if (ok_)
            dos::FreeArgs(rd_);
        dos::FreeRDArgs(rd_);
    }
    // An empty slot turns into a visible text, so a missing argument shows up as a failed
    // comparison instead of a string built from a null pointer.
    std::string text(size_t i) const { return array[i] ? reinterpret_cast<const char*>(array[i]) : "<null>"; }
    // A /N answer is a pointer to the number, which lets a given 0 be told from an argument that
    // was not given. The slot must be filled before this is called.
    LONG number(size_t i) const { return *reinterpret_cast<const LONG*>(array[i]); }
    // Walks the pointer list up to its closing null; an empty slot gives an empty vector.
    std::vector<std::string> multi(size_t i) const {
        std::vector<std::string> out;
        for (auto p = reinterpret_cast<char* const*>(array[i]); p && *p; ++p)
            out.emplace_back(*p);
        return out;
    }

private:
    std::string line_;
    dos::RDArgs* rd_;
    bool ok_;

public:
    std::vector<IPTR> array;
    LONG error;
};

// The tests address these items by position: PATH is slot 0, WIN_X 1, WIN_Y 2, ICONIFY 5,
// PUBSCREEN 8 and LANGUAGE 9. A change of order here has to be followed there.
constexpr const char* kStartTemplate =
    "PATH/M,WIN_X/K/N,WIN_Y/K/N,WIN_W/K/N,WIN_H/K/N,ICONIFY/S,ICON_X/K/N,ICON_Y/K/N,PUBSCREEN/K,LANGUAGE/K";

TEST(ReadArgs, StartTemplate) {
    // Mixes both ways to give a keyword its value, "WIN_X=0" and "win_y 20", the second in lower
    // case. The two words without a keyword fall to PATH/M.
    Parsed p(kStartTemplate, "Work:a \"RAM Disk:b c\" WIN_X=0 win_y 20 ICONIFY PUBSCREEN=\"My Screen\" LANGUAGE deutsch\n");
    ASSERT_EQ(p.error, 0);
    EXPECT_EQ(p.multi(0), (std::vector<std::string>{"Work:a", "RAM Disk:b c"}));
    EXPECT_EQ(p.number(1), 0);
    EXPECT_EQ(p.number(2), 20);
    EXPECT_EQ(p.array[3], 0u);  // not given: left as it was
    EXPECT_NE(p.array[5], 0u);
    EXPECT_EQ(p.text(8), "My Screen");
    EXPECT_EQ(p.text(9), "deutsch");
}

// Every row checks one slot of the parse; rows that repeat a template and line look at another
// slot of the same result.
TEST(ReadArgs, ModifiersAndAliases) {
    struct Case {
        const char* tmpl;
        const char* line;
        size_t slot;
        const char* expected;  // text of the slot, or "#n" for a number, "on"/"off" for switches
    };
    // In "a b c" for FROM/M,TO/A,AS/A the multiple argument gives its last words back to the
    // required ones, so TO gets "b" and AS gets "c". A /F argument takes the rest of the line up
    // to its end: "x  y " keeps its inner blanks and loses the last one. Quotes inside that rest
    // stay, while quotes around the whole of it are removed.
    const Case cases[] = {
        {"NAME/K", "NAME=foo", 0, "foo"},
        {"NAME/K", "name foo", 0, "foo"},
        {"NAME/K", "NAME=\"a b\"", 0, "a b"},
        {"NAME/K", "NAME= \"a b\"", 0, "a b"},
        {"NAME/K", "NAME \"*\"quoted*\" **star *n\"", 0, "\"quoted\" *star \n"},
        {"A=ALL/S,B/S", "all", 0, "on"},
        {"A=ALL/S,B/S", "A", 0, "on"},
        {"A=ALL/S,B/S", "A", 1, "off"},
        {"CE/K/N", "PASTESTATUS CE=1", 0, "#1"},  // the first word goes nowhere: error below
        {"NUM/N", "-42", 0, "#-42"},
        {"NUM/N", "+7", 0, "#7"},
        {"NUM/N", "-2147483648", 0, "#-2147483648"},
        {"NUM/N", "2147483647", 0, "#2147483647"},
        {"FROM,TO", "a b", 1, "b"},
        {"FROM,TO/K", "TO b a", 0, "a"},
        {"X/K,REST/F", "X 1 the rest X=2 \"q\"", 1, "the rest X=2 \"q\""},
        {"CMD/F", "\"one quoted\"", 0, "one quoted"},
        {"NAME", "\"NAME\"", 0, "NAME"},  // a quoted word is never a keyword
        {"FILE,OPT/K", "a=b", 0, "a=b"},  // '=' after a non-keyword is part of the word
        {"T/T", "T", 0, "on"},
        {"T/T", "T T", 0, "off"},
        {"T/T", "T=NO", 0, "off"},
        {"T/T", "T=yes", 0, "on"},
        {"T/T", "T=OFF", 0, "off"},
        {"T/T", "T=On", 0, "on"},
        {"NAME,REST/K/F", "a REST=x  y ", 1, "x  y"},
        {"NAME,REST/K/F", "a REST x y\nnext line", 1, "x y"},
        {"FILE=F,OPT", "f one two", 1, "two"},
        {"FILE=F,OPT", "file one", 0, "one"},
        {"FROM/M,TO/A,AS/A", "a b c", 1, "b"},
        {"FROM/M,TO/A,AS/A", "a b c", 2, "c"},
    };
    for (const Case& c : cases) {
        Parsed p(c.tmpl, c.line);
        // This row has to fail: PASTESTATUS is no keyword, and CE/K accepts a value by name alone,
        // so the word has no slot to go to. Its expected text is not looked at.
        if (std::string(c.line) == "PASTESTATUS CE=1") {
            EXPECT_EQ(p.error, dos::ERROR_TOO_MANY_ARGS);
            continue;
        }
        // Stops before a slot is read, because a failed parse leaves the slots at zero and
        // number() would follow a null pointer.
        ASSERT_EQ(p.error, 0) << c.tmpl << " / " << c.line;
        std::string want = c.expected;
        // Switches are compared as zero or not zero, since the value that stands for "on" is not
        // fixed. An expected text that begins with '#' is read as a number.
        if (want == "on" || want == "off")
            EXPECT_EQ(p.array[c.slot] != 0, want == "on") << c.tmpl << " / " << c.line;
        else if (want[0] == '#')
            EXPECT_EQ(p.number(c.slot), std::stol(want.substr(1))) << c.tmpl << " / " << c.line;
        else
            EXPECT_EQ(p.text(c.slot), want) << c.tmpl << " / " << c.line;
    }
}

// A bare T turns the caller's 1 into 0, T=YES and T=NO set the value whatever it was, and an empty
// line leaves it alone. Parsed starts its slots at zero, so this test fills the array itself.
TEST(ReadArgs, ToggleStartsFromTheCallersDefault) {
    const struct {
        const char* line;
        IPTR before, after;
    } cases[] = {{"T", 1, 0}, {"T=NO", 1, 0}, {"T=YES", 1, 1}, {"T=NO", 0, 0}, {"", 1, 1}};
    for (const auto& c : cases) {
        std::string line = c.line;
        std::vector<IPTR> array = {c.before};
        dos::RDArgs* rd = dos::AllocRDArgs();
        rd->RDA_Source.CS_Buffer = line.data();
        rd->RDA_Source.CS_Length = static_cast<LONG>(line.size());
        ASSERT_NE(dos::ReadArgs("T/T", array.data(), rd), nullptr) << c.line;
        EXPECT_EQ(array[0] != 0, c.after != 0) << c.line << " from " << c.before;
        dos::FreeArgs(rd);
        dos::FreeRDArgs(rd);
    }
}

TEST(ReadArgs, MultiAndRequiredAfterIt) {
    // ALL is recognised as the switch between the file names and does not end the list. FROM first
    // collects a, b, c and dest, then gives the last one up because TO is required.
    Parsed p("FROM/M/A,TO/A,ALL/S", "a b ALL c dest");
    ASSERT_EQ(p.error, 0);
    EXPECT_EQ(p.multi(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(p.text(1), "dest");
    EXPECT_NE(p.array[2], 0u);

    Parsed n("NUMS/M/N", "1 2 -3");
    ASSERT_EQ(n.error, 0);
    // With /M/N the list holds pointers to numbers instead of strings, again ended by a null. The
    // sum 1 + 2 - 3 is 0.
    auto list = reinterpret_cast<LONG* const*>(n.array[0]);
    ASSERT_TRUE(list[0] && list[1] && list[2]);
    EXPECT_EQ(*list[0] + *list[1] + *list[2], 0);
    EXPECT_EQ(list[3], nullptr);

    // With /M/K every word needs the keyword before it, and each repetition adds to the same list.
    Parsed k("PATH/M/K", "PATH a PATH b");
    ASSERT_EQ(k.error, 0);
    EXPECT_EQ(k.multi(0), (std::vector<std::string>{"a", "b"}));
}

// The number rows sit one step beyond the LONG range on both sides: 2147483648 and -2147483649
// fail where ModifiersAndAliases accepts 2147483647 and -2147483648. A switch takes no value, so
// "SW=1" counts as a word too many, and one word cannot fill both TO/A and AS/A.
TEST(ReadArgs, Errors) {
    struct Case {
        const char* tmpl;
        const char* line;
        LONG error;
    } cases[] = {
        {"NAME/A", "", dos::ERROR_REQUIRED_ARG_MISSING},
        {"FILES/M/A", "", dos::ERROR_REQUIRED_ARG_MISSING},
        {"FROM/M,TO/A", "", dos::ERROR_REQUIRED_ARG_MISSING},
        {"NUM/N", "12x", dos::ERROR_BAD_NUMBER},
        {"NUM/N", "99999999999", dos::ERROR_BAD_NUMBER},
        {"NUM/K/N", "NUM=", dos::ERROR_KEY_NEEDS_ARG},
        {"NAME/K", "NAME", dos::ERROR_KEY_NEEDS_ARG},
        {"NAME/K", "NAME=", dos::ERROR_KEY_NEEDS_ARG},
        {"A,B", "1 2 3", dos::ERROR_TOO_MANY_ARGS},
        {"", "x", dos::ERROR_TOO_MANY_ARGS},
        {"SW/S", "SW=1", dos::ERROR_TOO_MANY_ARGS},
        {"NAME", "\"open", dos::ERROR_UNMATCHED_QUOTES},
        {"NAME/X", "a", dos::ERROR_BAD_TEMPLATE},
        {"A/M,B/M", "a", dos::ERROR_BAD_TEMPLATE},
        {"A,,B", "a", dos::ERROR_BAD_TEMPLATE},
        {"SW/S/N", "a", dos::ERROR_BAD_TEMPLATE},
        {"T/T", "T=maybe", dos::ERROR_KEY_NEEDS_ARG},
        {"NAME,REST/K/F", "a REST", dos::ERROR_KEY_NEEDS_ARG},
        {"NUM/N", "-", dos::ERROR_BAD_NUMBER},
        {"NUM/N", "2147483648", dos::ERROR_BAD_NUMBER},
        {"NUM/N", "-2147483649", dos::ERROR_BAD_NUMBER},
        {"NAME/", "a", dos::ERROR_BAD_TEMPLATE},
        {"/A", "a", dos::ERROR_BAD_TEMPLATE},
        {"A/F,B/F", "a", dos::ERROR_BAD_TEMPLATE},
        {"A/M/F", "a", dos::ERROR_BAD_TEMPLATE},
        {"T/T/A", "a", dos::ERROR_BAD_TEMPLATE},
        {"FROM/M,TO/A,AS/A", "a", dos::ERROR_REQUIRED_ARG_MISSING},
    };
    for (const Case& c : cases) {
        Parsed p(c.tmpl, c.line);
        EXPECT_EQ(p.error, c.error) << c.tmpl << " / " << c.line;
        // All ten slots are checked, not just those of the template: a failed parse must leave the
        // caller's defaults untouched.
        for (IPTR v : p.array)
            EXPECT_EQ(v, 0u) << "array touched on failure: " << c.tmpl;
    }
}

// A source is read from its current character up to its length or a NUL,
// and is used up by a parse that succeeds.
TEST(ReadArgs, ASourceIsReadFromItsCurrentCharacter) {
    // The first part is 14 characters long and a NUL follows it. CS_Length covers the whole
    // string, 25 characters, so it is the NUL that keeps "NAME=lost" from being read.
    std::string line = std::string("skip NAME=kept", 14) + '\0' + " NAME=lost";
    const struct {
        LONG from;
        const char* name;
    } cases[] = {{5, "kept"}, {-3, "<error>"}, {0, "<error>"}};
    // Position 5 is the N of NAME. From 0 the parse meets "skip", which a /K template cannot
    // place, and -3 ends with the same error.
    for (const auto& c : cases) {
        std::vector<IPTR> array(2, 0);
        dos::RDArgs* rd = dos::AllocRDArgs();
        rd->RDA_Source.CS_Buffer = line.data();
        rd->RDA_Source.CS_Length = static_cast<LONG>(line.size());
        rd->RDA_Source.CS_CurChr = c.from;
        const bool ok = dos::ReadArgs("NAME/K", array.data(), rd) != nullptr;
        EXPECT_EQ(ok ? reinterpret_cast<const char*>(array[0]) : std::string("<error>"), c.name) << c.from;
        // The position moves to the full length, 25, and not just to the NUL at 14 where reading
        // stopped.
        if (ok) EXPECT_EQ(rd->RDA_Source.CS_CurChr, rd->RDA_Source.CS_Length);
        else EXPECT_EQ(dos::IoErr(), dos::ERROR_TOO_MANY_ARGS) << "\"skip\" fills no argument";
        if (ok) dos::FreeArgs(rd);
        dos::FreeRDArgs(rd);
    }
    EXPECT_EQ(dos::ReadArgs("NAME/K", nullptr, nullptr), nullptr) << "no array for the answers";
    EXPECT_EQ(dos::IoErr(), dos::ERROR_BAD_TEMPLATE);
}

// Without an RDArgs, ReadArgs takes the words given to SetProgramArguments and returns an RDArgs
// of its own. FreeArgs is then the whole clean-up; FreeRDArgs is for those from AllocRDArgs.
TEST(ReadArgs, CommandLineFromArgv) {
    // Host words keep their boundaries; KEY=value words stay keywords.
    char prog[] = "Orvane", a1[] = "/tmp/a b", a2[] = "WIN_X=5", a3[] = "x\"y*z;w", a4[] = "-rf";
    char* argv[] = {prog, a1, a2, a3, a4, nullptr};
    // The count includes the program name, which does not appear among the paths.
    dos::SetProgramArguments(5, argv);
    std::vector<IPTR> array(10, 0);
    dos::RDArgs* rd = dos::ReadArgs(kStartTemplate, array.data(), nullptr);
    ASSERT_NE(rd, nullptr);
    std::vector<std::string> paths;
    for (auto p = reinterpret_cast<char* const*>(array[0]); *p; ++p)
        paths.emplace_back(*p);
    EXPECT_EQ(paths, (std::vector<std::string>{"/tmp/a b", "x\"y*z;w", "-rf"}));
    EXPECT_EQ(*reinterpret_cast<LONG*>(array[1]), 5);
    dos::FreeArgs(rd);

    // A keyword keeps its name when only its value needs quotes; an empty
    // word and a word with a name that is no keyword stay whole.
    char b1[] = "PUBSCREEN=My Screen", b2[] = "", b3[] = "-x=a b", b4[] = "LANGUAGE=x;y";
    char* words[] = {prog, b1, b2, b3, b4, nullptr};
    dos::SetProgramArguments(5, words);
    // The slots still hold pointers from the parse just freed, and ReadArgs leaves slots without
    // an argument as they were.
    std::fill(array.begin(), array.end(), 0);
    rd = dos::ReadArgs(kStartTemplate, array.data(), nullptr);
    ASSERT_NE(rd, nullptr);
    paths.clear();
    for (auto p = reinterpret_cast<char* const*>(array[0]); *p; ++p)
        paths.emplace_back(*p);
    // "-x" is no keyword of the template, so "-x=a b" is an ordinary word and goes to PATH
    // together with the empty one.
    EXPECT_EQ(paths, (std::vector<std::string>{"", "-x=a b"}));
    EXPECT_STREQ(reinterpret_cast<const char*>(array[8]), "My Screen");
    EXPECT_STREQ(reinterpret_cast<const char*>(array[9]), "x;y");
    dos::FreeArgs(rd);
    // Leaves just the program name, so later tests in this process do not meet these words.
    dos::SetProgramArguments(1, argv);
}

}  // namespace
