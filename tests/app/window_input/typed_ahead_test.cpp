// Keys typed while the window builds a large drawer in turns: kept while it
// is built and acted on once it shows, in the order typed.
#include <QApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/app_services.h"
#include "browse/window_gadgets.h"
#include "input_fixture.h"
#include "listing/drawer_turns.h"
#include "listing/records.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "window/gadget_ids.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

namespace {

namespace fs = std::filesystem;

class TypedAhead : public WindowInputTest {
  protected:
    // A drawer large enough to be built in turns, with one "zeta" entry.
    void MakeBigDrawer() {
        fs::create_directories(Host("data/Big"));
        for (int i = 0; i < 6000; ++i) std::ofstream(Host("data/Big/f" + std::to_string(i)));
        std::ofstream(Host("data/Big/zeta.txt")) << "zeta";
    }
    // Goes to the drawer as the window's loop does, in turns.
    static void GoInTurns(const char* path) {
        DrawerOpensInTurns opens(FALSE);
        TypeInPathField(path);
    }
    static bool KeepsKeys() {
        IPTR keep = 0;
        intuition::GetAttr(intuition::WINDOW_KeepKeys, Objects[OID_WINDOW], &keep);
        return keep != 0;
    }
    // The build's turns run out, the window's input read between them as
    // the loop does, then until the state holds (the kept keys come one to
    // a turn).
    template <typename State>
    static bool BuildThenReadUntil(State holds) {
        while (DrawerBuildRunning()) {
            RunDrawerBuildTurn();
            Pump();
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!holds() && std::chrono::steady_clock::now() < deadline) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return holds();
    }
};

// A letter typed ahead selects in the new list, and the Shift+Del after it
// deletes that entry; Amiga+A typed meanwhile selects the whole new list.
TEST_F(TypedAhead, KeysTypedWhileADrawerIsBuiltActOnIt) {
    MakeBigDrawer();
    GoInTurns("data:Big");
    ASSERT_TRUE(DrawerBuildRunning()) << "built in one turn";
    EXPECT_TRUE(KeepsKeys());
    Key(Qt::Key_Z);
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(fs::exists(Host("data/Big/zeta.txt")));
    EXPECT_TRUE(BuildThenReadUntil([this] { return !fs::exists(Host("data/Big/zeta.txt")); }));
    EXPECT_FALSE(KeepsKeys());
    EXPECT_STREQ(CurrentPath, "data:Big");

    GoInTurns("data:Fix");
    GoInTurns("data:Big");
    ASSERT_TRUE(DrawerBuildRunning()) << "built in one turn";
    Key(Qt::Key_A, Qt::MetaModifier);
    EXPECT_TRUE(BuildThenReadUntil([] {
        return GetWindowGadgetAttr(OID_CONTENT, gadgets::LISTBROWSER_NumSelected, 0) == 6000;
    }));
}

// Amiga+N typed while a drawer is built from another kind of list (the
// Computer list, where it picks nothing) opens the new-drawer requester once
// the drawer shows, and the drawer is made there; the keys stay kept until
// then, though putting up the rows frees the list shown before.
TEST_F(TypedAhead, AnAmigaKeyTypedWhileADrawerIsBuiltPicksFromTheDrawersMenus) {
    MakeBigDrawer();
    PickMenu(MID_GO_COMPUTER_HEADER);
    ASSERT_EQ(LBLocation, LBL_COMPUTER);
    GoInTurns("data:Big");
    ASSERT_TRUE(DrawerBuildRunning()) << "built in one turn";
    Key(Qt::Key_N, Qt::MetaModifier);
    intuition::QueueScriptedAnswer({.text = "made"});
    intuition::QueueScriptedAnswer({.text = "return"});
    while (DrawerBuildRunning() && LBLocation != LBL_CONTENT) RunDrawerBuildTurn();
    EXPECT_TRUE(KeepsKeys()) << "given with the rows, before the drawer's texts and menus";
    EXPECT_TRUE(BuildThenReadUntil([this] { return fs::is_directory(Host("data/Big/made")); }))
        << "no drawer made in the drawer built";
    EXPECT_STREQ(CurrentPath, "data:Big");
}

// The drawer shown read again (changed from outside) keeps no keys.
TEST_F(TypedAhead, ADrawerReadAgainKeepsNoKeys) {
    MakeBigDrawer();
    GoInTurns("data:Big");
    BuildThenReadUntil([] { return true; });
    GoInTurns("data:Big");
    EXPECT_FALSE(KeepsKeys());
    BuildThenReadUntil([] { return true; });
}

}  // namespace
