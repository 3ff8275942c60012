// The navigation tree read back from its listbrowser nodes: order, keys,
// generations, flags, stripes, texts and icons.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "browse/bookmark_records.h"
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/navigation_tree.h"
#include "machine_fixture.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/qtbridge.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/images.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

// Two different values, so a row's background tells which stripe it got: even rows PEN1, odd rows
// PEN2.
constexpr LONG PEN1 = 11, PEN2 = 12;

// One row as read back from its node. Key and text are copies and outlive the list; label is only
// borrowed, kept so a test can compare it with the label a record holds.
struct Row {
    std::string key;
    LONG generation;
    ULONG flags;
    LONG background;
    std::string text;
    intuition::Object* label;
};

// Tests put favourites, devices and sites into the program's lists by hand, call
// BuildNavigationList, and judge the result through Rows, which reads lblist1.
class NavigationTree : public MachineTest {
  protected:
    // The base class runs first because the preferences record written below comes from it.
    // Everything is switched on here; a test turns off what it wants gone.
    void SetUp() override {
        MachineTest::SetUp();
        intuition::EnsureGui();  // labels measure their texts
        ::LabelClass = gadgets::LabelClass();
        // Each slot's picture is as wide as its slot number, so a copy tells where it came from.
        for (LONG slot = 30; slot < 100; ++slot) ImgObjects[slot] = Vek_CreateEmptyImage(slot, 1);
        // The loop above filled this slot too, so its picture is disposed of before the pointer is
        // cleared.
        DisposeImage(ImgObjects[95]);
        ImgObjects[95] = nullptr;  // the window loads nothing into it
        Prefs->NavigationPane = TRUE;
        Prefs->ShowFavorites = TRUE;
        Prefs->ShowFTPSites = TRUE;
        Prefs->ShowOS4DepotRecent = Prefs->ShowOS4DepotFull = Prefs->ShowAminetRecent = Prefs->ShowAminetFull = TRUE;
        Prefs->ShowUserSites = TRUE;
        Prefs->NavBackground1Pen = PEN1;
        Prefs->NavBackground2Pen = PEN2;
        // Without the mount the user's own sites get no rows, even with ShowUserSites on;
        // GroupsLeftOut checks that.
        FoundFTPMount = TRUE;
    }
    // The rows go first, while the labels, images and records they were built from still exist.
    // The base class goes last, since the lists and pictures are still in use until then.
    void TearDown() override {
        FreeNavigationList();
        // A reference to the slot itself, so the null lands in the global array and the next test
        // finds no disposed picture there.
        for (auto*& image : ImgObjects) {
            DisposeImage(image);
            image = nullptr;
        }
        Vek_ClearGenericList(MasterFavoritesList);
        Vek_ClearGenericList(FTPSitesList);
        Vek_ClearGenericList(NavDevicesList);
        ::LabelClass = nullptr;
        MachineTest::TearDown();
    }
    // The key is made from the path, not the name: "Docs" at "data:docs" becomes "[Fav]data:docs".
    // Adding at the tail keeps the order of the calls, on which the expected key strings rely.
    void AddFavorite(const char* name, const char* path) {
        auto* f = static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), nullptr));
        BoundedCopy(f->fn_Name, name, sizeof f->fn_Name);
        BoundedCopy(f->fn_Path, path, sizeof f->fn_Path);
        BoundedCopy(f->fn_Key, (std::string("[Fav]") + path).c_str(), sizeof f->fn_Key);
        Vek_AddGenericListNode(MasterFavoritesList, f, GL_ADD_TAIL);
    }
    // The key comes from the device and the row's text from the volume: "RAM:" with "RAM Disk:"
    // gives the key "[Dev]RAM:" and the text " RAM Disk:". The list keeps the node; the caller
    // must not free it.
    struct NavDevicesNode* AddDevice(const char* device, const char* volume, ULONG kind) {
        auto* d = static_cast<struct NavDevicesNode*>(Vek_CreateGenericListNode(sizeof(struct NavDevicesNode), nullptr));
        BoundedCopy(d->nd_Device, device, sizeof d->nd_Device);
        BoundedCopy(d->nd_Volume, volume, sizeof d->nd_Volume);
        BoundedCopy(d->nd_Key, (std::string("[Dev]") + device).c_str(), sizeof d->nd_Key);
        d->nd_DeviceKind = kind;
        Vek_AddGenericListNode(NavDevicesList, d, GL_ADD_TAIL);
        return d;
    }
    void AddSite(const char* name) {
        auto* s = static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), nullptr));
        BoundedCopy(s->fs_Name, name, sizeof s->fs_Name);
        BoundedCopy(s->fs_Key, (std::string("[FTP]") + name).c_str(), sizeof s->fs_Key);
        Vek_AddGenericListNode(FTPSitesList, s, GL_ADD_TAIL);
    }
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        // The list ends in a tail node whose ln_Succ is null, so the loop stops there without
        // reading it as a row, and an empty list gives no rows.
        for (exec::Node* n = lblist1->lh_Head; n->ln_Succ; n = n->ln_Succ) {
            // Attributes are stored through pointers to IPTR, so narrower variables would be
            // overrun. LBNA_Column must come before the LBNCA tags, which apply to the column
            // named last.
            IPTR generation = 0, flags = 0, userData = 0, background = 0, image = 0;
            GetListBrowserNodeAttrs(n, LBNA_Generation, &generation, LBNA_Flags, &flags, LBNA_UserData, &userData,
                                    LBNA_Column, 0, LBNCA_BGPen, &background, LBNCA_Image, &image, utility::TAG_END);
            auto* label = reinterpret_cast<intuition::Object*>(image);
            // The user data is the row's key as a C string, so it must not be null. The pen passes
            // through SIPTR to keep its sign.
            rows.push_back({reinterpret_cast<const char*>(userData), LONG(generation), ULONG(flags),
                            LONG(SIPTR(background)), label ? LabelPlainText(label) : "", label});
        }
        return rows;
    }
    static std::string Keys(const std::vector<Row>& rows) {
        std::string out;
        for (const Row& r : rows) out += (out.empty() ? "" : ",") + r.key;
        return out;
    }
    // A missing image gives 0, which no slot's picture can have, as the slots filled start at 30.
    static IPTR Width(intuition::Object* image) {
        IPTR width = 0;
        if (image) intuition::GetAttr(intuition::IA_Width, image, &width);
        return width;
    }
};

