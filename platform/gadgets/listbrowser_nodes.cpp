// listbrowser nodes and column infos: plain records the program builds and
// reads without any window.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "platform/exec/lists.h"
#include "platform/gadgets/listbrowser_internal.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/utility/tagitem.h"

namespace gadgets {

using lb::Cell;
using lb::NodeRec;
using lb::Rec;

namespace lb {

namespace node_helpers {
namespace {
// Longest prefix of `s` within `maxBytes` that ends on a character boundary.
size_t Utf8Cut(const char* s, size_t len, size_t maxBytes) {
    // The byte at s[n] is the first one cut off; while it is a continuation byte (10xxxxxx) the
    // cut would fall inside a character, so n steps back. With bytes 61 C3 A9 and maxBytes 2, s[2]
    // is A9, so n becomes 1 and only the first letter stays. The answer is 0 when the first
    // character alone is longer than maxBytes.
    if (len <= maxBytes) return len;
    size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return n;
}

// One counter for all lists: a change in its value says that some attached row's tallest picture
// changed, not whose.
ULONG picturesSet = 0;
}  // namespace
}  // namespace node_helpers

// The copy goes first, since the pointer to it may sit inside the extra facts deleted next.
Cell::~Cell() {
    DropCopy();
    if (holds_ == kExtra) delete slot_.extra;
}

CONST_STRPTR Cell::text() const {
    switch (holds_) {
    case kText: return slot_.text;
    case kExtra: return slot_.extra->text;
    default: return nullptr;
    }
}

Object* Cell::image() const {
    switch (holds_) {
    case kImage: return slot_.image;
    case kExtra: return slot_.extra->image;
    default: return nullptr;
    }
}

// A non-zero limit in the extra facts wins; 0 there means the cell's own field counts.
LONG Cell::maxChars() const { return holds_ == kExtra && slot_.extra->maxChars ? slot_.extra->maxChars : maxChars_; }

// Moves the cell to its larger form, which it then keeps until it is destroyed. The pointer in the
// slot must be saved before the slot is overwritten, because both share the union. The copied flag
// stays as it is: ownership of the text moves along with its pointer.
CellExtra& Cell::extra() {
    if (holds_ == kExtra) return *slot_.extra;
    auto* more = new CellExtra;
    if (holds_ == kImage)
        more->image = slot_.image;
    else
        more->text = slot_.text;
    slot_.extra = more;
    holds_ = kExtra;
    return *more;
}

// The reference points into the slot or into the extra facts, so it must not be held across a call
// of extra(), which may give the slot another meaning. Asking for it on a cell with a picture
// alone allocates the extra facts.
CONST_STRPTR& Cell::textSlot() {
    if (holds_ == kImage) {
        if (!slot_.image) holds_ = kText;
        else return extra().text;
    }
    return holds_ == kExtra ? slot_.extra->text : slot_.text;
}

void Cell::SetText(CONST_STRPTR text) {
    // Frees an earlier copy before its pointer is overwritten, and leaves the text null. A null
    // text therefore needs nothing more, and a cell with only a picture gains no extra facts for
    // it.
    DropCopy();
    if (text) textSlot() = text;
}

void Cell::SetImage(Object* image) {
    if (holds_ == kExtra) {
        // The text beside the picture, if there is one, stays untouched.
        slot_.extra->image = image;
    } else if (holds_ == kImage || !slot_.text) {
        if (image) {
            holds_ = kImage;
            slot_.image = image;
        } else {
            // Back to an empty text cell, so that a cell marked kImage has a picture in its slot.
            holds_ = kText;
            slot_.text = nullptr;
        }
    } else if (image) {
        // The slot holds a text, so the two move to the extra facts together. A null image has
        // nothing to remove here and allocates nothing.
        extra().image = image;
    }
}

// Limits from 0 to 65535 fit the cell; others go to the extra facts. Setting 70000 leaves
// maxChars_ at 0 and stores 70000 outside; setting 40 afterwards stores 40 in the cell and must
// clear the outer value, or maxChars() would still answer 70000.
void Cell::SetMaxChars(LONG chars) {
    const bool fits = chars >= 0 && chars <= 0xFFFF;
    maxChars_ = fits ? static_cast<UWORD>(chars) : 0;
    if (!fits) extra().maxChars = chars;
    else if (holds_ == kExtra) slot_.extra->maxChars = 0;
}

// A row's pictures are measured as they are set, so that the rows' height
// never needs a walk of every cell of a list.
void NoteTallestPicture(NodeRec* r) {
    // Starts from 0 on each call instead of only raising the old value, so that replacing the
    // tallest picture can lower the result: with heights 12 and 20, swapping the 20 for an 8 gives
    // 12. Selected-state images are not measured.
    int tallest = 0;
    for (const Cell& c : r->cells())
        if (Object* image = c.image()) tallest = std::max<int>(tallest, reinterpret_cast<intuition::Image*>(image)->Height);
    // An unchanged height leaves the serial alone, which spares the lists a new walk.
    if (tallest == r->tallestPicture) return;
    r->tallestPicture = static_cast<UWORD>(tallest);
    if (r->ordinal >= 0) ++node_helpers::picturesSet;  // a row of an attached list
}

void Cell::TakeCopy(const char* from, size_t len) {
    // The new copy is made before the old one is dropped, since `from` may point into the old one.
    // When memory runs out the old text goes all the same, and the cell ends with no text and
    // copied false.
    auto* own = static_cast<char*>(std::malloc(len + 1));
    if (own) {
        std::memcpy(own, from, len);
        own[len] = '\0';
    }
    DropCopy();
    if (own) textSlot() = own;
    copied = own != nullptr;
}

// Clears the text whether owned or borrowed, but frees it only when it is the cell's own, which
// came from malloc in TakeCopy.
void Cell::DropCopy() {
    const bool owned = copied;
    copied = false;
    // A picture alone has no text to drop, and textSlot() would allocate extra facts just to clear
    // them.
    if (holds_ == kImage) return;
    CONST_STRPTR& slot = textSlot();
    if (owned) std::free(const_cast<char*>(slot));
    slot = nullptr;
}

void SetCellText(Cell& c, CONST_STRPTR text, bool copy) {
    // A borrowed text is kept whole: the limit cuts copies only.
    if (!copy || !text) {
        c.SetText(text);
        return;
    }
    size_t len = std::strlen(text);
    // The limit counts bytes, not characters, and is the one in force now; setting it later does
    // not shorten a text already copied. Zero or a negative limit leaves the text whole.
    if (c.maxChars() > 0) len = node_helpers::Utf8Cut(text, len, static_cast<size_t>(c.maxChars()));
    c.TakeCopy(text, len);
}

NodeRec* NodeRec::Make(UWORD columns) {
    // At least one cell, so that cell(0) exists for every node made here.
    if (columns == 0) columns = 1;
    void* block = ::operator new(sizeof(NodeRec) + columns * sizeof(Cell), std::nothrow);
    if (!block) return nullptr;
    auto* r = new (block) NodeRec;
    r->columns = columns;
    // The block is raw memory, so the cells must be constructed before use; this gives them their
    // defaults, such as pens of -1 and a null slot.
    std::uninitialized_default_construct_n(r->cellsBegin(), columns);
    return r;
}

namespace {
// Rows selected among every node in existence; nodes are freed on other threads too.
std::atomic<long> selectedNodes{0};
}  // namespace

void NodeRec::select(bool on) {
    // Only a real change may move the count: selecting a row twice must add 1, not 2.
    if (on == selected_) return;
    selected_ = on;
    // Relaxed order is enough, because the count alone is shared and no other data is published
    // through it.
    selectedNodes.fetch_add(on ? 1 : -1, std::memory_order_relaxed);
}

void NodeRec::Free(NodeRec* r) {
    // Takes a selected row out of the global count, which would otherwise stay above zero for
    // good. The node is not unlinked here, so the caller must have removed it from its list.
    r->select(false);
    // The cells were constructed by hand in Make, so they are destroyed by hand too, while
    // r->columns can still be read.
    std::destroy_n(r->cellsBegin(), r->columns);
    r->~NodeRec();
    ::operator delete(r);
}

// select() itself does not ask this; callers that must respect read-only rows check it first.
bool Selectable(const NodeRec* r) { return !(r->flags & LBFLG_READONLY); }

ULONG PicturesSetSerial() { return node_helpers::picturesSet; }

bool CommitEdit(Data* d, LONG ordinal, LONG column, const std::string& text) {
    // The ordinal counts all attached rows, hidden ones included, and is not a position in
    // `shown`.
    if (ordinal < 0 || ordinal >= static_cast<LONG>(d->all.size())) return false;
    NodeRec* r = Rec(d->all[ordinal]);
    Cell* c = column >= 0 ? r->cell(static_cast<size_t>(column)) : nullptr;
    if (!c) return false;
    // A copy is needed, as the string's buffer belongs to the caller. Whether the cell is editable
    // is not checked here.
    SetCellText(*c, text.c_str(), true);
    return true;
}

}  // namespace lb

// ---- columns ------------------------------------------------------------------

UWORD ColumnCount(const ColumnInfo* ci) {
    // The array ends at the entry whose width is -1, so that value cannot serve as the width of a
    // real column.
    UWORD n = 0;
    if (ci) {
        while (ci[n].ci_Width != -1) ++n;
    }
    return n;
}

ColumnInfo* AllocLBColumnInfoA(UWORD columns, const TagItem* tags) {
    if (columns == 0) return nullptr;
    auto* ci = new ColumnInfo[columns + 1];
    // The end mark must be in place before the attributes are set, because the setter counts the
    // columns by it.
    ci[columns].ci_Width = -1;
    SetLBColumnInfoAttrsA(ci, tags);
    return ci;
}

namespace node_helpers {
namespace {
void SetFlag(ULONG& flags, ULONG bit, IPTR on) { flags = on ? (flags | bit) : (flags & ~bit); }
}  // namespace
}  // namespace node_helpers

LONG SetLBColumnInfoAttrsA(ColumnInfo* ci, const TagItem* tags) {
    using node_helpers::SetFlag;
    if (!ci) return 0;
    const UWORD count = ColumnCount(ci);
    LONG taken = 0;
    // Tags ahead of the first LBCIA_Column go to column 0. A column number out of range sets cur
    // to null, and the tags after it are skipped until a valid one follows. With three columns,
    // the tags Column 1, Width 80, Column 9, Width 20 return 3: both Column tags and the first
    // Width count, the last Width does not.
    ColumnInfo* cur = count ? &ci[0] : nullptr;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        if (t->ti_Tag == LBCIA_Column) {
            cur = t->ti_Data < count ? &ci[t->ti_Data] : nullptr;
            ++taken;
            continue;
        }
        if (!cur) continue;
        switch (t->ti_Tag) {
        case LBCIA_Title: cur->ci_Title = reinterpret_cast<CONST_STRPTR>(t->ti_Data); break;
        case LBCIA_Width:
            // Width and weight share ci_Width; CIF_WEIGHTED tells which it is, so value and flag
            // must change together.
            cur->ci_Width = static_cast<WORD>(t->ti_Data);
            cur->ci_Flags &= ~CIF_WEIGHTED;
            break;
        case LBCIA_Weight:
            cur->ci_Width = static_cast<WORD>(t->ti_Data);
            cur->ci_Flags |= CIF_WEIGHTED;
            break;
        case LBCIA_UserData: cur->ci_UserData = t->ti_Data; break;
        case LBCIA_SortArrow: SetFlag(cur->ci_Flags, CIF_SORTARROW, t->ti_Data); break;
        case LBCIA_SortDirection: SetFlag(cur->ci_Flags, CIF_SORTDESCEND, t->ti_Data == LBMSORT_REVERSE); break;
        // Replaces the whole flag word, including bits set by earlier tags in the same call, so
        // the order of tags matters.
        case LBCIA_Flags: cur->ci_Flags = static_cast<ULONG>(t->ti_Data); break;
        case LBCIA_Sortable: SetFlag(cur->ci_Flags, CIF_SORTABLE, t->ti_Data); break;
        case LBCIA_ShowWhole: SetFlag(cur->ci_Flags, CIF_SHOWWHOLE, t->ti_Data); break;
        case LBCIA_Draggable:
            SetFlag(cur->ci_Flags, CIF_DRAGGABLE, t->ti_Data);
            // The two flags are kept opposite to each other.
            SetFlag(cur->ci_Flags, CIF_FIXED, !t->ti_Data);
            break;
        case LBCIA_Reserved: cur->ci_Reserved = t->ti_Data ? 1 : 0; break;
        // Skips the increment below, so unknown tags are not counted.
        default: continue;
        }
        ++taken;
    }
    return taken;
}

