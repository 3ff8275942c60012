// Assigns read from the DOS list, the directories of a multi-assign, the
// full path of an assign and the chooser requester (answered by script).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <functional>

#include <filesystem>
#include <string>

#include "listing/assigns.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "machine_fixture.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "platform/exec/lists.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "support/infodata_class.h"

namespace {

// Fixture that adds three kinds of assign to the machine MachineTest sets up: MULTI with three
// directories, LATE bound late and PATHY bound by path. Its helpers read the lists the listing
// code fills, either finding one record by name or joining the paths into a single string to
// compare.
class Assigns : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        // The directories come before the assigns, because Lock on a missing directory gives no
        // lock to assign.
        for (const char* d : {"data/a", "data/b", "home/user/c", "data/late"}) std::filesystem::create_directories(Host(d));
        ASSERT_TRUE(dos::AssignLock("MULTI", dos::Lock("data:a", dos::SHARED_LOCK)));
        // AssignAdd appends to the assign made above, so the order of these calls is the order of
        // paths the tests expect.
        ASSERT_TRUE(dos::AssignAdd("MULTI", dos::Lock("data:b", dos::SHARED_LOCK)));
        ASSERT_TRUE(dos::AssignAdd("MULTI", dos::Lock("Root:home/user/c", dos::SHARED_LOCK)));
        ASSERT_TRUE(dos::AssignLate("LATE", "data:late"));
        ASSERT_TRUE(dos::AssignPath("PATHY", "data:late"));
    }
    static struct AssignsNode* Find(GenericList* list, const std::string& name) {
        // An exec list ends in a tail node whose mln_Succ is null. Stopping there keeps the tail
        // from being read as a record, and an empty list falls straight through to nullptr.
        for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* a = reinterpret_cast<struct AssignsNode*>(n);
            if (name == a->an_Name) return a;
        }
        return nullptr;
    }
    // Shows what the last GetMultiAssign left in the shared list; an empty list gives an empty
    // string.
    static std::string MultiPaths() {
        std::string out;
        for (auto* n = MultiAssignList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            out += std::string(out.empty() ? "" : ",") + reinterpret_cast<struct MultiAssignNode*>(n)->ma_Path;
        return out;
    }
};

TEST_F(Assigns, DirectoryAssignsOnly) {
    ASSERT_TRUE(GetAssigns());
    struct AssignsNode* libs = Find(MasterAssignsList, "LIBS:");
    ASSERT_NE(libs, nullptr);
    EXPECT_STREQ(libs->an_Key, "[Ass]LIBS:");
    // The field is a flag and not a count: 0 for a single directory, 1 for MULTI with its three.
    EXPECT_EQ(libs->an_Multi, 0);
    struct AssignsNode* multi = Find(MasterAssignsList, "MULTI:");
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->an_Multi, 1);
    EXPECT_EQ(Find(MasterAssignsList, "LATE:"), nullptr);
    EXPECT_EQ(Find(MasterAssignsList, "PATHY:"), nullptr);
    EXPECT_EQ(Find(MasterAssignsList, "Root:"), nullptr);  // volumes are not assigns

    // Set on the master record before copying, to show that the selection travels with the copy
    // although the copy is a separate node.
    multi->an_Selected = 1;
    CopyFromMasterAssignsList();
    EXPECT_EQ(Vek_GenericListCount(ContentList), Vek_GenericListCount(MasterAssignsList));
    struct AssignsNode* copy = Find(ContentList, "MULTI:");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, multi);
    EXPECT_EQ(copy->an_Multi, 1);
    EXPECT_EQ(copy->an_Selected, 1);
    EXPECT_STREQ(copy->an_Key, "[Ass]MULTI:");
    Vek_ClearGenericList(ContentList);
}

TEST_F(Assigns, MultiAssignDirectoriesInOrder) {
    // Lower case on purpose: assign names match regardless of case.
    ASSERT_TRUE(GetMultiAssign("multi:"));
    EXPECT_EQ(MultiPaths(), "data:a,data:b,Root:home/user/c");
    ASSERT_TRUE(GetMultiAssign("LIBS:"));
    // Each call replaces the earlier result, so the three paths of MULTI are gone and one remains.
    EXPECT_EQ(MultiPaths(), "Root:home/user/System/Libs");
    ASSERT_TRUE(GetMultiAssign("NOSUCH:"));  // emptied, nothing found
    EXPECT_EQ(MultiPaths(), "");
}

