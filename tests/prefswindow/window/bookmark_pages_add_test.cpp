// The Add menu of the Bookmarks and Favorites pages: a ready entry asks only
// for its name, Custom asks for a drawer first and proposes its last part as
// the name; the new row is shown selected at the end, and a cancelled
// requester adds nothing.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "browse/bookmark_records.h"
#include "doubles/doubles.h"
#include "doubles/edit_controls.h"
#include "listing/global_lists.h"
#include "listing/records.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "prefswindow/bookmark_editor_records.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;
using Record = std::tuple<ULONG, std::string, std::string>;  // kind, name, drawer

// Drives the two pages against queued drawer answers and doubles of the name requesters. Each Run
// takes a list of steps that act on the open window in order: some click, some set what the next
// requester answers, and some copy what the list shows into locals. The expectations are checked
// from those copies after Run has returned. TearDown puts the double's answer and text back, as
// they are globals that would carry over into the next test.
class BookmarkPagesAdd : public PrefsWindowWithRequesters {
protected:
    void TearDown() override {
        ToolsDoubleEditAnswer = 1;
        ToolsDoubleEditText = nullptr;
        PrefsWindowWithRequesters::TearDown();
    }
};

// Row 0 asks for a drawer; row 3 makes an LBL_WORKBENCH record without one.
constexpr LONG kCustomRow = 0, kWorkbenchRow = 3;

TEST_F(BookmarkPagesAdd, AReadyEntryOrAPickedDrawerIsAddedAndShownSelected) {
    const struct {
        const char* page;
        LONG number;
        UWORD list, add;
        GenericList* records;
    } pages[] = {
        {"Bookmarks", PAGE_BOOKMARKS, PGID_BOOKMARKS_LIST, PGID_BOOKMARK_ADD, MasterBookmarksList},
        {"Favorites", PAGE_FAVORITES, PGID_FAVORITES_LIST, PGID_FAVORITE_ADD, MasterFavoritesList},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        Vek_ClearGenericList(p.records);
        const UWORD list = p.list, add = p.add;
        // Builds a step instead of acting at once. The inner lambda holds its own copies of the
        // numbers, since it runs after addRow has returned.
        const auto addRow = [add](LONG row) {
            return [add, row] {
                Set(add, gadgets::CHOOSER_Selected, static_cast<IPTR>(row));
                Click(add);
            };
        };
        std::vector<std::vector<std::string>> shown;
        std::vector<LONG> selected;
        // The row number comes back unsigned, so it goes through a signed type for "nothing
        // selected" to read as -1.
        const auto note = [&shown, &selected, list] {
            shown.push_back(ShownTexts(list));
            selected.push_back(static_cast<LONG>(static_cast<SIPTR>(Get(list, gadgets::LISTBROWSER_Selected))));
        };
        std::vector<Record> records;
        GenericList* master = p.records;
        const bool favorites = master == MasterFavoritesList;
        // Copies the records while the window is still open, so the check does not hang on what
        // Cancel does with the list.
        const auto keep = [&records, master, favorites] {
            for (LONG i = 0; i < Vek_GenericListCount(master); ++i) {
                GenericNode* n = Vek_GetGenericListNode(master, i);
                if (favorites) {
                    const auto* f = static_cast<FavoritesNode*>(n);
                    records.emplace_back(f->fn_Kind, f->fn_Name, f->fn_Path);
                } else {
                    const auto* b = static_cast<BookmarksNode*>(n);
                    records.emplace_back(b->bn_Kind, b->bn_Name, b->bn_Path);
                }
            }
        };
        // Only Custom uses up a queued answer: the first Custom gets the drawer and the second is
        // cancelled. The two Workbench adds ask for no drawer.
        QueueScriptedAnswer(ScriptedAnswer{.text = "Work:Projects"});
        QueueScriptedAnswer(ScriptedAnswer{.cancel = true});
        // Two adds succeed and two are called off at different places: the third when the name
        // requester answers 0, the fourth at the drawer requester, with the name answer back at 1
        // so that only the drawer can stop it. The text "Disks" appears in the first row only; the
        // second takes "Projects" from "Work:Projects".
        EXPECT_EQ(Run(p.number, {[] { ToolsDoubleEditText = "Disks"; }, addRow(kWorkbenchRow), note,
                                 addRow(kCustomRow), note, [] { ToolsDoubleEditAnswer = 0; }, addRow(kWorkbenchRow),
                                 note, [] { ToolsDoubleEditAnswer = 1; }, addRow(kCustomRow), note, keep,
                                 [] { Click(PGID_CANCEL); }}),
                  PREFS_RESULT_CANCEL);
        EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                             {"Disks"}, {"Disks", "Projects"}, {"Disks", "Projects"}, {"Disks", "Projects"}}));
        // After each cancelled add the row added last, 1, is still the selected one.
        EXPECT_EQ(selected, (std::vector<LONG>{0, 1, 1, 1}));
        // Custom is stored as LBL_CONTENT with its drawer; the ready entry has an empty one.
        EXPECT_EQ(records,
                  (std::vector<Record>{{LBL_WORKBENCH, "Disks", ""}, {LBL_CONTENT, "Projects", "Work:Projects"}}));
        const std::string title = Vek_LocaleString(favorites ? 404 : 403);
        // Two different requesters were asked, and both must carry the page's own title.
        EXPECT_EQ(doubles::LastArguments()["EditNode"], title);
        EXPECT_EQ(doubles::LastArguments()["EditNodeNoDrawer"], title);
    }
}