LONG GetLBColumnInfoAttrsA(const ColumnInfo* ci, const TagItem* tags) {
    if (!ci) return 0;
    const UWORD count = ColumnCount(ci);
    LONG answered = 0;
    const ColumnInfo* cur = count ? &ci[0] : nullptr;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        if (t->ti_Tag == LBCIA_Column) {
            // Unlike in the setter, choosing a column does not count as an answer.
            cur = t->ti_Data < count ? &ci[t->ti_Data] : nullptr;
            continue;
        }
        // Each answer is written as a full IPTR, so the caller's variable must be that wide even
        // for a small field.
        auto* store = reinterpret_cast<IPTR*>(t->ti_Data);
        if (!cur || !store) continue;
        IPTR v = 0;
        switch (t->ti_Tag) {
        case LBCIA_Title: v = reinterpret_cast<IPTR>(cur->ci_Title); break;
        case LBCIA_Width: v = static_cast<IPTR>(static_cast<SIPTR>(cur->ci_Width)); break;
        // A column without a weight answers 0, while LBCIA_Width gives ci_Width in both cases.
        case LBCIA_Weight: v = (cur->ci_Flags & CIF_WEIGHTED) ? static_cast<IPTR>(cur->ci_Width) : 0; break;
        case LBCIA_UserData: v = cur->ci_UserData; break;
        case LBCIA_SortArrow: v = (cur->ci_Flags & CIF_SORTARROW) ? TRUE : FALSE; break;
        case LBCIA_SortDirection: v = (cur->ci_Flags & CIF_SORTDESCEND) ? LBMSORT_REVERSE : LBMSORT_FORWARD; break;
        case LBCIA_Flags: v = cur->ci_Flags; break;
        case LBCIA_Sortable: v = (cur->ci_Flags & CIF_SORTABLE) ? TRUE : FALSE; break;
        case LBCIA_ShowWhole: v = (cur->ci_Flags & CIF_SHOWWHOLE) ? TRUE : FALSE; break;
        case LBCIA_Draggable: v = (cur->ci_Flags & CIF_DRAGGABLE) ? TRUE : FALSE; break;
        case LBCIA_Reserved: v = cur->ci_Reserved; break;
        default: continue;
        }
        *store = v;
        ++answered;
    }
    return answered;
}

