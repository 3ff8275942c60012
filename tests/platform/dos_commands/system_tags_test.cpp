// SystemTags: host programs started from AmigaDOS command lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/cmdline.h"
#include "platform/dos/commands.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/dos/system_tags.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty, so tests
// that care whether it exists ask for that separately.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A private system tree; Home: is the current directory of the test task.
class SystemTagsTest : public ::testing::Test {
protected:
    // The order matters: the host directories exist before InitNamespace gets their paths, and
    // "Home:" can be locked only once the namespace is up.
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it cannot be a constant string.
        char tmpl[] = "/tmp/orvane-doscmd-XXXXXX";
        root_ = mkdtemp(tmpl);
        home_ = root_ / "home";
        fs::create_directories(home_);
        fs::create_directories(root_ / "prog");
        std::ofstream(root_ / "mountinfo").close();
        // Every path lies below root_. The mount table is an empty file, and the block and label
        // directories are not created, so the result does not depend on the disks of the machine.
        dos::HostConfig c;
        c.systemDir = (root_ / "System").string();
        c.runtimeDir = (root_ / "run").string();
        c.homeDir = home_.string();
        c.progDir = (root_ / "prog").string();
        c.mountInfo = (root_ / "mountinfo").string();
        c.sysBlockDir = (root_ / "noblock").string();
        c.labelDir = (root_ / "nolabels").string();
        ASSERT_TRUE(dos::InitNamespace(c));
        BPTR lock = dos::Lock("Home:", dos::SHARED_LOCK);
        ASSERT_NE(lock, ZERO);
        // The lock that was current before is kept, because TearDown has to put it back.
        oldDir_ = dos::CurrentDir(lock);
        dump_ = root_ / "dump";
        // The helper runs as a child process and learns from this variable where to write its
        // record.
        setenv("ARGV_DUMP_FILE", dump_.c_str(), 1);
        // The same helper under two table entries: one takes Amiga words as
        // they are, one is told which words are paths.
        dos::AddHostCommand({{"DumpWords"}, ARGV_DUMP_PROGRAM, nullptr});
        // The second name lets the command be called with its C: prefix too.
        dos::AddHostCommand({{"DumpPaths", "C:DumpPaths"}, ARGV_DUMP_PROGRAM, dos::QuotedWordsArePaths});
    }
    void TearDown() override {
        // CurrentDir returns the lock on Home: that it replaces, so the lock is freed only after
        // it has stopped being the current directory.
        dos::UnLock(dos::CurrentDir(oldDir_));
        fs::remove_all(root_);
    }

    // cwd followed by the arguments the helper received.
    std::vector<std::string> dumped() {
        // The helper ends each item with a NUL, so the split needs no special case for the last
        // one, and an empty argument comes out as an empty string. The loop relies on that closing
        // NUL.
        std::string data = readFile(dump_);
        std::vector<std::string> out;
        size_t pos = 0;
        while (pos < data.size()) {
            size_t end = data.find('\0', pos);
            out.push_back(data.substr(pos, end - pos));
            pos = end + 1;
        }
        return out;
    }
    // Seeing the file is enough: the helper renames it into place when it is complete, so it
    // cannot be caught half written.
    bool waitForDump(std::chrono::milliseconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (fs::exists(dump_))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Runs a line with both streams on NIL: and returns what SystemTags returned: the command's
    // code, or -1 if it was not started.
    LONG runNil(const std::string& line, bool async = false) {
        BPTR in = dos::Open("NIL:", dos::MODE_OLDFILE);
        BPTR out = dos::Open("NIL:", dos::MODE_OLDFILE);
        LONG rc = dos::SystemTags(line.c_str(), dos::SYS_Input, in, dos::SYS_Output, out, dos::SYS_Asynch, async,
                                  utility::TAG_END);
        // An asynchronous command that started takes the two handles over, so they are closed here
        // only after a waiting call or a failed start.
        if (!async || rc != 0) {
            dos::Close(in);
            dos::Close(out);
        }
        return rc;
    }

    fs::path root_, home_, dump_;
    BPTR oldDir_ = ZERO;
};

