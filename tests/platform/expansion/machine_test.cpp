// Machine facts and system versions read from fixture files of the host.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/private_system_tree.h"
#include "platform/dos/vars.h"
#include "platform/exec/memory.h"
#include "platform/expansion/machine.h"

namespace {

using namespace expansion;

// Points the machine queries at files below tmp_, then puts the settings back, since they are
// process-wide and would reach later tests.
class Machine : public PrivateSystemTree {
protected:
    Machine() : PrivateSystemTree("machine") {}
    void SetUp() override {
        PrivateSystemTree::SetUp();
        sources_.cpuinfo = tmp_ + "/cpuinfo";
        sources_.osRelease = tmp_ + "/os-release";
        sources_.kernelRelease = tmp_ + "/osrelease";
        std::ofstream(tmp_ + "/meminfo") << "MemTotal:       16314040 kB\nMemFree:  1000 kB\n";
        exec::SetMemInfoPath(tmp_ + "/meminfo");
    }
    void TearDown() override {
        exec::SetMemInfoPath("");
        SetMachineSources(MachineSources());
        PrivateSystemTree::TearDown();
    }
    MachineSources sources_;
};

TEST_F(Machine, ProcessorMemoryAndExtensionsComeFromTheHost) {
    std::ofstream(sources_.cpuinfo) << "processor\t: 0\nmodel name\t: AMD Ryzen 7 5800X 8-Core Processor\n"
                                       "flags\t\t: fpu sse sse2 ssse3 sse4_1 sse4_2 avx avx2 aes xsave\n"
                                       "processor\t: 1\nmodel name\t: AMD Ryzen 7 5800X 8-Core Processor\n";
    SetMachineSources(sources_);
    ULONG machine = 0;
    CONST_STRPTR name = nullptr, extensions = nullptr;
    UQUAD memory = 0;
    // The result counts the answered queries: four tags, so 4.
    EXPECT_EQ(GetMachineInfoTags(GMIT_Machine, &machine, GMIT_MachineString, &name, GMIT_MemorySize, &memory,
                                 GMIT_Extensions, &extensions, utility::TAG_END),
              4u);
    EXPECT_EQ(machine, MACHINETYPE_HOST);
    EXPECT_STREQ(name, "AMD Ryzen 7 5800X 8-Core Processor");
    // The kB figure is scaled to bytes: 16314040 * 1024 = 16705576960, which needs more than 32
    // bits.
    EXPECT_EQ(memory, 16314040ull * 1024) << "more than 4 GiB is not wrapped";
    // Flags that are not reported, here fpu and xsave, are left out, and sse4_1 is written SSE4.1.
    EXPECT_EQ(std::string(extensions), "SSE SSE2 SSSE3 SSE4.1 SSE4.2 AVX AVX2 AES");
}

TEST_F(Machine, OtherProcessorsAndMissingFilesGiveTheirOwnTexts) {
    std::ofstream(sources_.cpuinfo) << "processor\t: 0\nFeatures\t: fp asimd evtstrm aes\nModel\t: Raspberry Pi 4\n";
    SetMachineSources(sources_);
    CONST_STRPTR name = nullptr, extensions = nullptr;
    GetMachineInfoTags(GMIT_MachineString, &name, GMIT_Extensions, &extensions, utility::TAG_END);
    EXPECT_STREQ(name, "Raspberry Pi 4");
    // The order is not that of the Features line, where asimd stands before aes; fp and evtstrm
    // are dropped.
    EXPECT_STREQ(extensions, "AES ASIMD");

    // A path with no file behind it must replace the earlier answers, not leave the Raspberry Pi
    // texts standing.
    sources_.cpuinfo = tmp_ + "/none";
    SetMachineSources(sources_);
    GetMachineInfoTags(GMIT_MachineString, &name, GMIT_Extensions, &extensions, utility::TAG_END);
    EXPECT_STREQ(name, "Unknown");
    EXPECT_STREQ(extensions, "");
}

TEST_F(Machine, SystemVersionsBecomeGlobalVariables) {
    std::ofstream(sources_.kernelRelease) << "6.1.0-13-amd64\n";
    std::ofstream(sources_.osRelease) << "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\nID=debian\n";
    SetMachineSources(sources_);
    ASSERT_TRUE(SetSystemVersionVariables());
    // Just large enough for the longest value here: "debian 12" is nine characters and a
    // terminator.
    char value[10];
    EXPECT_GT(dos::GetVar("Kickstart", value, sizeof value, dos::GVF_GLOBAL_ONLY), 0);
    // Only the numeric part of the release is kept: 6.1.0-13-amd64 loses everything from the first
    // hyphen.
    EXPECT_STREQ(value, "6.1.0");
    EXPECT_GT(dos::GetVar("Workbench", value, sizeof value, dos::GVF_GLOBAL_ONLY), 0);
    // Built from ID and the unquoted VERSION_ID; PRETTY_NAME does not show up in it.
    EXPECT_STREQ(value, "debian 12");
}

}  // namespace
