// The command lines of the archive commands, word by word as the tools
// receive them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "online/archive_command_lines.h"
#include "platform/dos/cmdline.h"

namespace {

// Builds the command lines for extracting, testing, converting, opening and adding to archives,
// then splits each with the DOS tokenizer and compares the words. Quoting is thus judged by what a
// tool would receive: a name with blanks or quotes must come back as one unchanged word. An
// extraction goes to LhA or to xadunfile depending on the job, and the console setting and the
// user's choices add or drop options. No command is run.
std::vector<std::string> words(const std::string& line) {
    dos::ParsedCommandLine parsed;
    EXPECT_TRUE(dos::TokenizeCommandLine(line, parsed)) << line;
    std::vector<std::string> out;
    for (const auto& w : parsed.words) out.push_back(w.text);
    return out;
}

using Words = std::vector<std::string>;

TEST(ArchiveCommandLines, ExtractionForms) {
    // The path of xadunfile is built from this global, so each test that expects that tool sets it
    // first and doesn't depend on the order of the tests.
    std::strcpy(ProgramDir, "PROGDIR:");
    struct Case {
        ExtractJob job;
        Words expected;
    };
    // The two flags say whether the member is a drawer and whether LhA does the work. A drawer
    // gets /#? appended, the AmigaDOS pattern for anything below it. In we(ird) the parentheses
    // are pattern characters, so each is escaped with an apostrophe to match literally. An empty
    // member means the whole archive and adds no member word.
    const Case cases[] = {
        {{"Work:a b.lha", "RAM:", "docs/my \"file\".txt", false, true, ""},
         {"APPDIR:LhA", "-x2", "e", "Work:a b.lha", "docs/my \"file\".txt", "RAM:"}},
        {{"Work:a.lha", "Work:Out/", "pics", true, true, "-m"},
         {"APPDIR:LhA", "-m", "-x1", "e", "Work:a.lha", "pics/#?", "Work:Out/"}},
        {{"Work:a.lha", "Work:Out/", "", false, true, ""}, {"APPDIR:LhA", "x", "Work:a.lha", "Work:Out/"}},
        {{"Work:a.zip", "RAM:", "docs/readme.txt", false, false, ""},
         {"PROGDIR:Tools/xadunfile", "from", "Work:a.zip", "dest", "RAM:", "file", "docs/readme.txt", "quiet",
          "overwrite", "notree"}},
        {{"Work:a.zip", "RAM:", "we(ird)", true, false, ""},
         {"PROGDIR:Tools/xadunfile", "from", "Work:a.zip", "dest", "RAM:", "file", "we'(ird')/#?", "quiet",
          "overwrite"}},
        {{"Work:a.zip", "RAM:", "", false, false, ""},
         {"PROGDIR:Tools/xadunfile", "from", "Work:a.zip", "dest", "RAM:", "quiet", "overwrite"}},
    };
    for (const Case& c : cases) EXPECT_EQ(words(ExtractCommand(c.job)), c.expected) << ExtractCommand(c.job);
}

// In an output console the tools may talk and ask (no quiet, no -q, no
// overwrite unasked); a typed password is only named, never written out.
TEST(ArchiveCommandLines, ConsoleAndAskedForms) {
    std::strcpy(ProgramDir, "PROGDIR:");
    ExtractJob zipFile{"Work:a.zip", "RAM:", "docs/readme.txt", false, false, ""};
    zipFile.console = true;
    EXPECT_EQ(words(ExtractCommand(zipFile)),
              (Words{"PROGDIR:Tools/xadunfile", "from", "Work:a.zip", "dest", "RAM:", "file", "docs/readme.txt",
                     "notree"}));
    ExtractJob zipWhole{"Work:a.zip", "RAM:x/", "", false, false, ""};
    const ExtractChoices secret{true, true, true};
    // The whole archive is extracted with its tree, so notree is missing; with the choices all
    // false it appears below.
    EXPECT_EQ(words(ExtractAskedCommand(zipWhole, secret)),
              (Words{"PROGDIR:Tools/xadunfile", "from", "Work:a.zip", "dest", "RAM:x/", "quiet", "passwordenv",
                     "overwrite"}));
    zipWhole.console = true;
    EXPECT_EQ(words(ExtractAskedCommand(zipWhole, {false, false, false})),
              (Words{"PROGDIR:Tools/xadunfile", "from", "Work:a.zip", "dest", "RAM:x/", "notree"}));
    // Without a console the asked form adds -q, and the choices turn -x2 into -x1 and add -T. The
    // job's own option, -m, stays in front of these.
    ExtractJob lhaFile{"Work:a.lha", "RAM:", "docs/a.txt", false, true, "-m"};
    EXPECT_EQ(words(ExtractAskedCommand(lhaFile, {true, true, false})),
              (Words{"APPDIR:LhA", "-m", "-q", "-T", "-x1", "e", "Work:a.lha", "docs/a.txt", "RAM:"}));
    lhaFile.console = true;
    EXPECT_EQ(words(ExtractAskedCommand(lhaFile, {false, false, false})),
              (Words{"APPDIR:LhA", "-m", "-x2", "e", "Work:a.lha", "docs/a.txt", "RAM:"}));
}

TEST(ArchiveCommandLines, DestinationsAndOtherCommands) {
    // A slash is added unless the path already ends in a slash or in the colon of a device.
    EXPECT_EQ(ExtractDestination("Work:Out"), "Work:Out/");
    EXPECT_EQ(ExtractDestination("Work:Out/"), "Work:Out/");
    EXPECT_EQ(ExtractDestination("RAM:"), "RAM:");
    EXPECT_EQ(words(TestArchiveCommand("Work:x y.lha")), (Words{"APPDIR:LhA", "t", "Work:x y.lha"}));
    EXPECT_EQ(words(ConvertArchiveCommand("Work:a.zip")), (Words{"C:xad2lha", "Work:a.zip", "quiet"}));
    EXPECT_EQ(words(OpenArchiveCommand("SYS:Utilities/Unarc", "Work:a.zip")),
              (Words{"WBRun", "SYS:Utilities/Unarc", "Work:a.zip"}));
    // A drawer adds -r before the given options. Empty options must leave no empty word behind, as
    // the second case shows.
    EXPECT_EQ(words(ArchiveItemCommand("-e", "Work:Docs.lha", "Docs", true)),
              (Words{"APPDIR:LhA", "-r", "-e", "a", "Work:Docs.lha", "Docs"}));
    EXPECT_EQ(words(ArchiveItemCommand("", "Work:n.lha", "my notes.txt", false)),
              (Words{"APPDIR:LhA", "a", "Work:n.lha", "my notes.txt"}));
}

}  // namespace