// Unquoted, these would be split, redirected, cut off or taken for options. They also serve as
// file names in Home:, so the list must not contain an empty name or one with a slash.
const char* const kHardWords[] = {
    "with space", "quote\"inside", "star*name", "semi;colon", "line\nend", "-rf", "--help",
    "ALL", "*", ">out", "tab\tname", "caf\xC3\xA9",
};

TEST_F(SystemTagsTest, WordsReachTheProgramUnchanged) {
    for (const char* name : kHardWords) {
        // Without this, the record of the previous name could pass for that of a command that
        // wrote nothing.
        fs::remove(dump_);
        std::string line = "DumpWords " + dos::QuoteArgument(name) + " " + dos::QuoteArgument(name) + " tail";
        ASSERT_EQ(runNil(line), 0) << line;
        // The first item is the helper's working directory: the command has to run in the host
        // directory behind the current lock.
        EXPECT_EQ(dumped(), (std::vector<std::string>{home_.string(), name, name, "tail"})) << line;
    }
}

TEST_F(SystemTagsTest, PathWordsArriveAsHostPathsOfTheSameFile) {
    for (const char* name : kHardWords) {
        // The stream is a temporary, so the file is written and closed before the command starts.
        std::ofstream(home_ / name) << "x";
        fs::remove(dump_);
        std::string line = "DumpPaths " + dos::QuoteArgument(name) + " " + dos::QuoteArgument(std::string("Home:") + name) +
                           " -opt";
        ASSERT_EQ(runNil(line), 0) << line;
        std::vector<std::string> got = dumped();
        // The working directory, the two forms of the name and "-opt". Stopping here keeps the
        // indexes below within range.
        ASSERT_EQ(got.size(), 4u) << line;
        // Relative names stay relative to the command's directory, and can
        // never be taken for an option.
        std::string expectRelative = name[0] == '-' ? std::string("./") + name : std::string(name);
        EXPECT_EQ(got[1], expectRelative);
        // With the volume in front, the name becomes an absolute host path, so even "-rf" needs no
        // "./" here.
        EXPECT_EQ(got[2], (home_ / name).string());
        EXPECT_EQ(got[3], "-opt");  // not a quoted word: left as it is
        // Reading through the relative form proves that it names the file made above, not just
        // that its text looks right.
        EXPECT_EQ(readFile(home_ / got[1]), "x");
    }
}

// KEY="value" takes its value as a quoted word does: a name of bytes that
// are not UTF-8 reaches the program as its own bytes, not as their Amiga
// form; a value that names no place stays as written.
TEST_F(SystemTagsTest, AKeyedValueIsAPathWhereAQuotedWordIsOne) {
    // Neither \xE9 followed by a blank nor \xFF is valid UTF-8, so this name has an Amiga form
    // that differs from its bytes.
    const std::string raw = "caf\xE9 \xFF";
    std::ofstream(home_ / raw) << "x";
    const std::string amiga = dos::HostToAmigaName(raw);
    // If both forms were equal, the rows below could not show whether a name was translated.
    ASSERT_NE(amiga, raw);
    struct Case {
        std::string value, arrives;
    } cases[] = {{amiga, raw},
                 {"Home:" + amiga, (home_ / raw).string()},
                 {"-5", "-5"},
                 {"http://example.org/a", "http://example.org/a"},
                 {"two words", "two words"}};
    for (const Case& c : cases) {
        fs::remove(dump_);
        // FILE=plain has no quotes, so it shows in every row that an unquoted value is passed on
        // as typed.
        const std::string line = "DumpPaths KEY=" + dos::QuoteArgument(c.value) + " FILE=plain";
        ASSERT_EQ(runNil(line), 0) << line;
        EXPECT_EQ(dumped(), (std::vector<std::string>{home_.string(), "KEY=" + c.arrives, "FILE=plain"})) << line;
    }
    // The same word goes to the entry without a path rule, which must leave the Amiga form alone.
    fs::remove(dump_);
    ASSERT_EQ(runNil("DumpWords KEY=" + dos::QuoteArgument(amiga)), 0);
    EXPECT_EQ(dumped(), (std::vector<std::string>{home_.string(), "KEY=" + amiga})) << "no path words: as written";
}

