// Each list kind keeps its own current record: a click on one list never
// moves the record another list's commands act on.
#include <array>

#include "browse/cursors.h"
#include "browse_fixture.h"
#include "listing/records.h"

namespace {

class CurrentRecords : public BrowseTest {};

constexpr std::array<LONG, 12> kKinds = {LBL_BOOKMARKS, LBL_FAVORITES, LBL_WORKBENCH, LBL_COMPUTER,
                                         LBL_ASSIGNS,   LBL_FTPSITES,  LBL_OS4DEPOT,  LBL_AMINET,
                                         LBL_SEARCH,    LBL_DUPLICATES, LBL_ARCHIVE,  LBL_CONTENT};

TEST_F(CurrentRecords, EachKindKeepsTheRecordMadeCurrentForIt) {
    std::array<GenericNode*, kKinds.size()> before{};
    for (size_t i = 0; i < kKinds.size(); ++i) before[i] = CurrentRecordOf(kKinds[i]);
    std::array<GenericNode, kKinds.size()> records{};
    for (size_t i = 0; i < kKinds.size(); ++i) MakeRecordCurrent(kKinds[i], &records[i]);
    for (size_t i = 0; i < kKinds.size(); ++i) EXPECT_EQ(CurrentRecordOf(kKinds[i]), &records[i]) << kKinds[i];
    // A drawer's content is the fallback for any kind without a list of its own.
    EXPECT_EQ(CurrentRecordOf(LBL_NONE), &records.back());
    for (size_t i = 0; i < kKinds.size(); ++i) MakeRecordCurrent(kKinds[i], before[i]);
}

}  // namespace
