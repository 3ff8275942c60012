// What the user sees change on the open window: the View menu's toggles and
// the drawers order marks follow their settings, Reload, Back and Forward
// show the row that was on top, a navigation branch opened or closed changes
// that branch alone, and a tab's close gadget closes that tab.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <QTableView>
#include <QHeaderView>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

#include "app/app_services.h"
#include "doubles/doubles.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "input_fixture.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/selection.h"
#include "listing/records.h"
#include "listing/lookup.h"
#include "platform/gadgets/clicktab.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/view.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "window/gadget_ids.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

namespace {

// The menu bar's action for the strip's item of that id.
QAction* MenuAction(ULONG id) {
    auto* item = reinterpret_cast<intuition::Object*>(intuition::DoMethod(MenuStripObj, gadgets::MM_FINDID, 0, id));
    auto* bar = intuition::WindowWidget(MainIntuitionWindow())->findChild<QMenuBar*>();
    if (!item || !bar) return nullptr;
    // The bar is filled again after each change: the newest action counts.
    QAction* found = nullptr;
    for (QAction* action : bar->findChildren<QAction*>())
        if (action->data().value<quintptr>() == reinterpret_cast<quintptr>(item)) found = action;
    return found;
}

class ViewMarks : public WindowInputTest {
  protected:
    // The content list shown in details: its view, whose header holds the titles.
    static QTableView* DetailsView() {
        Prefs->ContentViewStyle = VIEWSTYLE_DETAILS;
        SetViewStyle(FALSE);
        Settle();
        return static_cast<QTableView*>(intuition::ObjectView(Objects[OID_CONTENT])->widget());
    }
    // The bar the tab strip shows its tabs in.
    static QTabBar* TabBar() {
        QWidget* strip = intuition::ObjectView(Objects[OID_TABS])->widget();
        auto* bar = qobject_cast<QTabBar*>(strip);
        return bar ? bar : strip->findChild<QTabBar*>();
    }
};

// A left click at the point of the widget, as the mouse gives it.
void Click(QWidget* widget, QPoint at) {
    const QPointF local(at), global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The first row the content list's view shows.
int FirstShownRow() {
    auto* view = static_cast<QTableView*>(intuition::ObjectView(Objects[OID_CONTENT])->widget());
    return view->indexAt(QPoint(4, 4)).row();
}

TEST_F(ViewMarks, ReloadBackAndForwardShowTheRowThatWasOnTop) {
    for (int i = 0; i < 120; ++i) std::ofstream(Host("data/Fix/more" + std::to_string(100 + i))) << i;
    PickMenu(13);
    ASSERT_GT(ContentAttr(gadgets::LISTBROWSER_TotalNodes), 120u);
    auto* gadget = reinterpret_cast<intuition::Gadget*>(Objects[OID_CONTENT]);
    intuition::SetGadgetAttrs(gadget, MainIntuitionWindow(), nullptr, gadgets::LISTBROWSER_Top, 40, utility::TAG_END);
    Settle();
    ASSERT_EQ(FirstShownRow(), 40);
    PickMenu(13);  // Reload
    Settle();
    EXPECT_EQ(FirstShownRow(), 40) << "after Reload";
    PickMenu(12);  // Parent: the drawer above, from its top
    Settle();
    EXPECT_STREQ(CurrentPath, "data:");
    EXPECT_EQ(FirstShownRow(), 0);
    PickMenu(10);  // Back
    Settle();
    EXPECT_STREQ(CurrentPath, "data:Fix");
    EXPECT_EQ(FirstShownRow(), 40) << "after Back";
    PickMenu(11);  // Forward, and Back again
    PickMenu(10);
    Settle();
    EXPECT_EQ(FirstShownRow(), 40) << "after Forward and Back";
}

// The Go menu's Back and Forward are on only where there is somewhere to go.
TEST_F(ViewMarks, BackAndForwardInTheMenuFollowTheHistory) {
    auto enabled = [] {
        Settle();
        QAction* back = MenuAction(MID_GO_BACK);
        QAction* forward = MenuAction(MID_GO_FORWARD);
        return std::pair<bool, bool>{back && back->isEnabled(), forward && forward->isEnabled()};
    };
    PickMenu(12);  // Parent
    EXPECT_EQ(enabled(), (std::pair<bool, bool>{true, false}));
    PickMenu(MID_GO_BACK);
    EXPECT_STREQ(CurrentPath, "data:Fix");
    const bool atOldest = Vek_GenericListCount(HistoryList) == 2;
    EXPECT_EQ(enabled(), (std::pair<bool, bool>{!atOldest, true}));
    PickMenu(MID_GO_FORWARD);
    EXPECT_EQ(enabled(), (std::pair<bool, bool>{true, false}));
}

TEST_F(ViewMarks, TheViewTogglesShowACheckMarkThatFollowsTheSetting) {
    struct Toggle {
        ULONG id;
        BOOL PrefsRecord::*setting;
    };
    const Toggle toggles[] = {{114, &PrefsRecord::ProcessInfoFiles},
                              {115, &PrefsRecord::ShowActualIcons},
                              {116, &PrefsRecord::ShowThumbnail}};
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.id);
        for (int pick = 0; pick < 2; ++pick) {
            const bool before = Prefs->*t.setting != 0;
            PickMenu(t.id);
            Settle();
            ASSERT_EQ(Prefs->*t.setting != 0, !before);
            QAction* action = MenuAction(t.id);
            ASSERT_NE(action, nullptr);
            EXPECT_TRUE(action->isCheckable());
            EXPECT_EQ(action->isChecked(), !before);
            // A picture in the item would be drawn where the check mark goes
            // (pictures are put in when the menu opens).
            auto* menu = qobject_cast<QMenu*>(action->parent());
            ASSERT_NE(menu, nullptr);
            Q_EMIT menu->aboutToShow();
            EXPECT_TRUE(action->icon().isNull());
        }
    }
}

