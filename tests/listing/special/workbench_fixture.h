// A fixture desktop for the Workbench tests: a drawer and a project in the
// desktop directory on DH1:, with a private desktop state file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "listing/workbench_items.h"
#include "platform/workbench/control.h"
#include "special_fixture.h"

// Gives each test a desktop under its own temporary directory, named to the code through
// environment variables. The base SetUp has to run first, as the host paths used here come from
// it. Enumerate lets WorkbenchControl hand the desktop's objects to the hook, which adds records
// to ContentList, and HandleWorkbenchList then completes them; Find works on those records
// afterwards.
class WorkbenchItems : public SpecialListTest {
  protected:
    void SetUp() override {
        SpecialListTest::SetUp();
        LBLocation = LBL_WORKBENCH;
        MakeHostDir("data/Desktop/Projects");
        WriteHost("data/Desktop/notes.txt", "some notes");
        setenv("ORVANE_DESKTOP_DIR", Host("data/Desktop").c_str(), 1);
        setenv("ORVANE_DESKTOP_STATE", (tmp_ + "/desktop.state").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ORVANE_DESKTOP_DIR");
        unsetenv("ORVANE_DESKTOP_STATE");
        // Set by InstallFakeRx or by a test itself, not by SetUp; unset here because the
        // environment outlives the test.
        unsetenv("ORVANE_COMMANDS");
        SpecialListTest::TearDown();
    }
    struct ContentNode* Find(const std::string& name) {
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* r = reinterpret_cast<struct ContentNode*>(n);
            if (name == r->cn_Name) return r;
        }
        return nullptr;
    }
    void Enumerate() {
        utility::Hook hook;
        hook.h_Entry = GetWBItemsHookFunc;
        // A failed ASSERT leaves only Enumerate; the calling test runs on.
        ASSERT_TRUE(workbench::WorkbenchControl(nullptr, {{workbench::WBCTRLA_ItemsHook, reinterpret_cast<IPTR>(&hook)}}));
        HandleWorkbenchList();
    }
    // A stand-in rx that logs its script and the two variables.
    std::string InstallFakeRx() {
        const std::string dir = tmp_ + "/commands", log = tmp_ + "/rx.log";
        std::filesystem::create_directories(dir);
        const std::string envarc = config_.systemDir + "/Prefs/Env-Archive";
        // Each run appends one line, such as "PutAway.rexx|data:Desktop|Projects", reading both
        // variables from their files at that moment.
        std::ofstream(dir + "/rx") << "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$(basename \"$1\")\" \"$(cat '" << envarc
                                   << "/OVx_IconPath')\" \"$(cat '" << envarc << "/OVx_IconName')\" >> '" << log
                                   << "'\n";
        std::filesystem::permissions(dir + "/rx", std::filesystem::perms::owner_all);
        setenv("ORVANE_COMMANDS", dir.c_str(), 1);
        WriteHost("home/user/Orvane/ARexx/OVx/PutAway.rexx", "/* */\n");
        WriteHost("home/user/Orvane/ARexx/OVx/LeaveOut.rexx", "/* */\n");
        return log;
    }
};

