// The stream handlers: a CON: window shows a command's output and gives
// back the line typed in it; URL: hands exactly the link to the opener.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/dos/dos.h"
#include "platform/dos/handlers.h"
#include "platform/dos/system_tags.h"
#include "common/private_system_tree.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waits for a file written by another process to hold `wanted`.
std::string waitForText(const std::string& path, const std::string& wanted) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string text;
    while (std::chrono::steady_clock::now() < until) {
        text = readFile(path);
        if (text.find(wanted) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return text;
}

class Handlers : public PrivateSystemTree {
protected:
    Handlers() : PrivateSystemTree("handlers") {}
    void SetUp() override {
        PrivateSystemTree::SetUp();
        const char* drawer = std::getenv("ORVANE_DRAWER");
        ASSERT_NE(drawer, nullptr);
        ::setenv("ORVANE_COMMANDS", (std::string(drawer) + "/Tools").c_str(), 1);
    }
};

TEST_F(Handlers, ConsoleShowsTheCommandsOutputAndReturnsTheLineTyped) {
    std::string transcript = tmp_ + "/transcript";
    ::setenv("ORVANE_CONSOLE_TRANSCRIPT", transcript.c_str(), 1);
    ::setenv("ORVANE_CONSOLE_ANSWERS", "yes please", 1);
    BPTR con = dos::Open("CON:10/20/400/150/Orvane/AUTO", dos::MODE_NEWFILE);
    ASSERT_NE(con, ZERO) << dos::IoErr();

    EXPECT_EQ(dos::SystemTags("echo hello from the command", dos::SYS_Input, con, dos::SYS_Output, ZERO), 0);
    EXPECT_EQ(dos::FPuts(con, "\nPress [Enter]..."), 0);
    char line[100] = {};
    ASSERT_NE(dos::FGets(con, line, sizeof line), nullptr);
    EXPECT_STREQ(line, "yes please\n");
    EXPECT_TRUE(dos::Close(con));

    EXPECT_EQ(waitForText(transcript, "yes please\n"), "hello from the command\n\nPress [Enter]...yes please\n");
}

TEST_F(Handlers, MalformedConsoleIsRefused) {
    for (const char* name : {"CON:a/0/100/100/T", "CON:0/0/-5/100/T"}) {
        EXPECT_EQ(dos::Open(name, dos::MODE_NEWFILE), ZERO) << name;
        EXPECT_EQ(dos::IoErr(), dos::ERROR_BAD_STREAM_NAME) << name;
    }
}

TEST_F(Handlers, UrlReachesTheOpenerAsOneArgumentAndNonLinksAreRefused) {
    std::string out = tmp_ + "/opened";
    std::string opener = tmp_ + "/opener";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" + out + ".tmp'\nmv '" +
                                 out + ".tmp' '" + out + "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    ::setenv("ORVANE_OPENER", opener.c_str(), 1);

    for (const char* bad : {"URL:-n", "URL:no link here", "URL:", "url:1http://x"}) {
        EXPECT_EQ(dos::Open(bad, dos::MODE_OLDFILE), ZERO) << bad;
        EXPECT_EQ(dos::IoErr(), dos::ERROR_BAD_STREAM_NAME) << bad;
    }
    BPTR url = dos::Open("URL:https://example.org/a b?c=1&d=\"x\"", dos::MODE_OLDFILE);
    ASSERT_NE(url, ZERO) << dos::IoErr();
    char byte;
    EXPECT_EQ(dos::Read(url, &byte, 1), 0) << "the handle reads as empty";
    EXPECT_TRUE(dos::Close(url));
    EXPECT_EQ(waitForText(out, "]"), "[https://example.org/a b?c=1&d=\"x\"]");
}

// A window too big to be a number, or a console with no program to show it,
// is refused before anything starts.
TEST_F(Handlers, ConsoleNamesBeyondTheirNumbersOrProgramAreRefused) {
    for (const char* name : {"CON:1234567/0/100/100/T", "CON:0/0/100/1x/T"}) {
        EXPECT_EQ(dos::Open(name, dos::MODE_NEWFILE), ZERO) << name;
        EXPECT_EQ(dos::IoErr(), dos::ERROR_BAD_STREAM_NAME) << name;
    }
    ::setenv("ORVANE_COMMANDS", tmp_.c_str(), 1);
    EXPECT_EQ(dos::Open("CON:0/0/100/100/Title/AUTO", dos::MODE_NEWFILE), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_EQ(dos::Open("con:////", dos::MODE_NEWFILE), ZERO) << "a name in any case is the console's";
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    // A console program the host cannot start says why.
    std::ofstream(tmp_ + "/Console") << "plain words, no program\n";
    fs::permissions(tmp_ + "/Console", fs::perms::owner_all);
    dos::SetIoErr(0);
    EXPECT_EQ(dos::Open("CON:0/0/100/100/Title", dos::MODE_NEWFILE), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_NOT_EXECUTABLE);
}

// The window's place, size, title and AUTO reach the console program as its
// options; a part left empty gives no option, and AUTO counts wherever it
// stands among the options after the title.
TEST_F(Handlers, ConsoleNamesGiveTheWindowItsPlaceSizeAndTitle) {
    const std::string drawer = tmp_ + "/fake";
    const std::string seen = tmp_ + "/seen";
    fs::create_directories(drawer);
    std::ofstream(drawer + "/Console") << "#!/bin/sh\nprintf '[%s]' \"$@\" > '" + seen + ".tmp'\nmv '" + seen +
                                              ".tmp' '" + seen + "'\ncat > /dev/null\n";
    fs::permissions(drawer + "/Console", fs::perms::owner_all);
    ::setenv("ORVANE_COMMANDS", drawer.c_str(), 1);
    const std::pair<const char*, const char*> cases[] = {
        {"CON:10/20/400/150/My Title/AUTO",
         "[--x][10][--y][20][--width][400][--height][150][--title][My Title][--auto]"},
        {"con:/5///T", "[--y][5][--title][T]"},
        {"CON:1/2/3/4", "[--x][1][--y][2][--width][3][--height][4]"},
        {"CON:999999/0/1/1/T/CLOSE/auto", "[--x][999999][--y][0][--width][1][--height][1][--title][T][--auto]"},
        {"CON:0/0/9/9/AUTO/WAIT", "[--x][0][--y][0][--width][9][--height][9][--title][AUTO]"},
    };
    for (const auto& [name, options] : cases) {
        fs::remove(seen);
        BPTR con = dos::Open(name, dos::MODE_NEWFILE);
        ASSERT_NE(con, ZERO) << name << ": " << dos::IoErr();
        EXPECT_EQ(waitForText(seen, "["), options) << name;
        EXPECT_TRUE(dos::Close(con));
    }
}

// A device added by name gives its stream to Open in any case of its name,
// a handler added again for a name takes the place of the one before, and
// lines of a handler's stream may end at a carriage return.
int gOpened = 0;

int OpenEchoStream(const std::string& rest, LONG /*mode*/) {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    ++gOpened;
    const std::string text = rest + "\rnext\r";
    EXPECT_EQ(::write(pipe[1], text.data(), text.size()), ssize_t(text.size()));
    ::close(pipe[1]);
    return pipe[0];
}

int RefuseStream(const std::string&, LONG) {
    dos::SetIoErr(dos::ERROR_OBJECT_IN_USE);
    return -1;
}

TEST_F(Handlers, AddedDevicesOpenAsStreams) {
    dos::AddStreamHandler("Echo", {OpenEchoStream, true});
    BPTR stream = dos::Open("ECHO:hello", dos::MODE_OLDFILE);
    ASSERT_NE(stream, ZERO);
    EXPECT_EQ(gOpened, 1);
    char line[32];
    ASSERT_NE(dos::FGets(stream, line, sizeof line), nullptr);
    EXPECT_STREQ(line, "hello\r");
    ASSERT_NE(dos::FGets(stream, line, sizeof line), nullptr);
    EXPECT_STREQ(line, "next\r");
    EXPECT_EQ(dos::FGets(stream, line, sizeof line), nullptr);
    EXPECT_EQ(dos::FileHostPath(stream), "");
    EXPECT_TRUE(dos::Close(stream));

    dos::AddStreamHandler("echo", {RefuseStream});
    EXPECT_EQ(dos::Open("Echo:hello", dos::MODE_OLDFILE), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_IN_USE);
    EXPECT_EQ(gOpened, 1);
    dos::AddStreamHandler("ECHO", {OpenEchoStream, false});
    stream = dos::Open("echo:a", dos::MODE_OLDFILE);
    ASSERT_NE(stream, ZERO);
    ASSERT_NE(dos::FGets(stream, line, sizeof line), nullptr);
    EXPECT_STREQ(line, "a\rnext\r") << "lines end at line feeds alone";
    EXPECT_TRUE(dos::Close(stream));
}

// A scheme is a letter then letters, digits, '+', '-' or '.', and something
// must follow its colon; an opener that cannot be started refuses the link.
TEST_F(Handlers, LinksNeedAWellFormedSchemeAndAnOpener) {
    ::setenv("ORVANE_OPENER", "/bin/true", 1);
    for (const char* good : {"URL:git+ssh://host/x", "URL:a.b-c9:rest", "URL:mailto:x"}) {
        BPTR url = dos::Open(good, dos::MODE_OLDFILE);
        EXPECT_NE(url, ZERO) << good;
        dos::Close(url);
    }
    for (const char* bad : {"URL:ht_tp://x", "URL::x", "URL:http:", "URL:nocolon"}) {
        EXPECT_EQ(dos::Open(bad, dos::MODE_OLDFILE), ZERO) << bad;
        EXPECT_EQ(dos::IoErr(), dos::ERROR_BAD_STREAM_NAME) << bad;
    }
    for (const char* opener : {"/nonexistent/opener", "no-such-opener-here"}) {
        ::setenv("ORVANE_OPENER", opener, 1);
        EXPECT_EQ(dos::Open("URL:https://example.org", dos::MODE_OLDFILE), ZERO) << opener;
        EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND) << opener;
    }
    // An opener the host cannot start says why.
    const std::string notAProgram = tmp_ + "/not-a-program";
    std::ofstream(notAProgram) << "plain words, no program\n";
    fs::permissions(notAProgram, fs::perms::owner_all);
    ::setenv("ORVANE_OPENER", notAProgram.c_str(), 1);
    dos::SetIoErr(0);
    EXPECT_EQ(dos::Open("URL:https://example.org", dos::MODE_OLDFILE), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_NOT_EXECUTABLE);
}

}  // namespace
