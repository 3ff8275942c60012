// Relabel as a user does it: the Computer list shown, the new name typed into
// the requester; another running copy finds the volume under its new name
// without being told anything else.
#include "e2e/program_session.h"

namespace e2e {
namespace {

class Relabel : public ProgramSession {};

TEST_F(Relabel, TheTypedNameReachesTheOtherCopy) {
    QueueAnswers({"text:Renamed"});
    StartCopy();
    StartCopy();
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=Computer", "RELABELDISK"}), (Lines{"0 <>", "0 <>"}));
    EXPECT_NE(Log().find("Relabel device"), std::string::npos) << Log();
    EXPECT_NE(File(tmp_ + "/system/Devs/VolumeLabels").find("\tRenamed\n"), std::string::npos);

    // The other copy's watcher reads the new name within moments.
    std::string shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((shown = Ask("ORVANE.2", {"CHANGEPATH PATH=Renamed:", "GETCURRENTPATH"}).back()) != "0 <Renamed:>" &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(shown, "0 <Renamed:>") << Log();
    Ask1("QUIT", "ORVANE.2");
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(2), 0);
    EXPECT_EQ(WaitForExit(1), 0);
}

}  // namespace
}  // namespace e2e
