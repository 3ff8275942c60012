/*
 * Gives each window test a throwaway directory, starts the file namespace on it and locks the
 * public screen as the active one. Teardown lets go of the globals and the screen before it
 * deletes the directory. Tests reach files through host paths built from that same directory.
 */
#include "window/common/window_test_env.h"

#include <stdlib.h>

#include <filesystem>

#include "app/app_services.h"
#include "common/private_tree_config.h"
#include "platform/dos/dos.h"
#include "support/gui/gui_env.h"  // the Qt application of the test program
#include "window/window_services.h"

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset.
std::string BuildDir(const char* variable, const char* fallback) {
    const char* v = getenv(variable);
    return v && *v ? v : fallback;
}

}  // namespace

void WindowTest::SetUp() {
    // A writable array, because mkdtemp puts the final name into it.
    char pattern[] = "/tmp/orvane-window-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    tmp_ = fs::canonical(pattern).string();
    const std::string build = BuildDir("ORVANE_BUILD_DIR", "build");
    dos::HostConfig config = PrivateTreeConfig(tmp_);
    config.skeletonDir = build + "/system";  // the windows want the shipped defaults
    fs::copy(BuildDir("ORVANE_DRAWER", "build/Orvane") + "/Images", config.progDir + "/Images",
             fs::copy_options::recursive);
    ASSERT_TRUE(dos::InitNamespace(config));
    setenv("ORVANE_LOCALE", "C", 1);
    setenv("ORVANE_LANGUAGES", "", 1);
    screen_ = intuition::LockPubScreen(nullptr);
    ASSERT_NE(screen_, nullptr);
    ActiveScreen = screen_;
}

void WindowTest::TearDown() {
    ActiveScreen = nullptr;
    FreeMainMenuStrip();   // no strip and no window outlive a test
    MainWindow = nullptr;
    if (screen_) intuition::UnlockPubScreen(nullptr, screen_);
    unsetenv("ORVANE_LOCALE");
    unsetenv("ORVANE_LANGUAGES");
    // With an error code, a failed removal does not throw out of teardown.
    std::error_code ec;
    fs::remove_all(tmp_, ec);
}

std::string WindowTest::HostPath(const std::string& name) const {
    // Cuts the seven characters of "ENVARC:", so "ENVARC:x" becomes Env-Archive/x.
    if (name.rfind("ENVARC:", 0) == 0) return tmp_ + "/root/System/Prefs/Env-Archive/" + name.substr(7);
    return tmp_ + "/root/prog/" + name;
}

void WindowTest::Remove(const std::string& name) const { fs::remove(HostPath(name)); }