TEST_F(NavigationTree, RowsInOrderWithTheirKeys) {
    AddFavorite("Work", "Root:");
    AddFavorite("Env", "env:");
    AddFavorite("Docs", "data:docs");
    AddDevice("RAM:", "RAM Disk:", DK_RAMDISK);
    AddDevice("USB0:", "My Stick:", DK_USB);
    AddDevice("BD0:", "Movie:", DK_BLURAY);
    AddSite("Mirror");
    BuildNavigationList();
    std::vector<Row> rows = Rows();
    EXPECT_EQ(Keys(rows),
              "Favorites,[Fav]Root:,[Fav]env:,[Fav]data:docs,[blank],Computer,[Dev]RAM:,[Dev]USB0:,[Dev]BD0:,Assigns,"
              "[blank],FTPSites,OS4DepotRecent,OS4DepotFull,AminetRecent,AminetFull,[FTP]Mirror");
    const std::vector<std::string> texts = {" Favorites", " Work",      " Env",         " Docs",        "",
                                            " Computer",  " RAM Disk:", " My Stick:",   " Movie:",      " Assigns",
                                            "",           " FTP Sites", " OS4Depot Recent", " OS4Depot Full",
                                            " Aminet Recent", " Aminet Full", " Mirror"};
    // Stops the test on a mismatch, because the loop indexes texts by row number.
    ASSERT_EQ(rows.size(), texts.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].text, texts[i]) << i;
        // The stripes run through the whole list, blank rows included, and do not restart at a
        // group: Computer is row 5 and gets PEN2.
        EXPECT_EQ(rows[i].background, i % 2 ? PEN2 : PEN1) << i;
        EXPECT_TRUE(rows[i].flags & LBFLG_CUSTOMPENS) << i;
        const bool header = rows[i].key == "Favorites" || rows[i].key == "Computer" || rows[i].key == "FTPSites";
        const bool blank = rows[i].key == "[blank]";
        // Headers and separators stand at the top level, their entries one below. Assigns is an
        // entry of Computer, so it has generation 2.
        EXPECT_EQ(rows[i].generation, header || blank ? 1 : 2) << i;
        EXPECT_EQ(rows[i].flags, header ? LBFLG_CUSTOMPENS | LBFLG_HASCHILDREN | LBFLG_SHOWCHILDREN : LBFLG_CUSTOMPENS)
            << i;
    }
    // The icons are copies of the window's list images, kept by their records.
    auto* fav = reinterpret_cast<struct FavoritesNode*>(MasterFavoritesList->gl_List.mlh_Head);
    EXPECT_EQ(Width(fav->fn_NavImage), 44u);  // a volume root: the hard disk
    fav = reinterpret_cast<struct FavoritesNode*>(fav->ln_Succ);
    EXPECT_EQ(Width(fav->fn_NavImage), 72u);  // ENV: the assign picture
    fav = reinterpret_cast<struct FavoritesNode*>(fav->ln_Succ);
    EXPECT_EQ(Width(fav->fn_NavImage), 49u);  // a drawer
    // Row 0 is the header, so the third favourite is row 3; its record and its node share one
    // label object.
    EXPECT_EQ(fav->fn_NavLabel, rows[3].label);
    std::vector<IPTR> deviceIcons;
    for (auto* n = NavDevicesList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        deviceIcons.push_back(Width(reinterpret_cast<struct NavDevicesNode*>(n)->nd_Image));
    EXPECT_EQ(deviceIcons, (std::vector<IPTR>{82, 97, 94}));
    // The width is 82 in both, so only the differing pointer shows that the record has its own
    // copy.
    EXPECT_NE(reinterpret_cast<struct NavDevicesNode*>(NavDevicesList->gl_List.mlh_Head)->nd_Image, ImgObjects[82]);
}

