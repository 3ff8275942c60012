// The hardware address of an interface as the kernel writes it: bytes of two
// hex digits between colons, of any count up to sixteen. Any other text gives
// no address rather than a wrong one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <net/if.h>
#include <string>

#include "platform/net/net.h"

namespace fs = std::filesystem;

namespace {

class HardwareAddress : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orv-mac-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        net::SetRoot(root_.string());
        net::SetInterfaceSource([] { return std::vector<net::HostInterface>{{"if0", IFF_UP | IFF_RUNNING}}; });
        fs::create_directories(root_ / "sys/class/net/if0");
    }
    void TearDown() override {
        net::SetInterfaceSource(nullptr);
        net::SetRoot("");
        fs::remove_all(root_);
    }
    std::pair<LONG, std::string> Address(const std::string& text) {
        std::ofstream(root_ / "sys/class/net/if0/address") << text;
        LONG bits = -1;
        UBYTE bytes[16] = {};
        EXPECT_EQ(net::QueryInterfaceTags("if0", {{net::IFQ_HardwareAddressSize, IPTR(&bits)},
                                                  {net::IFQ_HardwareAddress, IPTR(bytes)}}),
                  0);
        return {bits, std::string(reinterpret_cast<const char*>(bytes), size_t(bits > 0 ? bits / 8 : 0))};
    }
    fs::path root_;
};

TEST_F(HardwareAddress, KernelTextsAreReadAndOthersGiveNone) {
    const struct {
        const char* text;
        LONG bits;
        std::string bytes;
    } cases[] = {
        {"52:54:00:ab:cd:ef\n", 48, std::string("\x52\x54\x00\xab\xcd\xef", 6)},
        {"00:00:00:00\n", 32, std::string(4, '\0')},  // an IPv4 tunnel
        {"80:00:02:08:fe:80:00:00:00:00:00:00:00:02:c9:03:00:a1:b2:c3\n", 128,
         std::string("\x80\x00\x02\x08\xfe\x80\x00\x00\x00\x00\x00\x00\x00\x02\xc9\x03", 16)},  // InfiniBand, cut to 16
        {"\n", 0, ""},
        {"52-54-00-ab-cd-ef\n", 0, ""},
        {"052:54:00:ab:cd:ef\n", 0, ""},
        {"52:54:00:ab:cd:1ef\n", 0, ""},
    };
    for (const auto& c : cases) {
        const auto [bits, bytes] = Address(c.text);
        EXPECT_EQ(bits, c.bits) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

}  // namespace
