// The hook objects and the small hook functions: made and freed in one
// order, date characters collected and cut, keys refused in string fields,
// and the navigation pane's tooltips.
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "app/hooks.h"
#include "app_fixture.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/slider.h"
#include "platform/gadgets/string.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "online/ftp_sites_node.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "support/catalog.h"
#include "support/generic_list.h"
#include "support/memory.h"
#include "listing/lists_setup.h"

namespace app_test {
namespace {

// Calls the hook functions directly, with the arguments a gadget or the date formatting would
// pass, and checks what they return or write. Tests that need the hook objects make them with
// SetUpHooks, and TearDown frees them even when a test made none. The tooltip tests build a
// listbrowser row whose user data is a key text or a record, hand it to the hook in a hint message
// and compare the text that comes back. Some functions also depend on globals such as
// LocaleFormatBufferPos, LBLocation and CurrentPath, so these are set before the calls.
class HooksTest : public AppTest {
protected:
    void TearDown() override {
        FreeHooks();
        AppTest::TearDown();
    }
};

TEST_F(HooksTest, MadeInTheirOrderAndFreedAll) {
    ASSERT_TRUE(SetUpHooks());
    ASSERT_EQ(HookTable().size(), 15u);
    for (const HookRow& row : HookTable()) EXPECT_EQ(row.hook->h_Entry, row.function);
    EXPECT_EQ(putCharHook.h_Data, LocaleFormatBuffer);
    FreeHooks();
    // The hook objects can still be read after FreeHooks, which clears h_Entry. TearDown calls it
    // a second time, so it has to bear being repeated.
    for (const HookRow& row : HookTable()) EXPECT_EQ(row.hook->h_Entry, nullptr);
}

TEST_F(HooksTest, DateCharactersAreCollectedAndCutToTheBuffer) {
    ASSERT_TRUE(SetUpHooks());
    // The write position is a global and not part of the hook, so each new text starts by setting
    // it to 0.
    LocaleFormatBufferPos = 0;
    // The character travels in the pointer argument itself, not in memory behind it; a null there
    // ends the text.
    for (char c : std::string("12-Dec-26")) PutCharFunc(&putCharHook, nullptr, reinterpret_cast<APTR>(IPTR(c)));
    PutCharFunc(&putCharHook, nullptr, nullptr);
    EXPECT_STREQ(LocaleFormatBuffer, "12-Dec-26");
    LocaleFormatBufferPos = 0;
    // 150 characters fill the buffer only while it has at most 151 bytes; with a larger one the
    // length expected below would not be reached.
    for (int i = 0; i < 150; ++i) PutCharFunc(&putCharHook, nullptr, reinterpret_cast<APTR>(IPTR('x')));
    PutCharFunc(&putCharHook, nullptr, nullptr);
    EXPECT_EQ(std::strlen(LocaleFormatBuffer), sizeof LocaleFormatBuffer - 1);  // stays a terminated text
    // A hook's own buffer of that size: nothing is written past its end.
    char own[sizeof LocaleFormatBuffer + 1];
    own[sizeof LocaleFormatBuffer] = '#';
    utility::Hook ownHook{};
    ownHook.h_Data = own;
    LocaleFormatBufferPos = 0;
    // No closing null is sent this time and own starts uninitialised, so the length found below
    // depends on PutCharFunc itself keeping a terminator in the last place.
    for (int i = 0; i < 150; ++i) PutCharFunc(&ownHook, nullptr, reinterpret_cast<APTR>(IPTR('x')));
    EXPECT_EQ(own[sizeof LocaleFormatBuffer], '#');
    EXPECT_EQ(std::strlen(own), sizeof LocaleFormatBuffer - 1);

    const char* text = "ab";
    getCharHook.h_Data = const_cast<char*>(text);
    // The place in the text is kept between the calls: 'a', then 'b', then 0 at its end.
    EXPECT_EQ(GetCharFunc(&getCharHook, nullptr, nullptr), IPTR('a'));
    EXPECT_EQ(GetCharFunc(&getCharHook, nullptr, nullptr), IPTR('b'));
    EXPECT_EQ(GetCharFunc(&getCharHook, nullptr, nullptr), IPTR(0));
}

TEST_F(HooksTest, StringFieldsRefuseTheirCharacters) {
    struct Case {
        HookFunction hook;
        char key;
        bool used, beeps;
    };
    // A colon ends a volume name and a slash separates drawers, so a drawer field may take the
    // slash, while a file name may hold neither.
    const Case cases[] = {
        {InvalidCharacterDrawerHookFunc, ':', false, true},
        {InvalidCharacterDrawerHookFunc, '/', true, false},
        {InvalidCharacterFilenameHookFunc, ':', false, true},
        {InvalidCharacterFilenameHookFunc, '/', false, true},
        {InvalidCharacterFilenameHookFunc, 'a', true, false},
        {BlockInputHookFunc, 'a', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        gadgets::SGWork work{};
        work.Code = static_cast<UWORD>(c.key);
        // BlockInputHookFunc starts with the beep set, to show that it clears it. The others start
        // without it, so a beep found afterwards is their own: ':' in a drawer field turns SGA_USE
        // alone into SGA_BEEP alone.
        work.Actions = gadgets::SGA_USE | (c.hook == BlockInputHookFunc ? gadgets::SGA_BEEP : 0);
        ULONG key = gadgets::SGH_KEY;
        c.hook(nullptr, &work, &key);
        EXPECT_EQ((work.Actions & gadgets::SGA_USE) != 0, c.used);
        EXPECT_EQ((work.Actions & gadgets::SGA_BEEP) != 0, c.beeps);
    }
    gadgets::SGWork other{};
    other.Code = ':';
    other.Actions = gadgets::SGA_USE;
    ULONG notKey = gadgets::SGH_KEY + 1;
    InvalidCharacterDrawerHookFunc(nullptr, &other, &notKey);
    EXPECT_EQ(other.Actions, gadgets::SGA_USE);  // other messages are left alone
}

TEST_F(HooksTest, VolumeSliderAnswersTheLevel) {
    utility::TagItem tags[] = {{gadgets::SLIDER_Level, 40}, {utility::TAG_END, 0}};
    EXPECT_EQ(VolumeSliderHookFunc(nullptr, nullptr, tags), 40u);
    utility::TagItem none[] = {{utility::TAG_END, 0}};
    EXPECT_EQ(VolumeSliderHookFunc(nullptr, nullptr, none), 0u);
}

// The tooltip of a navigation row of that key, "(none)" for none.
std::string NavigationTooltip(const char* key) {
    exec::Node* row = gadgets::AllocListBrowserNode(1, gadgets::LBNA_UserData, key);
    gadgets::LBHintMsg hint{row, 0, 0};
    auto answer = reinterpret_cast<const char*>(NavigationListBrowserHintInfoHookFunc(nullptr, nullptr, &hint));
    // The tooltip is read after the row is gone, so the hook must not answer text that lies in the
    // row. A null answer is replaced because no std::string can be made from it.
    gadgets::FreeListBrowserNode(row);
    return answer ? answer : "(none)";
}

struct NavigationCase {
    const char* key;
    const char* tooltip;
};

void ExpectNavigationTooltips(std::initializer_list<NavigationCase> cases) {
    for (const NavigationCase& c : cases) EXPECT_EQ(NavigationTooltip(c.key), c.tooltip) << c.key;
}

TEST_F(HooksTest, NavigationTooltipsOfTheFixedRows) {
    // The last two cases show that an unknown key, and a favorite's key without its record, both
    // end without a tooltip.
    ExpectNavigationTooltips({
        {"Workbench", "Workbench"}, {"favorites", "Favorites"}, {"Computer", "Computer"},
        {"Assigns", "Assigns"},     {"FTPSites", "FTP Sites"},  {"OS4DepotRecent", "Recent index"},
        {"AminetFull", "Full index"}, {"Elsewhere", "(none)"},   {"[Fav]Work:none", "(none)"},
    });
}

// Favorites, devices and FTP sites show the name of the record their row
// names; a row whose record is gone shows none.
TEST_F(HooksTest, NavigationTooltipsOfRecordRows) {
    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    ASSERT_TRUE(SetUpGenericLists());
    auto* favorite = static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), ""));
    std::strcpy(favorite->fn_Path, "data:Projects");
    std::strcpy(favorite->fn_Name, "My projects");
    Vek_AddGenericListNode(MasterFavoritesList, favorite, GL_ADD_TAIL);
    auto* device = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
    std::strcpy(device->dn_Device, "DH0");
    std::strcpy(device->dn_Volume, "System");
    Vek_AddGenericListNode(MasterDevicesList, device, GL_ADD_TAIL);
    auto* site = static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), ""));
    std::strcpy(site->fs_Name, "Mirror");
    Vek_AddGenericListNode(FTPSitesList, site, GL_ADD_TAIL);
    // Letter case does not matter: data:projects finds data:Projects. A device's row may name the
    // device or the volume, and DH0 and system both show the volume's name, System.
    ExpectNavigationTooltips({
        {"[Fav]data:projects", "My projects"}, {"[Dev]DH0", "System"}, {"[Dev]system", "System"},
        {"[FTP]Mirror", "Mirror"},             {"[Dev]DH1", "(none)"},  {"[FTP]Elsewhere", "(none)"},
    });
    // The reverse of the set-up: the lists go while the memory functions they were built on are
    // still working.
    FreeGenericLists();
    Vek_MemoryCleanup();
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// A row standing for the record, as the list builders make them.
std::string ContentTooltip(GenericNode* record, LONG listKind) {
    // Tells the hook which struct the row's user data points to, so record and listKind must
    // belong together. Being a global, it is set back to LBL_NONE for the tests that follow.
    LBLocation = listKind;
    exec::Node* row = gadgets::AllocListBrowserNode(1, gadgets::LBNA_UserData, record);
    gadgets::LBHintMsg hint{row, 0, 0};
    auto answer = reinterpret_cast<const char*>(ContentListBrowserHintInfoHookFunc(nullptr, nullptr, &hint));
    gadgets::FreeListBrowserNode(row);
    LBLocation = LBL_NONE;
    return answer ? answer : "(none)";
}

