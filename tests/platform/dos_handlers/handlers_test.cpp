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

}  // namespace
