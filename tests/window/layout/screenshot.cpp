// The main window on the fixture drawer in each of the seven view styles and
// in layouts with and without the navigation, preview and bar groups, saved
// as build*/screenshots/window_*.png for a person to look at.
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "browse/bookmark_records.h"
#include "listing/global_lists.h"
#include "platform/intuition/windowclass.h"
#include "support/bounded_copy.h"
#include "support/generic_list.h"
#include "prefs/prefs_record.h"
#include "window/gadget_ids.h"
#include "window/show_location.h"
#include "window/layout/window_fixture.h"
#include "common/screenshot_folder.h"

namespace {

// Renders the main window to PNG files, one for each view style and one for each of four layouts.
// A test puts its choices into Prefs and calls Shoot, which opens the window, fills it from the
// fixture drawer, switches the view style, grabs the top widget and closes the window. The records
// that SetUp appends to the global lists give the bars their buttons. The checks cover only that a
// picture was taken and written, not what it shows.
intuition::Window* OpenWindow() {
    IPTR window = 0;
    intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window);
    return reinterpret_cast<intuition::Window*>(window);
}

// Returns void because the ASSERT macros need that. A failed one ends this call but not the
// calling test, whose loop goes on to the next picture.
void Shoot(WindowMachine& machine, const std::string& name, LONG viewStyle) {
    Prefs->WindowWidth = 900;
    Prefs->WindowHeight = 620;
    ASSERT_TRUE(machine.Open());
    PopulateContent2("Fix", FIXTURE_DRAWER);
    // ChangeViewStyle takes no argument and gets the wanted style from ChooserSelected, so the
    // global is set first.
    ChooserSelected = viewStyle;
    ChangeViewStyle();
    WindowMachine::Settle();
    QWidget* top = intuition::WindowWidget(OpenWindow());
    ASSERT_NE(top, nullptr);
    QPixmap picture = top->grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(ScreenshotFolder() + "/window_" + QString::fromStdString(name) + ".png"));
    machine.Close();
}

// Allocates sizeof(Record) so that the node has room for the record's own fields, and appends it,
// so the order of calls is the order on the bar.
template <typename Record>
Record* AddRecord(GenericList* list) {
    auto* r = static_cast<Record*>(static_cast<void*>(Vek_CreateGenericListNode(sizeof(Record), "")));
    Vek_AddGenericListNode(list, r, GL_ADD_TAIL);
    return r;
}

// Bars with something on them: a toolbar as a user lays it out, two
// bookmarks and two user buttons.
class WindowScreenshots : public WindowMachineTest {
  protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        // Id 0 makes a separator: these twelve records give ten buttons in three groups.
        for (UWORD id : {1, 2, 3, 0, 6, 7, 8, 9, 0, 10, 11, 20})
            AddRecord<ToolbarNode>(ToolbarList)->tn_ID = id;
        for (const char* name : {"Projects", "Letters"}) {
            auto* b = AddRecord<BookmarksNode>(MasterBookmarksList);
            BoundedCopy(b->bn_Name, name, sizeof b->bn_Name);
            BoundedCopy(b->bn_Path, "data:Fix", sizeof b->bn_Path);
        }
        for (const char* label : {"Build", "Backup"}) {
            auto* u = AddRecord<UserButtonsNode>(UserButtonsList);
            BoundedCopy(u->ub_Label, label, sizeof u->ub_Label);
            BoundedCopy(u->ub_Hint, label, sizeof u->ub_Hint);
        }
    }
};

TEST_F(WindowScreenshots, EachViewStyle) {
    const char* names[] = {"list", "details", "tiles", "content", "thumbnail", "thumbnail_details", "filmstrip"};
    // The place in names is the style number, so the two must stay in step: style 4 is saved as
    // window_style_thumbnail.png.
    for (LONG style = 0; style < 7; ++style) Shoot(machine, std::string("style_") + names[style], style);
}

TEST_F(WindowScreenshots, Layouts) {
    struct Layout {
        const char* name;
        BOOL bars, navigation, preview, details, status;
        LONG previewStyle;
    };
    const Layout layouts[] = {
        {"everything", TRUE, TRUE, TRUE, TRUE, TRUE, 0},
        {"bare", FALSE, FALSE, FALSE, FALSE, FALSE, 0},
        {"preview_beside_no_navigation", FALSE, FALSE, TRUE, TRUE, TRUE, 1},
        {"navigation_no_bars", FALSE, TRUE, FALSE, TRUE, TRUE, 0},
    };
    for (const Layout& l : layouts) {
        // Prefs carries over from one layout to the next, so all the fields a layout names are set
        // again before the window opens.
        Prefs->BookmarksBar = Prefs->Toolbar = Prefs->UserButtonsBar = l.bars;
        Prefs->NavigationPane = l.navigation;
        Prefs->PreviewPane = l.preview;
        Prefs->PreviewStyle = l.previewStyle;
        Prefs->DetailsPane = l.details;
        Prefs->StatusBar = l.status;
        Shoot(machine, std::string("layout_") + l.name, VIEWSTYLE_DETAILS);
    }
}

}  // namespace