// Edit asks again for the selected entry's name and shows the list anew with
// the entry still selected; with nothing selected it asks nothing.
TEST_F(BookmarkPagesAdd, EditRenamesOnlyASelectedEntryAndKeepsItSelected) {
    const struct {
        const char* page;
        LONG number;
        UWORD list, edit;
        const char* rename;
    } pages[] = {
        {"Bookmarks", PAGE_BOOKMARKS, PGID_BOOKMARKS_LIST, PGID_BOOKMARK_EDIT, "RenameBookmarks"},
        {"Favorites", PAGE_FAVORITES, PGID_FAVORITES_LIST, PGID_FAVORITE_EDIT, "RenameFavorites"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        const bool favorites = p.number == PAGE_FAVORITES;
        GenericList* master = favorites ? MasterFavoritesList : MasterBookmarksList;
        Vek_ClearGenericList(master);
        for (const char* name : {"One", "Two"}) {
            if (favorites) ASSERT_NE(AddFavoriteRecord(master, LBL_CONTENT, name, "Work:"), nullptr);
            else ASSERT_NE(AddBookmarkRecord(master, LBL_CONTENT, name, "Work:"), nullptr);
        }
        // What the name requester leaves in the record.
        const auto renamed = [master, favorites] {
            char* name = favorites ? static_cast<FavoritesNode*>(Vek_GetGenericListNode(master, 1))->fn_Name
                                   : static_cast<BookmarksNode*>(Vek_GetGenericListNode(master, 1))->bn_Name;
            // Written before Edit is clicked: the requester's double is only counted here, and row
            // 1 then has to show the name found in the record.
            BoundedCopy(name, "Renamed", 128);
        };
        const UWORD list = p.list, edit = p.edit;
        std::vector<std::string> shown;
        LONG selected = -1;
        // Starting values that no good run gives, so a step that was left out cannot pass
        // unnoticed.
        int asked = -1, askedWithout = -1;
        bool editOffWithout = false;
        EXPECT_EQ(Run(p.number, {[list] {
                                     Set(list, gadgets::LISTBROWSER_Selected, 1);
                                     Click(list);
                                 },
                                 renamed, [edit] { Click(edit); },
                                 [&] {
                                     shown = ShownTexts(list);
                                     selected = static_cast<LONG>(
                                         static_cast<SIPTR>(Get(list, gadgets::LISTBROWSER_Selected)));
                                     asked = doubles::CallCount(p.rename);
                                 },
                                 [list] {
                                     // -1 takes the selection away, and the click lets the page
                                     // notice it.
                                     Set(list, gadgets::LISTBROWSER_Selected, static_cast<IPTR>(-1));
                                     Click(list);
                                 },
                                 [edit] { Click(edit); },
                                 [&] {
                                     askedWithout = doubles::CallCount(p.rename);
                                     editOffWithout = Get(edit, intuition::GA_Disabled) != 0;
                                 },
                                 [] { Click(PGID_CANCEL); }}),
                  PREFS_RESULT_CANCEL);
        EXPECT_EQ(shown, (std::vector<std::string>{"One", "Renamed"}));
        EXPECT_EQ(selected, 1);
        EXPECT_EQ(asked, 1);
        // The calls are counted from the start of the run, so a count that is still 1 means the
        // second click asked nothing.
        EXPECT_EQ(askedWithout, 1);
        EXPECT_TRUE(editOffWithout);
        doubles::Reset();
    }
}

}  // namespace