void FreeLBColumnInfo(ColumnInfo* ci) {
    lb::ForgetColumnInfo(ci);
    delete[] ci;
}

// ---- nodes ----------------------------------------------------------------------

exec::Node* AllocListBrowserNodeA(UWORD columns, const TagItem* tags) {
    NodeRec* r = NodeRec::Make(columns);
    if (!r) return nullptr;
    SetListBrowserNodeAttrsA(&r->node, tags);
    return &r->node;
}

void FreeListBrowserNode(exec::Node* node) {
    if (node) NodeRec::Free(Rec(node));
}

void SetListBrowserNodeAttrsA(exec::Node* node, const TagItem* tags) {
    if (!node) return;
    NodeRec* r = Rec(node);
    // Tags work strictly in order. Row tags apply whatever the column; cell tags go to the current
    // column, which is the first until LBNA_Column names another.
    Cell* cur = r->cell(0);
    bool copyText = false, pictures = false;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        const IPTR v = t->ti_Data;
        switch (t->ti_Tag) {
        // Tests the flags as they stand at this tag, so LBNA_Flags with LBFLG_READONLY must come
        // earlier in the list to prevent the selection.
        case LBNA_Selected: r->select(v != 0 && lb::Selectable(r)); break;
        case LBNA_Flags: r->flags = static_cast<ULONG>(v); break;
        case LBNA_UserData: r->userData = reinterpret_cast<APTR>(v); break;
        case LBNA_Column:
            // A column the node does not have: what follows is ignored.
            cur = r->cell(v);
            copyText = false;  // each column asks for its own copy
            break;
        // Generations start at 1, the top level, so 0 is raised to it.
        case LBNA_Generation: r->generation = static_cast<UWORD>(v ? v : 1); break;
        case LBNA_CheckBox: r->checkBox = v != 0; break;
        case LBNA_Checked: r->checked = v != 0; break;
        case LBNA_Priority: node->ln_Pri = static_cast<BYTE>(v); break;
        // Affects only the LBNCA_Text tags that follow it for the same column.
        case LBNCA_CopyText: copyText = v != 0; break;
        default:
            if (!cur) break;
            switch (t->ti_Tag) {
            case LBNCA_Text: lb::SetCellText(*cur, reinterpret_cast<CONST_STRPTR>(v), copyText); break;
            case LBNCA_Integer: cur->SetInteger(reinterpret_cast<LONG*>(v)); break;
            case LBNCA_FGPen: cur->fgPen = static_cast<WORD>(v); break;
            case LBNCA_BGPen: cur->bgPen = static_cast<WORD>(v); break;
            case LBNCA_FillPen: cur->SetFillPen(static_cast<LONG>(v)); break;
            case LBNCA_Image:
                cur->SetImage(reinterpret_cast<Object*>(v));
                pictures = true;
                break;
            case LBNCA_SelImage: cur->SetSelImage(reinterpret_cast<Object*>(v)); break;
            case LBNCA_HorizJustify: cur->justify = static_cast<UBYTE>(v); break;
            case LBNCA_SoftStyle: cur->softStyle = static_cast<UBYTE>(v); break;
            case LBNCA_Editable: cur->editable = v != 0; break;
            // Must precede LBNCA_Text in the list to cut the text copied by it.
            case LBNCA_MaxChars: cur->SetMaxChars(static_cast<LONG>(v)); break;
            default: break;
            }
        }
    }
    // Once after the loop, so that a call setting several pictures measures the row's cells a
    // single time.
    if (pictures) lb::NoteTallestPicture(r);
}

