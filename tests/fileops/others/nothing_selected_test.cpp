// A file command given with nothing selected says so once and does nothing
// more: no requester of its own, no change to the drawer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fileops/fileops_services.h"
#include "others_fixture.h"

namespace {

class NothingSelected : public ShownDrawerTest {};

TEST_F(NothingSelected, EachCommandSaysSoOnceAndDoesNothing) {
    std::ofstream(Fix("kept.txt")) << "as it was";
    const auto written = std::filesystem::last_write_time(Fix("kept.txt"));
    const struct {
        const char* name;
        void (*run)();
    } commands[] = {{"Filenote", Filenote},
                    {"ProtectFiles", ProtectFiles},
                    {"SetFileDate", SetFileDate},
                    {"SmartRenameFiles", SmartRenameFiles}};
    for (const auto& c : commands) {
        Show({});
        const size_t before = intuition::RecordedRequests().size();
        Answer(0);  // the telling that nothing is selected; any further requester finds no answer
        c.run();
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), before + 1) << c.name;
        EXPECT_EQ(requests.back().kind, "requester") << c.name;
    }
    EXPECT_EQ(std::filesystem::last_write_time(Fix("kept.txt")), written);
    EXPECT_TRUE(std::filesystem::exists(Fix("kept.txt")));
}

}  // namespace
