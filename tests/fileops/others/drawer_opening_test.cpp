// A drawer the user opens is built in turns when it is large: until its rows
// show, every command acts on the drawer whose rows show, by its rows and by
// its path, and the new drawer is named nowhere.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fileops/delete_files.h"
#include "fileops/fileops_services.h"
#include "fileops/new_drawer.h"
#include "listing/drawer_reading.h"
#include "listing/drawer_turns.h"
#include "others_fixture.h"
#include "support/bounded_copy.h"

namespace {

enum : LONG { DELETE_OK = 5 };

class DrawerOpening : public ShownDrawerTest {
protected:
    static constexpr int kBigFiles = 6000;  // several turns of reading

    void SetUp() override {
        ShownDrawerTest::SetUp();
        MakeDrawer("Big");
        for (int i = 0; i < kBigFiles; ++i) std::ofstream(Host("Big/b" + std::to_string(i)));
        Write(Fix("a"), "a");
        Write(Fix("b"), "b");
    }

    // data:Fix shown with "a" selected, and data:Big opened by the window,
    // its build left running.
    void OpenBigOverFix() {
        Show({"a"});
        entered_ = shown_ = false;
        BoundedCopy(CurrentPath, "data:Big", sizeof CurrentPath);
        {
            DrawerOpensInTurns opens(FALSE);
            ASSERT_TRUE(ScanDrawerThen(&NoteShown, [this] { entered_ = true; }));
        }
        ASSERT_TRUE(DrawerBuildRunning()) << "built in one turn";
    }

    void FinishBuild() {
        while (DrawerBuildRunning()) RunDrawerBuildTurn();
    }

    static void NoteShown() { shown_ = true; }
    static bool IsFix(const std::string& path) { return path == "data:Fix" || path == "data:Fix/"; }

    bool entered_ = false;
    static inline bool shown_ = false;
};

TEST_F(DrawerOpening, CommandsActOnTheShownDrawerUntilTheNewRowsShow) {
    struct Case {
        const char* what;
        std::function<void()> command;
        std::string madeInFix;  // what the command leaves in Fix, "" for none
        std::string goneFromFix;
    } cases[] = {
        {"a new drawer", [] { NewDrawer("made", 0); }, "made", ""},
        {"delete of the selected row",
         [] {
             Answer(DELETE_OK);
             DeleteFiles(TRUE);
         },
         "", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!Exists(Fix("a"))) Write(Fix("a"), "a");
        OpenBigOverFix();
        EXPECT_TRUE(IsFix(CurrentPath)) << CurrentPath;
        EXPECT_FALSE(entered_) << "the location named the new drawer before its rows showed";
        ASSERT_NE(Record("a"), nullptr);
        EXPECT_EQ(Records().size(), 2u);
        c.command();
        if (!c.madeInFix.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(Fix(c.madeInFix)));
        }
        if (!c.goneFromFix.empty()) {
            EXPECT_FALSE(Exists(Fix(c.goneFromFix)));
        }
        EXPECT_FALSE(Exists(Host("Big/made")));
        EXPECT_EQ(Names(Host("Big")).size(), size_t(kBigFiles));
        // The open goes on.
        FinishBuild();
        EXPECT_STREQ(CurrentPath, "data:Big/");
        EXPECT_EQ(Records().size(), size_t(kBigFiles));
        std::filesystem::remove_all(Fix("made"));
    }
}

// Left alone, the open names the new drawer with its rows, in one turn, and
// shows the texts that go with them in the next.
TEST_F(DrawerOpening, TheNewDrawerIsNamedWithItsRows) {
    OpenBigOverFix();
    while (DrawerBuildRunning() && !entered_) {
        EXPECT_TRUE(IsFix(CurrentPath)) << CurrentPath;
        EXPECT_FALSE(entered_);
        EXPECT_EQ(Records().size(), 2u);
        RunDrawerBuildTurn();
    }
    EXPECT_TRUE(entered_);
    EXPECT_STREQ(CurrentPath, "data:Big/");
    EXPECT_EQ(Records().size(), size_t(kBigFiles));
    // Its texts follow in the next turn, in one of their own.
    EXPECT_FALSE(shown_);
    RunDrawerBuildTurn();
    EXPECT_TRUE(shown_);
    FinishBuild();
}

}  // namespace
