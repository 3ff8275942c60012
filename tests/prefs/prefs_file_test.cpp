// Which dictionary a copy uses: the pointer file ENVARC:Orvane/prefs, the
// start-up choice, names the user gives, and the first run.
#include <gtest/gtest.h>

#include <string>

#include "doubles/doubles.h"
#include "platform/application/prefsobjects.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "prefs_fixture.h"

using namespace application;

namespace {

class PrefsFileChoice : public PrefsTest {};

// One start of the program: content goes into the pointer file byte for byte, and otherExists
// decides whether Other.xml is there to be chosen.
struct PointerCase {
    const char* name;
    const char* content;  // nullptr: no pointer file
    bool otherExists;
    const char* expected;
};

// In most rows Other.xml exists, so a fall back to the default is caused by the pointer text and
// not by a missing file. The first line that is not empty decides: two empty lines before
// Other.xml are skipped, while "../x" ahead of Other.xml is refused without trying the next line.
// A carriage return ends the name just as a line feed does.
const PointerCase kPointerCases[] = {
    {"no pointer file", nullptr, true, "ENVARC:Orvane/Orvane.xml"},
    {"names an existing dictionary", "Other.xml", true, "ENVARC:Orvane/Other.xml"},
    {"names a missing dictionary", "Other.xml", false, "ENVARC:Orvane/Orvane.xml"},
    {"empty file", "", true, "ENVARC:Orvane/Orvane.xml"},
    {"two empty lines, then the name with a line end", "\n\nOther.xml\n", true, "ENVARC:Orvane/Other.xml"},
    {"two empty lines, then the name without a line end", "\n\nOther.xml", true, "ENVARC:Orvane/Other.xml"},
    {"a line end of two characters", "Other.xml\r\nlater\n", true, "ENVARC:Orvane/Other.xml"},
    {"a drawer part", "sub/Other.xml", true, "ENVARC:Orvane/Orvane.xml"},
    {"a climb out of the drawer", "../Other.xml", true, "ENVARC:Orvane/Orvane.xml"},
    {"a parent-only name", "..", true, "ENVARC:Orvane/Orvane.xml"},
    {"a volume", "SYS:S/Startup-Sequence", true, "ENVARC:Orvane/Orvane.xml"},
    {"a host path", "/etc/passwd", true, "ENVARC:Orvane/Orvane.xml"},
    {"a bad first line hides a good second one", "../x\nOther.xml", true, "ENVARC:Orvane/Orvane.xml"},
    {"a name longer than 127 characters", "Other.xml                                                         "
                                          "                                                              x",
     true, "ENVARC:Orvane/Orvane.xml"},
};

TEST_F(PrefsFileChoice, StartUpChoiceFromThePointerFile) {
    for (const PointerCase& c : kPointerCases) {
        SCOPED_TRACE(c.name);
        // All rows share one drawer. Without these removals the Other.xml made for the second row
        // would still exist in the third, which needs it missing.
        std::remove(HostFile("prefs").c_str());
        std::remove(HostFile("Other.xml").c_str());
        if (c.content) WriteHostFile("prefs", c.content);
        if (c.otherExists) WriteHostFile("Other.xml", "<pobjects version=\"1.0\"><dict/></pobjects>");
        // A value no row expects is put in first, so a row cannot pass on the result of the row
        // before it.
        std::snprintf(ProgramPrefsFile, sizeof ProgramPrefsFile, "left over");
        ChooseProgramPrefsFile();
        EXPECT_STREQ(ProgramPrefsFile, c.expected);
    }
}

TEST_F(PrefsFileChoice, NamesChosenByTheUserStayInTheDrawer) {
    // The two lengths on either side of the limit: 127 characters are accepted, 128 are refused.
    const std::string longest(127, 'n'), tooLong(128, 'n');
    const std::string longestPath = "ENVARC:Orvane/" + longest;
    // The rows run in order on the same global name. A refused name does not keep the previous
    // choice: the empty name comes after "My prefs" was accepted, yet the default is expected. The
    // name with a line end inside is refused, as the pointer file is read by lines and would give
    // back only a part of it.
    struct {
        const char* name;
        BOOL accepted;
        const char* expected;
    } cases[] = {
        {"Mine.xml", TRUE, "ENVARC:Orvane/Mine.xml"},
        {longest.c_str(), TRUE, longestPath.c_str()},
        {tooLong.c_str(), FALSE, "ENVARC:Orvane/Orvane.xml"},
        {"My prefs", TRUE, "ENVARC:Orvane/My prefs"},
        {"", FALSE, "ENVARC:Orvane/Orvane.xml"},
        {nullptr, FALSE, "ENVARC:Orvane/Orvane.xml"},
        {"Work:Mine.xml", FALSE, "ENVARC:Orvane/Orvane.xml"},
        {"../../Mine.xml", FALSE, "ENVARC:Orvane/Orvane.xml"},
        {"..", FALSE, "ENVARC:Orvane/Orvane.xml"},
        {"a/b", FALSE, "ENVARC:Orvane/Orvane.xml"},
        {"Mine\n.xml", FALSE, "ENVARC:Orvane/Orvane.xml"},
    };
    for (const auto& c : cases) {
        // A null name cannot be used as trace text, so that row gets a label of its own.
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(SetProgramPrefsFile(c.name), c.accepted);
        EXPECT_STREQ(ProgramPrefsFile, c.expected);
    }
}

TEST_F(PrefsFileChoice, SaveRecordsTheDictionaryWithoutLineEnd) {
    ASSERT_TRUE(SetProgramPrefsFile("Other.xml"));
    // The library is told the file name at registration, so each change of ProgramPrefsFile needs
    // a new registration before the next load or save.
    Register();
    ASSERT_TRUE(LoadPrefs());
    ASSERT_TRUE(SavePrefs(TRUE));
    // The whole content is compared: the bare name, without the drawer and without a line end.
    EXPECT_EQ(ReadHostFile("prefs"), "Other.xml");
    EXPECT_TRUE(HostFileExists("Other.xml"));

    // Going back to the default must rewrite the pointer file. If it were left as it was, the next
    // start would choose Other.xml again.
    ASSERT_TRUE(SetProgramPrefsFile("Orvane.xml"));
    Register();
    ASSERT_TRUE(SavePrefs(TRUE));
    EXPECT_EQ(ReadHostFile("prefs"), "Orvane.xml");
    ChooseProgramPrefsFile();
    EXPECT_STREQ(ProgramPrefsFile, "ENVARC:Orvane/Orvane.xml");
}

// What the copy's start-up does on the first run: the choice falls to the
// default, the load finds no file, the defaults are written.
TEST_F(PrefsFileChoice, FirstRunWritesTheDefaults) {
    ChooseProgramPrefsFile();
    ASSERT_STREQ(ProgramPrefsFile, PREFS_DEFAULT_FILE);
    ASSERT_TRUE(LoadPrefs());
    EXPECT_TRUE(RequesterBodies().empty());
    // The load fills the record but writes nothing. The file appears only with the save that
    // follows.
    ASSERT_FALSE(HostFileExists("Orvane.xml"));
    ASSERT_TRUE(SavePrefs(TRUE));

    EXPECT_EQ(ReadHostFile("prefs"), "Orvane.xml");
    EXPECT_EQ(doubles::CallCount("SaveApplicationPrefs"), 1);
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage"], "Orvane|Preferences saved.|FRONT");
    // The file is read into a dictionary of its own instead of the record, which already holds the
    // defaults and would show them even if the file lacked them.
    PrefsObject* dict = PrefsDictionary();
    ASSERT_EQ(ReadPrefs(dict, PREFS_DEFAULT_FILE), 0);
    // In these four checks the fallback differs from the expected value, for example 0 against
    // 700, so a missing key fails the test.
    EXPECT_EQ(DictGetIntegerForKey(dict, "WindowWidth", 0), 700);
    EXPECT_STREQ(DictGetStringForKey(dict, "HotKey", ""), "-capslock lcommand e");
    EXPECT_EQ(DictGetBoolForKey(dict, "LinksUnderline", FALSE), TRUE);
    EXPECT_STREQ(DictGetStringForKey(dict, "ImageBackgroundColor", ""), "ZZZZZZ");
    PrefsRelease(dict);
}

}  // namespace