// Each toggle acts on the open window at once: icon files leave or join
// the rows, the window is usable again after the lists are read anew, and
// the thumbnail is shown again when switched back on.
TEST_F(ViewMarks, TheViewTogglesActOnTheOpenWindowAtOnce) {
    std::ofstream(Host("data/Fix/alpha.txt.info")) << "icon";
    PickMenu(13);  // Reload
    auto shows = [](const char* name) {
        const std::vector<std::string> rows = Rows();
        return std::find(rows.begin(), rows.end(), name) != rows.end();
    };
    auto blocks = [] {
        IPTR count = 0;
        intuition::GetAttr(intuition::WINDOW_UserData, Objects[OID_WINDOW], &count);
        return LONG(count);
    };
    for (int pick = 0; pick < 2; ++pick) {
        PickMenu(114);  // Process icon files
        Settle();
        EXPECT_EQ(shows("alpha.txt.info"), !Prefs->ProcessInfoFiles) << pick;
        EXPECT_TRUE(shows("alpha.txt"));
    }
    const size_t rows = Rows().size();
    for (int pick = 0; pick < 2; ++pick) {
        PickMenu(115);  // Show actual icons
        Settle();
        EXPECT_EQ(blocks(), 0) << pick;
        EXPECT_EQ(Rows().size(), rows) << pick;
        EXPECT_GT(ContentAttr(gadgets::LISTBROWSER_TotalNodes), 0u);
    }
    for (int pick = 0; pick < 2; ++pick) {
        doubles::Reset();
        PickMenu(116);  // Show thumbnail
        const bool on = Prefs->ShowThumbnail != 0;
        EXPECT_EQ(doubles::CallCount("SetThumbnailImage"), on ? 1 : 0) << pick;
    }
}

TEST_F(ViewMarks, DrawersOrderMarksFollowTheMenuAndScripts) {
    for (LONG order : {2, 0, 1}) {
        PickMenu(111 + order);
        Settle();
        for (LONG k = 0; k < 3; ++k) EXPECT_EQ(MenuAction(111 + k)->isChecked(), k == order) << order;
    }
    // As a script's DRAWERSORDER sets it.
    for (LONG order : {0, 2}) {
        Prefs->DrawersOrder = order;
        DrawersOrder();
        Settle();
        for (LONG k = 0; k < 3; ++k) EXPECT_EQ(MenuAction(111 + k)->isChecked(), k == order) << order;
        EXPECT_EQ(ContentAttr(gadgets::LISTBROWSER_Labels), IPTR(lblist2)) << "the rows are attached";
    }
}

