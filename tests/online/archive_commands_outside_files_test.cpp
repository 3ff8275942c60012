// The archive menu's Test and Convert act on selected files: in a list of
// something else (devices, bookmarks, FTP sites) they do nothing at all.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "fileops/fileops_fixture.h"
#include "online/online_services.h"
#include "platform/intuition/scripted.h"

namespace {

class ArchiveCommandsOutsideFiles : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        std::ofstream(Fix("a.lha")) << "not read: nothing may run";
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        SelectRows({"a.lha"});
    }
};

TEST_F(ArchiveCommandsOutsideFiles, TestAndConvertDoNothing) {
    const size_t before = intuition::RecordedRequests().size();
    for (LONG list : {LBL_COMPUTER, LBL_BOOKMARKS, LBL_FTPSITES, LBL_ARCHIVE}) {
        LBLocation = list;
        TestArchive();
        if (list != LBL_ARCHIVE) ConvertArchiveToLhA();
        EXPECT_EQ(intuition::RecordedRequests().size(), before) << "list kind " << list;
    }
}

}  // namespace
