/*
 * Runs command lines through Vek_SystemTags, waiting for their end or not, and checks the result,
 * the output and the arguments that arrive. The fixture registers a helper program as a command in
 * a private system tree and names a record file in the environment. The helper writes its
 * arguments to that file and Dumped() reads them back, waiting only until the file exists. A test
 * that runs the helper again therefore has to remove the old record first.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/cmdline.h"
#include "platform/dos/commands.h"
#include "support/command_runner.h"
#include "support/system_tree_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// The argument-recording helper of the command tests runs as "SvcDump".
class CommandRunner : public SystemTree {
  protected:
    void SetUp() override {
#ifndef ARGV_DUMP_PROGRAM
        GTEST_SKIP() << "the argument-recording helper is not built";
#else
        SystemTree::SetUp();
        dump_ = tmp_ + "/dump";
        // The helper learns the place of its record from the environment it inherits, so this has
        // to be set before a command starts.
        setenv("ARGV_DUMP_FILE", dump_.c_str(), 1);
        dos::AddHostCommand({{"SvcDump"}, ARGV_DUMP_PROGRAM, nullptr});
#endif
    }
    void TearDown() override {
        unsetenv("ARGV_DUMP_FILE");
        // A skipped test left SetUp before the tree was made; tmp_ is then still empty and there
        // is nothing to take down.
        if (!tmp_.empty()) SystemTree::TearDown();
    }
    // The arguments the helper was started with (after its directory), once
    // it has written them.
    std::vector<std::string> Dumped(int limitMs = 60000) {
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        while (!std::filesystem::exists(dump_) && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(dump_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::vector<std::string> words;
        std::string data = s.str();
        // Words are split at NUL bytes, so an empty argument is kept as an empty word: "a", NUL,
        // NUL gives "a" and "".
        for (size_t pos = 0, end; pos < data.size(); pos = end + 1) {
            end = data.find('\0', pos);
            words.push_back(data.substr(pos, end - pos));
        }
        if (!words.empty()) words.erase(words.begin());
        return words;
    }
    std::string dump_;
};

}  // namespace

// The command's own exit code is passed on. A line that cannot be run, for want of the command, a
// closing quote or any text at all, gives -1.
TEST_F(CommandRunner, SynchronousReturnCodes) {
    struct Case {
        const char* line;
        LONG result;
    } cases[] = {
        {"SvcDump --exit 20", 20},
        {"SvcDump --exit 0", 0},
        {"SvcDump --exit 5", 5},
        {"NoSuchCommandAnywhere x", -1},
        {"SvcDump \"unclosed", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Vek_SystemTags(c.line, FALSE), c.result);
    }
    EXPECT_EQ(Vek_SystemTags(nullptr, FALSE), -1);
}

TEST_F(CommandRunner, OutputGoesToTheNullDevice) {
    const std::string captured = tmp_ + "/console";
    const int file = ::open(captured.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    // Text still buffered in stdout would otherwise be written into the captured file later and
    // spoil the count of 0 bytes.
    std::fflush(stdout);
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    ::dup2(file, 1);
    ::dup2(file, 2);
    // Nothing is checked until both descriptors are restored, since a failure message printed now
    // would land in the file.
    const LONG result = Vek_SystemTags("SvcDump --echo to-output to-error", FALSE);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    ::close(file);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::filesystem::file_size(captured), 0u);
}

// The helper records only once the test, back from the call, lets it go: a
// call that waited for it would wait out its minute and find the record there.
TEST_F(CommandRunner, AsynchronousReturnsAtOnce) {
    const std::string go = tmp_ + "/go";
    EXPECT_EQ(Vek_SystemTags(("SvcDump --wait-for " + go + " later").c_str(), TRUE), 0);
    // No record yet means that the call came back while the helper was still waiting for the go
    // file.
    EXPECT_FALSE(std::filesystem::exists(dump_));
    std::ofstream(go).close();
    EXPECT_EQ(Dumped(), std::vector<std::string>{"later"});
    // A command that cannot be found is reported even when its end is not waited for.
    EXPECT_EQ(Vek_SystemTags("NoSuchCommandAnywhere", TRUE), -1);
}

// Outside text goes in through the quoting helper and arrives as one
// unchanged argument, whatever it holds.
TEST_F(CommandRunner, QuotedTextStaysOneArgument) {
    const std::vector<std::string> texts = {
        "two words", "a \"quoted\" name", "semi;colon > redirect < in", "star * and *N escape",
        "ends with star*", "-rf", "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Without this Dumped() would find the record of the text before and return at once.
        std::filesystem::remove(dump_);
        // The second argument shows where the first one ends: a text that fell apart would shift
        // it, and an empty text that got lost would leave one word.
        const std::string line = "SvcDump " + dos::QuoteArgument(text) + " " + dos::QuoteArgument("second");
        ASSERT_EQ(Vek_SystemTags(line.c_str(), FALSE), 0);
        EXPECT_EQ(Dumped(), (std::vector<std::string>{text, "second"}));
    }
}