TEST(ContentTooltips, LinesByListKindAndEntry) {
    struct ContentNode file{};
    std::strcpy(file.cn_SizeText, "1,234");
    std::strcpy(file.cn_DateText, "Today");
    std::strcpy(file.cn_TypeText, "Text");
    file.cn_EntryType = 1;
    // The size text is copied too, so its absence from the drawer's tooltip comes from entry type
    // 0 and not from an empty field.
    struct ContentNode drawer = file;
    drawer.cn_EntryType = 0;
    EXPECT_EQ(ContentTooltip(&file, LBL_CONTENT), "Size: 1,234\nDate: Today\nType: Text");
    EXPECT_EQ(ContentTooltip(&drawer, LBL_CONTENT), "Date: Today\nType: Text");
    EXPECT_EQ(ContentTooltip(&file, LBL_SEARCH), "(none)");
    EXPECT_EQ(ContentTooltip(&file, LBL_DUPLICATES), "(none)");

    struct AssignsNode assign{};
    EXPECT_EQ(ContentTooltip(&assign, LBL_ASSIGNS), "(none)");

    struct DevicesNode device{};
    std::strcpy(device.dn_KindText, "Hard disk");
    std::strcpy(device.dn_FreeText, "1 GB");
    std::strcpy(device.dn_TotalText, "2 GB");
    // dn_HasMedia is still 0, so the free and total sizes are left out although both texts are
    // filled in.
    EXPECT_EQ(ContentTooltip(&device, LBL_COMPUTER), "Type: Hard disk");
    device.dn_HasMedia = 1;
    EXPECT_EQ(ContentTooltip(&device, LBL_COMPUTER), "Free: 1 GB\nTotal: 2 GB\nType: Hard disk");

    struct ArchiveNode member{};
    member.ar_EntryType = 1;
    std::strcpy(member.ar_UnpackedSizeText, "10");
    std::strcpy(member.ar_PackedSizeText, "5");
    std::strcpy(member.ar_DateText, "Today");
    EXPECT_EQ(ContentTooltip(&member, LBL_ARCHIVE), "Original Size 10\nPacked Size 5\nDate: Today");
    // The sizes and the date stay filled in; type 0 alone reduces the tooltip to one line.
    member.ar_EntryType = 0;
    EXPECT_EQ(ContentTooltip(&member, LBL_ARCHIVE), "Type: Drawer");
}

