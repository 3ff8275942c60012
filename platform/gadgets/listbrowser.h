// listbrowser.gadget: a list of rows with columns, shown by a Qt item view.
//
// The object keeps the attached exec list of nodes; the program builds rows
// with AllocListBrowserNode and reads them back with GetListBrowserNodeAttrs,
// with or without a window. Selections the user makes are written back into
// the nodes (LBNA_Selected) before the gadget-up is queued; LISTBROWSER_RelEvent
// tells what the gadget-up was about.
#pragma once

#include <vector>

#include "platform/exec/nodes.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/gadgetclass.h"

namespace gadgets {

using intuition::Class;
using intuition::Object;
using utility::Tag;
using utility::TagItem;

// ---- gadget attributes -----------------------------------------------------
constexpr Tag LISTBROWSER_Dummy = 0x85003000;
constexpr Tag LISTBROWSER_Top = LISTBROWSER_Dummy + 1;          // first shown row (ordinal)
constexpr Tag LISTBROWSER_Reserved1 = LISTBROWSER_Dummy + 2;
constexpr Tag LISTBROWSER_Labels = LISTBROWSER_Dummy + 3;       // exec::List*; nullptr or ~0 detaches
constexpr Tag LISTBROWSER_Selected = LISTBROWSER_Dummy + 4;     // ordinal, -1 none
constexpr Tag LISTBROWSER_SelectedNode = LISTBROWSER_Dummy + 5; // exec::Node*
constexpr Tag LISTBROWSER_MultiSelect = LISTBROWSER_Dummy + 6;
constexpr Tag LISTBROWSER_VertSeparators = LISTBROWSER_Dummy + 7;
constexpr Tag LISTBROWSER_HorizSeparators = LISTBROWSER_Dummy + 8;
constexpr Tag LISTBROWSER_ColumnInfo = LISTBROWSER_Dummy + 9;   // ColumnInfo*
constexpr Tag LISTBROWSER_MakeVisible = LISTBROWSER_Dummy + 10; // ordinal
constexpr Tag LISTBROWSER_VirtualWidth = LISTBROWSER_Dummy + 11;
constexpr Tag LISTBROWSER_Borderless = LISTBROWSER_Dummy + 12;
constexpr Tag LISTBROWSER_VerticalProp = LISTBROWSER_Dummy + 13;   // a vertical scroller (default on)
constexpr Tag LISTBROWSER_HorizontalProp = LISTBROWSER_Dummy + 14; // a horizontal scroller
constexpr Tag LISTBROWSER_ColumnTitles = LISTBROWSER_Dummy + 15;
constexpr Tag LISTBROWSER_ShowSelected = LISTBROWSER_Dummy + 16;
constexpr Tag LISTBROWSER_Spacing = LISTBROWSER_Dummy + 17;     // extra pixels between rows
constexpr Tag LISTBROWSER_Position = LISTBROWSER_Dummy + 18;    // LBP_ (set only)
constexpr Tag LISTBROWSER_Editable = LISTBROWSER_Dummy + 19;
constexpr Tag LISTBROWSER_EditNode = LISTBROWSER_Dummy + 20;    // ordinal: start editing this row
constexpr Tag LISTBROWSER_EditColumn = LISTBROWSER_Dummy + 21;  // ... in this column
constexpr Tag LISTBROWSER_Hierarchical = LISTBROWSER_Dummy + 22;
constexpr Tag LISTBROWSER_ShowImage = LISTBROWSER_Dummy + 23;   // image for expanded branches (stored)
constexpr Tag LISTBROWSER_HideImage = LISTBROWSER_Dummy + 24;   // image for collapsed branches (stored)
constexpr Tag LISTBROWSER_LeafImage = LISTBROWSER_Dummy + 25;   // stored
constexpr Tag LISTBROWSER_PersistSelect = LISTBROWSER_Dummy + 26; // a plain click toggles a row
constexpr Tag LISTBROWSER_TitleClickable = LISTBROWSER_Dummy + 27;
constexpr Tag LISTBROWSER_TotalNodes = LISTBROWSER_Dummy + 28;        // get
constexpr Tag LISTBROWSER_TotalVisibleNodes = LISTBROWSER_Dummy + 29; // get
constexpr Tag LISTBROWSER_NumSelected = LISTBROWSER_Dummy + 30;       // get
constexpr Tag LISTBROWSER_RelEvent = LISTBROWSER_Dummy + 31;          // get: LBRE_
constexpr Tag LISTBROWSER_RelColumn = LISTBROWSER_Dummy + 32;         // get
constexpr Tag LISTBROWSER_MouseX = LISTBROWSER_Dummy + 33;            // get: relative to the gadget
constexpr Tag LISTBROWSER_MouseY = LISTBROWSER_Dummy + 34;
constexpr Tag LISTBROWSER_AutoFit = LISTBROWSER_Dummy + 35;   // columns sized to their contents
constexpr Tag LISTBROWSER_SortColumn = LISTBROWSER_Dummy + 36;
constexpr Tag LISTBROWSER_Striping = LISTBROWSER_Dummy + 37;  // LBS_
constexpr Tag LISTBROWSER_AutoWheel = LISTBROWSER_Dummy + 38;
constexpr Tag LISTBROWSER_HintInfoHook = LISTBROWSER_Dummy + 39; // utility::Hook*, see LBHintMsg
constexpr Tag LISTBROWSER_TotalColumns = LISTBROWSER_Dummy + 40; // get: columns of the column info
constexpr Tag LISTBROWSER_CheckBoxes = LISTBROWSER_Dummy + 41;   // rows with LBNA_CheckBox show one
constexpr Tag LISTBROWSER_PageRows = LISTBROWSER_Dummy + 42;     // get: rows one page of the view shows
// Host: the ListBrowserFoundRows* of the list given as LISTBROWSER_Labels.
constexpr Tag LISTBROWSER_FoundRows = LISTBROWSER_Dummy + 0x100;

// LISTBROWSER_Striping
constexpr IPTR LBS_NONE = 0;
constexpr IPTR LBS_ROWS = 1;

// LISTBROWSER_RelEvent: what the last gadget-up was about
constexpr ULONG LBRE_NORMAL = 1;        // a click on a row
constexpr ULONG LBRE_HIDECHILDREN = 2;  // a branch closed
constexpr ULONG LBRE_SHOWCHILDREN = 4;  // a branch opened
constexpr ULONG LBRE_EDIT = 8;          // an inline edit ended; the cell holds the new text
constexpr ULONG LBRE_DOUBLECLICK = 16;
constexpr ULONG LBRE_CHECKED = 32;
constexpr ULONG LBRE_UNCHECKED = 64;
constexpr ULONG LBRE_TITLECLICK = 128;  // RelColumn: the column
constexpr ULONG LBRE_COLUMNADJUST = 256; // the user dragged a column width (read back from the ColumnInfo)

// LISTBROWSER_Position
constexpr IPTR LBP_LINEUP = 1;
constexpr IPTR LBP_LINEDOWN = 2;
constexpr IPTR LBP_PAGEUP = 3;
constexpr IPTR LBP_PAGEDOWN = 4;
constexpr IPTR LBP_TOP = 5;
constexpr IPTR LBP_BOTTOM = 6;
constexpr IPTR LBP_SHIFTLEFT = 10;
constexpr IPTR LBP_SHIFTRIGHT = 11;
constexpr IPTR LBP_LEFTEDGE = 12;
constexpr IPTR LBP_RIGHTEDGE = 13;
constexpr IPTR LBP_PAGELEFT = 14;
constexpr IPTR LBP_PAGERIGHT = 15;

// ---- node attributes (LBNA_ for the row, LBNCA_ for the current column) ----
constexpr Tag LBNA_Dummy = 0x85003500;
constexpr Tag LBNA_Selected = LBNA_Dummy + 1;
constexpr Tag LBNA_Flags = LBNA_Dummy + 2;      // LBFLG_
constexpr Tag LBNA_UserData = LBNA_Dummy + 3;   // kept as given, never copied
constexpr Tag LBNA_Column = LBNA_Dummy + 4;     // the column the following LBNCA_ apply to
constexpr Tag LBNCA_Text = LBNA_Dummy + 5;      // kept as given unless LBNCA_CopyText precedes it
constexpr Tag LBNCA_Integer = LBNA_Dummy + 6;   // LONG* shown as a number
constexpr Tag LBNCA_FGPen = LBNA_Dummy + 7;     // with LBFLG_CUSTOMPENS
constexpr Tag LBNCA_BGPen = LBNA_Dummy + 8;
constexpr Tag LBNCA_Image = LBNA_Dummy + 9;     // an image object drawn in the cell
constexpr Tag LBNCA_SelImage = LBNA_Dummy + 10; // drawn while the row is selected
constexpr Tag LBNCA_HorizJustify = LBNA_Dummy + 11; // LCJ_
constexpr Tag LBNCA_Justification = LBNCA_HorizJustify;
constexpr Tag LBNA_Generation = LBNA_Dummy + 12;    // 1 = top level
constexpr Tag LBNCA_Editable = LBNA_Dummy + 13;
constexpr Tag LBNCA_MaxChars = LBNA_Dummy + 14;     // longest edited text, in bytes
constexpr Tag LBNCA_CopyText = LBNA_Dummy + 15;     // TRUE: LBNCA_Text that follows is copied
constexpr Tag LBNA_CheckBox = LBNA_Dummy + 16;
constexpr Tag LBNA_Checked = LBNA_Dummy + 17;
constexpr Tag LBNA_NodeSize = LBNA_Dummy + 18;      // accepted, ignored (nodes are our own records)
constexpr Tag LBNA_Priority = LBNA_Dummy + 0x19;    // the node's ln_Pri
constexpr Tag LBNCA_FillPen = LBNA_Dummy + 0x1D;    // the band behind the cell's contents
constexpr Tag LBNA_Columns = LBNA_Dummy + 0x20;     // get: columns of the node
constexpr Tag LBNCA_SoftStyle = LBNA_Dummy + 0x38;  // FSF_ bits

// LBNA_Flags
constexpr ULONG LBFLG_READONLY = 1u << 0;      // cannot be selected or checked
constexpr ULONG LBFLG_CUSTOMPENS = 1u << 1;    // use the cells' pens
constexpr ULONG LBFLG_HASCHILDREN = 1u << 2;   // followed by nodes of a higher generation
constexpr ULONG LBFLG_SHOWCHILDREN = 1u << 3;  // the branch is open
constexpr ULONG LBFLG_HIDDEN = 1u << 4;        // not shown

// LBNCA_HorizJustify
constexpr IPTR LCJ_LEFT = 0;
constexpr IPTR LCJ_CENTRE = 1;
constexpr IPTR LCJ_CENTER = LCJ_CENTRE;
constexpr IPTR LCJ_RIGHT = 2;

// ---- columns ------------------------------------------------------------------
// One entry per column, ended by an entry with ci_Width -1. ci_Width is pixels,
// or a weight (percent of the room the fixed columns leave) with CIF_WEIGHTED.
// The gadget writes the widths the user drags back into the attached array.
struct ColumnInfo {
    WORD ci_Width = 0;
    CONST_STRPTR ci_Title = nullptr;
    ULONG ci_Flags = 0;
    IPTR ci_UserData = 0;
    ULONG ci_Reserved = 0;  // flag F, kept for the program
};
constexpr ULONG CIF_WEIGHTED = 1u << 0;
constexpr ULONG CIF_FIXED = 1u << 1;        // not resizable by the user
constexpr ULONG CIF_DRAGGABLE = 1u << 2;    // resizable by the user
constexpr ULONG CIF_SORTABLE = 1u << 3;     // the title reports clicks
constexpr ULONG CIF_NOSEPARATORS = 1u << 4;
constexpr ULONG CIF_SORTARROW = 1u << 5;    // the sort arrow is shown on this column
constexpr ULONG CIF_SORTDESCEND = 1u << 6;  // ... pointing to a descending order
constexpr ULONG CIF_SHOWWHOLE = 1u << 7;    // never narrower than its widest cell

// Column-info attributes (AllocLBColumnInfo, Set/GetLBColumnInfoAttrs)
constexpr Tag LBCIA_Column = 0x85003530;      // the column the following apply to
constexpr Tag LBCIA_Title = 0x85003531;       // kept as given
constexpr Tag LBCIA_Width = 0x85003532;       // pixels
constexpr Tag LBCIA_Weight = 0x85003533;      // weight (100: takes what is left)
constexpr Tag LBCIA_UserData = 0x85003534;
constexpr Tag LBCIA_SortArrow = 0x85003535;   // BOOL
constexpr Tag LBCIA_SortDirection = 0x85003536; // LBMSORT_
constexpr Tag LBCIA_Flags = 0x85003537;       // CIF_
constexpr Tag LBCIA_Sortable = 0x8500353D;    // BOOL: the title is clickable (flag D)
constexpr Tag LBCIA_Draggable = 0x8500353E;   // BOOL: resizable by the user (flag E)
constexpr Tag LBCIA_Reserved = 0x8500353F;    // BOOL: flag F, stored and read back only
constexpr Tag LBCIA_ShowWhole = 0x85003540;   // BOOL: CIF_SHOWWHOLE
// LBCIA_SortDirection
constexpr IPTR LBMSORT_REVERSE = 0;  // descending arrow
constexpr IPTR LBMSORT_FORWARD = 1;  // ascending arrow

ColumnInfo* AllocLBColumnInfoA(UWORD columns, const TagItem* tags);
template <typename... A>
ColumnInfo* AllocLBColumnInfo(UWORD columns, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return AllocLBColumnInfoA(columns, reinterpret_cast<const TagItem*>(t));
}
LONG SetLBColumnInfoAttrsA(ColumnInfo* ci, const TagItem* tags);  // attributes taken
template <typename... A>
LONG SetLBColumnInfoAttrs(ColumnInfo* ci, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return SetLBColumnInfoAttrsA(ci, reinterpret_cast<const TagItem*>(t));
}
// Each ti_Data is a pointer to an IPTR-sized store (ULONG* accepted for ULONG values).
LONG GetLBColumnInfoAttrsA(const ColumnInfo* ci, const TagItem* tags);
template <typename... A>
LONG GetLBColumnInfoAttrs(const ColumnInfo* ci, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return GetLBColumnInfoAttrsA(ci, reinterpret_cast<const TagItem*>(t));
}
void FreeLBColumnInfo(ColumnInfo* ci);
// Columns of an array (entries before the ci_Width -1 end).
UWORD ColumnCount(const ColumnInfo* ci);

// ---- nodes ----------------------------------------------------------------------
exec::Node* AllocListBrowserNodeA(UWORD columns, const TagItem* tags);
template <typename... A>
exec::Node* AllocListBrowserNode(UWORD columns, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return AllocListBrowserNodeA(columns, reinterpret_cast<const TagItem*>(t));
}
void FreeListBrowserNode(exec::Node* node);  // the node must be off any list
void SetListBrowserNodeAttrsA(exec::Node* node, const TagItem* tags);
template <typename... A>
void SetListBrowserNodeAttrs(exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    SetListBrowserNodeAttrsA(node, reinterpret_cast<const TagItem*>(t));
}
// Each ti_Data points to an IPTR store; LBNA_Column selects the column for
// the LBNCA_ that follow it. Answers how many attributes were read.
ULONG GetListBrowserNodeAttrsA(exec::Node* node, const TagItem* tags);
template <typename... A>
ULONG GetListBrowserNodeAttrs(exec::Node* node, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return GetListBrowserNodeAttrsA(node, reinterpret_cast<const TagItem*>(t));
}
// The node's LBNA_Selected, read without a tag list: a walk of a large
// list asks it of every row.
BOOL ListBrowserNodeSelected(const exec::Node* node);
// FALSE when no node of any list is selected: a walk for the selected rows
// of a large list can then be left out.
BOOL AnyListBrowserNodeSelected();
// Frees every node of the list and leaves it empty (nullptr is ignored).
void FreeListBrowserList(exec::List* list);
// Branches: open or close a node's children (the next nodes of a higher generation).
void ShowListBrowserNodeChildren(exec::Node* node, WORD depth);
void HideListBrowserNodeChildren(exec::Node* node);
void ShowAllListBrowserChildren(exec::List* list);
void HideAllListBrowserChildren(exec::List* list);
// Selects or deselects every selectable node of the gadget's list.
void ListBrowserSelectAll(exec::List* list);
void ListBrowserClearAll(exec::List* list);

// ---- methods ------------------------------------------------------------------
constexpr IPTR LBM_ADDNODE = 0x580001;  // lbAddNode: new node after lba_Node (nullptr: at the end); answers it
constexpr IPTR LBM_REMNODE = 0x580002;  // lbRemNode: takes the node off and frees it; answers TRUE
constexpr IPTR LBM_EDITNODE = 0x580003; // lbEditNode: sets node attributes and shows them; answers TRUE
constexpr IPTR LBM_SHOWCHILDREN = 0x580004; // lbShowChildren
constexpr IPTR LBM_HIDECHILDREN = 0x580005;
constexpr IPTR LBM_HIDEALL = 0x580006;
constexpr IPTR LBM_SHOWALL = 0x580007;

struct lbAddNode {
    IPTR MethodID;
    intuition::GadgetInfo* lba_GInfo;
    exec::Node* lba_Node;
    TagItem* lba_NodeAttrs;
};
struct lbRemNode {
    IPTR MethodID;
    intuition::GadgetInfo* lbr_GInfo;
    exec::Node* lbr_Node;
};
struct lbEditNode {
    IPTR MethodID;
    intuition::GadgetInfo* lbe_GInfo;
    exec::Node* lbe_Node;
    TagItem* lbe_NodeAttrs;
};
struct lbShowChildren {
    IPTR MethodID;
    intuition::GadgetInfo* lbsc_GInfo;
    exec::Node* lbsc_Node;
    IPTR lbsc_Depth;
};

// What LISTBROWSER_HintInfoHook is called with (object: the gadget). The hook
// answers the hint text (STRPTR, valid until its next call) or 0 for none.
struct LBHintMsg {
    exec::Node* lbh_Node;
    LONG lbh_Row;     // ordinal of the row under the pointer
    LONG lbh_Column;
};

// The class (made on first use, public as "listbrowser.gadget").
Class* ListBrowserClass();

// Repaints the rows on show after texts their cells point to changed in
// place; with widthsToo the auto-fit widths are measured again (a walk of
// every row, so not for every small change).
void ListBrowserTextsChanged(Object* o, BOOL widthsToo);

// Host extension. The rows of a list being made, found a bounded count at a
// time as they are added, so that attaching the list whole (with
// LISTBROWSER_FoundRows) walks none of its rows: a large list's walk would
// hold the program. Between the finding and the attach the list may only
// gain rows at its end; rows found may have their cells changed.
struct ListBrowserFoundRows {
    std::vector<exec::Node*> rows;
    std::vector<LONG> shown;  // ordinals of the rows not hidden
    exec::Node* firstSelected = nullptr;
    int tallestPicture = 0;
    ULONG picturesSeen = 0;  // a picture set in a found row since makes the rows measured again
};
// Finds up to `most` rows of list after those found already; TRUE once all are.
BOOL FindListBrowserRows(ListBrowserFoundRows* found, exec::List* list, ULONG most);

}  // namespace gadgets