// The command's own code comes back unchanged, while -1 means that nothing was started. With
// --exit the helper writes no record, so a dump file at the checks below would mean that a refused
// line had run.
TEST_F(SystemTagsTest, ReturnCodesAndFailures) {
    EXPECT_EQ(runNil("DumpWords --exit 0"), 0);
    EXPECT_EQ(runNil("DumpWords --exit 5"), 5);
    // The table entry is "C:DumpPaths", so this also shows that case does not matter in a command
    // name.
    EXPECT_EQ(runNil("c:dumppaths --exit 20"), 20);
    dos::SetIoErr(0);
    EXPECT_EQ(runNil("NoSuchCommandAnywhere arg"), -1);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_EQ(runNil("Nowhere:Tools/x"), -1);
    EXPECT_EQ(runNil("DumpWords \"unclosed"), -1);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_UNMATCHED_QUOTES);
    EXPECT_EQ(runNil(""), -1);
    // A path argument on a volume that does not exist: not started.
    EXPECT_EQ(runNil("DumpPaths \"NoVolume:x\""), -1);
    EXPECT_FALSE(fs::exists(dump_));
    // A program the host cannot start, or a stream that cannot be opened:
    // nothing runs, and the reason is told.
    const fs::path broken = root_ / "broken";
    std::ofstream(broken) << "plain words, no program\n";
    // The file is made executable so that the start fails because of its content and not because
    // of its mode.
    fs::permissions(broken, fs::perms::owner_all);
    dos::AddHostCommand({{"Broken"}, broken.string(), nullptr});
    // The redirection rows cover a missing input file, an unknown volume for reading and for
    // appending, and an output drawer that does not exist. Each must be reported before the helper
    // runs.
    const std::pair<const char*, LONG> refused[] = {
        {"Broken x", dos::ERROR_NOT_EXECUTABLE},
        {"DumpWords x <Home:missing", dos::ERROR_OBJECT_NOT_FOUND},
        {"DumpWords x <NoVolume:in", dos::ERROR_DEVICE_NOT_MOUNTED},
        {"DumpWords x >Home:nodrawer/out", dos::ERROR_DIR_NOT_FOUND},
        {"DumpWords x >>NoVolume:f", dos::ERROR_DEVICE_NOT_MOUNTED},
    };
    for (const auto& [line, error] : refused) {
        dos::SetIoErr(0);
        EXPECT_EQ(runNil(line), -1) << line;
        EXPECT_EQ(dos::IoErr(), error) << line;
    }
    EXPECT_FALSE(fs::exists(dump_));
}

// A command ended by a signal failed, whatever it would have returned.
TEST_F(SystemTagsTest, ACommandEndedByASignalFails) {
    // The entry has no path rule, so the quoted script reaches the shell as written. "$$" passes
    // through the command line untouched and is replaced by the shell with its own process number,
    // so the shell ends itself.
    dos::AddHostCommand({{"HostShell"}, "/bin/sh", nullptr});
    EXPECT_EQ(runNil("HostShell -c \"kill -KILL $$\""), dos::RETURN_FAIL);
    // Shows that the same entry ends with 0 when no signal is involved.
    EXPECT_EQ(runNil("HostShell -c \"exit 0\""), 0);
}

