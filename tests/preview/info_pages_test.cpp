// The information pages in an open main window: each page's rows against the
// fixture drawer, the rows a kind of entry leaves out, and the icon chosen.
#include <gtest/gtest.h>


#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "listing/devices.h"
#include "listing/lists_setup.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "platform/dos/vars.h"
#include "listing/records.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/file_page.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/generic_list.h"
#include "support/network.h"
#include "tests/preview/audio_fixtures.h"
#include "tests/preview/info_rows.h"
#include "tests/preview/shown_gauge.h"
#include "window/gadget_ids.h"
#include "window/layout/window_fixture.h"
#include "window/window_services.h"

namespace {

using Rows = std::vector<std::string>;

// Shows information pages in an open window and compares their rows, read back as "label=value"
// strings. For files and drawers, Entry fills the fixture's record and Shown passes it to the page
// and reads the page's list. ComputerPageTest does the same with global machine and network facts,
// while the device and assign tests fill nodes of their own. A row that starts with "=" has no
// label: it is either a spacer or a further value of the row above.
class InfoPagesTest : public WindowMachineTest {
protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        // Set before Open, so the window opens with this preference already in force.
        Prefs->PreviewPane = TRUE;
        ASSERT_TRUE(machine.Open());
        record_ = {};
        // The literal is split after \x7F because a hex escape takes in all hex digits that
        // follow, and the E of ELF is one. The \0 ends the version string inside the file.
        static const char kTool[] = "\x7F" "ELF\x02\x01junk$VER: tool 2.5 (01.02.2024)\0more";
        // The explicit length carries the bytes past the embedded \0 into the file; a string built
        // from the pointer alone would stop there. The minus 1 drops the literal's own terminator.
        std::ofstream(machine.Host("Fix/tool"), std::ios::binary) << std::string(kTool, sizeof kTool - 1);
    }
    void TearDown() override {
        // The page is taken down while its window still exists, then the window closes, and the
        // base fixture goes last.
        SetPreviewPaneNone();
        machine.Close();
        WindowMachineTest::TearDown();
    }
    struct ContentNode& Entry(const char* name, ULONG entryType, ULONG group, const char* type) {
        // There is one record for the whole fixture. Clearing it keeps sizes, comments and
        // dimensions of an earlier entry from leaking into the next, but it also means that a
        // second call overwrites what an earlier returned reference shows.
        record_ = {};
        SetContentName(&record_, name);
        SetContentPath(&record_, (std::string("data:Fix/") + name).c_str());
        record_.cn_EntryType = entryType;
        record_.cn_DTGroup = group;
        BoundedCopy(record_.cn_TypeText, type, sizeof record_.cn_TypeText);
        BoundedCopy(record_.cn_DateText, "01-Feb-24 10:00", sizeof record_.cn_DateText);
        BoundedCopy(record_.cn_ProtectionText, "----rwed", sizeof record_.cn_ProtectionText);
        record_.cn_IconName = "def_tool.info";
        return record_;
    }
    Rows Shown(struct ContentNode& record) {
        PreviewDrawerFile(&record);
        // This has to be EXPECT: the fatal ASSERT form returns without a value and does not
        // compile in a function that returns rows.
        EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_DRAWERFILE);
        return InfoRowTexts(PreviewDrawerFileInfoList);
    }
    struct ContentNode record_{};
};

const Rows kCommonTail = {"Date=01-Feb-24 10:00", "Protection=----rwed", "Filenote="};

