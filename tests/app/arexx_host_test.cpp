// Sending commands to another copy's host: handed over without waiting, in
// order, and a host that is not there reported only when not quiet.
#include <string>
#include <vector>

#include "arexx_host_fixture.h"

namespace app_test {
namespace {

// Two hosts live in one process here: the fixture's own, and ORVANE.2, which the first test
// creates with a one-row command table. SendARexxMessage posts commands to it, Note appends each
// argument to this vector, and the vector is compared with what was sent. The second host handles
// nothing until the test sends it AM_HANDLEEVENT.
std::vector<std::string> received;

void Note(gadgets::ARexxCmd* cmd, gadgets::RexxMsg*) {
    // TEXT/A/F takes the rest of the line as one argument, so "second one" arrives with its space.
    received.push_back(reinterpret_cast<const char*>(cmd->ac_ArgList[0]));
}

gadgets::ARexxCmd otherCommands[] = {
    {"NOTE", 1, Note, "TEXT/A/F", 0, nullptr, 0, 0, nullptr},
    {nullptr, 0, nullptr, nullptr, 0, nullptr, 0, 0, nullptr},
};

class SendARexxMessageTest : public ARexxHostTest {};

TEST_F(SendARexxMessageTest, CommandsReachTheOtherHostInOrderAndItsAnswersAreIgnored) {
    received.clear();
    intuition::Object* other =
        intuition::NewObject(gadgets::ARexxClass(), nullptr, gadgets::AREXX_HostName, "ORVANE.2",
                             gadgets::AREXX_NoSlot, TRUE, gadgets::AREXX_Commands, otherCommands, utility::TAG_END);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(SendARexxMessage("ORVANE.2", "NOTE first", TRUE));
    EXPECT_TRUE(SendARexxMessage("ORVANE.2", "NOTE second one", FALSE));
    // Ends at two entries or after 500 rounds of 2 ms, about a second, so a lost command fails the
    // comparison below instead of hanging the test.
    for (int i = 0; i < 500 && received.size() < 2; ++i) {
        intuition::DoMethod(other, gadgets::AM_HANDLEEVENT);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(received, (std::vector<std::string> {"first", "second one"}));
    // The answers come back to this copy's host and change nothing.
    for (int i = 0; i < 20; ++i) intuition::DoMethod(ARexxObj, gadgets::AM_HANDLEEVENT);
    EXPECT_TRUE(RequesterBodies().empty());
    intuition::DisposeObject(other);
}

TEST_F(SendARexxMessageTest, AMissingHostIsReportedUnlessQuiet) {
    EXPECT_FALSE(SendARexxMessage("ORVANE.9", "QUIT", TRUE));
    EXPECT_TRUE(RequesterBodies().empty());
    intuition::QueueScriptedNumber(0);
    EXPECT_FALSE(SendARexxMessage("ORVANE.9", "QUIT", FALSE));
    EXPECT_EQ(RequesterBodies(), std::vector<std::string> {"Could not find ARexx port: ORVANE.9"});
    EXPECT_EQ(intuition::RecordedRequests()[0].buttons, std::vector<std::string> {"Continue"});
}

}  // namespace
}  // namespace app_test