// A click on the Name column's title turns the order of the rows round; a
// second click turns it back.
TEST_F(ViewMarks, AClickOnTheNameTitleTurnsTheOrderRound) {
    QTableView* view = DetailsView();
    QHeaderView* header = view->horizontalHeader();
    int name = -1;
    for (int section = 0; section < header->count(); ++section)
        if (view->model()->headerData(section, Qt::Horizontal).toString() == "Name") name = section;
    ASSERT_GE(name, 0);
    const std::vector<std::string> before = Rows();
    ASSERT_GT(before.size(), 2u);
    const QPoint title(header->sectionViewportPosition(name) + 4, header->height() / 2);
    Click(header->viewport(), title);
    Pump();
    const std::vector<std::string> turned = Rows();
    EXPECT_NE(turned, before);
    EXPECT_EQ(std::set<std::string>(turned.begin(), turned.end()), std::set<std::string>(before.begin(), before.end()));
    Click(header->viewport(), title);
    Pump();
    EXPECT_EQ(Rows(), before);
}

// A click on the icon column's title steps the place of the drawers round
// its three settings, and the View menu's mark follows.
TEST_F(ViewMarks, AClickOnTheIconTitleStepsTheDrawersOrder) {
    QHeaderView* header = DetailsView()->horizontalHeader();
    const int icon = header->logicalIndexAt(2);
    ASSERT_EQ(icon, 0);
    const LONG start = Prefs->DrawersOrder;
    for (LONG step = 1; step <= 3; ++step) {
        Click(header->viewport(), QPoint(header->sectionViewportPosition(icon) + 4, header->height() / 2));
        Pump();
        Settle();
        const LONG order = (start + step) % 3;
        EXPECT_EQ(Prefs->DrawersOrder, order) << step;
        for (LONG k = 0; k < 3; ++k) EXPECT_EQ(MenuAction(111 + k)->isChecked(), k == order) << step;
    }
}

// A column of the Computer list resized: the list is built again at the new
// widths and the drive that was selected stays selected.
TEST_F(ViewMarks, AResizedComputerColumnKeepsTheSelectedDrive) {
    HandleNavigationListBrowser("Computer");
    ASSERT_EQ(LBLocation, LBL_COMPUTER);
    Settle();
    const LONG rows = Vek_GenericListCount(ContentList);
    ASSERT_GT(rows, 1);
    SelectRow(1);
    GenericNode* before = RowRecord(FirstSelectedRow(lblist2));
    ASSERT_NE(before, nullptr);
    const std::string drive = static_cast<struct DevicesNode*>(before)->dn_Device;
    ForceRelEvent = gadgets::LBRE_COLUMNADJUST;
    GadgetUp(OID_CONTENT);
    EXPECT_EQ(Vek_GenericListCount(ContentList), rows);
    EXPECT_EQ(GetWindowGadgetAttr(OID_CONTENT, gadgets::LISTBROWSER_Labels, 0), IPTR(lblist2))
        << "the rows went from the list";
    exec::Node* selected = FirstSelectedRow(lblist2);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(static_cast<struct DevicesNode*>(RowRecord(selected))->dn_Device, drive);
}