// The head is taken by value, so the caller's rows stay as they were and calls can be nested.
Rows Join(Rows head, const Rows& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(InfoPagesTest, DrawersAndLinksShowNoSizeOrVersion) {
    struct Case {
        const char* name;
        ULONG entryType;
    };
    // The file "tool" does hold a version string, so for kinds 3 and 5 the missing Version row
    // follows from the kind of entry and not from the file's content. Each page has five rows:
    // name, type and the common tail.
    for (const Case& c : {Case{"Letters", 0}, Case{"Letters", 2}, Case{"tool", 3}, Case{"tool", 5}}) {
        SCOPED_TRACE(c.entryType);
        EXPECT_EQ(Shown(Entry(c.name, c.entryType, 0, "Drawer")),
                  Join({std::string("Name=") + c.name, "Type=Drawer"}, kCommonTail));
    }
}

TEST_F(InfoPagesTest, APlainFileShowsSizeVersionAndFilenote) {
    struct ContentNode& tool = Entry("tool", 1, 0, "Executable");
    tool.cn_Size = 1234567;
    BoundedCopy(tool.cn_SizeText, "1.2 MB", sizeof tool.cn_SizeText);
    char note[] = "kept for the build";
    tool.cn_Comment = note;
    const Rows rows = Shown(tool);
    // The text is a local array while the record belongs to the fixture, so the pointer is taken
    // out before the array goes out of scope.
    tool.cn_Comment = nullptr;
    ASSERT_EQ(rows.size(), 7u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[0], "Name=tool");
    EXPECT_EQ(rows[2].substr(0, 13), "Size=1.2 MB (");
    // Checking just the last three digits of 1234567 leaves open which separator stands before
    // them.
    EXPECT_NE(rows[2].find("567 Bytes)"), std::string::npos) << rows[2];
    // The version runs from after "$VER: " to the \0, so neither the marker nor the "more" behind
    // it appears.
    EXPECT_EQ(rows[3], "Version=tool 2.5 (01.02.2024)");
    EXPECT_EQ(rows[6], "Filenote=kept for the build");

    // Without a version string the row stays, empty.
    EXPECT_EQ(Shown(Entry("notes.txt", 1, 1, "ASCII Text"))[3], "Version=");
}

TEST_F(InfoPagesTest, APictureGetsItsDimensionsOnceAndItsIconNone) {
    struct ContentNode& sky = Entry("sky.png", 1, 6, "PNG");
    Rows rows = Shown(sky);
    EXPECT_EQ(rows.back(), "Dimensions=64x48x24") << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[rows.size() - 2], "=");
    // The measured text is also written back to the record, which is what the next step relies on.
    EXPECT_STREQ(sky.cn_Dimensions, "64x48x24");

    // A text already in the record is shown as it stands.
    BoundedCopy(sky.cn_Dimensions, "1x1x1", sizeof sky.cn_Dimensions);
    // The file still measures 64x48x24, so a row of 1x1x1 can only have come from the record.
    EXPECT_EQ(Shown(sky).back(), "Dimensions=1x1x1");

    // A picture that cannot be read shows an empty size, not the one measured before.
    std::ofstream(machine.Host("Fix/broken.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    // Entry has emptied the dimensions, so the page has to measure this file. It has the PNG
    // signature but no usable content.
    EXPECT_EQ(Shown(Entry("broken.png", 1, 6, "PNG")).back(), "Dimensions=");

    // The icon of a picture is not measured.
    EXPECT_EQ(Shown(Entry("sky.png.info", 1, 6, "PNG")).back(), "Filenote=");
}

TEST_F(InfoPagesTest, ASoundShowsItsSixteenTagRowsFromTheRecord) {
    struct ContentNode& song = Entry("song.mp3", 1, 3, "MP3");
    BoundedCopy(AudioToWrite(&song).cn_Title, "Morning", sizeof(ContentAudio::cn_Title));
    BoundedCopy(AudioToWrite(&song).cn_DurationText, "3:05", sizeof(ContentAudio::cn_DurationText));
    BoundedCopy(AudioToWrite(&song).cn_Codec, "MPEG 1 Layer 3", sizeof(ContentAudio::cn_Codec));
    const Rows rows = Shown(song);
    // Seven file rows, one spacer and sixteen tag rows make 24: the spacer is row 7, the tags are
    // rows 8 to 23. Tags that were not filled, such as the artist, keep their row with an empty
    // value.
    ASSERT_EQ(rows.size(), 7u + 1 + 16) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[7], "=");
    EXPECT_EQ(rows[8], "Title=Morning");
    EXPECT_EQ(rows[9], "Time=3:05");
    EXPECT_EQ(rows[10], "Artist=");
    EXPECT_EQ(rows.back(), "Codec=MPEG 1 Layer 3");
}

// A sound whose record holds no tags yet has them read from the file by
// its kind.
TEST_F(InfoPagesTest, ASoundWithoutTagsInItsRecordHasThemReadFromTheFile) {
    std::ofstream(machine.Host("Fix/two.wav"), std::ios::binary) << audio_fixtures::Wav(16000);
    const Rows rows = Shown(Entry("two.wav", 1, 3, "WAVE"));
    ASSERT_EQ(rows.size(), 7u + 1 + 16) << ::testing::PrintToString(rows);
    // The two values agree with the file's length: 16000 at 8,000 Hz lasts 2 seconds, shown as
    // 0:02.
    EXPECT_EQ(rows[9], "Time=0:02");
    EXPECT_EQ(rows[20], "Sample rate=8,000 Hz");
    // A kind no reader knows, or a file that cannot be read, keeps its rows empty.
    EXPECT_EQ(Shown(Entry("two.wav", 1, 3, "Sound"))[9], "Time=");
    std::ofstream(machine.Host("Fix/noise.wav"), std::ios::binary) << "RIFF but nothing more";
    const Rows noise = Shown(Entry("noise.wav", 1, 3, "WAVE"));
    // Failed reading must not change the number of rows, and the check also guards the fixed
    // indexes used below.
    ASSERT_EQ(noise.size(), rows.size());
    EXPECT_EQ(noise[9], "Time=");
    EXPECT_EQ(noise[20], "Sample rate=");
}

TEST_F(InfoPagesTest, TheIconIsTheEntrysOwnElseTheDefaultOfItsKind) {
    std::ofstream(machine.Host("Fix/Letters.info")) << "icon";
    std::ofstream(machine.Host("Fix/notes.txt.info")) << "icon";
    struct Case {
        const char* name;
        ULONG entryType;
        std::string icon;
    };
    // Each outcome has its case: an own icon is the path plus ".info", a name already ending in
    // ".info" does not get it twice, and without an icon file the default applies. Entry gives
    // each record the icon name def_tool.info, yet "Missing" expects def_drawer.info, so for kind
    // 4 the default does not come from that field.
    const Case cases[] = {
        {"Letters", 0, "data:Fix/Letters.info"},
        {"Letters.info", 0, "data:Fix/Letters.info"},
        {"Missing", 4, "ENVARC:Sys/def_drawer.info"},
        {"notes.txt", 1, "data:Fix/notes.txt.info"},
        {"notes.txt.info", 1, "data:Fix/notes.txt.info"},
        {"readme.txt", 3, "ENVARC:Sys/def_tool.info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DrawerFileIconPath(Entry(c.name, c.entryType, 0, "")), c.icon);
    }
}

// The network facts as a machine with the given DNS servers left them.
class ComputerPageTest : public InfoPagesTest {
protected:
    void SetUp() override {
        InfoPagesTest::SetUp();
        // The server list is a global, so the one in place is kept and put back in TearDown; the
        // test's own list starts empty.
        saved_ = DNSServerList;
        DNSServerList = Vek_CreateGenericList();
        ASSERT_NE(DNSServerList, nullptr);
        BoundedCopy(gmit_MachineString, "Test board", sizeof gmit_MachineString);
        gmit_memorysize = 2048;
        BoundedCopy(gmit_Extensions, "None", sizeof gmit_Extensions);
        // Unlike the facts around it, this one is a global DOS variable and not a buffer. The
        // length of -1 means that the text is null-terminated.
        dos::SetVar("Kickstart", "54.30", -1, dos::GVF_GLOBAL_ONLY);
        BoundedCopy(Vek_GNI_DeviceName, "eth0", sizeof Vek_GNI_DeviceName);
        BoundedCopy(Vek_GNI_IPAddress, "10.0.0.2", sizeof Vek_GNI_IPAddress);
        BoundedCopy(Vek_GNI_PrimaryDNS, "10.0.0.1", sizeof Vek_GNI_PrimaryDNS);
        BoundedCopy(Vek_GNI_SecondaryDNS, "10.0.0.9", sizeof Vek_GNI_SecondaryDNS);
        // These values select the texts checked later: bind type 1 reads "Static", link state 9
        // reads "Unknown", and a speed of 1000 gives a text in Mb/s.
        Vek_GNI_BindType = 1;
        Vek_GNI_LinkState = 9;
        Vek_GNI_LinkSpeed = 1000;
    }
    void TearDown() override {
        // The test's own list is deleted before the saved pointer replaces it; the other way
        // round, the saved list would be deleted.
        Vek_DeleteGenericList(DNSServerList);
        DNSServerList = saved_;
        InfoPagesTest::TearDown();
    }
    void AddServer(const char* address) {
        auto* server = static_cast<DNSServerNode*>(Vek_CreateGenericListNode(sizeof(DNSServerNode), ""));
        BoundedCopy(server->Address, address, sizeof server->Address);
        // Adding at the tail keeps the order of the calls, which decides the order of the
        // addresses on the page.
        Vek_AddGenericListNode(DNSServerList, server, GL_ADD_TAIL);
    }
    // This hides the base fixture's Shown, which takes a record; the computer page has none and is
    // built from globals.
    Rows Shown() {
        PreviewComputer();
        EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_COMPUTER);
        return InfoRowTexts(PreviewComputerInfoList);
    }
    // The rows between the gateway and the link speed.
    static Rows DnsRows(const Rows& rows) {
        Rows dns;
        bool in = false;
        for (const std::string& row : rows) {
            // The order of the three checks matters. The link speed row stops the loop before it
            // can be added, and the gateway row raises the flag only after the adding step, so
            // neither boundary row ends up in the result.
            if (row.rfind("Link speed=", 0) == 0) break;
            if (in) dns.push_back(row);
            if (row.rfind("Default gateway=", 0) == 0) in = true;
        }
        return dns;
    }
    GenericList* saved_ = nullptr;
};

TEST_F(ComputerPageTest, ShowsTheMachineMemoryAndNetworkFacts) {
    AddServer("10.0.0.1");
    const Rows rows = Shown();
    // The front rows are indexed from 0 and the last three from the end, because the number of DNS
    // rows between them varies. Rows 0 to 11, the gateway, one DNS row and the last three make 17.
    ASSERT_GE(rows.size(), 17u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[0], "Machine name=Test board");
    EXPECT_EQ(rows[1].substr(0, 12), "Memory size=");
    // "048" matches 2048 with or without a separator after the 2.
    EXPECT_NE(rows[1].find("048"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[2], "Extensions=None");
    EXPECT_EQ(rows[3], "Kickstart=54.30");
    EXPECT_EQ(rows[4].substr(0, 10), "Workbench=");
    EXPECT_EQ(rows[5], "=");
    // Called before totalRAMBuffer is compared. For free RAM just the label is checked, as the
    // amount can change between two readings.
    GetRAMUsage();
    EXPECT_EQ(rows[6].substr(0, 9), "Free RAM=");
    EXPECT_EQ(rows[7], std::string("Total RAM=") + totalRAMBuffer);
    EXPECT_EQ(rows[8], "=");
    EXPECT_EQ(rows[9], "Network device name=eth0");
    EXPECT_EQ(rows[10], "Address binding=Static");
    EXPECT_EQ(rows[11], "IP address=10.0.0.2");
    EXPECT_EQ(DnsRows(rows), Rows{"Primary DNS=10.0.0.1"});
    EXPECT_NE(rows[rows.size() - 3].find("1"), std::string::npos);
    EXPECT_EQ(rows[rows.size() - 3].substr(0, 11), "Link speed=");
    EXPECT_EQ(rows[rows.size() - 3].substr(rows[rows.size() - 3].size() - 4), "Mb/s");
    EXPECT_EQ(rows[rows.size() - 2], "Connection=Unknown");
    EXPECT_EQ(rows.back().substr(0, 12), "MAC address=");
}

TEST_F(ComputerPageTest, DnsRowsFollowTheNumberOfServers) {
    // SetUp has filled the primary and secondary address buffers, yet no row appears: the number
    // of nodes in the list decides. One or two servers get named rows, while three share the label
    // "DNS servers", with the further addresses on rows without a label.
    EXPECT_EQ(DnsRows(Shown()), Rows{});
    AddServer("10.0.0.1");
    AddServer("10.0.0.9");
    EXPECT_EQ(DnsRows(Shown()), (Rows{"Primary DNS=10.0.0.1", "Secondary DNS=10.0.0.9"}));
    AddServer("192.168.1.1");
    EXPECT_EQ(DnsRows(Shown()), (Rows{"DNS servers=10.0.0.1", "=10.0.0.9", "=192.168.1.1"}));
}

// Labels of the rows, in order.
Rows Labels(const Rows& rows) {
    Rows labels;
    // Cuts at the first equals sign, so a value may contain more of them, and a row without a
    // label gives an empty string.
    for (const std::string& row : rows) labels.push_back(row.substr(0, row.find('=')));
    return labels;
}

TEST_F(InfoPagesTest, TheDevicePageLeavesOutWhatTheKindHasNot) {
    struct DevicesNode device;
    // Zeroing the node first makes the text fields that are not filled below read as empty
    // strings.
    std::memset(static_cast<void*>(&device), 0, sizeof device);
    BoundedCopy(device.dn_Device, "DH9:", sizeof device.dn_Device);
    BoundedCopy(device.dn_Volume, "Work:", sizeof device.dn_Volume);
    BoundedCopy(device.dn_Share, "//server/music", sizeof device.dn_Share);
    BoundedCopy(device.dn_ExecDevice, "sata.device", sizeof device.dn_ExecDevice);
    device.dn_Unit = 2;
    BoundedCopy(device.dn_FileSystem, "NGFileSystem", sizeof device.dn_FileSystem);
    BoundedCopy(device.dn_DOSTypeText, "NGF\\01", sizeof device.dn_DOSTypeText);
    BoundedCopy(device.dn_UsedText, "1.0 GB", sizeof device.dn_UsedText);
    device.dn_BlocksUsed = 2;
    BoundedCopy(device.dn_FreeText, "3.0 GB", sizeof device.dn_FreeText);
    device.dn_BlocksFree = 1234567;
    BoundedCopy(device.dn_TotalText, "4.0 GB", sizeof device.dn_TotalText);
    device.dn_BlocksTotal = 1234569;
    device.dn_BytesPerBlock = 512;
    device.dn_WriteProtected = 1;
    const Rows tail = {"Handler", "Created", "Used", "Free", "Total", "Block size", "State"};
    struct Case {
        ULONG kind;
        Rows middle;
    };
    // The node has share, driver and unit filled for all three kinds, so what is left out depends
    // on dn_DeviceKind alone. The pages have 9, 10 and 11 rows.
    for (const Case& c : {Case{0, {}}, Case{15, {"Share path"}}, Case{3, {"Device driver", "Device unit"}}}) {
        SCOPED_TRACE(c.kind);
        device.dn_DeviceKind = c.kind;
        PreviewDevice(&device);
        EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_DEVICE);
        EXPECT_EQ(Labels(InfoRowTexts(PreviewDeviceInfoList)), Join(Join({"Volume name", "Device name"}, c.middle), tail));
    }
    // The loop ended with kind 3, so the indexes below count its two extra rows: driver at 2, unit
    // at 3, handler at 4 and state at 10. Reordering the cases would shift them.
    const Rows rows = InfoRowTexts(PreviewDeviceInfoList);
    EXPECT_EQ(rows[2], "Device driver=sata.device");
    EXPECT_EQ(rows[3], "Device unit=2");
    EXPECT_EQ(rows[4], "Handler=NGFileSystem (NGF\\01)");
    EXPECT_EQ(rows[6], "Used=1.0 GB (2 blocks)");
    EXPECT_EQ(rows[7], "Free=3.0 GB (1,234,567 blocks)");
    EXPECT_EQ(rows[8], "Total=4.0 GB (1,234,569 blocks)");
    EXPECT_EQ(rows[9], "Block size=512 B");
    EXPECT_EQ(rows[10], "State=Read only");
    device.dn_WriteProtected = 0;
    PreviewDevice(&device);
    EXPECT_EQ(InfoRowTexts(PreviewDeviceInfoList).back(), "State=Read/Write");
}

// The gauge fills with the share of the device in use, full at most.
TEST_F(InfoPagesTest, TheDeviceGaugeShowsHowFullTheDeviceIs) {
    struct DevicesNode device;
    std::memset(static_cast<void*>(&device), 0, sizeof device);
    BoundedCopy(device.dn_Device, "DH9:", sizeof device.dn_Device);
    // Shows the page anew for each percentage and returns the gauge as drawn, so two calls can be
    // compared as pictures.
    auto shown = [&](LONG percent) {
        device.dn_PercentUsed = percent;
        PreviewDevice(&device);
        return PictureOfLabel(OID_PRE_DEVICE_GAUGE);
    };
    const QImage empty = shown(0);
    ASSERT_FALSE(empty.isNull());
    const QImage half = shown(50);
    ASSERT_EQ(half.size(), empty.size());
    // The bounds leave room around the exact half: in a gauge 300 pixels wide, more than 100 and
    // fewer than 200 columns must differ from the empty one.
    EXPECT_GT(DifferingColumns(empty, half), empty.width() / 3);
    EXPECT_LT(DifferingColumns(empty, half), empty.width() * 2 / 3);
    const QImage full = shown(100);
    EXPECT_GT(DifferingColumns(empty, full), empty.width() * 3 / 4);
    // Values outside the range are drawn as its ends: 250 gives the same picture as 100, and -5
    // the same as 0.
    EXPECT_EQ(shown(250), full);
    EXPECT_EQ(shown(-5), empty);
}

TEST_F(InfoPagesTest, TheAssignPageShowsEachDirectory) {
    BPTR fix = dos::Lock("data:Fix", dos::SHARED_LOCK);
    ASSERT_TRUE(fix);
    // By the AmigaDOS rule a successful AssignLock takes over the lock, so the test must not
    // unlock it afterwards. The same holds for AssignAdd below.
    ASSERT_TRUE(dos::AssignLock("PrevOne", fix));
    struct AssignsNode assign;
    std::memset(static_cast<void*>(&assign), 0, sizeof assign);
    BoundedCopy(assign.an_Name, "PrevOne:", sizeof assign.an_Name);
    PreviewAssign(&assign);
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_ASSIGN);
    Rows rows = InfoRowTexts(PreviewAssignInfoList);
    ASSERT_EQ(rows.size(), 3u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[0], "Name=PrevOne:");
    EXPECT_EQ(rows[1], "Type=Assign");
    EXPECT_EQ(rows[2], "Actual path=data:Fix");

    BPTR letters = dos::Lock("data:Fix/Letters", dos::SHARED_LOCK);
    ASSERT_TRUE(letters);
    ASSERT_TRUE(dos::AssignAdd("PrevOne", letters));
    // The node is not tied to the assign, so the flag has to be set by hand; the paths, which the
    // node is not given, are looked up by name.
    assign.an_Multi = 1;
    PreviewAssign(&assign);
    rows = InfoRowTexts(PreviewAssignInfoList);
    // A zero lock removes the assign. This comes before the checks because a failing ASSERT leaves
    // the test at once and would let the assign outlive it; the rows are already copied.
    dos::AssignLock("PrevOne", ZERO);
    ASSERT_EQ(rows.size(), 4u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[1], "Type=Multi-assign");
    EXPECT_EQ(rows[2], "Actual path=data:Fix");
    // The second directory follows in the order it was added, on a row without a label.
    EXPECT_EQ(rows[3], "=data:Fix/Letters");
}

}  // namespace
