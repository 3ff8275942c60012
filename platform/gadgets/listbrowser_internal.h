// The records behind listbrowser nodes and objects (shared by the class and its view).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gadgets/listbrowser.h"
#include "platform/graphics/text.h"

namespace gadgets::lb {

// The facts few cells have, kept apart so that every other cell stays small.
struct CellExtra {
    CONST_STRPTR text = nullptr;  // the cell's text beside a picture
    Object* image = nullptr;
    LONG* integer = nullptr;
    Object* selImage = nullptr;
    LONG fillPen = -1;
    LONG maxChars = 0;  // a limit too large for the cell's own field
};

// Every row holds one per column, so a large list holds tens of millions:
// the cell keeps a text or a picture (a drawer row's cells have one or the
// other), its pens (colour map indices) and looks; a cell with more points
// to its extra facts instead.
class Cell {
public:
    Cell() = default;
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;
    ~Cell();

    WORD fgPen = -1;
    WORD bgPen = -1;
    UBYTE softStyle = 0;
    UBYTE justify : 4 = LCJ_LEFT;
    bool copied : 1 = false;  // the text is the cell's own copy
    bool editable : 1 = false;

    CONST_STRPTR text() const;
    Object* image() const;
    LONG* integer() const { return holds_ == kExtra ? slot_.extra->integer : nullptr; }
    Object* selImage() const { return holds_ == kExtra ? slot_.extra->selImage : nullptr; }
    LONG fillPen() const { return holds_ == kExtra ? slot_.extra->fillPen : -1; }
    LONG maxChars() const;  // 0: no limit

    // A text the cell shows but does not own.
    void SetText(CONST_STRPTR text);
    void SetImage(Object* image);
    void SetInteger(LONG* integer) { extra().integer = integer; }
    void SetSelImage(Object* image) { extra().selImage = image; }
    void SetFillPen(LONG pen) { extra().fillPen = pen; }
    void SetMaxChars(LONG chars);
    // Owns a copy of len bytes of text (which may be the cell's own).
    void TakeCopy(const char* from, size_t len);
    void DropCopy();

private:
    enum Holds : UBYTE { kText, kImage, kExtra };
    CellExtra& extra();
    // Where the text goes: the slot, or the extra facts beside a picture.
    CONST_STRPTR& textSlot();

    UBYTE holds_ : 2 = kText;
    UWORD maxChars_ = 0;
    union Slot {
        CONST_STRPTR text;
        Object* image;
        CellExtra* extra;
    } slot_{nullptr};
};
static_assert(sizeof(Cell) <= 16, "a cell stays two words: a large list holds tens of millions");

// A listbrowser node: an exec node followed by the row's data, its cells
// in the same block right behind it (one allocation per row).
struct NodeRec {
    exec::Node node;
    ULONG flags = 0;
    LONG ordinal = -1;  // position in the attached list (host)
    APTR userData = nullptr;
    UWORD generation = 1;
    UWORD columns = 0;
    UWORD tallestPicture = 0;  // of its cells, found as their pictures are set
    bool checkBox : 1 = false;
    bool checked : 1 = false;

    bool selected() const { return selected_; }
    // Counted, so that a walk looking for selected rows knows when none is.
    void select(bool on);

    Cell* cellsBegin() { return reinterpret_cast<Cell*>(this + 1); }
    const Cell* cellsBegin() const { return reinterpret_cast<const Cell*>(this + 1); }
    std::span<Cell> cells() { return {cellsBegin(), columns}; }
    std::span<const Cell> cells() const { return {cellsBegin(), columns}; }
    Cell* cell(size_t column) { return column < columns ? cellsBegin() + column : nullptr; }
    const Cell* cell(size_t column) const { return column < columns ? cellsBegin() + column : nullptr; }

    // A node of `columns` cells (at least one); nullptr when out of memory.
    static NodeRec* Make(UWORD columns);
    static void Free(NodeRec* r);

private:
    bool selected_ = false;
};
static_assert(sizeof(NodeRec) % alignof(Cell) == 0, "cells follow the node unpadded");
static_assert(sizeof(NodeRec) <= sizeof(exec::Node) + 24, "a row's own fields fill no more than three words");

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
    exec::Node* firstSelected = nullptr;  // of the rows as last attached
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
    // The tallest picture of the attached rows, found by Rebuild's walk and
    // again once a picture is set in an attached row (PicturesSetSerial).
    int tallestPicture = 0;
    ULONG picturesSeen = 0;
    LONG pageRows = 10;    // rows a page holds (the view tells)
    IPTR hscroll = 0;      // a sideways LBP_ the view has yet to carry out
};

inline LONG PageRows(const Data* d) { return d->pageRows; }

Data* DataOf(Object* o);
// Column infos being freed: every listbrowser still showing one lets go of
// it, so that a window closed afterwards (its header asked for its size as
// it hides) never reads the freed titles.
void ForgetColumnInfo(const ColumnInfo* ci);
// Reads the attached list into `all` and `shown`, and its first selected node.
void Rebuild(Data* d);
// The same from rows found as the list was made (which keeps them no longer).
void TakeFoundRows(Data* d, ListBrowserFoundRows& found);
// The rows that attaching lists walked, all lists together.
ULONG RowsWalkedToAttach();
// Recomputes only which rows are shown (after a branch opened or closed).
void RebuildShown(Data* d);
LONG NumSelected(const Data* d);
// Measures r's pictures again (one was set).
void NoteTallestPicture(NodeRec* r);
// Bumped when a picture set in an attached row changes that row's tallest.
ULONG PicturesSetSerial();
// The tallest picture of d's rows: a walk of the rows (never of their cells)
// only after a picture was set in one of them.
int TallestPicture(Data* d);
// The rows that walks for the tallest picture looked at, all lists together.
ULONG RowsWalkedForTallestPicture();
// The user's selection: a click on row `ordinal` with the qualifiers given.
// Writes LBNA_Selected into the nodes and the gadget's Selected/SelectedNode.
void ClickRow(Data* d, LONG ordinal, bool shift, bool ctrl);
// Opens or closes a branch; answers the event (LBRE_SHOWCHILDREN/HIDECHILDREN) or 0.
ULONG ToggleBranch(Data* d, LONG ordinal);
// Ends an inline edit: writes the text into the cell (bounded by LBNCA_MaxChars).
bool CommitEdit(Data* d, LONG ordinal, LONG column, const std::string& text);

}  // namespace gadgets::lb
