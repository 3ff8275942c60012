// The thumbnail rules of the favorites, bookmarks, Workbench items, devices
// and drawers: which candidate file the details pane shows.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "doubles/doubles.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "support/bounded_copy.h"
#include "support/generic_list.h"
#include "support/memory.h"
#include "window/common/window_test_env.h"
#include "window/thumbnail_rules.h"
#include "window/window_services.h"

namespace {

// Calls the rules directly, without the details fills. The assigns list is created empty, so a
// root counts as an assign only after a test adds it.
class ThumbnailRules : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        MasterAssignsList = Vek_CreateGenericList();
        doubles::Reset();
    }
    void TearDown() override {
        MasterAssignsList = nullptr;
        Vek_MemoryCleanup();
        WindowTest::TearDown();
    }
    // What the thumbnail shows after the rule ran ("" blank).
    static std::string Shown(const std::function<void()>& rule) {
        // The marker tells two results apart: it stays if the rule sets no thumbnail, while an
        // empty string means the rule set a blank one.
        doubles::LastArguments()["SetThumbnailImage"] = "(unchanged)";
        rule();
        return doubles::LastArguments()["SetThumbnailImage"];
    }
};

TEST_F(ThumbnailRules, EachRuleShowsTheFirstCandidateThatExists) {
    // Home:Work and the disk Home: get icons of their own. Names without one, such as Home:Other,
    // must fall through to a default picture.
    std::ofstream(tmp_ + "/root/home/Work.info") << "icon";
    std::ofstream(tmp_ + "/root/home/Disk.info") << "icon";
    // Each rule tries its candidates in order. For a Zip disk, kind 5, ZIP0: has no disk icon and
    // def_zipdisk.info is shown, while Home: stops at its own Home:Disk.info. The favorites rule
    // spells that file "disk.info", and the one file made above serves both spellings.
    const struct {
        const char* name;
        std::function<void()> rule;
        const char* shown;
    } cases[] = {
        {"favorite with its own icon", [] { SetFavoritesImage("Home:Work"); }, "Home:Work.info"},
        {"favorite ENV:", [] { SetFavoritesImage("env:"); }, "PROGDIR:Images/Img_Assigns.png"},
        {"favorite DH0: without its disk icon", [] { SetFavoritesImage("DH0:"); }, "ENVARC:Sys/def_sys.info"},
        {"bookmark of a drawer without an icon", [] { SetBookmarksImage("Home:Other"); }, "ENVARC:Sys/def_drawer.info"},
        {"a drawer entry without an icon", [] { SetContentImage("Home:Other"); }, "ENVARC:Sys/def_drawer.info"},
        {"an Aminet file", [] { SetAminetImage(TRUE); }, "ENVARC:Sys/def_archive.info"},
        {"an OS4Depot level", [] { SetOS4DepotImage(FALSE); }, "ENVARC:Sys/def_drawer.info"},
        {"assigns", [] { SetAssignsImage(); }, "PROGDIR:Images/Img_Assigns.png"},
        {"a USB device", [] { SetDevicesImage("USB0:", 16); }, "PROGDIR:Images/Img_USBDevice.png"},
        {"a ZIP disk without its icon", [] { SetDevicesImage("ZIP0:", 5); }, "ENVARC:Sys/def_zipdisk.info"},
        {"a Google Drive", [] { SetDevicesImage("GD:", 9); }, "ENVARC:sys/def_googledrive.info"},
        {"a Dropbox", [] { SetDevicesImage("DB:", 10); }, "ENVARC:sys/def_dropbox.info"},
        {"a OneDrive", [] { SetDevicesImage("OD:", 11); }, "ENVARC:sys/def_onedrive.info"},
        {"a network share", [] { SetDevicesImage("SMB0:", 15); }, "PROGDIR:Images/Img_NetworkShare.png"},
        {"FTPMount", [] { SetDevicesImage("FTP:", 17); }, "ENVARC:sys/def_ftp.info"},
        {"a floppy image", [] { SetDevicesImage("IMG0:", 18); }, "ENVARC:sys/def_df0.info"},
        {"a CD image", [] { SetDevicesImage("IMG1:", 19); }, "ENVARC:sys/def_cd0.info"},
        {"a disk with its own icon", [] { SetDevicesImage("Home:", 1); }, "Home:Disk.info"},
        {"a favorite disk with its own icon", [] { SetFavoritesImage("Home:"); }, "Home:disk.info"},
        {"a Workbench icon file", [] { SetWorkbenchImage("Home:Work.info", 4, "def_project.info"); },
         "ENVARC:Sys/def_file.info"},
        {"a Workbench drawer", [] { SetWorkbenchImage("Home:Other", 2, "def_drawer.info"); },
         "ENVARC:Sys/def_drawer.info"},
        {"a Workbench tool without an icon", [] { SetWorkbenchImage("Home:Tool", 3, "def_tool.info"); },
         "ENVARC:Sys/def_tool.info"},
        {"a Workbench item of another type", [] { SetWorkbenchImage("Home:Other", 7, ""); }, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(c.rule), c.shown) << c.name;
    // The last row blanks the thumbnail but leaves the buffer alone, so it still has the path of
    // the row before, the tool without an icon. The order of the last two rows therefore matters.
    EXPECT_STREQ(ThumbnailImageBuffer, "ENVARC:Sys/def_tool.info");

    // The root of an assign shows the assigns picture, not a disk's icon.
    auto* fonts = static_cast<struct AssignsNode*>(Vek_CreateGenericListNode(sizeof(struct AssignsNode), ""));
    ASSERT_NE(fonts, nullptr);
    // The assign is recognised by an_Name, which is written with its colon, just as the favorite's
    // path is.
    BoundedCopy(fonts->an_Name, "Fonts:", sizeof fonts->an_Name);
    Vek_AddGenericListNode(MasterAssignsList, fonts, GL_ADD_TAIL);
    EXPECT_EQ(Shown([] { SetFavoritesImage("Fonts:"); }), "PROGDIR:Images/Img_Assigns.png");
    // Other: is a root as well but not in the assigns list, so it gets the disk picture. The two
    // checks differ only in that lookup.
    EXPECT_EQ(Shown([] { SetFavoritesImage("Other:"); }), "ENVARC:Sys/def_disk.info");

    // With the system disk's picture gone, DH0: falls to the next candidate, the general disk
    // picture. This comes after the table, whose DH0: row needs the file.
    Remove("ENVARC:Sys/def_sys.info");
    EXPECT_EQ(Shown([] { SetFavoritesImage("DH0:"); }), "ENVARC:Sys/def_disk.info");
}

}  // namespace
