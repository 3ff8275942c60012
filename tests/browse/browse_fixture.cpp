/*
 * Builds and tears down the state each browsing test runs against, and reads results back out of
 * it. SetUp works from the bottom up: a private directory tree, then the memory pool, preferences,
 * lists, columns, images and finally the gadgets. TearDown starts with the tabs, while gadgets,
 * lists and pool still exist, and frees the pool after all that was set up on it. Both walk
 * kMadeSlots, so a gadget slot added there is made and disposed of without further edits. The
 * static helpers read the same globals the tested code changes, so they show the state at the
 * moment of the call.
 */
#include "browse_fixture.h"

#include <filesystem>

#include "browse/cursors.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "common/prefs_defaults.h"
#include "common/private_system_tree.h"
#include "doubles/doubles.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "support/gui/gui_env.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "platform/dos/locks.h"
#include "platform/gadgets/bitmap.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/clicktab.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/graphics/bitmap.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/scripted.h"
#include "support/images.h"
#include "support/memory.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

constexpr LONG kMadeSlots[] = {OID_TABS, OID_HISTORY_POPUP, OID_BACK, OID_FORWARD, OID_HISTORY,
                               OID_NAVIGATION, OID_CONTENT};

intuition::Class* ClassOfSlot(LONG slot) {
    switch (slot) {
        case OID_TABS: return gadgets::ClickTabClass();
        case OID_HISTORY_POPUP: return gadgets::ChooserClass();
        case OID_NAVIGATION:
        case OID_CONTENT: return gadgets::ListBrowserClass();
        // Back, Forward and History land here, as would a slot added to kMadeSlots without a case
        // of its own.
        default: return gadgets::ButtonClass();
    }
}

}  // namespace

void BrowseTest::SetUp() {
    PrivateSystemTreePaths paths;
    MakePrivateSystemTree("browse", paths, {"Alpha", "Beta", "Gamma", "Delta", "Work2"});
    tmp_ = paths.tmp;
    // CurrentDir hands back the lock it replaces, which the caller must then free.
    dos::UnLock(dos::CurrentDir(ZERO));
    ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
    ASSERT_TRUE(DefaultPrefs());
    ApplyPrefsDefaults();
    ASSERT_TRUE(SetUpGenericLists());
    ASSERT_TRUE(SetUpOtherLists());
    RestoreDefaultColumnInfos();
    ASSERT_TRUE(CreateColumnInfoAll());
    LabelClass = gadgets::LabelClass();
    // Widths cycle from 4 to 43: slot 39 gives 43, slot 40 gives 4 again.
    for (LONG slot = 1; slot < 142; ++slot) ImgObjects[slot] = Vek_CreateEmptyImage(ULONG(slot % 40 + 4), 4);
    // Drops calls recorded during the steps above, so a test's counts start from zero.
    doubles::Reset();
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    for (LONG slot : kMadeSlots)
        Objects[slot] = intuition::NewObject(ClassOfSlot(slot), nullptr, intuition::GA_ID, slot, utility::TAG_END);
}

void BrowseTest::TearDown() {
    FreeAllTabs(TRUE);
    for (LONG slot : kMadeSlots) {
        intuition::DisposeObject(Objects[slot]);
        Objects[slot] = nullptr;
    }
    for (auto*& image : ImgObjects) {
        FreeImage(image);
        image = nullptr;
    }
    LabelClass = nullptr;
    FreeColumnInfoAll();
    FreeOtherLists();
    FreeGenericLists();
    FreePrefs();
    Vek_MemoryCleanup();
    intuition::EnableScriptedAnswers(false);
    // tmp_ is set before the first assertion in SetUp, so the tree is removed even when a later
    // step fails.
    if (!tmp_.empty()) std::filesystem::remove_all(tmp_);
}

// Clears the pointers alone and frees no record, since a test may have pointed them at its own
// local structs.
void BrowseTest::ForgetCurrentRecords() {
    BookmarksNode = nullptr;
    FavoritesNode = nullptr;
    FTPSitesNode = nullptr;
    DevicesNode = nullptr;
    AssignsNode = nullptr;
    OS4DepotNode = nullptr;
    AminetNode = nullptr;
    ArchiveNode = nullptr;
    LinksNode = nullptr;
    WorkbenchNode = SearchNode = DuplicateFileNode = ContentNode = nullptr;
}

bool BrowseTest::Disabled(LONG slot) {
    IPTR disabled = 0;
    intuition::GetAttr(intuition::GA_Disabled, Objects[slot], &disabled);
    return disabled != 0;
}

std::vector<std::string> BrowseTest::HistoryLabels() {
    std::vector<std::string> labels;
    for (exec::Node* node = exec::GetHead(HistoryChooserList); node; node = exec::GetSucc(node)) {
        IPTR text = 0, image = 0;
        gadgets::GetChooserNodeAttrs(node, gadgets::CNA_Text, &text, gadgets::CNA_Image, &image, utility::TAG_END);
        // A checked entry "Alpha" comes out as "*Alpha"; image stays 0 for a node that has none.
        labels.push_back(std::string(image ? "*" : "") + reinterpret_cast<const char*>(text));
    }
    return labels;
}

std::vector<std::string> BrowseTest::HistoryPaths() {
    std::vector<std::string> paths;
    for (LONG i = 0; i < Vek_GenericListCount(HistoryList); ++i)
        paths.push_back(static_cast<struct HistoryNode*>(Vek_GetGenericListNode(HistoryList, i))->hn_Path);
    return paths;
}

std::vector<std::string> BrowseTest::RequesterBodies() {
    std::vector<std::string> bodies;
    for (const auto& request : intuition::RecordedRequests()) bodies.push_back(request.body);
    return bodies;
}
