// The host commands of the desktop: WBDesktop as the leave-out and
// put-away scripts run it (the object comes from the two variables the
// program sets), and WBInfo's refusals.
#include <spawn.h>
#include <sys/wait.h>

#include "platform/workbench/control.h"
#include "platform/workbench/desktop.h"
#include "platform/workbench/desktop_tree.h"

// Runs the desktop's commands as real child processes and judges them by exit code and by the
// state file they leave. The fixture exports the private tree's paths, run() stores the object's
// drawer and name in two global variables, and command() spawns the program and waits for it. The
// exports must come before the spawn, since the child gets its environment at that moment.
extern char** environ;

class WorkbenchCommands : public DesktopTree {
protected:
    void SetUp() override {
        DesktopTree::SetUp();
        // The command finds the same private tree through the environment.
        const std::vector<std::pair<const char*, std::string>> env = {
            {"ORVANE_SYSTEM", tmp_ + "/root/System"},     {"ORVANE_SKELETON", tmp_ + "/skeleton"},
            {"ORVANE_RUNTIME_DIR", tmp_ + "/root/run"},   {"ORVANE_HOME", home_},
            {"ORVANE_PROGDIR", tmp_ + "/root/prog"},      {"ORVANE_MOUNTINFO", tmp_ + "/mountinfo"},
            {"ORVANE_MOUNT_ROOT", tmp_ + "/root"},        {"ORVANE_SYS_BLOCK", tmp_ + "/sysblock"},
            {"ORVANE_DISK_LABELS", tmp_ + "/labels"}};
        // The comma puts both calls in the loop body, so a variable that is set is also noted for
        // removal. The noted pointers are string literals and outlive env.
        for (const auto& [k, v] : env) setenv(k, v.c_str(), 1), names_.push_back(k);
    }
    void TearDown() override {
        for (const char* k : names_) unsetenv(k);
        DesktopTree::TearDown();
    }
    // The variables are written as global and saved ones because a separate process has to read
    // them. The length -1 means the text runs to its terminating zero.
    int run(const char* verb, const std::string& drawer, const std::string& name) {
        EXPECT_TRUE(dos::SetVar("OVx_IconPath", drawer.c_str(), -1, dos::GVF_GLOBAL_ONLY | dos::GVF_SAVE_VAR));
        EXPECT_TRUE(dos::SetVar("OVx_IconName", name.c_str(), -1, dos::GVF_GLOBAL_ONLY | dos::GVF_SAVE_VAR));
        return command("WBDesktop", {verb});
    }
    // Returns the exit code, or -1 when the program could not be started or was ended by a signal.
    // The arguments are taken by value because argv needs writable strings that stay in place
    // until the spawn.
    int command(const char* name, std::vector<std::string> args) {
        std::string program = std::string(COMMANDS_DRAWER) + "/" + name;
        std::vector<char*> argv{program.data()};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid;
        // No shell is involved, so blanks and quotes in an argument reach the program unchanged.
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        // Waiting for the exit lets a test read the state file straight after the call.
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::string> leftOut() {
        workbench::DesktopState s;
        EXPECT_TRUE(workbench::ReadDesktopState(s));
        return s.leftOut;
    }
    std::vector<const char*> names_;
};

TEST_F(WorkbenchCommands, LeavesOutAndPutsAwayTheObjectTheVariablesName) {
    std::filesystem::create_directories(home_ + "/Work/My Drawer");
    file(home_ + "/Work/it's \"quoted\"");
    std::string work = amiga(home_ + "/Work");
    ASSERT_EQ(run("LEAVEOUT", work, "it's \"quoted\""), 0);
    // The verb is accepted in small letters as well.
    ASSERT_EQ(run("leaveout", work, "My Drawer"), 0);
    EXPECT_EQ(leftOut(), (std::vector<std::string>{work + "/it's \"quoted\"", work + "/My Drawer"}));

    ASSERT_EQ(run("PUTAWAY", work, "it's \"quoted\""), 0);
    EXPECT_EQ(leftOut(), std::vector<std::string>{work + "/My Drawer"});
    // A drawer without drawer part comes as the same text twice.
    ASSERT_EQ(run("PUTAWAY", work + "/My Drawer", work + "/My Drawer"), 0);
    EXPECT_TRUE(leftOut().empty());
}

TEST_F(WorkbenchCommands, MissingObjectsAndBadArgumentsAreRefusedWithTheirCodes) {
    // Exit code 10 means that the object could not be handled, 20 that the verb is unknown.
    EXPECT_EQ(run("PUTAWAY", "Home:", "never-left-out"), 10);
    EXPECT_EQ(run("LEAVEOUT", "Home:", "missing"), 10);
    EXPECT_EQ(run("SHRED", "Home:", "x"), 20);
    EXPECT_TRUE(leftOut().empty());
}

TEST_F(WorkbenchCommands, WBInfoRefusesMissingObjectsBeforeItOpensAWindow) {
    // WBInfo answers a missing object with 20, where WBDesktop gives 10. An opened window would
    // keep command() waiting, so the return itself shows that none stayed open.
    EXPECT_EQ(command("WBInfo", {"Home:missing", "PUBSCREEN=Workbench"}), 20);
    EXPECT_EQ(command("WBInfo", {"/proc/outside-every-volume"}), 20);
    EXPECT_EQ(command("WBInfo", {}), 20);
}
