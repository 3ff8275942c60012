// The lists a tab's content pane has, with the drawer's rows shown in a list
// of the test's own: what a drawer read into the pane needs. A copy set up
// already has the memory pool and the global lists; they stay its own.
#pragma once

#include <gtest/gtest.h>

#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/drawer_turns.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "platform/exec/exec.h"
#include "support/memory.h"
#include "window/window_services.h"

namespace app_test {

class ContentLists {
  public:
    void SetUp() {
        ownPool_ = Vek_MemoryPool == nullptr;
        if (ownPool_) {
            ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
            ASSERT_TRUE(SetUpGenericLists());
            ASSERT_TRUE(SetUpOtherLists());
        }
        ASSERT_TRUE(CreateColumnInfoAll());
        ContentList = Vek_CreateGenericList();
        LinksList = Vek_CreateGenericList();  // as every tab has
        exec::NewList(&rows_);
        lblist2 = &rows_;
        LBLocation = LBL_CONTENT;
    }
    void TearDown() {
        EndDrawerBuilds();  // the list a read replaced goes in turns
        LBLocation = LBL_NONE;
        FreeContentList(TRUE);
        lblist2 = nullptr;
        Vek_DeleteGenericList(ContentList);
        Vek_DeleteGenericList(LinksList);
        ContentList = LinksList = nullptr;
        FreeColumnInfoAll();
        if (!ownPool_) return;
        FreeOtherLists();
        FreeGenericLists();
        Vek_MemoryCleanup();
    }

  private:
    exec::List rows_;
    bool ownPool_ = false;
};

}  // namespace app_test
