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