// The entries a caller gives the command's environment take the place of
// the program's own of those names; the others stay.
TEST_F(SystemTagsTest, ACommandsOwnEnvironmentEntriesWin) {
    const fs::path elsewhere = root_ / "elsewhere";
    // The array below points into this string, so it must live until the call has returned.
    const std::string entry = "ARGV_DUMP_FILE=" + elsewhere.string();
    // The list ends with a null pointer, in the form of a host environment.
    const char* const environment[] = {entry.c_str(), "ORVANE_EXTRA_ENTRY=1", nullptr};
    EXPECT_EQ(dos::SystemTags("DumpWords given", dos::SYS_Input, ZERO, dos::SYS_Output, ZERO, dos::SYS_HostEnvironment,
                              environment, utility::TAG_END),
              0);
    // The record lies where the given entry points and not at the path set in SetUp, so the entry
    // replaced the inherited one of that name.
    EXPECT_TRUE(fs::exists(elsewhere));
    EXPECT_FALSE(fs::exists(dump_));
    // This list does not mention ARGV_DUMP_FILE, so the inherited value must still reach the
    // helper and the record appears at dump_ again.
    const char* const none[] = {"ORVANE_EXTRA_ENTRY=1", nullptr};
    EXPECT_EQ(dos::SystemTags("DumpWords kept", dos::SYS_Input, ZERO, dos::SYS_Output, ZERO, dos::SYS_HostEnvironment,
                              none, utility::TAG_END),
              0);
    ASSERT_TRUE(fs::exists(dump_));
    EXPECT_EQ(dumped().back(), "kept");
}

TEST_F(SystemTagsTest, ProgramsFoundByAmigaPath) {
    // The copy has no table entry, so it can be found only through its PROGDIR: path.
    fs::copy_file(ARGV_DUMP_PROGRAM, root_ / "prog" / "tool", fs::copy_options::overwrite_existing);
    ASSERT_EQ(runNil("\"PROGDIR:tool\" \"a b\""), 0);
    // Not one of the table's commands: its quoted words are taken as paths.
    EXPECT_EQ(dumped(), (std::vector<std::string>{home_.string(), "a b"}));
    // An ordinary file without the executable bit exists under its Amiga path but is refused as a
    // command.
    std::ofstream(home_ / "notexec") << "x";
    EXPECT_EQ(runNil("Home:notexec"), -1);
}

TEST_F(SystemTagsTest, Redirections) {
    // No error stream is given, so standard error joins the redirected output. The helper flushes
    // the first text before it writes the second, which makes "outerr" a fixed order.
    ASSERT_EQ(runNil("DumpWords --echo \"out\" \"err\" >\"Home:o file\""), 0);
    EXPECT_EQ(readFile(home_ / "o file"), "outerr");
    // With ">>" the earlier text stays, and the quotes keep the blank in front of "more".
    ASSERT_EQ(runNil("DumpWords --echo \" more\" \"\" >>\"Home:o file\""), 0);
    EXPECT_EQ(readFile(home_ / "o file"), "outerr more");
    ASSERT_EQ(runNil("DumpWords --echo x y >NIL:"), 0);
    EXPECT_EQ(runNil("DumpWords --echo x y >NoVolume:f"), -1);
}

TEST_F(SystemTagsTest, StreamsFromHandles) {
    BPTR in = dos::Open("NIL:", dos::MODE_OLDFILE);
    BPTR out = dos::Open("Home:out", dos::MODE_NEWFILE);
    BPTR err = dos::Open("Home:err", dos::MODE_NEWFILE);
    ASSERT_TRUE(in && out && err);
    // This text may still wait in the handle's buffer when the command starts, yet it has to come
    // before the command's output in the file.
    dos::FPuts(out, "before ");
    // With SYS_Error given, the two texts of the helper must end up in separate files.
    LONG rc = dos::SystemTags("DumpWords --echo stdout stderr", dos::SYS_Input, in, dos::SYS_Output, out, dos::SYS_Error,
                              err, dos::NP_StackSize, 65536, utility::TAG_END);
    EXPECT_EQ(rc, 0);
    // The files are read only after the handles are closed, so anything still buffered has been
    // written.
    dos::Close(in);
    dos::Close(out);
    dos::Close(err);
    EXPECT_EQ(readFile(home_ / "out"), "before stdout");
    EXPECT_EQ(readFile(home_ / "err"), "stderr");
}

