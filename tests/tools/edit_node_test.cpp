// The one-text edit requester as relabel uses it: a scripted answer renames
// the selected volume, a cancel leaves it, and the field holds at most 1019
// characters.
#include <cstring>
#include <string>

#include "fileops/fileops_services.h"
#include "fileops/others/others_fixture.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "support/file_facts.h"
#include "tools/tools_services.h"

namespace {

class RelabelRequester : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        device_ = {};
        std::strcpy(device_.dn_Device, "DH1:");
        std::strcpy(device_.dn_Volume, "data:");
        DevicesNode = &device_;
        LBLocation = LBL_COMPUTER;
    }
    void TearDown() override {
        DevicesNode = nullptr;
        FreeContentList(TRUE);
        LBLocation = LBL_CONTENT;
        ShownDrawerTest::TearDown();
    }
    struct DevicesNode device_;
};

TEST_F(RelabelRequester, TheTypedNameRenamesTheVolumeAndCancelKeepsIt) {
    WriteFile("Fix/f", "x");
    Answer(0, "Work:");
    RelabelDisk();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "Relabel device");
    EXPECT_TRUE(Vek_FileExists("Work:Fix/f"));
    EXPECT_FALSE(Vek_DrawerExists("data:Fix"));
    EXPECT_NE(FindMasterDevicesNode("Work:"), nullptr);

    std::strcpy(device_.dn_Volume, "Work:");
    intuition::QueueScriptedAnswer({0, "", true});
    RelabelDisk();
    EXPECT_TRUE(Vek_FileExists("Work:Fix/f"));
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u) << "no failure shown";
}

TEST_F(RelabelRequester, TheFieldHoldsAtMost1019Characters) {
    AslReqDrawer[0] = '\0';
    Answer(0, std::string(1100, 'n'));
    EXPECT_EQ(EditNodeNoDrawer("Edit FTP site", "PROGDIR:Images/Img_FTPSites.png", "Name", 0, 1, 0), 1);
    EXPECT_EQ(std::strlen(AslReqDrawer), 1019u);
}

}  // namespace
