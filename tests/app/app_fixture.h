// Shared set-up of the application core's tests: a QApplication, a private
// system tree with a program drawer, scripted requesters and fresh stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/private_system_tree.h"
#include "doubles/doubles.h"
#include "support/gui/gui_env.h"  // one QApplication for the test program
#include "platform/intuition/scripted.h"

namespace app_test {

class AppTest : public testing::Test {
protected:
    void SetUp() override {
        MakePrivateSystemTree("app", paths_);
        progDir_ = std::filesystem::path(paths_.tmp) / "root" / "prog";
        doubles::Reset();
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
    }
    void TearDown() override {
        intuition::EnableScriptedAnswers(false);
        std::filesystem::remove_all(paths_.tmp);
    }

    // Forgets the requests so far; requests stay scripted.
    static void ResetRequests() {
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
    }

    // The bodies of the requesters shown since the test began.
    static std::vector<std::string> RequesterBodies() {
        std::vector<std::string> bodies;
        for (const auto& r : intuition::RecordedRequests()) bodies.push_back(r.body);
        return bodies;
    }

    // A drawer of the tree's home ("Home:<name>"), made if missing.
    std::filesystem::path HomeDrawer(const std::string& name) const {
        const std::filesystem::path drawer = std::filesystem::path(paths_.tmp) / "root" / "home" / name;
        std::filesystem::create_directories(drawer);
        return drawer;
    }

    PrivateSystemTreePaths paths_;
    std::filesystem::path progDir_;
};

}  // namespace app_test