// The command reads and writes through the handles' own files, from where
// the handles are, also when the files were renamed while open.
TEST_F(SystemTagsTest, StreamsUseTheHandlesThemselves) {
    // Without arguments cat copies its standard input to its standard output, so the result shows
    // where both streams stood.
    dos::AddHostCommand({{"HostCat"}, "/bin/cat", nullptr});
    std::ofstream(home_ / "in") << "first line\nrest\n";
    BPTR in = dos::Open("Home:in", dos::MODE_OLDFILE);
    BPTR out = dos::Open("Home:out", dos::MODE_NEWFILE);
    ASSERT_TRUE(in && out);
    char line[32];
    // The command must start at "rest", where the caller stopped reading, although the handle has
    // taken more of the file into its buffer.
    ASSERT_NE(dos::FGets(in, line, sizeof line), nullptr);  // reads ahead past the line
    EXPECT_STREQ(line, "first line\n");
    dos::FPuts(out, "head ");
    // After the renames the old names lead nowhere: opening the input again by name would fail,
    // and opening the output would create a new "out", which the last check rules out.
    fs::rename(home_ / "in", home_ / "in moved");
    fs::rename(home_ / "out", home_ / "out moved");
    EXPECT_EQ(dos::SystemTags("HostCat", dos::SYS_Input, in, dos::SYS_Output, out, utility::TAG_END), 0);
    // Written after the command has ended, this has to follow the command's output and not
    // overwrite it: "head ", "rest" with its newline, "tail".
    dos::FPuts(out, "tail");
    dos::Close(in);
    dos::Close(out);
    EXPECT_EQ(readFile(home_ / "out moved"), "head rest\ntail");
    EXPECT_FALSE(fs::exists(home_ / "out"));
}

TEST_F(SystemTagsTest, OnlyHandlesOnHostFilesHaveADescriptor) {
    BPTR nil = dos::Open("NIL:", dos::MODE_NEWFILE);
    EXPECT_EQ(dos::HostFileDescriptor(nil), -1);
    dos::Close(nil);
    EXPECT_EQ(dos::HostFileDescriptor(ZERO), -1);
    EXPECT_EQ(dos::HostFileDescriptor(dos::Input()), -1);  // the console streams
    EXPECT_EQ(dos::HostFileDescriptor(dos::Output()), -1);
    BPTR file = dos::Open("Home:f", dos::MODE_NEWFILE);
    ASSERT_NE(file, ZERO);
    // Descriptors 0 to 2 are the standard streams of the process, so a file opened here gets a
    // higher number.
    EXPECT_GE(dos::HostFileDescriptor(file), 3);
    dos::Close(file);
}

// The command records only once the test, back from the call, lets it go:
// a call that waited for the command would wait out its minute and find the
// record there.
TEST_F(SystemTagsTest, AsynchronousStartReturnsAtOnce) {
    const fs::path go = root_ / "go";
    ASSERT_EQ(runNil("DumpWords --wait-for " + go.string() + " late", true), 0);
    // The go file does not exist yet, so the helper is still waiting and cannot have recorded
    // anything.
    EXPECT_FALSE(fs::exists(dump_));
    // Creating the file is the signal that lets the helper go on.
    std::ofstream(go).close();
    ASSERT_TRUE(waitForDump(std::chrono::seconds(60)));
    EXPECT_EQ(dumped().back(), "late");

    fs::remove(dump_);
    // The counterpart: without the asynchronous tag the call returns after the helper's 300
    // milliseconds, with the record already in place.
    EXPECT_EQ(runNil("DumpWords --sleep 300 via-run", false), 0);  // waits
    EXPECT_TRUE(fs::exists(dump_));
    fs::remove(dump_);
    // A go file left from the first part would release the next helper at once, and the check for
    // a missing record could then fail.
    fs::remove(go);
    // SYS_Asynch is off here, so it is the word "run" alone that makes the call return early.
    EXPECT_EQ(runNil("run DumpWords --wait-for " + go.string() + " via-run"), 0);  // run does not wait
    EXPECT_FALSE(fs::exists(dump_));
    std::ofstream(go).close();
    ASSERT_TRUE(waitForDump(std::chrono::seconds(60)));
    EXPECT_EQ(dumped().back(), "via-run");
    // A command that cannot be found is still reported to the caller, even though "run" would not
    // wait for it.
    EXPECT_EQ(runNil("run NoSuchCommandAnywhere"), -1);
    EXPECT_EQ(runNil("run"), -1) << "run with nothing to start";
    EXPECT_EQ(dos::IoErr(), dos::ERROR_REQUIRED_ARG_MISSING);
}

