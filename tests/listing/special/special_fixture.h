// The special content lists without a window: a content listbrowser, the
// Parent, Reload, search and view-style gadgets, the column sets, and an
// image table whose image in slot k is k pixels wide, so that a row's
// picture tells which table image it copies.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "listing/current_records.h"
#include "platform/exec/nodes.h"
#include "support/system_tree_fixture.h"

class SpecialListTest : public SystemTree {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of lblist2, and attributes of one row or cell.
    int RowCount() const;
    exec::Node* Row(int index) const;
    static IPTR RowAttr(exec::Node* row, ULONG tag);
    static IPTR CellAttr(exec::Node* row, LONG column, ULONG tag);
    static std::string CellText(exec::Node* row, LONG column);
    static std::string CellLabel(exec::Node* row, LONG column);  // text of a label image
    static LONG CellImageWidth(exec::Node* row, LONG column);    // 0 without an image
    static BOOL Disabled(LONG slot);
    // Releases the rows and their objects as the caller of a build does.
    void ReleaseRows();
};

GenericNode* AddRecordTo(GenericList* list, ULONG size);
// An icon file for name (an Amiga path without ".info") whose picture is
// width pixels wide and 6 high.
void PutIconOfWidth(const char* name, ULONG width);
