// Adding and removing icons on a temporary tree: an existing icon replaced
// only when the user says so, and a protected icon kept.
#include <cstring>

#include "browse/browse_services.h"
#include "others_fixture.h"
#include "fileops/fileops_services.h"
#include "platform/intuition/scripted.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

class IconsTest : public ShownDrawerTest {
protected:
    std::string envarc_;
    void SetUp() override {
        ShownDrawerTest::SetUp();
        ASSERT_TRUE(dos::AmigaToHostPath("ENVARC:Sys", envarc_));
        Write(envarc_ + "/def_drawer.info", "drawer icon");
    }
};

TEST_F(IconsTest, AnExistingIconIsReplacedOnlyWhenAskedAndAllHoldsForTheRest) {
    Write(Fix("A/x"), "x");
    Write(Fix("B/x"), "x");
    Write(Fix("C/x"), "x");
    Write(Fix("A.info"), "own A");
    Write(Fix("B.info"), "own B");
    Write(Fix("C.info"), "own C");
    Show({"A", "B", "C"});
    Answer(3);  // A: skip
    Answer(2);  // B: all
    AddIcon();
    EXPECT_EQ(Read(Fix("A.info")), "own A");
    EXPECT_EQ(Read(Fix("B.info")), "drawer icon");
    EXPECT_EQ(Read(Fix("C.info")), "drawer icon");
}

TEST_F(IconsTest, RemovingTakesIconsAwayButKeepsAProtectedOne) {
    Write(Fix("a"), "a");
    Write(Fix("a.info"), "i");
    Write(Fix("b"), "b");
    Write(Fix("b.info"), "i");
    Write(Fix("c"), "c");
    ASSERT_TRUE(dos::SetProtection("data:Fix/b.info", dos::FIBF_DELETE));
    Show({"a", "b", "c"});
    Answer(1);  // b.info: the DOS error, Continue
    RemoveIcon();
    EXPECT_FALSE(Exists(Fix("a.info")));
    EXPECT_TRUE(Exists(Fix("b.info")));
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
}

}  // namespace