// A global because the callback is a plain function without arguments and has no other place to
// count.
int callsWhileWaiting = 0;
void countCall() { ++callsWhileWaiting; }

// The caller's windows are drawn by the caller: while a command runs, the
// caller is called to keep them answering, and still gets the return code.
TEST_F(SystemTagsTest, TheCallerKeepsWorkingWhileACommandRuns) {
    // Reset here, since the counter outlives a single test and would otherwise carry over when the
    // tests are repeated.
    callsWhileWaiting = 0;
    EXPECT_EQ(dos::SystemTags("DumpWords --sleep 300 busy", dos::SYS_Input, ZERO, dos::SYS_Output, ZERO,
                              dos::SYS_HostWhileWaiting, &countCall, utility::TAG_END),
              0);
    // Only more than zero is asked for, because the number of calls in 300 milliseconds depends on
    // timing.
    EXPECT_GT(callsWhileWaiting, 0);
    EXPECT_EQ(dumped().back(), "busy");
    // A return code other than 0 must also get through while the callback is in use, here without
    // any stream tags.
    EXPECT_EQ(dos::SystemTags("DumpWords --exit 7", dos::SYS_HostWhileWaiting, &countCall, utility::TAG_END), 7);
}

TEST_F(SystemTagsTest, WBRunHandsFilesToTheOpener) {
    setenv("ORVANE_COMMANDS", COMMANDS_DRAWER, 1);
    // With the helper as the opener, the record shows exactly what WBRun hands on.
    setenv("ORVANE_OPENER", ARGV_DUMP_PROGRAM, 1);
    std::ofstream(home_ / "My \"Doc\".txt") << "x";
    EXPECT_EQ(runNil("WBRun " + dos::QuoteArgument("Home:My \"Doc\".txt")), 0);
    // The test does not rely on the opener having finished when WBRun returns, so it waits for the
    // record.
    ASSERT_TRUE(waitForDump(std::chrono::seconds(60)));
    EXPECT_EQ(dumped().back(), (home_ / "My \"Doc\".txt").string());
    // WBRun ends with 20 for a file that does not exist and with 10 when it is given no file.
    EXPECT_EQ(runNil("WBRun \"Home:missing\""), 20);
    EXPECT_EQ(runNil("WBRun"), 10);
    // The environment belongs to the whole process, so both variables are removed for the tests
    // that follow.
    unsetenv("ORVANE_OPENER");
    unsetenv("ORVANE_COMMANDS");
}

