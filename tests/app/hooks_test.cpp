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
#include "listing/current_records.h"
#include "listing/records.h"
#include "support/catalog.h"

namespace app_test {
namespace {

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
    for (const HookRow& row : HookTable()) EXPECT_EQ(row.hook->h_Entry, nullptr);
}

TEST_F(HooksTest, DateCharactersAreCollectedAndCutToTheBuffer) {
    ASSERT_TRUE(SetUpHooks());
    LocaleFormatBufferPos = 0;
    for (char c : std::string("12-Dec-26")) PutCharFunc(&putCharHook, nullptr, reinterpret_cast<APTR>(IPTR(c)));
    PutCharFunc(&putCharHook, nullptr, nullptr);
    EXPECT_STREQ(LocaleFormatBuffer, "12-Dec-26");
    LocaleFormatBufferPos = 0;
    for (int i = 0; i < 150; ++i) PutCharFunc(&putCharHook, nullptr, reinterpret_cast<APTR>(IPTR('x')));
    PutCharFunc(&putCharHook, nullptr, nullptr);
    EXPECT_EQ(std::strlen(LocaleFormatBuffer), sizeof LocaleFormatBuffer - 1);  // stays a terminated text

    const char* text = "ab";
    getCharHook.h_Data = const_cast<char*>(text);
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

TEST_F(HooksTest, NavigationTooltipsOfTheFixedRows) {
    struct Case {
        const char* key;
        const char* tooltip;  // nullptr: none
    };
    const Case cases[] = {
        {"Workbench", "Workbench"}, {"favorites", "Favorites"}, {"Computer", "Computer"},
        {"Assigns", "Assigns"},     {"FTPSites", "FTP Sites"},  {"OS4DepotRecent", "Recent index"},
        {"AminetFull", "Full index"}, {"Elsewhere", nullptr},   {"[Fav]Work:none", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        exec::Node* row = gadgets::AllocListBrowserNode(1, gadgets::LBNA_UserData, c.key);
        gadgets::LBHintMsg hint{row, 0, 0};
        auto answer = reinterpret_cast<const char*>(NavigationListBrowserHintInfoHookFunc(nullptr, nullptr, &hint));
        if (c.tooltip) {
            ASSERT_NE(answer, nullptr);
            EXPECT_STREQ(answer, c.tooltip);
        } else {
            EXPECT_EQ(answer, nullptr);
        }
        gadgets::FreeListBrowserNode(row);
    }
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// A row standing for the record, as the list builders make them.
std::string ContentTooltip(GenericNode* record, LONG listKind) {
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
    EXPECT_EQ(ContentTooltip(&device, LBL_COMPUTER), "Type: Hard disk");
    device.dn_HasMedia = 1;
    EXPECT_EQ(ContentTooltip(&device, LBL_COMPUTER), "Free: 1 GB\nTotal: 2 GB\nType: Hard disk");

    struct ArchiveNode member{};
    member.ar_EntryType = 1;
    std::strcpy(member.ar_UnpackedSizeText, "10");
    std::strcpy(member.ar_PackedSizeText, "5");
    std::strcpy(member.ar_DateText, "Today");
    EXPECT_EQ(ContentTooltip(&member, LBL_ARCHIVE), "Original Size 10\nPacked Size 5\nDate: Today");
    member.ar_EntryType = 0;
    EXPECT_EQ(ContentTooltip(&member, LBL_ARCHIVE), "Type: Drawer");
}

}  // namespace
}  // namespace app_test