TEST_F(Assigns, FullPath) {
    // Known text in the buffer shows that a failed lookup leaves it alone.
    char path[1024] = "untouched";
    EXPECT_FALSE(GetFullPathForAssign("NOSUCH:", path));
    EXPECT_STREQ(path, "untouched");
    ASSERT_TRUE(GetFullPathForAssign("libs:", path));
    EXPECT_STREQ(path, "Root:home/user/System/Libs");
    ASSERT_TRUE(GetFullPathForAssign("MULTI:", path));
    // Of a multi-assign's directories only the first is returned.
    EXPECT_STREQ(path, "data:a");
}

TEST_F(Assigns, ChooserAnswers) {
    ASSERT_TRUE(InfoData_Init());
    ASSERT_TRUE(GetMultiAssign("MULTI:"));
    const struct {
        const char* what;
        intuition::ScriptedAnswer answer;
        // The zero-based row picked, or -1 for leaving without a pick. Escape carries row 0 and
        // still expects -1, so the row counts only with an action that accepts it.
        LONG expected;
    } cases[] = {
        {"double-click on the third row", {2, "doubleclick", false}, 2},
        {"double-click on the first row", {0, "doubleclick", false}, 0},
        {"Cancel button", {5, "", false}, -1},
        {"Escape", {0, "escape", false}, -1},
        {"Return on the second row", {1, "return", false}, 1},
        {"Return with nothing selected", {-1, "return", false}, -1},
        {"close gadget", {0, "", true}, -1},
    };
    for (const auto& c : cases) {
        // Each case starts afresh, so that exactly one request is on record after the call.
        intuition::ResetScriptedAnswers();
        intuition::EnableScriptedAnswers(true);
        intuition::QueueScriptedAnswer(c.answer);
        EXPECT_EQ(GetMultiAssignReq("MULTI:"), c.expected) << c.what;
        auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(requests[0].body, "Select multi-assign path for MULTI:");
        // The chooser's rows must be gone after every way out, picked or cancelled.
        EXPECT_TRUE(exec::IsListEmpty(MultiAssignLBList));
    }
    InfoData_ShutDown();
}

// The chooser's own window with real input: the user's action runs once
// the window is shown.
class ChooserWindow : public Assigns {
  protected:
    // GetMultiAssignReq returns only once the chooser is answered, so the action has to be queued
    // before the call and run from the chooser's event loop.
    LONG Run(const std::function<void(QWidget*, QTableView*)>& act) {
        intuition::EnableScriptedAnswers(false);
        // The lambda refers to itself and to act by reference, which holds while Run waits in the
        // call below.
        std::function<void()> poll = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* view = w->isVisible() ? w->findChild<QTableView*>() : nullptr;
                // Returning here arms no further timer, so the action runs once; until a visible
                // window with a table appears, the poll repeats every 10 ms.
                if (view) return act(w, view);
            }
            QTimer::singleShot(10, poll);
        };
        QTimer::singleShot(0, poll);
        return GetMultiAssignReq("MULTI:");
    }
    // The point is in viewport coordinates, so clicks must be sent to the viewport and not to the
    // view.
    static QPoint Cell(QTableView* view, int row) { return view->visualRect(view->model()->index(row, 0)).center(); }
    static void Key(QWidget* w, int key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
        QCoreApplication::sendEvent(w, &press);
    }
};

TEST_F(ChooserWindow, UserInput) {
    intuition::EnsureGui();
    ASSERT_TRUE(InfoData_Init());
    ASSERT_TRUE(GetMultiAssign("MULTI:"));
    EXPECT_EQ(Run([](QWidget*, QTableView* view) {
                  // The plain click selects row 2 before the double-click accepts it.
                  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Cell(view, 2));
                  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, Cell(view, 2));
              }),
              2);
    EXPECT_EQ(Run([](QWidget* w, QTableView* view) {
                  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Cell(view, 1));
                  Key(w, Qt::Key_Return, "\r");
              }),
              1);
    EXPECT_EQ(Run([](QWidget* w, QTableView*) { Key(w, Qt::Key_Return, "\r"); }), -1);  // nothing selected
    EXPECT_EQ(Run([](QWidget* w, QTableView*) { Key(w, Qt::Key_Escape, "\x1b"); }), -1);
    EXPECT_EQ(Run([](QWidget* w, QTableView*) { w->close(); }), -1);
    InfoData_ShutDown();
}

}  // namespace
