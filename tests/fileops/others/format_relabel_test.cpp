// Format and relabel of the device selected in the Computer list: the boot
// volume is never formatted, the Format tool gets the device without its
// colon and its refusal is shown, and a relabel renames the volume in the host's table only, never
// taking a "/" into a name.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/app_services.h"
#include "doubles/doubles.h"
#include "doubles/edit_controls.h"
#include "fileops/fileops_services.h"
#include "fileops/format_relabel.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "others_fixture.h"
#include "platform/dos/commands.h"
#include "support/file_facts.h"

namespace {

// Runs FormatDisk and RelabelDisk on one hand-filled device record that DevicesNode points to.
// Select sets the record's device and volume names, and LBLocation must say LBL_COMPUTER for
// either command to act on it. The user's replies are queued before the call, while the edit
// requester is a double that hands back ToolsDoubleEditText. Results are read from the recorded
// requests, from the words a registered host program was given, and from the temporary tree looked
// up by volume name.
class DeviceTest : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        // Select fills just two fields, so the others must start from their defaults.
        device_ = {};
        DevicesNode = &device_;
        LBLocation = LBL_COMPUTER;
        doubles::Reset();
    }
    void TearDown() override {
        // The record lives in the fixture, so the global pointer must not outlast it.
        DevicesNode = nullptr;
        ToolsDoubleEditText = nullptr;
        ToolsDoubleEditAnswer = 1;
        EnhancerFormat = 0;
        // Comes before LBLocation changes, because the records are released as the kind it names.
        FreeContentList(TRUE);  // device records, released as such
        LBLocation = LBL_CONTENT;
        ShownDrawerTest::TearDown();
    }
    void Select(const char* device, const char* volume) {
        std::strcpy(device_.dn_Device, device);
        std::strcpy(device_.dn_Volume, volume);
    }
    struct DevicesNode device_;
};

TEST(FormatCommandLine, TheRunFormUnlessTheToolAsksForTheDeviceItself) {
    EnhancerFormat = 0;
    EXPECT_EQ(FormatCommandLine("DF0"), "run SYS:System/Format device=DF0 req");
    EnhancerFormat = 1;
    EXPECT_EQ(FormatCommandLine("DF0"), "wbrun SYS:System/Format");
    // This test has no fixture to put the flag back.
    EnhancerFormat = 0;
}

TEST_F(DeviceTest, TheBootVolumeIsNeverFormattedAndOtherListsDoNothing) {
    Select("dh0:", "Root:");
    Answer(1);
    FormatDisk();
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_NE(intuition::RecordedRequests()[0].body.find("You can not format this volume!"), std::string::npos);
    // DH1: is a device FormatDisk accepts in the Computer list, so the unchanged request count
    // comes from the list kind alone.
    LBLocation = LBL_ASSIGNS;
    Select("DH1:", "data:");
    FormatDisk();
    RelabelDisk();
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_EQ(doubles::CallCount("EditNodeNoDrawer"), 0);
}

#ifdef ARGV_DUMP_PROGRAM
TEST_F(DeviceTest, TheFormatToolGetsTheDeviceWithoutItsColon) {
    const std::string dump = tmp_ + "/format-args";
    setenv("ARGV_DUMP_FILE", dump.c_str(), 1);
    dos::AddHostCommand({{"SYS:System/Format", "Format"}, ARGV_DUMP_PROGRAM, nullptr});
    Select("DH1:", "data:");
    FormatDisk();
    // The tool may still be running when FormatDisk returns, so its dump is polled for every 10
    // ms, for 30 seconds at the longest.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !Exists(dump) && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string words = Read(dump);
    // The length 16 keeps the embedded NULs: 1 + 10 + 1 + 3 + 1. A NUL on either side makes each a
    // whole word, so "device=DH1:" would not match.
    EXPECT_NE(words.find(std::string("\0device=DH1\0req\0", 16)), std::string::npos);
    unsetenv("ARGV_DUMP_FILE");
}
#endif

#ifdef FORMAT_PROGRAM
TEST_F(DeviceTest, TheFormatToolsRefusalIsShownToTheUser) {
    dos::AddHostCommand({{"SYS:System/Format", "Format"}, FORMAT_PROGRAM, nullptr});
    Select("DH1:", "data:");
    Answer(1);
    FormatDisk();
    // Counted straight after the call, so the refusal has to be shown before FormatDisk returns.
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_NE(intuition::RecordedRequests()[0].body.find("formatting disks is not done on this host"), std::string::npos)
        << intuition::RecordedRequests()[0].body;
    EXPECT_FALSE(Vek_FileExists(("T:OV" + std::to_string(PortNumber) + "_Format").c_str())) << "the scratch file of its messages is gone";
}
#endif

TEST_F(DeviceTest, RelabelTakesColonsOutRefusesASlashAndRenamesTheVolume) {
    Select("DH1:", "data:");
    ToolsDoubleEditText = "a/b";
    Answer(1);
    RelabelDisk();
    EXPECT_EQ(doubles::LastArguments()["EditNodeNoDrawer"], "Relabel device");
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_NE(intuition::RecordedRequests()[0].body.find("Could not relabel volume."), std::string::npos);
    // The old name still resolves, so the refused name changed nothing.
    EXPECT_TRUE(Vek_DrawerExists("data:Fix"));

    WriteFile("Fix/f", "x");
    ToolsDoubleEditText = "Work:";
    RelabelDisk();
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
    EXPECT_TRUE(Vek_FileExists("Work:Fix/f"));
    EXPECT_FALSE(Vek_DrawerExists("data:Fix"));
    // Read through the host path, which is the same as before the relabel: the file itself has not
    // moved.
    EXPECT_EQ(Read(Fix("f")), "x");
    EXPECT_NE(FindMasterDevicesNode("Work:"), nullptr);

    ToolsDoubleEditAnswer = 0;  // Cancel
    Select("DH1:", "Work:");
    ToolsDoubleEditText = "Other";
    RelabelDisk();
    EXPECT_TRUE(Vek_FileExists("Work:Fix/f"));
}

}  // namespace
