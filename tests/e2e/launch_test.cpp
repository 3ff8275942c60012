// "Edit" in the running program: the selected file reaches the editor the
// preferences name for text files as one argument (a blank in its name
// included), started as a command and through no shell.
#include <sys/stat.h>

#include <sstream>

#include "e2e/program_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class Launching : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        fs::create_directories(home_ + "/Edit");
        std::ofstream(home_ + "/Edit/my notes.txt") << "text";
        log_ = tmp_ + "/editor.log";
        // A stand-in editor that records its argument vector.
        std::ofstream(home_ + "/editor") << "#!/bin/sh\nprintf '%s\\n' \"$@\" --- >> '" << log_ << "'\n";
        ::chmod((home_ + "/editor").c_str(), 0755);
    }
    // The recorded argument lines once an editor has been started (60 s at most).
    Lines Recorded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            Lines lines;
            std::istringstream in(File(log_));
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            if (!lines.empty() && lines.back() == "---") return lines;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }
    std::string log_;
};

TEST_F(Launching, EditStartsTheTextEditorWithTheSelectedFile) {
    // The entry's kind may still be unknown (System) when EDIT arrives on a
    // loaded machine: both groups name the stand-in.
    WritePreferences(
        "<key>EditText</key><string>Home:editor</string><key>EditTextScript</key><bool>true</bool>"
        "<key>EditSystem</key><string>Home:editor</string><key>EditSystemScript</key><bool>true</bool>");
    StartCopy();
    ASSERT_EQ(Ask1("CHANGEPATH PATH=Home:Edit"), "0 <>");
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTFILE NAME=\"my notes.txt\"", "GETNUMFILESSELECTED", "EDIT"}),
              (Lines{"0 <>", "0 <1>", "0 <>"}));
    EXPECT_EQ(Recorded(), (Lines{home_ + "/Edit/my notes.txt", "---"})) << Log();
}

}  // namespace
}  // namespace e2e
