// A truth value stored as something no truth can be read from (a list, a
// dictionary, a word other than yes or no) gets its default and is named in
// the load's requester, as the next save replaces it.
#include <gtest/gtest.h>

#include <string>

#include "doubles/doubles.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "prefs_fixture.h"
#include "tests/common/scripted_guard.h"

namespace {

TEST_F(PrefsTest, TruthValuesThatCannotBeReadAreNamed) {
    const struct {
        const char* stored;
        BOOL value;
        bool named;
    } cases[] = {
        // A clean load between two that name the same value lets the second be told again.
        // The default is off.
        {"<array><true/></array>", FALSE, true},
        {"<string>yes</string>", TRUE, false},
        {"<dict><key>a</key><true/></dict>", FALSE, true},
        {"<integer>1</integer>", TRUE, false},
        {"<string>sure</string>", FALSE, true},
        {"<string>no</string>", FALSE, false},
    };
    testing_support::ExpectUnansweredRequests reports;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteHostFile("Orvane.xml", std::string("<pobjects version=\"1.0\"><dict><key>VerifyQuit</key>") + c.stored +
                                        "</dict></pobjects>");
        doubles::Reset();
        const size_t shownBefore = RequesterBodies().size();
        ASSERT_TRUE(LoadPrefs());
        EXPECT_EQ(Prefs->VerifyQuit, c.value);
        const bool told = RequesterBodies().size() > shownBefore &&
                          RequesterBodies().back().find("defaults:\nVerifyQuit") != std::string::npos;
        EXPECT_EQ(told, c.named);
    }
}

}  // namespace
