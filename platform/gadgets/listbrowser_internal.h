// The records behind listbrowser nodes and objects (shared by the class and its view).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gadgets/listbrowser.h"
#include "platform/graphics/text.h"

namespace gadgets::lb {

// Every row holds one per column: the flags sit together at the end so the
// cell has no padding between its fields.
struct Cell {
    CONST_STRPTR text = nullptr;  // points into `copy` when copied
    std::string copy;
    LONG* integer = nullptr;
    Object* image = nullptr;
    Object* selImage = nullptr;
    LONG fgPen = -1;
    LONG bgPen = -1;
    LONG fillPen = -1;
    ULONG justify = LCJ_LEFT;
    ULONG softStyle = 0;
    LONG maxChars = 0;  // 0: no limit
    bool copied = false;
    bool editable = false;
};

// A listbrowser node: an exec node followed by the row's data.
struct NodeRec {
    exec::Node node;
    ULONG flags = 0;
    bool selected = false;
    bool checkBox = false;
    bool checked = false;
    UWORD generation = 1;
    APTR userData = nullptr;
    std::vector<Cell> cells;
    LONG ordinal = -1;  // position in the attached list (host)
};

inline NodeRec* Rec(exec::Node* n) { return reinterpret_cast<NodeRec*>(n); }
inline const NodeRec* Rec(const exec::Node* n) { return reinterpret_cast<const NodeRec*>(n); }

// Copies a text into a cell, cut at a UTF-8 character boundary to maxBytes (0: whole).
void SetCellText(Cell& c, CONST_STRPTR text, bool copy);
// True when a node is shown (hierarchy and LBFLG_HIDDEN).
inline bool Hidden(const NodeRec* r) { return (r->flags & LBFLG_HIDDEN) != 0; }
bool Selectable(const NodeRec* r);

// Instance data of a listbrowser object (the class slice holds a pointer to it).
struct Data {
    exec::List* labels = nullptr;
    ColumnInfo* columns = nullptr;
    std::vector<exec::Node*> all;  // the attached list in order
    std::vector<LONG> shown;       // ordinals of the rows shown
    bool multiSelect = false;
    bool persistSelect = false;
    bool showSelected = false;
    bool hierarchical = false;
    bool editable = false;
    bool columnTitles = false;
    bool titleClickable = false;
    bool autoFit = false;
    bool vertSeparators = false;
    bool horizSeparators = false;
    bool borderless = false;
    bool verticalProp = true;
    bool horizontalProp = false;
    bool autoWheel = true;
    bool checkBoxes = false;
    IPTR striping = LBS_NONE;
    LONG spacing = 0;
    const graphics::TextAttr* font = nullptr;  // GA_TextAttr; nullptr: the screen's font
    LONG virtualWidth = 0;
    LONG top = 0;
    LONG selected = -1;
    exec::Node* selectedNode = nullptr;
    LONG makeVisible = -1;
    LONG sortColumn = -1;
    LONG editNode = -1;
    LONG editColumn = 0;
    ULONG relEvent = 0;
    LONG relColumn = -1;
    LONG mouseX = 0;
    LONG mouseY = 0;
    utility::Hook* hintHook = nullptr;
    Object* showImage = nullptr;
    Object* hideImage = nullptr;
    Object* leafImage = nullptr;
    ULONG generation = 0;  // bumped when the rows change (views reload)
    LONG pageRows = 10;    // rows a page holds (the view tells)
    IPTR hscroll = 0;      // a sideways LBP_ the view has yet to carry out
};

inline LONG PageRows(const Data* d) { return d->pageRows; }

Data* DataOf(Object* o);
// Column infos being freed: every listbrowser still showing one lets go of
// it, so that a window closed afterwards (its header asked for its size as
// it hides) never reads the freed titles.
void ForgetColumnInfo(const ColumnInfo* ci);
// Reads the attached list into `all` and `shown`.
void Rebuild(Data* d);
// Recomputes only which rows are shown (after a branch opened or closed).
void RebuildShown(Data* d);
LONG NumSelected(const Data* d);
// The user's selection: a click on row `ordinal` with the qualifiers given.
// Writes LBNA_Selected into the nodes and the gadget's Selected/SelectedNode.
void ClickRow(Data* d, LONG ordinal, bool shift, bool ctrl);
// Opens or closes a branch; answers the event (LBRE_SHOWCHILDREN/HIDECHILDREN) or 0.
ULONG ToggleBranch(Data* d, LONG ordinal);
// Ends an inline edit: writes the text into the cell (bounded by LBNCA_MaxChars).
bool CommitEdit(Data* d, LONG ordinal, LONG column, const std::string& text);

}  // namespace gadgets::lb
