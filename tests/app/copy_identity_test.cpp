// Copy numbers and the names derived from them.
#include <algorithm>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/copies.h"
#include "app/copy_identity.h"
#include "app_fixture.h"
#include "platform/exec/ports.h"

namespace app_test {
namespace {

// Checks how a copy picks its number by putting ports with other copies' names into exec's port
// list and then calling TakeCopyNumber or the search for hosts. A test reserves names_ before its
// first port, because each port's ln_Name points into a string there and a growing vector would
// move the strings away. TearDown gives back the copy's own port, then unlinks the others before
// deleting them, and lets the base class clean up last.
class CopyIdentityTest : public AppTest {
protected:
    void TearDown() override {
        FreePublicPort();
        for (exec::MsgPort* other : others_) {
            exec::RemPort(other);
            delete other;
        }
        AppTest::TearDown();
    }

    // A port of another copy with number n (no signal: fifty would not fit).
    void OtherCopy(int n) { PortNamed("Orvane_" + std::to_string(n) + ".port"); }
    void PortNamed(const std::string& name) {
        names_.push_back(name);
        auto* p = new exec::MsgPort;
        p->mp_Flags = exec::PA_IGNORE;
        p->mp_Node.ln_Name = names_.back().data();
        exec::AddPort(p);
        others_.push_back(p);
    }

    std::vector<exec::MsgPort*> others_;
    std::vector<std::string> names_ = std::vector<std::string>(0);
};

TEST_F(CopyIdentityTest, TakesTheLowestFreeNumberForEveryName) {
    names_.reserve(60);
    OtherCopy(1);
    OtherCopy(3);
    ASSERT_EQ(TakeCopyNumber(), CopyNumber::Taken);
    EXPECT_EQ(PortNumber, 2);
    EXPECT_STREQ(PortBuffer, "Orvane_2.port");
    EXPECT_EQ(exec::FindPort("Orvane_2.port"), port);
    EXPECT_STREQ(PubScreenID, "Orvane_2");
    EXPECT_STREQ(AppIconName, "Orvane_2");
    EXPECT_STREQ(ARexxPortBuffer, "ORVANE.2");
    FreePublicPort();
    EXPECT_EQ(exec::FindPort("Orvane_2.port"), nullptr);
}

TEST_F(CopyIdentityTest, TheFiftiethCopyRunsAndTheFiftyFirstEndsSilently) {
    names_.reserve(60);
    for (int n = 1; n <= 49; ++n) OtherCopy(n);
    ASSERT_EQ(TakeCopyNumber(), CopyNumber::Taken);
    EXPECT_EQ(PortNumber, 50);
    EXPECT_STREQ(PortBuffer, "Orvane_50.port");
    EXPECT_STREQ(ARexxPortBuffer, "ORVANE.50");
    FreePublicPort();
    // With 1 to 49 still in the list, this fills the number just given back, so none of the fifty
    // is free.
    OtherCopy(50);

    EXPECT_EQ(TakeCopyNumber(), CopyNumber::AllTaken);
    EXPECT_EQ(port, nullptr);
    EXPECT_TRUE(RequesterBodies().empty());
    EXPECT_NE(exec::FindPort("Orvane_50.port"), nullptr);  // nothing of another copy touched
}

// The copy an ARexx host belongs to: the number after the last dot of a
// name holding the copies' mark in any case; other hosts belong to none.
TEST(CopyHostNumbers, TheNumberOfACopysHost) {
    // Nine digits are accepted and ten are not, although 1234567890 would still fit a LONG. A name
    // of 122 + 8 = 130 characters is too long, one of 121 + 8 = 129 is not.
    const struct {
        std::string port;
        LONG number;
    } cases[] = {
        {"ORVANE.3", 3},         {"orvane.12", 12},        {"MY_ORVANE.4", 4},   {"ORVANE.123456789", 123456789},
        {"ORVANE.1234567890", 0}, {"ORVANE.", 0},          {"ORVANE.1x", 0},     {"OTHER.2", 0},
        {"ORVANE", 0},           {std::string(122, 'x') + "ORVANE.5", 0}, {std::string(121, 'x') + "ORVANE.5", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(CopyNumberOfPort(c.port), c.number) << c.port;
}

TEST_F(CopyIdentityTest, TheCopiesHostsAreFoundAmongThePorts) {
    names_.reserve(4);
    for (const char* name : {"ORVANE.7", "OTHER.1", "orvane.9"}) PortNamed(name);
    // Sorted, so that the order of the port list does not matter; capitals sort before small
    // letters, which puts ORVANE.7 first.
    std::vector<std::string> hosts = CopyHosts();
    std::sort(hosts.begin(), hosts.end());
    EXPECT_EQ(hosts, (std::vector<std::string>{"ORVANE.7", "orvane.9"}));
    EXPECT_EQ(HowManyPortsOpen(), 2);
}

}  // namespace
}  // namespace app_test