TEST(ContentTooltips, DrawerLikeEntriesLeaveOutTheSize) {
    struct ContentNode entry{};
    std::strcpy(entry.cn_SizeText, "9");
    std::strcpy(entry.cn_DateText, "Today");
    std::strcpy(entry.cn_TypeText, "Link");
    // Types 2 and 4 lose the size line as type 0 does, while type 3 keeps it like type 1.
    for (ULONG type : {2u, 4u}) {
        entry.cn_EntryType = type;
        EXPECT_EQ(ContentTooltip(&entry, LBL_CONTENT), "Date: Today\nType: Link") << type;
    }
    entry.cn_EntryType = 3;
    EXPECT_EQ(ContentTooltip(&entry, LBL_CONTENT), "Size: 9\nDate: Today\nType: Link");
}

TEST(ContentTooltips, LinksSitesAndWorkbenchEntries) {
    struct BookmarksNode bookmark{};
    std::strcpy(bookmark.bn_Path, "data:Work");
    EXPECT_EQ(ContentTooltip(&bookmark, LBL_BOOKMARKS), "Link target: data:Work");
    struct FavoritesNode favorite{};
    std::strcpy(favorite.fn_Path, "data:Fav");
    EXPECT_EQ(ContentTooltip(&favorite, LBL_FAVORITES), "Link target: data:Fav");
    struct FTPSitesNode site{};
    std::strcpy(site.fs_Name, "Mirror");
    std::strcpy(site.fs_Host, "ftp.example.org");
    EXPECT_EQ(ContentTooltip(&site, LBL_FTPSITES), "Site name: Mirror\nAddress: ftp.example.org");

    struct ContentNode icon{};
    std::strcpy(icon.cn_SizeText, "12");
    std::strcpy(icon.cn_DateText, "Today");
    std::strcpy(icon.cn_TypeText, "Tool");
    // The rules differ from those of LBL_CONTENT: type 1 shows no date, type 4 does show its size,
    // and types 0 and 2 show the type alone, although all three texts are set.
    const struct {
        ULONG entryType;
        const char* tooltip;
    } icons[] = {{1, "Size: 12\nType: Tool"},
                 {3, "Size: 12\nDate: Today\nType: Tool"},
                 {4, "Size: 12\nDate: Today\nType: Tool"},
                 {0, "Type: Tool"},
                 {2, "Type: Tool"}};
    for (const auto& c : icons) {
        icon.cn_EntryType = c.entryType;
        EXPECT_EQ(ContentTooltip(&icon, LBL_WORKBENCH), c.tooltip) << c.entryType;
    }
}