BOOL ListBrowserNodeSelected(const exec::Node* node) {
    return node && Rec(node)->selected() ? TRUE : FALSE;
}

// Covers nodes of every list, and those in none, so TRUE does not say that a particular list has a
// selected row.
BOOL AnyListBrowserNodeSelected() { return lb::selectedNodes.load(std::memory_order_relaxed) > 0 ? TRUE : FALSE; }

ULONG GetListBrowserNodeAttrsA(exec::Node* node, const TagItem* tags) {
    if (!node) return 0;
    NodeRec* r = Rec(node);
    const Cell* cur = r->cell(0);
    ULONG answered = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        if (t->ti_Tag == LBNA_Column) {
            // Here ti_Data is the column number, not a store.
            cur = r->cell(t->ti_Data);
            continue;
        }
        auto* store = reinterpret_cast<IPTR*>(t->ti_Data);
        if (!store) continue;
        IPTR v = 0;
        switch (t->ti_Tag) {
        case LBNA_Selected: v = r->selected(); break;
        case LBNA_Flags: v = r->flags; break;
        case LBNA_UserData: v = reinterpret_cast<IPTR>(r->userData); break;
        case LBNA_Generation: v = r->generation; break;
        case LBNA_CheckBox: v = r->checkBox; break;
        case LBNA_Checked: v = r->checked; break;
        // Sign-extended through SIPTR, so that -1 fills the whole IPTR and reads back as -1; the
        // pens below do the same.
        case LBNA_Priority: v = static_cast<IPTR>(static_cast<SIPTR>(node->ln_Pri)); break;
        case LBNA_Columns: v = r->columns; break;
        default: {
            if (!cur) continue;
            switch (t->ti_Tag) {
            case LBNCA_Text: v = reinterpret_cast<IPTR>(cur->text()); break;
            // Tells whether the cell owns its text now, not whether a copy was asked for.
            case LBNCA_CopyText: v = cur->copied; break;
            case LBNCA_Integer: v = reinterpret_cast<IPTR>(cur->integer()); break;
            case LBNCA_FGPen: v = static_cast<IPTR>(static_cast<SIPTR>(cur->fgPen)); break;
            case LBNCA_BGPen: v = static_cast<IPTR>(static_cast<SIPTR>(cur->bgPen)); break;
            case LBNCA_FillPen: v = static_cast<IPTR>(static_cast<SIPTR>(cur->fillPen())); break;
            case LBNCA_Image: v = reinterpret_cast<IPTR>(cur->image()); break;
            case LBNCA_SelImage: v = reinterpret_cast<IPTR>(cur->selImage()); break;
            case LBNCA_HorizJustify: v = cur->justify; break;
            case LBNCA_SoftStyle: v = cur->softStyle; break;
            case LBNCA_Editable: v = cur->editable; break;
            case LBNCA_MaxChars: v = static_cast<IPTR>(cur->maxChars()); break;
            // Goes on with the next tag: the caller's variable stays unwritten and the tag
            // uncounted.
            default: continue;
            }
        }
        }
        *store = v;
        ++answered;
    }
    return answered;
}

