// Environment variables as programs and scripts read and set them.
#include <cstring>
#include <filesystem>
#include <string>

#include "dos_tree.h"

using namespace dos;
namespace fs = std::filesystem;

namespace {

const char* const kEnv = "run/user/orvane/ENV/";
const char* const kEnvArc = "home/user/.local/share/orvane/System/Prefs/Env-Archive/";

}  // namespace

// A text variable ends at its first line; a binary one keeps every byte, and
// the length of the whole value is left in IoErr for a caller whose buffer
// was too small.
TEST_F(DosTree, AVariableReadsAsTextOrAsBytes) {
    WriteHost(std::string(kEnv) + "Editor", "ed -s\nsecond line\n");
    char buf[64];
    EXPECT_EQ(GetVar("Editor", buf, sizeof buf, GVF_GLOBAL_ONLY), 5);
    EXPECT_STREQ(buf, "ed -s");
    EXPECT_EQ(GetVar("ENV:Editor", buf, sizeof buf, GVF_GLOBAL_ONLY | GVF_BINARY_VAR), 18);
    EXPECT_EQ(std::string(buf), "ed -s\nsecond line\n");
    EXPECT_EQ(GetVar("Editor", buf, 4, GVF_GLOBAL_ONLY), 3);
    EXPECT_STREQ(buf, "ed ");
    EXPECT_EQ(IoErr(), 5);
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetVar("Editor", buf, 4, GVF_GLOBAL_ONLY | GVF_DONT_NULL_TERM), 4);
    EXPECT_EQ(std::string(buf, 5), "ed -x");
    EXPECT_EQ(GetVar("Editor", buf, 0, GVF_GLOBAL_ONLY), -1);
    EXPECT_EQ(GetVar("", buf, sizeof buf, 0), -1);
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
}

// A task's own variable hides the global one of that name, for that task
// only; the flags keep each kind to itself.
TEST_F(DosTree, LocalVariablesHideGlobalOnesOfTheirName) {
    ASSERT_TRUE(SetVar("Shade", "global", -1, GVF_GLOBAL_ONLY));
    EXPECT_EQ(ReadHost(std::string(kEnv) + "Shade"), "global");
    ASSERT_TRUE(SetVar("shade", "localvalue", 5, 0));
    char buf[32];
    EXPECT_EQ(GetVar("SHADE", buf, sizeof buf, 0), 5);
    EXPECT_STREQ(buf, "local");
    EXPECT_EQ(GetVar("Shade", buf, sizeof buf, GVF_GLOBAL_ONLY), 6);
    EXPECT_STREQ(buf, "global");
    EXPECT_EQ(ReadHost(std::string(kEnv) + "Shade"), "global");

    ASSERT_TRUE(DeleteVar("Shade", 0));
    EXPECT_EQ(GetVar("Shade", buf, sizeof buf, 0), 6);
    EXPECT_EQ(GetVar("Shade", buf, sizeof buf, GVF_LOCAL_ONLY), -1);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);
    EXPECT_FALSE(DeleteVar("Shade", 0));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_NOT_FOUND);

    // No text at all removes the variable.
    ASSERT_TRUE(SetVar("Shade", nullptr, 0, GVF_GLOBAL_ONLY));
    EXPECT_FALSE(fs::exists(Host(std::string(kEnv) + "Shade")));
    EXPECT_EQ(GetVar("Shade", buf, sizeof buf, 0), -1);
}

// A saved variable lives in ENV: and ENVARC:, drawers of its name made as
// needed; deleting it with the save flag takes both away, and a deletion
// with nothing to delete fails.
TEST_F(DosTree, SavedVariablesKeepTheirDrawersInBothPlaces) {
    ASSERT_TRUE(SetVar("Orvane/Look/Font", "Sans 11", -1, GVF_GLOBAL_ONLY | GVF_SAVE_VAR));
    EXPECT_EQ(ReadHost(std::string(kEnv) + "Orvane/Look/Font"), "Sans 11");
    EXPECT_EQ(ReadHost(std::string(kEnvArc) + "Orvane/Look/Font"), "Sans 11");
    EXPECT_EQ(IoErr(), 0);
    ASSERT_TRUE(SetVar("Orvane/Look/Font", "Mono", -1, GVF_GLOBAL_ONLY));
    EXPECT_EQ(ReadHost(std::string(kEnv) + "Orvane/Look/Font"), "Mono");
    EXPECT_EQ(ReadHost(std::string(kEnvArc) + "Orvane/Look/Font"), "Sans 11");

    fs::remove(Host(std::string(kEnv) + "Orvane/Look/Font"));
    EXPECT_TRUE(DeleteVar("Orvane/Look/Font", GVF_GLOBAL_ONLY | GVF_SAVE_VAR));
    EXPECT_FALSE(fs::exists(Host(std::string(kEnvArc) + "Orvane/Look/Font")));
    EXPECT_FALSE(DeleteVar("Orvane/Look/Font", GVF_GLOBAL_ONLY | GVF_SAVE_VAR));
    EXPECT_FALSE(DeleteVar("Orvane/Look/Font", GVF_GLOBAL_ONLY));
}
