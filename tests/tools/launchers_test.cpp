// The launchers: the words of a typed command line, and "Edit" starting a
// stand-in editor that records its argument vector, one start per selected
// file in list order, drawers passed over, names with quotes and blanks
// arriving as one unchanged argument each.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "listing/drawers/drawer_fixture.h"
#include "listing/records.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "tools/command_words.h"
#include "tools/tools_services.h"

namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, SplitAtBlanksWithQuotedWordsWhole) {
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"Tool   a    b", {"Tool", "a", "b"}},
        {" Tool", {"", "Tool"}},
        {"Tool a ", {"Tool", "a", ""}},
        {"Tool \"my  file\" b", {"Tool", "my  file", "b"}},
        {"Tool \"say *\"hi*\"\"", {"Tool", "say \"hi\""}},
        {"Tool", {"Tool"}},
    };
    for (const auto& c : cases) {
        Words words;
        ASSERT_TRUE(SplitCommandWords(c.line, words)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    Words words;
    EXPECT_FALSE(SplitCommandWords("Tool \"open", words));
}

TEST(CommandWords, AppendPutsOneBlankBetween) {
    std::string line = "Tool";
    AppendCommandWord(line, "\"a b\"");
    EXPECT_EQ(line, "Tool \"a b\"");
    line = "Tool ";
    AppendCommandWord(line, "x");
    EXPECT_EQ(line, "Tool x");
}

class EditFileTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        MakeDrawer("Fix");
        MakeDrawer("Fix/Sub");
        WriteFile("Fix/a.txt");
        WriteFile("Fix/it's \"b\".txt");
        log_ = Host("editor.log");
        // The stand-in editor appends one line per argument and a separator.
        // One printf, so two starts at once never interleave their lines.
        WriteFile("editor", "#!/bin/sh\nprintf '%s\\n' \"$@\" --- >> '" + log_ + "'\n");
        ::chmod(Host("editor").c_str(), 0755);
        BoundedCopy(Prefs->EditText, "data:editor", sizeof Prefs->EditText);
        Prefs->EditTextScript = TRUE;
        ASSERT_TRUE(Scan("data:Fix"));
        LBLocation = LBL_CONTENT;
    }
    void Select(const std::string& name) {
        struct ContentNode* r = Record(name);
        ASSERT_NE(r, nullptr) << name;
        r->cn_Selected = 1;
        r->cn_DTGroup = 1;  // Text
    }
    // The recorded starts, once `starts` of them are there (60 s at most).
    std::vector<Words> Starts(size_t starts) {
        std::vector<Words> out;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            out.clear();
            std::ifstream in(log_);
            Words current;
            for (std::string line; std::getline(in, line);) {
                if (line == "---") out.push_back(current), current.clear();
                else current.push_back(line);
            }
            if (out.size() >= starts) return out;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return out;
    }
    std::string log_;
};

TEST_F(EditFileTest, EverySelectedFileGetsItsOwnStartAndDrawersNone) {
    Select("a.txt");
    Select("Sub");
    Select("it's \"b\".txt");
    EditFile();
    const auto starts = Starts(2);
    ASSERT_EQ(starts.size(), 2u);
    std::vector<std::string> files = {starts[0].at(0), starts[1].at(0)};
    std::sort(files.begin(), files.end());  // started without waiting: either may log first
    EXPECT_EQ(files, (Words{Host("Fix/a.txt"), Host("Fix/it's \"b\".txt")}));
    EXPECT_EQ(starts[0].size(), 1u);
}

TEST_F(EditFileTest, AMissingEditorSaysSo) {
    BoundedCopy(Prefs->EditText, "data:NoSuchEditor", sizeof Prefs->EditText);
    Select("a.txt");
    intuition::QueueScriptedNumber(0);
    EditFile();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "Could not execute command.");
}

}  // namespace