// A rule gets all the words and the index of one, since the answer can depend on the words before
// it. The lines here leave out the command, so index 0 is the first argument.
TEST(CommandTable, WhichWordsArePaths) {
    struct Case {
        dos::PathArgRule rule;
        const char* line;  // words after the command
        std::vector<bool> paths;
    };
    // In the lha rows the command letter decides about quoted words after the archive: for a, u
    // and f they are paths, for d, l and v they are patterns for names inside the archive. With x
    // and e, "RAM:" is a path but "dir/#?" is not. In the xadunfile rows the word after an
    // unquoted FROM or DEST is a path even without quotes, while a quoted "from" is not taken as a
    // keyword.
    const Case cases[] = {
        {dos::LhaPathWords, "t \"a.lha\"", {false, true}},
        {dos::LhaPathWords, "-q -e r -3 -r \"a.lha\" \"Docs\"", {false, false, false, false, false, true, true}},
        {dos::LhaPathWords, "-x1 e \"a.lha\" \"dir/#?\" \"RAM:\"", {false, false, true, false, true}},
        {dos::LhaPathWords, "x \"a.lha\" \"RAM:\"", {false, true, true}},
        {dos::LhaPathWords, "d \"a.lha\" \"m/#?\"", {false, true, false}},
        {dos::XadunfilePathWords, "\"a.lha\" info showprot", {true, false, false}},
        {dos::XadunfilePathWords, "from \"a\" dest \"d\" file \"m/#?\" password \"pw\" quiet",
         {false, true, false, true, false, false, false, false, false}},
        {dos::XadunfilePathWords, "from \"a\" dest T: file \"m\" quiet overwrite notree",
         {false, true, false, true, false, false, false, false, false}},
        {dos::FirstWordIsPath, "\"f\" \"text\"", {true, false}},
        {dos::LhaPathWords, "A \"a.lha\" \"f\" g \"h\"", {false, true, true, false, true}},
        {dos::LhaPathWords, "u \"a.lha\" \"f\"", {false, true, true}},
        {dos::LhaPathWords, "f \"a.lha\" \"f\"", {false, true, true}},
        {dos::LhaPathWords, "l \"a.lha\" \"m\"", {false, true, false}},
        {dos::LhaPathWords, "v \"a.lha\" \"m\"", {false, true, false}},
        {dos::LhaPathWords, "-q \"a.lha\" \"f\"", {false, false, false}},  // no command letter
        {dos::LhaPathWords, "x a.lha \"RAM:\"", {false, false, true}},
        {dos::XadunfilePathWords, "a.lha FROM x DEST \"d\" \"from\" y", {false, false, true, false, true, false, false}},
    };
    for (const Case& c : cases) {
        dos::ParsedCommandLine p;
        ASSERT_TRUE(dos::TokenizeCommandLine(c.line, p));
        // Keeps the loop below from reading past the end of the expected list.
        ASSERT_EQ(p.words.size(), c.paths.size()) << c.line;
        for (size_t i = 0; i < p.words.size(); ++i)
            EXPECT_EQ(c.rule(p.words, i), c.paths[i]) << c.line << " word " << i;
    }
}

}  // namespace

