// An Aminet listing shows a row for each of its records in every view style
// that has rows, the plain list first among them.
#include <gtest/gtest.h>

#include "listing/records.h"
#include "listing/special_rows.h"
#include "prefs/prefs_record.h"
#include "special_fixture.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

TEST_F(SpecialListTest, RepositoryRowsInEveryStyleThatHasRows) {
    LBLocation = LBL_AMINET;
    for (const char* name : {"util", "tool.lha"}) {
        auto* r = reinterpret_cast<struct AminetNode*>(AddRecordTo(ContentList, sizeof(struct AminetNode)));
        DefaultAminetNode(r);
        BoundedCopy(r->rn_Name, name, sizeof r->rn_Name);
        r->rn_EntryType = name[0] == 'u' ? 0 : 1;
    }
    for (LONG style : {VIEWSTYLE_LIST, VIEWSTYLE_DETAILS, VIEWSTYLE_TILES, VIEWSTYLE_CONTENT}) {
        Prefs->FTPSitesViewStyle = style;
        BuildAminetList();
        EXPECT_EQ(RowCount(), 2) << "style " << style;
        ReleaseRows();
    }
}
