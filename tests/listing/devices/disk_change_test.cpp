// Disk changes: the snapshot and comparison that find the volume that went
// away, the rule that tells which tabs lie on it, the refresh entry points
// and the whole sequence of a disk event.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "browse/current_tab.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/disk_change.h"
#include "listing/list_refresh.h"
#include "listing/lists_setup.h"
#include "machine_fixture.h"
#include "platform/dos/doslist.h"
#include "platform/dos/namespace.h"
#include "platform/exec/lists.h"
#include "platform/intuition/qtbridge.h"
#include "prefs/prefs_record.h"
#include "window/window_services.h"

namespace {

class DiskChange : public MachineTest {
  protected:
    // The device list before and after a change of the mount table.
    void Change(bool stick, bool cd, const char* cdMountPoint = nullptr) {
        ASSERT_TRUE(GetDevices());
        FigureOutDiskRemoved_1();
        WriteMounts(stick, cd);
        if (cdMountPoint) {
            std::filesystem::create_directories(Host(std::string(cdMountPoint).substr(1)));
            std::ofstream(tmp_ + "/mountinfo", std::ios::app)
                << "48 28 11:0 / " << cdMountPoint << " ro - iso9660 /dev/sr0 ro\n";
        }
        dos::RefreshMounts();
        Vek_ClearGenericList(MasterDevicesList);
        ASSERT_TRUE(GetDevices());
        FigureOutDiskRemoved_2();
    }
};

TEST_F(DiskChange, ARemovedStickIsFound) {
    Change(false, true);
    EXPECT_TRUE(FoundRoot);
    EXPECT_STREQ(DeviceRoot, "My Stick:");
    EXPECT_EQ(Vek_GenericListCount(RemovedDevicesList), 8);
}

TEST_F(DiskChange, ASwappedDiscIsFoundByItsOldVolume) {
    Change(true, false, "/mnt/other");  // the same drive CD0: with another disc
    EXPECT_TRUE(FoundRoot);
    EXPECT_STREQ(DeviceRoot, "cd:");
}

TEST_F(DiskChange, AnInsertionFindsNothing) {
    WriteMounts(true, false);
    dos::RefreshMounts();
    Change(true, true);
    EXPECT_FALSE(FoundRoot);
}

TEST_F(DiskChange, OnlyTheFirstDifferenceCounts) {
    Change(false, false);  // stick and CD gone at once: CD0: comes first in the list
    EXPECT_TRUE(FoundRoot);
    EXPECT_STREQ(DeviceRoot, "cd:");
}

TEST(PathIsOnVolume, PrefixOfTheVolumeName) {
    const struct {
        const char* path;
        const char* volume;
        BOOL on;
    } cases[] = {
        {"Work:", "Work:", TRUE},          {"work:docs/a", "Work:", TRUE},    {"MyWork:docs", "Work:", FALSE},
        {"Work2:docs", "Work:", FALSE},    {"RAM:Work:x", "Work:", FALSE},    {"Work", "Work:", FALSE},
        {"Work:x", "Work", FALSE},         {"", "Work:", FALSE},              {"A:docs", "A:", TRUE},
        {":docs", ":", FALSE},
    };
    for (const auto& c : cases) EXPECT_EQ(PathIsOnVolume(c.path, c.volume), c.on) << c.path << " " << c.volume;
}

TEST_F(DiskChange, RefreshEntryPoints) {
    ASSERT_TRUE(GetDevices());
    LBLocation = LBL_COMPUTER;
    CopyFromMasterDevicesList();
    ASSERT_GT(Vek_GenericListCount(ContentList), 0);
    UpdateDevicesList();
    // The shown Computer list loses its records until it is shown again.
    EXPECT_EQ(Vek_GenericListCount(ContentList), 0);
    EXPECT_EQ(Vek_GenericListCount(MasterDevicesList), 8);
    EXPECT_EQ(Vek_GenericListCount(NavDevicesList), 8);
    for (const char* call : {"RemoveGoItemsComputer", "RemovePasteToItemsComputer", "CreateGoSubItems",
                             "CreatePasteToSubItems"})
        EXPECT_EQ(doubles::CallCount(call), 1) << call;
    UpdateDevicesList();  // no records pile up
    EXPECT_EQ(Vek_GenericListCount(MasterDevicesList), 8);
    EXPECT_EQ(Vek_GenericListCount(NavDevicesList), 8);

    ASSERT_TRUE(dos::AssignLate("LATE", "data:"));
    LBLocation = LBL_ASSIGNS;
    UpdateAssignsList();
    UpdateAssignsList();
    EXPECT_EQ(Vek_GenericListCount(ContentList), 2 * Vek_GenericListCount(MasterAssignsList));  // the caller empties it
    EXPECT_GT(Vek_GenericListCount(MasterAssignsList), 0);
    Vek_ClearGenericList(ContentList);
}

TEST_F(DiskChange, TheWholeSequence) {
    intuition::EnsureGui();
    Prefs->NavigationPane = TRUE;
    ASSERT_TRUE(GetDevices());
    CopyDevicesToNavDevices();
    struct TabsNode tab {};
    tab.DoRescan = 1;
    TabsNode = &tab;
    LBLocation = LBL_COMPUTER;

    WriteMounts(false);
    HandleDiskChange(TRUE);
    EXPECT_EQ(doubles::CallCount("CloseAllByVolumeName"), 1);
    EXPECT_EQ(doubles::LastArguments()["CloseAllByVolumeName"], "My Stick:");
    EXPECT_EQ(doubles::CallCount("SetRescanAllTabsComputer"), 1);
    EXPECT_EQ(doubles::LastArguments()["HandleNavigationListBrowser"], "Computer");
    EXPECT_EQ(tab.DoRescan, 0);
    EXPECT_EQ(DoFreeNav, 0);
    EXPECT_EQ(Vek_GenericListCount(NavDevicesList), 7);
    EXPECT_FALSE(exec::IsListEmpty(lblist1));  // the tree was built again

    // Putting the stick back closes nothing.
    doubles::Reset();
    LBLocation = LBL_CONTENT;
    WriteMounts(true);
    HandleDiskChange(FALSE);
    EXPECT_EQ(doubles::CallCount("CloseAllByVolumeName"), 0);
    EXPECT_EQ(doubles::CallCount("HandleNavigationListBrowser"), 0);
    EXPECT_EQ(Vek_GenericListCount(NavDevicesList), 8);
    UpdateAllLists();
    EXPECT_TRUE(exec::IsListEmpty(lblist1));
    EXPECT_EQ(DoFreeNav, 1);
    TabsNode = nullptr;
}

}  // namespace
