// The computer page names the network link's state and the address binding
// as the network stack reports them: a link that is up never reads as down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/lists_setup.h"
#include "preview/preview_services.h"
#include "prefs/prefs_record.h"
#include "support/network.h"
#include "tests/preview/info_rows.h"
#include "window/layout/window_fixture.h"

namespace {

class NetworkStatesTest : public WindowMachineTest {
protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        Prefs->PreviewPane = TRUE;
        ASSERT_TRUE(machine.Open());
    }
    void TearDown() override {
        SetPreviewPaneNone();
        machine.Close();
        WindowMachineTest::TearDown();
    }
    // The value of the computer page's row that starts with `label`.
    static std::string Shown(const std::string& label) {
        PreviewComputer();
        for (const std::string& row : InfoRowTexts(PreviewComputerInfoList))
            if (row.rfind(label + "=", 0) == 0) return row.substr(label.size() + 1);
        return "(no row)";
    }
};

TEST_F(NetworkStatesTest, ConnectionAndBindingAreNamedForWhatTheStackReports) {
    const struct {
        LONG linkState;
        const char* connection;
        LONG bindType;
        const char* binding;
    } cases[] = {{0, "Down", 0, "Unknown"}, {1, "Up", 1, "Static"}, {2, "Up", 2, "Dynamic"}, {9, "Unknown", 3, "Dynamic"}};
    for (const auto& c : cases) {
        Vek_GNI_LinkState = c.linkState;
        Vek_GNI_BindType = c.bindType;
        EXPECT_EQ(Shown("Connection"), c.connection) << "link state " << c.linkState;
        EXPECT_EQ(Shown("Address binding"), c.binding) << "bind type " << c.bindType;
    }
}

}  // namespace
