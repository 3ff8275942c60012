// Backspace inside an archive: one drawer up, and from the archive's first
// level to its top, shown as when the archive was opened.
#include <QKeyEvent>
#include <string>

#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "input_fixture.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "online/online_services.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

class ArchiveParent : public WindowInputTest {};

TEST_F(ArchiveParent, BackspaceClimbsTheArchiveADrawerAtATime) {
    struct Case {
        const char* browsed;
        const char* shown;  // the browse path handed to the archive's lister
        const char* current;  // its start: whether it ends in "/" is the field's business
    } cases[] = {
        {"docs/more/", "docs/", "data:Fix/t.lha/docs"},
        {"docs/", "", "data:Fix/t.lha"},
    };
    FreeContentList(TRUE);  // the drawer's records are no archive's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.browsed);
        LBLocation = LBL_ARCHIVE;
        BoundedCopy(ArchiveCompletePath, "data:Fix/t.lha", sizeof ArchiveCompletePath);
        BoundedCopy(ArchiveBrowsePath, c.browsed, sizeof ArchiveBrowsePath);
        doubles::Reset();
        Key(Qt::Key_Backspace);
        EXPECT_EQ(doubles::LastArguments()["ArchiveBrowser"], c.shown);
        EXPECT_EQ(std::string(CurrentPath).rfind(c.current, 0), 0u) << CurrentPath;
        if (!c.shown[0]) {
            EXPECT_STREQ(CurrentPath, "data:Fix/t.lha") << "the top as the archive was opened";
        }
    }
    ArchiveCompletePath[0] = ArchiveBrowsePath[0] = '\0';
    LBLocation = LBL_CONTENT;
}

}  // namespace