void FreeListBrowserList(exec::List* list) {
    if (!list || !list->lh_Head) return;
    // A head without a successor is the list's end marker, so the list is empty. Taking the head
    // anew each round avoids following a link out of a freed node.
    while (list->lh_Head->ln_Succ) {
        exec::Node* n = list->lh_Head;
        // Unlinking needs the node's own links, so it comes before the free and leaves a valid
        // list throughout.
        exec::Remove(n);
        FreeListBrowserNode(n);
    }
}

// ---- branches ---------------------------------------------------------------------

namespace node_helpers {
namespace {
// Calls fn for each node after `node` whose generation is higher, with the
// generation relative to `node` (1 = direct child).
template <typename Fn>
void ForChildren(exec::Node* node, Fn fn) {
    // A branch is the unbroken run of deeper rows right behind its node. From the first of the
    // generations 1, 2, 3, 2, 1 the calls get 1, 2, 1, and the last row ends the walk. The test of
    // n->ln_Succ keeps the end marker, which is no NodeRec, from being read as a row.
    const UWORD gen = Rec(node)->generation;
    for (exec::Node* n = node->ln_Succ; n && n->ln_Succ; n = n->ln_Succ) {
        NodeRec* c = Rec(n);
        if (c->generation <= gen) break;
        fn(c, c->generation - gen);
    }
}
}  // namespace
}  // namespace node_helpers

