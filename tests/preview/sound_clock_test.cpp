// The sound page's numbers: total seconds from the duration text (hours are
// read as minutes, as the page always has), the bar's percentage kept within
// 0 to 100, the elapsed text, and which sound datatype can pause.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/private_system_tree.h"
#include "preview/sound_clock.h"
#include "support/version_strings.h"
#include "preview/sound_datatype_probe.h"

namespace {

TEST(SoundClock, TotalSecondsFromTheDurationText) {
    const struct {
        const char* text;
        LONG seconds;
    } cases[] = {{"3:07", 187}, {"1:02:03", 62}, {"5", 300}, {"", 0}, {"0:59", 59}, {"12:", 720}};
    for (const auto& c : cases) EXPECT_EQ(SoundSecondsOfDuration(c.text), c.seconds) << c.text;
    EXPECT_EQ(SoundSecondsOfDuration(nullptr), 0);
}

TEST(SoundClock, PercentStaysWithinTheBar) {
    const struct {
        LONG elapsed, total, percent;
    } cases[] = {{0, 187, 0}, {50, 100, 50}, {1, 3, 33}, {5, 0, 0}, {3600, 62, 100}, {-1, 10, 0}};
    for (const auto& c : cases) EXPECT_EQ(SoundPercentOf(c.elapsed, c.total), c.percent) << c.elapsed << "/" << c.total;
    EXPECT_EQ(SoundElapsedText(0), "0:00");
    EXPECT_EQ(SoundElapsedText(187), "3:07");
    EXPECT_EQ(SoundElapsedText(3725), "62:05");
}

TEST(SoundDatatypeProbe, VersionRevisionAndVendorEachDecide) {
    const char* vendor = "A-Eon Technology Limited";
    const struct {
        const char* version;
        const char* comment;
        BOOL pauses;
    } cases[] = {{"54.6", vendor, TRUE},   {"54.5", vendor, FALSE}, {"53.9", vendor, FALSE},
                 {"55.2", vendor, FALSE},  {"54.6", "Other Ltd", FALSE}, {"54", vendor, FALSE},
                 {"60.12", vendor, TRUE},  {"", vendor, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(IsEnhancerSoundDatatype(c.version, c.comment), c.pauses) << c.version << " " << c.comment;
}

// The marker the program ships as the host's sound datatype says it can pause.
class ShippedSoundDatatype : public PrivateSystemTree {
protected:
    ShippedSoundDatatype() : PrivateSystemTree("sounddt") {}
};

TEST_F(ShippedSoundDatatype, QualifiesAsTheOneThatPauses) {
    const char* source = std::getenv("ORVANE_SOURCE_DIR");
    if (!source) GTEST_SKIP() << "ORVANE_SOURCE_DIR is not set";
    std::filesystem::copy_file(std::string(source) + "/system/Classes/DataTypes/sound.datatype",
                               home_ + "/sound.datatype");
    ASSERT_TRUE(Vek_GetVersion("Home:sound.datatype"));
    EXPECT_TRUE(IsEnhancerSoundDatatype(Vek_GetVersionVersion, Vek_GetVersionComment))
        << Vek_GetVersionVersion << " / " << Vek_GetVersionComment;
}

}  // namespace