// A command word finds its program in the table, then as an Amiga path to an
// executable, then on the host's PATH: only absolute PATH drawers count, and
// a name with nothing startable behind it is refused.
TEST_F(SystemTagsTest, CommandWordsFindTheirPrograms) {
    // Writes a minimal shell script with the executable bit set, which is what makes a file count
    // as a program in this test.
    const auto script = [](const fs::path& at) {
        std::ofstream(at) << "#!/bin/sh\n";
        fs::permissions(at, fs::perms::owner_all);
    };
    const fs::path bin = root_ / "bin";
    const fs::path tools = root_ / "prog" / "Tools";
    fs::create_directories(bin);
    fs::create_directories(tools);
    // The last three lie in PROGDIR:Tools, where the table's entries of those names find their
    // programs.
    for (const fs::path& at : {bin / "tool", home_ / "script", tools / "jhead", tools / "xadunfile", tools / "WBRun"})
        script(at);
    // Two files without the executable bit, one in the PATH drawer and one in Home:, to check that
    // being there is not enough.
    std::ofstream(bin / "plain") << "text";
    std::ofstream(home_ / "notes") << "text";

    // The PATH set next holds a relative entry, an empty one, bin and a drawer that does not
    // exist, so bin is the one place that can answer. The old value is put back at the end because
    // the whole process shares it.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ("relative:" + std::string(":") + bin.string() + ":/nonexistent").c_str(), 1);
    EXPECT_EQ(dos::FindOnHostPath("tool"), (bin / "tool").string());
    EXPECT_EQ(dos::FindOnHostPath("plain"), "") << "not executable";
    EXPECT_EQ(dos::FindOnHostPath("missing"), "");

    dos::ResolvedCommand found;
    // A bare name outside the table is found on PATH, and its quoted words are then treated as
    // paths.
    ASSERT_TRUE(dos::ResolveCommand("tool", found));
    EXPECT_EQ(found.hostProgram, (bin / "tool").string());
    EXPECT_EQ(found.paths, dos::QuotedWordsArePaths);
    ASSERT_TRUE(dos::ResolveCommand("Home:script", found));
    // Compared as paths and not as strings, so a doubled slash would make no difference.
    EXPECT_EQ(fs::path(found.hostProgram), home_ / "script");
    EXPECT_EQ(found.paths, dos::QuotedWordsArePaths);
    EXPECT_FALSE(found.opensCopies);
    ASSERT_TRUE(dos::ResolveCommand("JHEAD", found)) << "a table name in any case";
    EXPECT_EQ(fs::path(found.hostProgram), tools / "jhead");
    ASSERT_TRUE(dos::ResolveCommand("PROGDIR:Tools/jhead", found));
    EXPECT_EQ(found.paths, dos::QuotedWordsArePaths);
    // A program of ours named by its Amiga path keeps the rule of its entry.
    ASSERT_TRUE(dos::ResolveCommand("PROGDIR:Tools/xadunfile", found));
    EXPECT_EQ(found.paths, dos::XadunfilePathWords);
    ASSERT_TRUE(dos::ResolveCommand("xadunfile", found));
    EXPECT_EQ(found.paths, dos::XadunfilePathWords);
    ASSERT_TRUE(dos::ResolveCommand("c:wbrun", found));
    EXPECT_EQ(found.paths, dos::AllWordsArePaths);
    EXPECT_TRUE(found.opensCopies) << "the opener's entry";
    // A fresh result, because opensCopies is already true in found and could not show that this
    // call set it.
    dos::ResolvedCommand copy;
    ASSERT_TRUE(dos::ResolveCommand("PROGDIR:Tools/WBRun", copy));
    EXPECT_TRUE(copy.opensCopies);

    // The refused words are an empty one, a file that is not executable, a missing file, a
    // directory, a name found nowhere, and "Search", for which no program was made above.
    for (const char* word : {"", "Home:notes", "Home:missing", "Home:", "missing", "Search"}) {
        SCOPED_TRACE(word);
        // Starts empty on each round, so the last check shows that a refused word leaves no
        // program behind.
        dos::ResolvedCommand none;
        EXPECT_FALSE(dos::ResolveCommand(word, none));
        EXPECT_NE(dos::IoErr(), 0);
        EXPECT_EQ(none.hostProgram, "");
    }
    EXPECT_FALSE(dos::ResolveCommand("bin/tool", found)) << "a path is never looked for on PATH";
    ::setenv("PATH", oldPath.c_str(), 1);
}

// Which words of a command line reach a program as host paths.
TEST_F(SystemTagsTest, PathRulesPickTheirWords) {
    // The three words differ in position and quoting so that the rules disagree: AllWordsArePaths
    // accepts all three, FirstWordIsPath takes "-q" although it is unquoted, and
    // QuotedWordsArePaths takes just "file".
    const std::vector<dos::CommandWord> words = {{"-q", false}, {"file", true}, {"more", false}};
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_TRUE(dos::AllWordsArePaths(words, i)) << i;
        EXPECT_EQ(dos::FirstWordIsPath(words, i), i == 0) << i;
        EXPECT_EQ(dos::QuotedWordsArePaths(words, i), i == 1) << i;
    }
}
