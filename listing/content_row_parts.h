// The parts of one drawer row: its picture, its Details cells and its label
// images. Used by the row builder only.
#pragma once

#include <vector>

#include "listing/content_rows.h"
#include "listing/path_set.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/utility/tagitem.h"

struct RowBuild {
    LONG style;
    ThumbnailBox thumb;
    // The paths of ContentList: an entry has its own icon when its icon
    // file is one of them.
    PathSet paths;
};

struct ContentRowSteps {
    RowBuild build{0, {64, 64}, {}};
    exec::MinNode* next = nullptr;  // the record whose row comes next
    ULONG made = 0;                 // records passed so far
    ULONG looked = 0;               // records looked at for icon files, before the rows
    bool pathsKnown = false;
    gadgets::ListBrowserFoundRows found;  // the rows made, for the listbrowser to attach them unwalked
};

// The row's picture by view style (the copies and loads of its rules), or nullptr.
intuition::Object* ChooseRowPicture(struct ContentNode* record, const RowBuild& build);

// The thumbnail of a picture or a sound's cover, read from the entry's file
// (a row chosen for one by ChooseRowPicture waits for it).
intuition::Object* MakeThumbnailNow(struct ContentNode* record, ULONG width, ULONG height);

// Appends the cells of the shown Details columns (from column 1 on).
void AppendDetailsCells(std::vector<utility::TagItem>& tags, struct ContentNode* record, const EntryStyle& style,
                        LONG background);
// Points the sound cells of a Details row made by AppendDetailsCells at the
// record's sound facts (rows made before the record had them show "").
void PointSoundCells(exec::Node* row, const struct ContentNode* record);
// Label 1 (name, new line, info text) and label 2 (Content style).
intuition::Object* MakeNameLabel(struct ContentNode* record, LONG style, const EntryStyle& entry);
intuition::Object* MakeContentLabel2(struct ContentNode* record);
// The link target that LinksList keeps for a link record ("" when none).
CONST_STRPTR LinkTargetOf(const struct ContentNode* record);