TEST_F(ViewMarks, ClosingANavigationBranchChangesThatBranchOnly) {
    ASSERT_TRUE(Prefs->NavigationPane);
    HandleNavigationListBrowser("Computer");
    ASSERT_EQ(LBLocation, LBL_COMPUTER);
    auto* view = static_cast<QTableView*>(intuition::ObjectView(Objects[OID_NAVIGATION])->widget());
    // A branch's place among the rows the pane shows.
    auto shownRow = [](const char* branch) {
        int shown = 0;
        for (exec::Node* row = exec::GetHead(lblist1); row; row = exec::GetSucc(row)) {
            IPTR key = 0, flags = 0;
            gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_UserData, &key, gadgets::LBNA_Flags, &flags,
                                             utility::TAG_END);
            if (key && std::strcmp(reinterpret_cast<const char*>(key), branch) == 0) return shown;
            if (!(flags & gadgets::LBFLG_HIDDEN)) ++shown;
        }
        return -1;
    };
    struct Branch {
        const char* key;
        BOOL PrefsRecord::*hidden;
    } branches[] = {{"Favorites", &PrefsRecord::FavoritesHidden},
                    {"Computer", &PrefsRecord::ComputerHidden},
                    {"FTPSites", &PrefsRecord::FTPSitesHidden}};
    for (const Branch& branch : branches) {
        SCOPED_TRACE(branch.key);
        const int row = shownRow(branch.key);
        ASSERT_GE(row, 0);
        BOOL before[3];
        for (int i = 0; i < 3; ++i) before[i] = Prefs->*branches[i].hidden;
        const QPoint marker = view->visualRect(view->model()->index(row, 0)).topLeft() + QPoint(8, 4);
        for (int click = 1; click <= 2; ++click) {
            Click(view->viewport(), marker);
            Pump();
            for (int i = 0; i < 3; ++i) {
                const bool toggled = &branches[i] == &branch && click == 1;
                EXPECT_EQ(Prefs->*branches[i].hidden, toggled ? BOOL(!before[i]) : before[i])
                    << branches[i].key << " after click " << click;
            }
            EXPECT_EQ(LBLocation, LBL_COMPUTER) << "the list shown stays";
        }
    }
}

// A click on a tab shows that tab's place; a click on the "+" tab opens a
// tab of its own on the start drawer.
TEST_F(ViewMarks, AClickOnATabShowsItsPlaceAndThePlusTabOpensOne) {
    OpenNewTab(TRUE);
    HandleNavigationListBrowser("Computer");
    Settle();
    ASSERT_EQ(Tabs(), 2);
    QTabBar* bar = TabBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 3);
    Click(bar, bar->tabRect(0).center());
    Pump();
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_STREQ(CurrentPath, FIXTURE_DRAWER);
    EXPECT_EQ(bar->currentIndex(), 0);
    Click(bar, bar->tabRect(1).center());
    Pump();
    EXPECT_EQ(LBLocation, LBL_COMPUTER);
    Click(bar, bar->tabRect(2).center());
    Pump();
    EXPECT_EQ(Tabs(), 3);
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_STREQ(CurrentPath, FIXTURE_DRAWER);
    EXPECT_EQ(bar->count(), 4) << "a new \"+\" tab follows";
}

TEST_F(ViewMarks, ATabsCloseGadgetClosesThatTab) {
    OpenNewTab(TRUE);
    HandleNavigationListBrowser("Assigns");
    OpenNewTab(TRUE);
    HandleNavigationListBrowser("Computer");
    Settle();
    ASSERT_EQ(Tabs(), 3);
    QTabBar* bar = TabBar();
    ASSERT_NE(bar, nullptr);
    const int shown = bar->currentIndex();
    ASSERT_EQ(shown, 2);
    IPTR firstTab = 0;
    gadgets::GetClickTabNodeAttrs(exec::GetHead(tabslist), gadgets::TNA_UserData, &firstTab, utility::TAG_END);
    ASSERT_NE(FindTabsNode(LONG(firstTab)), nullptr);
    // The first tab's own close gadget, while the third is shown.
    auto* close = qobject_cast<QToolButton*>(bar->tabButton(0, QTabBar::RightSide));
    ASSERT_NE(close, nullptr);
    close->click();
    Pump();
    EXPECT_EQ(Tabs(), 2);
    EXPECT_EQ(FindTabsNode(LONG(firstTab)), nullptr) << "the first tab went";
    EXPECT_EQ(LBLocation, LBL_COMPUTER) << "the shown tab stays";
    EXPECT_EQ(bar->currentIndex(), 1);
}

}  // namespace
