/*
 * Checks how Vek_GetVersion finds a $VER: string and splits it into global texts for the full
 * string, name, version, port, date and comment. Text files are searched by words near their
 * start, files with an executable header are scanned far beyond it, and a device name gives its
 * file system's version. Read fills the globals from another file, writes the file under test,
 * calls the function and copies the globals into Fields, so that a whole result is compared at
 * once.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/diskinfo.h"
#include "support/system_tree_fixture.h"
#include "support/version_strings.h"

namespace {

struct Fields {
    std::string full, name, version, port, date, comment;
    bool operator==(const Fields&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << "full='" << f.full << "' name='" << f.name << "' version='" << f.version << "' port='" << f.port
              << "' date='" << f.date << "' comment='" << f.comment << "'";
}

Fields CurrentVersionFields() {
    return {Vek_GetVersionFull, Vek_GetVersionName, Vek_GetVersionVersion,
            Vek_GetVersionPort, Vek_GetVersionDate, Vek_GetVersionComment};
}

// A program image: an executable header, filler, the string, more filler.
std::string Program(const std::string& magic, size_t fillBefore, const std::string& ver) {
    std::string s = magic;
    // The filler runs from 1 to 251 and so holds no zero byte. Each byte is 7 above the one before
    // or wraps round, so '$' (36) is followed by 43 and never by 'V' (86): it cannot form a false
    // $VER: by itself.
    for (size_t i = 0; i < fillBefore; ++i) s += static_cast<char>(i * 7 % 251 + 1);
    return s + ver + std::string(100, '\x01');
}

// The literal is split because a hex escape takes every hex digit that follows, and E is one.
const std::string kElf("\x7f" "ELF", 4);
// The length is given because the first byte is zero: without it the string would be empty.
const std::string kHunk("\0\0\x03\xf3", 4);

class VersionStrings : public SystemTree {
  protected:
    void SetUp() override {
        SystemTree::SetUp();
        WriteHost("data/previous", "$VER: previous 9.9 (1.1.1999) stale\n");
    }
    // The fields after reading a file with this content under this name; a
    // call on another file first fills the fields, to see them cleared.
    bool Read(const std::string& name, const std::string& content, Fields& out) {
        Vek_GetVersion("DH1:previous");
        WriteHost("data/" + name, content);
        bool ok = Vek_GetVersion(("DH1:" + name).c_str());
        out = CurrentVersionFields();
        return ok;
    }
};

}  // namespace

TEST_F(VersionStrings, TextFiles) {
    const std::string longWord(300, 'w');
    // A line must start within the first 512 bytes: 510 x's and a line end put it at offset 511,
    // while 600 put it at 601. The word must be among the first four on its line, in either case.
    // One blank after $VER: is dropped and further ones stay in the full text. A string with an
    // empty tail still counts as found, so TRUE does not promise a filled field.
    struct Case {
        const char* what;
        std::string content;
        bool found;
        Fields fields;
    } cases[] = {
        {"comment of two words", "$VER: tool 1.3 (12.5.2018) by somebody\n", true,
         {"tool 1.3 (12.5.2018) by somebody", "tool", "1.3", "", "12.5.2018", "by somebody"}},
        {"one-word comment is kept", "$VER: tool 1.3 (12.5.2018) beta\n", true,
         {"tool 1.3 (12.5.2018) beta", "tool", "1.3", "", "12.5.2018", "beta"}},
        {"no comment", "$VER: orvane 2.4 (2026-12-01)", true,
         {"orvane 2.4 (2026-12-01)", "orvane", "2.4", "", "2026-12-01", ""}},
        {"joined parentheses", "$VER: name 1.0 (1.1.2020)(beta)\n", true,
         {"name 1.0 (1.1.2020) (beta)", "name", "1.0", "", "1.1.2020", "(beta)"}},
        {"bracketed word is the port", "$VER: orvane 2.4 [beta] (2026-12-01)\n", true,
         {"orvane 2.4 [beta] (2026-12-01)", "orvane", "2.4", "[beta]", "2026-12-01", ""}},
        {"date without parentheses", "$VER: tool 1.0 1.1.2020\n", true,
         {"tool 1.0 1.1.2020", "tool", "1.0", "", "1.1.2020", ""}},
        {"line ends removed", "$VER: tool 1.0 (1.1.2020)\r\nnext line\n", true,
         {"tool 1.0 (1.1.2020)", "tool", "1.0", "", "1.1.2020", ""}},
        {"case-blind word, third on its line", "header line\n; comment $ver: mid 2.0 (3.4.2021)\n", true,
         {"mid 2.0 (3.4.2021)", "mid", "2.0", "", "3.4.2021", ""}},
        {"fourth word is looked at", "a b c $VER: x 1.0 (1.1.2020)\n", true,
         {"x 1.0 (1.1.2020)", "x", "1.0", "", "1.1.2020", ""}},
        {"fifth word is not looked at", "a b c d $VER: x 1.0 (1.1.2020)\n", false, {}},
        {"after the first 512 bytes", std::string(600, 'x') + "\n$VER: late 1.0 (1.1.2020)\n", false, {}},
        {"a line starting just inside 512 bytes", std::string(510, 'x') + "\n$VER: edge 1.0\n", true,
         {"edge 1.0", "edge", "1.0", "", "", ""}},
        {"bare $VER: has an empty tail", "$VER:\n", true, {}},
        {"bare $VER: with blanks keeps those after the first", "$VER:   \nmore\n", true, {"  "}},
        {"blanks after the first stay in the text", "$VER:   tool 1.3 (12.5.2018)\n", true,
         {"  tool 1.3 (12.5.2018)", "tool", "1.3", "", "12.5.2018", ""}},
        {"a long word before it", longWord + " $VER: tool 1.0 (1.1.2020)\n", true,
         {"tool 1.0 (1.1.2020)", "tool", "1.0", "", "1.1.2020", ""}},
        {"no version string", "just some text\n", false, {}},
        {"empty file", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fields f;
        EXPECT_EQ(Read("file.txt", c.content, f), c.found);
        EXPECT_EQ(f, c.fields);
    }
}

TEST_F(VersionStrings, LongFieldsAreCutToTheirBuffers) {
    // The comment starts at offset 201 of the work text, so 310 of its 400 characters still fit
    // into the 511; its own buffer then cuts it to 255. The full text loses the six characters of
    // the leading word and blank: 511 - 6 = 505.
    const std::string name(130, 'n'), version(30, 'v'), date(30, 'd'), comment(400, 'c');
    Fields f;
    ASSERT_TRUE(Read("long", "$VER: " + name + " " + version + " (" + date + ") " + comment + "\n", f));
    // the work text holds 511 characters with the leading "$VER: "
    EXPECT_EQ(f.full.size(), 505u);
    EXPECT_EQ(f.name, name.substr(0, 127));
    EXPECT_EQ(f.version, version.substr(0, 19));
    EXPECT_EQ(f.date, date.substr(0, 19));
    EXPECT_EQ(f.comment, comment.substr(0, 255));
}

TEST_F(VersionStrings, ProgramsAreScannedNotRun) {
    // The explicit lengths keep the closing zero byte, 26 being 25 characters and the zero;
    // without it Program's trailing filler would follow the text directly. In the boundary case 4
    // header bytes and 65530 of filler put '$' at offset 65534, so "$V" ends the first 65536 bytes
    // and "ER:" begins the next.
    struct Case {
        const char* what;
        std::string content;
        Fields fields;
    } cases[] = {
        {"ELF, string deep inside", Program(kElf, 200000, std::string("$VER: prog 3.1 (1.2.2023)\0", 26)),
         {"prog 3.1 (1.2.2023)", "prog", "3.1", "", "1.2.2023", ""}},
        {"hunk executable", Program(kHunk, 1000, std::string("$VER: lib 40.1 (5.6.1993) beta\0", 31)),
         {"lib 40.1 (5.6.1993) beta", "lib", "40.1", "", "5.6.1993", "beta"}},
        {"string across a read boundary", Program(kElf, 65536 - 6, std::string("$VER: cross 1.2\0", 16)),
         {"cross 1.2", "cross", "1.2", "", "", ""}},
        {"string cut by the end of the file", kElf + std::string(10, '\1') + "$VER: cut 1.0",
         {"cut 1.0", "cut", "1.0", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fields f;
        EXPECT_TRUE(Read("prog", c.content, f));
        EXPECT_EQ(f, c.fields);
    }
    // a program without a string falls back to its text lines
    Fields f;
    EXPECT_FALSE(Read("prog", Program(kElf, 5000, ""), f));
}

TEST_F(VersionStrings, SkippedKindsMissingFilesAndDrawers) {
    Fields f;
    // The content has a version string, yet the result is TRUE with every field empty: files with
    // such names are passed over, so a caller must look at the texts as well.
    EXPECT_TRUE(Read("archive.lha", "$VER: arc 1.0\n", f));
    EXPECT_EQ(f, Fields{});
    EXPECT_TRUE(Read("module.O", "$VER: obj 1.0\n", f));
    EXPECT_EQ(f, Fields{});
    EXPECT_TRUE(Read("in.lha/tool", "$VER: tool 1.0\n", f)) << "only the file's own name counts";
    EXPECT_EQ(f.name, "tool");

    // Fills the globals again, so that the missing file is seen to clear them.
    Vek_GetVersion("DH1:previous");
    EXPECT_FALSE(Vek_GetVersion("DH1:missing"));
    EXPECT_EQ(CurrentVersionFields(), Fields{});
    MakeHostDir("data/drawer");
    EXPECT_FALSE(Vek_GetVersion("DH1:drawer"));
}

TEST_F(VersionStrings, DeviceGivesItsFileSystemVersion) {
    char expected[512] = {};
    ASSERT_TRUE(dos::FileSystemAttrTags({{dos::FSA_StringNameInput, "DH1:"},
                                         {dos::FSA_VersionStringR, expected},
                                         {dos::FSA_VersionStringR_BufSize, 512u}}));
    ASSERT_TRUE(Vek_GetVersion("DH1:"));
    EXPECT_EQ(std::string(Vek_GetVersionFull), expected);
    const std::string full = expected;
    // If the text has no blank, find gives npos and substr takes all of it as the name.
    EXPECT_EQ(std::string(Vek_GetVersionName), full.substr(0, full.find(' ')));
    EXPECT_FALSE(Vek_GetVersion("NOSUCHDEVICE:"));
}
