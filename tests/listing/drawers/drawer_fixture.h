// A private machine for the drawer tests: a temporary tree with a fixture
// mount table whose data volume ("data:", DH1:) holds the test drawers, the
// memory pool, the program's lists, the column sets, a preferences record,
// the label class and a window image table of distinct sizes, so that every
// row picture tells which table image it was copied from.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/private_tree_config.h"
#include "listing/current_records.h"
#include "platform/dos/namespace.h"

class DrawerTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A host file or drawer below the data volume ("Fix/a.txt").
    void WriteFile(const std::string& rel, const std::string& text = "x");
    void MakeDrawer(const std::string& rel);
    void MakeSymlink(const std::string& target, const std::string& rel);
    std::string Host(const std::string& rel) const { return root_ + "/data/" + rel; }

    // Reads path (an Amiga path) with ScanDrawer.
    BOOL Scan(const std::string& path);
    struct ContentNode* Record(const std::string& name, int nth = 0);
    std::vector<struct ContentNode*> Records() const;
    std::vector<exec::Node*> Rows() const;

    std::string tmp_;
    std::string root_;
};

// The width of the window image a row picture was copied from is its slot.
LONG ImageSlot(intuition::Object* image);
