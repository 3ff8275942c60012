// The ARexx host of a copy in this test process, made with the program's
// command table, over the file operations' test tree: data:Fix shown with
// two files, a drawer and a link to each, a window object that stands for
// the open main window, and rx run as its own process on script text while
// this thread serves the host.
#pragma once

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/app_services.h"
#include "app/arexx_command_table.h"
#include "app/arexx_deferred.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "fileops/fileops_fixture.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/arexx.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "platform/ports/copies.h"
#include "window/window_services.h"

class ARexxCommandsTest : public FileopsTree {
protected:
    static void SetUpTestSuite() {
        orv_test::SetProgramMachine(orv_test::PrivateRuntimeDir() + "/rx", std::filesystem::path(RX_PATH).parent_path());
    }

    void SetUp() override {
        FileopsTree::SetUp();
        Write(Fix("notes.txt"), "Shopping list\n");
        Write(Fix("readme.txt"), "A small fixture drawer.\n");
        MakeDrawer("Fix/Letters");
        MakeSymlink("notes.txt", "Fix/note-link");
        MakeSymlink("Letters", "Fix/letters-link");
        Show();
        MainWindow = intuition::NewObject(intuition::WindowClass(), nullptr, utility::TAG_END);
        Objects[OID_SEARCH] =
            intuition::NewObject(gadgets::StringClass(), nullptr, gadgets::STRINGA_TextVal, "query", utility::TAG_END);
        host_ = intuition::NewObject(gadgets::ARexxClass(), nullptr, gadgets::AREXX_HostName, "ORVANE.1",
                                     gadgets::AREXX_NoSlot, TRUE, gadgets::AREXX_Commands, ARexxCommands,
                                     utility::TAG_END);
        ASSERT_NE(host_, nullptr);
        intuition::GetAttr(gadgets::AREXX_SigMask, host_, &sigMask_);
        ClearDeferredARexxCommands();
        doubles::Reset();
    }
    void TearDown() override {
        intuition::DisposeObject(host_);
        intuition::DisposeObject(Objects[OID_SEARCH]);
        Objects[OID_SEARCH] = nullptr;
        intuition::DisposeObject(MainWindow);
        MainWindow = nullptr;
        ClearDeferredARexxCommands();
        // Cases pose other list kinds over the drawer's records; they are freed as what they are.
        LBLocation = LBL_CONTENT;
        FileopsTree::TearDown();
    }

    // data:Fix read again and shown, nothing selected.
    void Show() {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
    }
    static void Answer(LONG number) { intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{number}); }
    static void CloseWindow() {
        intuition::DisposeObject(MainWindow);
        MainWindow = nullptr;
    }

    // Runs the REXX clauses with rx while this thread serves the host; what
    // the script said.
    std::string Rx(const std::string& clauses) {
        std::string said;
        std::atomic<bool> finished = false;
        exec::Task* me = exec::FindTask(nullptr);
        std::thread script([&] {
            orv_test::RunningProgram rx(RX_PATH, {clauses});
            said = rx.ReadAll();
            rx.Wait();
            finished = true;
            exec::Signal(me, exec::SIGBREAKF_CTRL_C);
        });
        while (!finished) {
            exec::Wait(ULONG(sigMask_) | exec::SIGBREAKF_CTRL_C);
            intuition::DoMethod(host_, gadgets::AM_HANDLEEVENT);
        }
        script.join();
        return said;
    }

    // Sends each command line to the host with results on; per command the
    // RC and, in brackets, the RESULT ("[RESULT]" when none came back).
    std::vector<std::string> Send(const std::vector<std::string>& commands) {
        std::string clauses = "options results; address 'ORVANE.1'";
        for (const std::string& c : commands) clauses += "; '" + c + "'; say rc '['result']'";
        std::vector<std::string> answers;
        std::istringstream said(Rx(clauses));
        for (std::string line; std::getline(said, line);) answers.push_back(line);
        return answers;
    }
    std::string SendOne(const std::string& command) {
        const std::vector<std::string> answers = Send({command});
        return answers.empty() ? "" : answers.front();
    }

    // The deferred commands waiting for the main loop, oldest first.
    static std::vector<LONG> TakeDeferred() {
        std::vector<LONG> ids;
        for (LONG id; (id = TakeDeferredARexxCommand()) != NoDeferredARexxCommand;) ids.push_back(id);
        return ids;
    }

    static std::string Last(const std::string& name) { return doubles::LastArguments()[name]; }

    // Sends the command alone: RC 0 with no result, and the one stand-in
    // call (none for nullptr) with its arguments when they are given.
    void ExpectSoleCall(const std::string& command, const char* call, const char* arguments = nullptr) {
        doubles::Reset();
        EXPECT_EQ(SendOne(command), "0 []") << command;
        EXPECT_EQ(doubles::Sequence(), call ? std::vector<std::string>{call} : std::vector<std::string>{}) << command;
        if (arguments) {
            EXPECT_EQ(Last(call), arguments) << command;
        }
    }

    intuition::Object* host_ = nullptr;
    IPTR sigMask_ = 0;
};
