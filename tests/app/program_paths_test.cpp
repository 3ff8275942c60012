// Where the program finds itself and the system: the updater's variable,
// the SYS: device and the command that starts a new copy.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_services.h"
#include "app/copy_identity.h"
#include "app/program_paths.h"
#include "app_fixture.h"
#include "platform/dos/vars.h"

namespace app_test {
namespace {

class ProgramPathsTest : public AppTest {};

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Variable(const char* name) {
    char value[1024] = "";
    return dos::GetVar(name, value, sizeof value, dos::GVF_GLOBAL_ONLY) >= 0 ? value : "(unset)";
}

// The updater finds the installed program by this variable: in ENV: for now
// and in ENVARC: for the next start.
TEST_F(ProgramPathsTest, TheUpdatersVariableNamesTheProgramsDrawerByItsDevice) {
    SetAmiUpdateENVVariable("Orvane");
    const std::string drawer = Variable("AppPaths/Orvane");
    EXPECT_EQ(drawer, "DH0:prog");
    EXPECT_EQ(FileText(std::filesystem::path(paths_.envarc) / "AppPaths" / "Orvane"), drawer);
}

TEST_F(ProgramPathsTest, WithoutAProgramDrawerTheUpdatersVariableIsNotSet) {
    std::filesystem::remove_all(progDir_);
    SetAmiUpdateENVVariable("Orvane");
    EXPECT_EQ(Variable("AppPaths/Orvane"), "(unset)");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(paths_.envarc) / "AppPaths"));
}

TEST_F(ProgramPathsTest, SystemDeviceAndTheCommandOfANewCopy) {
    GetSYSDevice();
    EXPECT_STREQ(SYSDevice, "DH0:");
    const std::string name = ProgramName;
    std::strcpy(ProgramName, "Orvane");
    GetPROGDIR();
    EXPECT_STREQ(ProgramDir, "Root:prog");
    EXPECT_STREQ(ProgramComplete, "Root:prog/Orvane");
    std::strcpy(ProgramName, name.c_str());
}

}  // namespace
}  // namespace app_test
