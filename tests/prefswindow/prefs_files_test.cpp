// The files Load... and Save as... may name, the window title, and what each
// result of the window asks of the copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "prefs/prefs_fixture.h"
#include "prefswindow/prefs_file_choice.h"
#include "prefswindow/prefs_run.h"

namespace {

// Adds nothing to PrefsTest but a name of its own for these tests; WriteHostFile comes from there.
class PrefsFiles : public PrefsTest {};

TEST_F(PrefsFiles, OnlyABareNameInThePreferencesDrawerIsTaken) {
    char path[256] = "unchanged";
    EXPECT_TRUE(PrefsFileOfChosenName("Other.xml", path, sizeof path));
    EXPECT_STREQ(path, "ENVARC:Orvane/Other.xml");
    // These stand for an empty name, a path through the parent, one through a subdrawer, another
    // device, the parent itself and a control character.
    for (const char* refused : {"", "../Orvane.xml", "x/Orvane.xml", "RAM:Orvane.xml", "..", "a\x01"}) {
        // Reset in each pass, so that a refused name that still wrote to the buffer would show.
        std::strcpy(path, "unchanged");
        EXPECT_FALSE(PrefsFileOfChosenName(refused, path, sizeof path)) << refused;
        EXPECT_STREQ(path, "unchanged");
    }
    EXPECT_FALSE(PrefsFileOfChosenName(nullptr, path, sizeof path));
    // The full path takes 23 characters and the ending null, so 10 bytes cannot hold it.
    EXPECT_FALSE(PrefsFileOfChosenName("Other.xml", path, 10)) << "does not fit";
}

TEST_F(PrefsFiles, LoadTakesOnlyAFileThatExists) {
    WriteHostFile("Work.xml", "<pobjects/>");
    // The buffer starts with the file in use, as a caller would pass it, so a failed load must
    // leave it untouched.
    char path[256] = "ENVARC:Orvane/Orvane.xml";
    EXPECT_FALSE(PrefsFileToLoad("Missing.xml", path, sizeof path));
    EXPECT_STREQ(path, "ENVARC:Orvane/Orvane.xml") << "the file in use stays";
    // The path would lead back to Work.xml, which does exist; it is refused because it is not a
    // bare name.
    EXPECT_FALSE(PrefsFileToLoad("../Orvane/Work.xml", path, sizeof path));
    EXPECT_TRUE(PrefsFileToLoad("Work.xml", path, sizeof path));
    EXPECT_STREQ(path, "ENVARC:Orvane/Work.xml");
}

TEST_F(PrefsFiles, TheTitleNamesAFileOtherThanTheDefault) {
    char title[256];
    // The default file is recognised whatever the case of its letters, and then the title is the
    // program name alone.
    PrefsWindowTitle("Orvane", "ENVARC:Orvane/orvane.XML", title, sizeof title);
    EXPECT_STREQ(title, "Orvane");
    PrefsWindowTitle("Orvane", "ENVARC:Orvane/Work.xml", title, sizeof title);
    EXPECT_STREQ(title, "Orvane - Work.xml");
    // "Orvane - " takes 9 bytes, the first two-byte character 2 and the null 1, which fills the 12
    // exactly. A cut by bytes alone could split a character and leave broken UTF-8.
    char small[12];
    PrefsWindowTitle("Orvane", "ENVARC:Orvane/\xC3\xA9\xC3\xA9.xml", small, sizeof small);
    EXPECT_STREQ(small, "Orvane - \xC3\xA9") << "cut before a character that does not fit";
}

TEST(PrefsOutcome, ResultsAskForTheirFollowUp) {
    // Each expected outcome names just the members that are set; the others keep their defaults,
    // so an extra action would make the comparison fail.
    EXPECT_EQ(OutcomeOfResult(-1), (PrefsOutcome{.menusOnly = true}));
    // Cancel reads the file again and rebuilds, but writes nothing: the file
    // stays byte for byte, and the others are not told.
    EXPECT_EQ(OutcomeOfResult(0), (PrefsOutcome{.reloadFile = true}));
    EXPECT_EQ(OutcomeOfResult(1), (PrefsOutcome{.apply = true, .saveAndTellCopies = true}));
    // Asks for the same as result 1, with the chosen file loaded as well.
    EXPECT_EQ(OutcomeOfResult(98), (PrefsOutcome{.loadChosenFile = true, .apply = true, .saveAndTellCopies = true}));
    EXPECT_EQ(OutcomeOfResult(99), (PrefsOutcome{.apply = true, .saveAndTellCopies = true}));
}

}  // namespace