// The recent uploads' page names each file's category; a category's page
// does not, and its levels are drawers.
TEST(ContentTooltips, RepositoryEntriesByPage) {
    struct OS4DepotNode depot{};
    std::strcpy(depot.rn_Directory, "utility");
    std::strcpy(depot.rn_VersionText, "1.2");
    std::strcpy(depot.rn_SizeText, "3 KB");
    std::strcpy(depot.rn_DateText, "Today");
    depot.rn_EntryType = 1;
    struct AminetNode aminet{};
    std::strcpy(aminet.rn_Directory, "util/misc");
    std::strcpy(aminet.rn_SizeText, "4 KB");
    std::strcpy(aminet.rn_DateText, "Today");
    aminet.rn_EntryType = 1;

    // The hook tells the page from CurrentPath, so it is set before each pair of checks. In a
    // file's tooltip every line ends in a newline here, the last one too.
    std::strcpy(CurrentPath, "os4depot recent");
    EXPECT_EQ(ContentTooltip(&depot, LBL_OS4DEPOT), "Category: utility\nVersion: 1.2\nSize: 3 KB\nDate: Today\n");
    std::strcpy(CurrentPath, "Aminet Recent");
    EXPECT_EQ(ContentTooltip(&aminet, LBL_AMINET), "Category: util/misc\nSize: 4 KB\nDate: Today\n");

    std::strcpy(CurrentPath, "utility");
    EXPECT_EQ(ContentTooltip(&depot, LBL_OS4DEPOT), "Version: 1.2\nSize: 3 KB\nDate: Today\n");
    std::strcpy(CurrentPath, "util");
    EXPECT_EQ(ContentTooltip(&aminet, LBL_AMINET), "Size: 4 KB\nDate: Today\n");
    depot.rn_EntryType = aminet.rn_EntryType = 0;
    EXPECT_EQ(ContentTooltip(&depot, LBL_OS4DEPOT), "Type: Drawer");
    EXPECT_EQ(ContentTooltip(&aminet, LBL_AMINET), "Type: Drawer");
    // CurrentPath outlives this test; left at "util", it would still be seen by tests that run
    // later in the process.
    CurrentPath[0] = '\0';
}

}  // namespace
}  // namespace app_test
