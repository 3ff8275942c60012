// Copy numbers and the names derived from them.
#include <string>
#include <vector>

#include "app/copy_identity.h"
#include "app_fixture.h"
#include "platform/exec/ports.h"

namespace app_test {
namespace {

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
    void OtherCopy(int n) {
        names_.push_back("Orvane_" + std::to_string(n) + ".port");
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
    OtherCopy(50);

    EXPECT_EQ(TakeCopyNumber(), CopyNumber::AllTaken);
    EXPECT_EQ(port, nullptr);
    EXPECT_TRUE(RequesterBodies().empty());
    EXPECT_NE(exec::FindPort("Orvane_50.port"), nullptr);  // nothing of another copy touched
}

}  // namespace
}  // namespace app_test