// Entries of a closed group are still built, but flagged hidden, and their header loses
// LBFLG_SHOWCHILDREN.
TEST_F(NavigationTree, ClosedGroupsHideTheirEntries) {
    Prefs->FavoritesHidden = TRUE;
    Prefs->ComputerHidden = TRUE;
    AddFavorite("Docs", "data:docs");
    AddDevice("DH0:", "Root:", DK_HARDDISK);
    BuildNavigationList();
    std::vector<Row> rows = Rows();
    // The first 50 characters end just before the colon of "[Dev]DH0:", which covers rows 0 to 4.
    ASSERT_EQ(Keys(rows).substr(0, 50), "Favorites,[Fav]data:docs,[blank],Computer,[Dev]DH0");
    EXPECT_EQ(rows[0].flags, LBFLG_CUSTOMPENS | LBFLG_HASCHILDREN);
    EXPECT_EQ(rows[1].flags, LBFLG_CUSTOMPENS | LBFLG_HIDDEN);
    EXPECT_EQ(rows[2].flags, LBFLG_CUSTOMPENS);  // the separator stays visible
    EXPECT_EQ(rows[3].flags, LBFLG_CUSTOMPENS | LBFLG_HASCHILDREN);
    EXPECT_EQ(rows[4].flags, LBFLG_CUSTOMPENS | LBFLG_HIDDEN);
    EXPECT_EQ(rows[5].key, "Assigns");
    EXPECT_EQ(rows[5].flags, LBFLG_CUSTOMPENS | LBFLG_HIDDEN);
    EXPECT_EQ(rows[7].flags, LBFLG_CUSTOMPENS | LBFLG_HASCHILDREN | LBFLG_SHOWCHILDREN);  // FTP Sites stays open
}

TEST_F(NavigationTree, GroupsLeftOut) {
    Prefs->ShowFavorites = FALSE;
    Prefs->ShowFTPSites = FALSE;
    BuildNavigationList();
    std::vector<Row> rows = Rows();
    // With Favorites gone no separator comes before Computer, and the stripes start with PEN1
    // there.
    EXPECT_EQ(Keys(rows), "Computer,Assigns");  // no device with media: header then Assigns
    EXPECT_EQ(rows[0].background, PEN1);
    // The old rows are freed before each new build, so the next result holds only its own.
    FreeNavigationList();

    Prefs->ShowFavorites = TRUE;
    Prefs->ShowFTPSites = TRUE;
    Prefs->ShowOS4DepotRecent = Prefs->ShowOS4DepotFull = Prefs->ShowAminetRecent = Prefs->ShowAminetFull = FALSE;
    FoundFTPMount = FALSE;
    AddSite("Mirror");
    BuildNavigationList();
    // Favorites and FTPSites keep their headers with no entries below them, and the added site is
    // absent.
    EXPECT_EQ(Keys(Rows()), "Favorites,[blank],Computer,Assigns,[blank],FTPSites");
    FreeNavigationList();

    // This switch overrides the group switches, which are still on: no row is built at all.
    Prefs->NavigationPane = FALSE;
    BuildNavigationList();
    EXPECT_TRUE(exec::IsListEmpty(lblist1));
}

TEST_F(NavigationTree, ActualIconsWhenAsked) {
    QImage picture(3, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The picture goes into the host directory behind data:, the volume given to DH1: below. It is
    // PNG data under an .info name, 3 pixels wide.
    ASSERT_TRUE(picture.save(QString::fromStdString(Host("data/Disk.info")), "PNG"));
    AddDevice("DH1:", "data:", DK_HARDDISK);
    AddDevice("RAM:", "RAM Disk:", DK_RAMDISK);
    Prefs->ShowActualIcons = TRUE;
    BuildNavigationList();
    auto* first = reinterpret_cast<struct NavDevicesNode*>(NavDevicesList->gl_List.mlh_Head);
    auto* second = reinterpret_cast<struct NavDevicesNode*>(first->ln_Succ);
    // A missing image has width 0 and would pass this check too, so the next line rules out null.
    EXPECT_NE(Width(first->nd_Image), 44u);  // DH1:Disk.info, not the list picture
    EXPECT_NE(first->nd_Image, nullptr);
    EXPECT_EQ(Width(second->nd_Image), 82u);  // no icon of its own: the kind's picture
}

}  // namespace
