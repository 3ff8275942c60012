// Application messages from another process: the AppMessage command
// reaches every registration of a name, or one process's, and the dock
// icon follows the no-icon flag.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "platform/application/application.h"
#include "platform/ports/copies.h"

using orv_test::RunningProgram;

namespace {

struct App {
    std::unique_ptr<RunningProgram> process;
    std::string pid;
    bool dockIcon = false;
};

// The copy prints its first line after registering, so once that line has been read, messages sent
// to the name or the pid can find it.
App StartApp(bool noIcon = false) {
    App app;
    app.process = std::make_unique<RunningProgram>(APP_COPY_PATH, std::vector<std::string> {noIcon ? "noicon" : "icon"});
    std::istringstream line(app.process->ReadLine());
    int icon = 0;
    line >> app.pid >> icon;
    app.dockIcon = icon != 0;
    return app;
}

// Runs the command to its end and returns its exit code: 0 when sent, 10 for bad arguments, 20
// when no registration matches.
int AppMessage(std::vector<std::string> args) {
    RunningProgram tool(APPMESSAGE_PATH, std::move(args));
    return tool.Wait();
}

TEST(ApplicationMessages, ReachEveryRegistrationOfTheNameOrOneProcess) {
    App first = StartApp(), second = StartApp(true);
    EXPECT_TRUE(first.dockIcon);
    EXPECT_FALSE(second.dockIcon);

    EXPECT_EQ(AppMessage({"Orvane", "tofront"}), 0);
    EXPECT_EQ(first.process->ReadLine(), "104");
    EXPECT_EQ(second.process->ReadLine(), "104");

    // The two processes get different messages, so one delivered to the wrong process would show
    // up as a wrong line. The quotes and blanks check that the text crosses unchanged.
    EXPECT_EQ(AppMessage({"Orvane/" + second.pid, "opendoc", "Work:My \"odd\" drawer"}), 0);
    EXPECT_EQ(AppMessage({"Orvane/" + first.pid, "hide"}), 0);
    EXPECT_EQ(first.process->ReadLine(), "102");
    EXPECT_EQ(second.process->ReadLine(), "301 Work:My \"odd\" drawer");

    // A number is sent as the message type itself, which is why 201 is expected twice: once for
    // reloadprefs and once for "201".
    for (const char* word : {"unhide", "openprefs", "reloadprefs", "new", "201"})
        EXPECT_EQ(AppMessage({"Orvane/" + first.pid, word}), 0);
    for (const char* expected : {"103", "200", "201", "300", "201"}) EXPECT_EQ(first.process->ReadLine(), expected);

    EXPECT_EQ(AppMessage({"Orvane", "quit"}), 0);
    EXPECT_EQ(first.process->Wait(), 0);
    EXPECT_EQ(second.process->Wait(), 0);
    // Both copies have been waited for, so their registrations are gone by now.
    EXPECT_EQ(AppMessage({"Orvane", "quit"}), 20);  // nobody left
}

// An unknown word, a missing document and a missing word all give 10. No copy is started here, so
// bad arguments must win over the 20 for an absent target.
TEST(ApplicationMessages, BadArgumentsAreRefused) {
    EXPECT_EQ(AppMessage({"Orvane", "dance"}), 10);
    EXPECT_EQ(AppMessage({"Orvane", "opendoc"}), 10);
    EXPECT_EQ(AppMessage({"Orvane"}), 10);
}

// Runs within this process, with two registrations of one name, so the icon has to belong to the
// id and not to the name.
TEST(ApplicationMessages, TheDockIconUnhidesAHiddenApplicationAndElseBringsItToFront) {
    orv_test::PrivateRuntimeDir();
    using namespace application;
    const ULONG shown = RegisterApplication("Orvane", {{REGAPP_NoIcon, FALSE}});
    const ULONG iconless = RegisterApplication("Orvane", {{REGAPP_NoIcon, TRUE}});
    EXPECT_TRUE(ApplicationHasDockIcon(shown));
    EXPECT_FALSE(ApplicationHasDockIcon(iconless));
    EXPECT_FALSE(ClickApplicationDockIcon(iconless));
    exec::MsgPort* port = nullptr;
    GetApplicationAttrs(shown, {{APPATTR_Port, IPTR(&port)}});
    // Clicks, then takes the message and returns its type, or 0 when there is none. GetMsg does
    // not wait, so the message must be at the port when the click returns.
    auto clickType = [&] {
        EXPECT_TRUE(ClickApplicationDockIcon(shown));
        auto* m = reinterpret_cast<ApplicationMsg*>(exec::GetMsg(port));ULONG type = m ? m->type : 0;
        if (m) exec::ReplyMsg(&m->msg);
        return type;
    };
    EXPECT_EQ(clickType(), ULONG(APPLIBMT_ToFront));
    SetApplicationAttrs(shown, {{APPATTR_Hidden, TRUE}});
    EXPECT_EQ(clickType(), ULONG(APPLIBMT_Unhide));
    UnregisterApplication(shown);
    UnregisterApplication(iconless);
}

}  // namespace
