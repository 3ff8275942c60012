// Paste to a device pastes into the volume of the device the menu named: the
// n-th device that holds a medium, empty drives passed over.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/cut_copy.h"
#include "fileops/paste.h"
#include "fileops_fixture.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "support/bounded_copy.h"
#include "support/generic_list.h"

namespace {

class PasteToDevices : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        for (const char* drawer : {"src", "one", "two"}) MakeDrawer(drawer);
        std::ofstream(Host("src/f.txt")) << "pasted";
        Vek_ClearGenericList(MasterDevicesList);
        AddDevice("", false);  // an empty drive
        AddDevice("data:one", true);
        AddDevice("data:two", true);
        ASSERT_TRUE(Scan("data:src"));
        std::strcpy(CurrentPath, "data:src");
        SelectRows({"f.txt"});
        CCP_Copy(TRUE, FALSE);
    }
    void TearDown() override {
        Vek_ClearGenericList(MasterDevicesList);
        FileopsTree::TearDown();
    }
    static void AddDevice(const char* volume, bool medium) {
        auto* d = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
        ASSERT_NE(d, nullptr);
        d->dn_HasMedia = medium ? 1 : 0;
        BoundedCopy(d->dn_Volume, volume, sizeof d->dn_Volume);
        Vek_AddGenericListNode(MasterDevicesList, d, GL_ADD_TAIL);
    }
};

TEST_F(PasteToDevices, TheSecondDeviceWithAMediumGetsThePaste) {
    Code = 1201;
    PasteTo();
    EXPECT_TRUE(std::filesystem::exists(Host("two/f.txt")));
    EXPECT_FALSE(std::filesystem::exists(Host("one/f.txt")));
    EXPECT_STREQ(CurrentPath, "data:src") << "the tab stays where it was";
}

}  // namespace
