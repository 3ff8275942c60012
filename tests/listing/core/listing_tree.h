// A private system (SystemTree) with the memory pool, preferences and the
// program's lists, for the walks over its data disk.
#pragma once

#include "listing/discovery.h"
#include "listing/lists_setup.h"
#include "prefs/prefs_record.h"
#include "support/memory.h"
#include "support/system_tree_fixture.h"

class ListingTree : public SystemTree {
  protected:
    void SetUp() override {
        SystemTree::SetUp();
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        ASSERT_TRUE(DefaultPrefs());
        ASSERT_TRUE(SetUpGenericLists());
    }
    void TearDown() override {
        for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            FreeDOSNodeComment(reinterpret_cast<struct DOSNode*>(n));
        FreeGenericLists();
        FreePrefs();
        Vek_MemoryCleanup();
        SystemTree::TearDown();
    }
};