void ShowListBrowserNodeChildren(exec::Node* node, WORD depth) {
    if (!node || !node->ln_Succ) return;
    // depth is how many levels to open: 1 opens `node` alone, and branches below keep their own
    // state.
    if (depth <= 0) depth = 1;
    NodeRec* top = Rec(node);
    top->flags |= LBFLG_SHOWCHILDREN;
    // A child is shown when every branch above it down to `node` is open.
    std::vector<bool> open(1, true);  // open[k]: the branch at relative depth k shows its children
    node_helpers::ForChildren(node, [&](NodeRec* c, int rel) {
        // Forgets the levels below this row, left over from an earlier sibling, and adds missing
        // ones as closed. With a closed child A, its child A1 and then B at depth 1, open[1] is
        // false for A1, which is hidden, while B looks at open[0] and is shown.
        open.resize(rel + 1);
        // Has to happen before open[rel] is worked out, so that a branch opened here shows its
        // children in the same walk.
        if (rel < depth && (c->flags & LBFLG_HASCHILDREN)) c->flags |= LBFLG_SHOWCHILDREN;
        const bool visible = open[rel - 1];
        c->flags = visible ? (c->flags & ~LBFLG_HIDDEN) : (c->flags | LBFLG_HIDDEN);
        open[rel] = visible && (c->flags & LBFLG_SHOWCHILDREN);
    });
}

void HideListBrowserNodeChildren(exec::Node* node) {
    if (!node || !node->ln_Succ) return;
    Rec(node)->flags &= ~LBFLG_SHOWCHILDREN;
    // The branches below keep LBFLG_SHOWCHILDREN, so opening `node` again brings them back as they
    // were.
    node_helpers::ForChildren(node, [](NodeRec* c, int) { c->flags |= LBFLG_HIDDEN; });
}

void ShowAllListBrowserChildren(exec::List* list) {
    if (!list || !list->lh_Head) return;
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        NodeRec* r = Rec(n);
        if (r->flags & LBFLG_HASCHILDREN) r->flags |= LBFLG_SHOWCHILDREN;
        // Rows of generation 1 are left alone, so one hidden by its own flag stays hidden.
        if (r->generation > 1) r->flags &= ~LBFLG_HIDDEN;
    }
}

void HideAllListBrowserChildren(exec::List* list) {
    if (!list || !list->lh_Head) return;
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        NodeRec* r = Rec(n);
        // Clears inner branches as well, so opening one branch later with depth 1 shows just its
        // direct children.
        r->flags &= ~LBFLG_SHOWCHILDREN;
        if (r->generation > 1) r->flags |= LBFLG_HIDDEN;
    }
}

void ListBrowserSelectAll(exec::List* list) {
    if (!list || !list->lh_Head) return;
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        // Hidden rows are selected too; read-only ones are passed over. Only the nodes change, not
        // a gadget's selected or selectedNode.
        if (lb::Selectable(Rec(n))) Rec(n)->select(true);
    }
}

void ListBrowserClearAll(exec::List* list) {
    if (!list || !list->lh_Head) return;
    // No check for read-only here: a row that became read-only while selected is cleared as well.
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) Rec(n)->select(false);
}

}  // namespace gadgets
