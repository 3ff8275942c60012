// What a copy derives at its start: the date format its lists show, and
// temporary file names of its own.
#include <set>
#include <string>

#include "app/app_services.h"
#include "app/startup.h"
#include "app_fixture.h"
#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

namespace app_test {
namespace {

class StartSettingsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(DefaultPrefs());
        kept_ = Locale;
    }
    void TearDown() override {
        Locale = kept_;
        FreePrefs();
        AppTest::TearDown();
    }
    locale::Locale* kept_ = nullptr;
};

// The fixed format, the locale's short one (the fixed one without a locale
// that has one), or the user's own.
TEST_F(StartSettingsTest, TheDateFormatFollowsThePreference) {
    char shortFormat[] = "%m/%d/%y %H:%M";
    locale::Locale withShort{};
    withShort.loc_ShortDateTimeFormat = shortFormat;
    locale::Locale withoutShort{};
    BoundedCopy(Prefs->CustomDateFormat, "%Y-%m-%d", sizeof Prefs->CustomDateFormat);
    const struct {
        LONG preference;
        locale::Locale* locale;
        const char* format;
    } cases[] = {{0, &withShort, "%d-%b-%y %T"}, {1, &withShort, "%m/%d/%y %H:%M"}, {1, &withoutShort, "%d-%b-%y %T"},
                 {1, nullptr, "%d-%b-%y %T"},    {2, &withShort, "%Y-%m-%d"}};
    for (const auto& c : cases) {
        Prefs->DateFormat = c.preference;
        Locale = c.locale;
        Prefs->ActiveDateFormat[0] = '\0';
        SetWorkingDateFormat();
        EXPECT_STREQ(Prefs->ActiveDateFormat, c.format) << c.preference << (c.locale ? "" : " without a locale");
    }
}

// Two copies never share a temporary file.
TEST_F(StartSettingsTest, EachCopyNamesItsOwnTemporaryFiles) {
    std::set<std::string> names;
    for (ULONG copy : {1u, 2u}) {
        MakeTemporaryFileNames(copy);
        for (const char* name : {OV_MP3Pic, OV_EXIF, OV_jpegtran, OV_MusicBrainz, OV_MusicBrainzPreview}) {
            EXPECT_EQ(std::string(name).rfind("T:OV" + std::to_string(copy) + "_", 0), 0u) << name;
            names.insert(name);
        }
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_STREQ(OV_EXIF, "T:OV2_EXIF");
}

}  // namespace
}  // namespace app_test
