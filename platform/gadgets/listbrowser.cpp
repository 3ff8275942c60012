// listbrowser.gadget: attributes, methods and the program's view of the rows.
#include <algorithm>
#include <mutex>
#include <set>

#include "platform/exec/lists.h"
#include "platform/gadgets/listbrowser_internal.h"
#include "platform/gadgets/listbrowser_view.h"
#include "platform/intuition/view.h"
#include "platform/utility/tagitem.h"

namespace gadgets {

using namespace intuition;

namespace listbrowser_class {
namespace {

using lb::Data;
using lb::Rec;

// Keeps a list gadget's rows, selection and scroll position in step with the exec list the program
// attaches. Messages enter through Dispatch, which changes the object's Data; the row methods then
// refresh the view if there is one. In Data, `all` holds the nodes in list order, each node's
// record holds its index there as its ordinal, and `shown` holds the ordinals of the rows not
// hidden. Attaching, adding or removing rows renews all three, while opening or closing branches
// renews only `shown`. ListBrowserClass must have run before DataOf is used, because instance data
// is looked up through gClass.
Class* gClass = nullptr;

// Every listbrowser's data, for ForgetColumnInfo (gadgets live on the main
// thread; the lock only guards a stray caller).
std::mutex gLiveLock;
// An entry goes in at OM_NEW and comes out at OM_DISPOSE before its Data is deleted, so a walk
// under the lock meets only live ones.
std::set<Data*> gLive;

// The object's instance memory holds just this pointer. The Data behind it, with its vectors, is
// created in OM_NEW and deleted in OM_DISPOSE.
struct Slice {
    Data* d;
};

// Both ways of detaching become a null `labels` in Attach, so the rest of the code has one value
// to test for.
bool IsDetach(IPTR v) { return v == 0 || v == ~static_cast<IPTR>(0); }

// Checks membership without a search. The node's stored ordinal is only a claim, as a node of
// another list may carry 3 as well, so it counts only if all[3] is this very node. The node must
// still be allocated, since its record is read. Answers -1 for null or a node not in the list.
LONG OrdinalOf(Data* d, exec::Node* n) {
    if (!n) return -1;
    LONG o = Rec(n)->ordinal;
    return o >= 0 && o < static_cast<LONG>(d->all.size()) && d->all[o] == n ? o : -1;
}

// Makes one row the sole selected one, in multi-select mode too, by clearing every row first. An
// ordinal of -1, one past the end or a row that cannot be selected therefore leaves nothing
// selected.
void Select(Data* d, LONG ordinal) {
    for (exec::Node* n : d->all) Rec(n)->select(false);
    if (ordinal < 0 || ordinal >= static_cast<LONG>(d->all.size()) || !lb::Selectable(Rec(d->all[ordinal]))) {
        d->selected = -1;
        d->selectedNode = nullptr;
        return;
    }
    Rec(d->all[ordinal])->select(true);
    d->selected = ordinal;
    d->selectedNode = d->all[ordinal];
}

// Rows found as the list was made are those attached when the list begins
// and ends with them.
bool FoundAreAll(const ListBrowserFoundRows* found, const exec::List* list) {
    // Only the two ends are compared, which is enough as long as the list gained rows at its end
    // alone. If rows were added after the last find, the last found node is no longer lh_TailPred
    // and Attach walks the list instead.
    return found && list && !found->rows.empty() && found->rows.front() == list->lh_Head &&
           found->rows.back() == list->lh_TailPred;
}

// Top, selection and edit row refer to ordinals of the old list, so they are reset before the new
// rows are taken. With null labels the rebuild simply leaves no rows.
void Attach(Data* d, IPTR v, ListBrowserFoundRows* found) {
    d->labels = IsDetach(v) ? nullptr : reinterpret_cast<exec::List*>(v);
    d->selected = -1;
    d->selectedNode = nullptr;
    d->top = 0;
    d->editNode = -1;
    // A node that was left selected stays the selected one: found in the
    // same walk, which is most of the time an attach of many rows takes.
    if (FoundAreAll(found, d->labels))
        lb::TakeFoundRows(d, *found);
    else
        lb::Rebuild(d);
    // Several nodes may carry the selected flag and keep it; the first in list order becomes the
    // gadget's selected row.
    d->selectedNode = d->firstSelected;
    if (d->selectedNode) d->selected = Rec(d->selectedNode)->ordinal;
}

// Moves the top by shown rows, not by ordinals, so hidden rows are stepped over. With shown
// {0,1,5,6,7}, top 1 and three rows to a page, a page down goes from index 1 to 3 and makes
// ordinal 6 the top.
void Position(Data* d, IPTR how) {
    const LONG shown = static_cast<LONG>(d->shown.size());
    if (shown == 0) return;
    // The binary search needs `shown` in ascending order. If the top row itself is hidden, the
    // next shown row after it is the starting point.
    auto it = std::lower_bound(d->shown.begin(), d->shown.end(), d->top);
    LONG row = static_cast<LONG>(it - d->shown.begin());
    // One row less than a page, so a row of the old page stays in sight; at least 1, so that a
    // tiny view still moves.
    const LONG page = std::max<LONG>(1, lb::PageRows(d) - 1);
    switch (how) {
    case LBP_LINEUP: row -= 1; break;
    case LBP_LINEDOWN: row += 1; break;
    case LBP_PAGEUP: row -= page; break;
    case LBP_PAGEDOWN: row += page; break;
    case LBP_TOP: row = 0; break;
    case LBP_BOTTOM: row = shown - 1; break;
    default: d->hscroll = how; return;  // sideways: the view scrolls
    }
    // Steps past either end stop at the first or last shown row, and the index into `shown` below
    // stays in range.
    row = std::clamp<LONG>(row, 0, std::max<LONG>(0, shown - 1));
    d->top = d->shown[row];
}

// Applies the tags in their order, apart from the labels, and answers how many it knew. Unknown
// tags are skipped uncounted, as Dispatch has already passed the whole message to the superclass.
ULONG SetTags(Data* d, const TagItem* tags) {
    ULONG taken = 0;
    // The rows first: Top, Selected and MakeVisible in the same call refer to them.
    if (const TagItem* t = utility::FindTagItem(LISTBROWSER_Labels, tags)) {
        const IPTR found = utility::GetTagData(LISTBROWSER_FoundRows, 0, tags);
        Attach(d, t->ti_Data, reinterpret_cast<ListBrowserFoundRows*>(found));
        ++taken;
    }
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        const IPTR v = t->ti_Data;
        // A signed copy for ordinals and sizes, where -1 means none; pointers and flags are read
        // from the full-width v.
        const LONG l = static_cast<LONG>(static_cast<SIPTR>(v));
        switch (t->ti_Tag) {
        case LISTBROWSER_Labels:
        case LISTBROWSER_FoundRows: continue;  // done above
        case LISTBROWSER_ColumnInfo: d->columns = reinterpret_cast<ColumnInfo*>(v); break;
        case LISTBROWSER_Top:
            // With 10 rows a top of 50 becomes 9, and with no rows any top becomes 0.
            d->top = std::clamp<LONG>(l, 0, std::max<LONG>(0, static_cast<LONG>(d->all.size()) - 1));
            break;
        case LISTBROWSER_Selected: Select(d, l); break;
        case LISTBROWSER_SelectedNode: Select(d, OrdinalOf(d, reinterpret_cast<exec::Node*>(v))); break;
        case LISTBROWSER_MakeVisible:
            d->makeVisible = l;
            // Only a row above the top moves the top here; for a row further down just the request
            // is stored in makeVisible.
            if (l >= 0 && l < d->top) d->top = l;
            break;
        case LISTBROWSER_Position: Position(d, v); break;
        case LISTBROWSER_MultiSelect: d->multiSelect = v != 0; break;
        case LISTBROWSER_PersistSelect: d->persistSelect = v != 0; break;
        case LISTBROWSER_ShowSelected: d->showSelected = v != 0; break;
        case LISTBROWSER_Hierarchical: d->hierarchical = v != 0; lb::RebuildShown(d); break;
        case LISTBROWSER_Editable: d->editable = v != 0; break;
        case LISTBROWSER_EditNode: d->editNode = l; break;
        case LISTBROWSER_EditColumn: d->editColumn = l; break;
        case LISTBROWSER_ColumnTitles: d->columnTitles = v != 0; break;
        case LISTBROWSER_TitleClickable: d->titleClickable = v != 0; break;
        case LISTBROWSER_AutoFit: d->autoFit = v != 0; break;
        case LISTBROWSER_VertSeparators: d->vertSeparators = v != 0; break;
        case LISTBROWSER_HorizSeparators: d->horizSeparators = v != 0; break;
        case LISTBROWSER_Borderless: d->borderless = v != 0; break;
        case LISTBROWSER_VerticalProp: d->verticalProp = v != 0; break;
        case LISTBROWSER_HorizontalProp: d->horizontalProp = v != 0; break;
        case LISTBROWSER_AutoWheel: d->autoWheel = v != 0; break;
        case LISTBROWSER_CheckBoxes: d->checkBoxes = v != 0; break;
        case LISTBROWSER_Striping: d->striping = v; break;
        case LISTBROWSER_Spacing: d->spacing = std::max<LONG>(0, l); break;
        case GA_TextAttr: d->font = reinterpret_cast<const graphics::TextAttr*>(v); break;
        case LISTBROWSER_VirtualWidth: d->virtualWidth = std::max<LONG>(0, l); break;
        case LISTBROWSER_SortColumn: d->sortColumn = l; break;
        case LISTBROWSER_HintInfoHook: d->hintHook = reinterpret_cast<utility::Hook*>(v); break;
        case LISTBROWSER_ShowImage: d->showImage = reinterpret_cast<Object*>(v); break;
        case LISTBROWSER_HideImage: d->hideImage = reinterpret_cast<Object*>(v); break;
        case LISTBROWSER_LeafImage: d->leafImage = reinterpret_cast<Object*>(v); break;
        default: continue;
        }
        ++taken;
    }
    return taken;
}

// Writes to the store only for an attribute listed here. On false the store is untouched and
// Dispatch asks the superclass.
bool GetTag(Data* d, IPTR id, IPTR* store) {
    IPTR v = 0;
    switch (id) {
    case LISTBROWSER_Labels: v = reinterpret_cast<IPTR>(d->labels); break;
    case LISTBROWSER_ColumnInfo: v = reinterpret_cast<IPTR>(d->columns); break;
    case LISTBROWSER_Top: v = static_cast<IPTR>(d->top); break;
    case LISTBROWSER_Selected: v = static_cast<IPTR>(static_cast<SIPTR>(d->selected)); break;
    case LISTBROWSER_SelectedNode: v = reinterpret_cast<IPTR>(d->selectedNode); break;
    case LISTBROWSER_MakeVisible: v = static_cast<IPTR>(static_cast<SIPTR>(d->makeVisible)); break;
    case LISTBROWSER_TotalNodes: v = d->all.size(); break;
    case LISTBROWSER_TotalVisibleNodes: v = d->shown.size(); break;
    case LISTBROWSER_PageRows: v = static_cast<IPTR>(lb::PageRows(d)); break;
    // Counted afresh by a walk of all rows on each get, so it is costly to ask often on a large
    // list.
    case LISTBROWSER_NumSelected: v = static_cast<IPTR>(lb::NumSelected(d)); break;
    case LISTBROWSER_RelEvent: v = d->relEvent; break;
    case LISTBROWSER_RelColumn: v = static_cast<IPTR>(static_cast<SIPTR>(d->relColumn)); break;
    case LISTBROWSER_MouseX: v = static_cast<IPTR>(static_cast<SIPTR>(d->mouseX)); break;
    case LISTBROWSER_MouseY: v = static_cast<IPTR>(static_cast<SIPTR>(d->mouseY)); break;
    case LISTBROWSER_MultiSelect: v = d->multiSelect; break;
    case LISTBROWSER_PersistSelect: v = d->persistSelect; break;
    case LISTBROWSER_ShowSelected: v = d->showSelected; break;
    case LISTBROWSER_Hierarchical: v = d->hierarchical; break;
    case LISTBROWSER_Editable: v = d->editable; break;
    case LISTBROWSER_EditNode: v = static_cast<IPTR>(static_cast<SIPTR>(d->editNode)); break;
    case LISTBROWSER_EditColumn: v = static_cast<IPTR>(d->editColumn); break;
    case LISTBROWSER_ColumnTitles: v = d->columnTitles; break;
    case LISTBROWSER_TitleClickable: v = d->titleClickable; break;
    case LISTBROWSER_AutoFit: v = d->autoFit; break;
    case LISTBROWSER_VertSeparators: v = d->vertSeparators; break;
    case LISTBROWSER_HorizSeparators: v = d->horizSeparators; break;
    case LISTBROWSER_Borderless: v = d->borderless; break;
    case LISTBROWSER_VerticalProp: v = d->verticalProp; break;
    case LISTBROWSER_HorizontalProp: v = d->horizontalProp; break;
    case LISTBROWSER_AutoWheel: v = d->autoWheel; break;
    case LISTBROWSER_CheckBoxes: v = d->checkBoxes; break;
    case LISTBROWSER_Striping: v = d->striping; break;
    case LISTBROWSER_Spacing: v = static_cast<IPTR>(d->spacing); break;
    case LISTBROWSER_VirtualWidth: v = static_cast<IPTR>(d->virtualWidth); break;
    case LISTBROWSER_SortColumn: v = static_cast<IPTR>(static_cast<SIPTR>(d->sortColumn)); break;
    case LISTBROWSER_HintInfoHook: v = reinterpret_cast<IPTR>(d->hintHook); break;
    case LISTBROWSER_TotalColumns: v = ColumnCount(d->columns); break;
    default: return false;
    }
    *store = v;
    return true;
}

// Puts the new node after lba_Node, or at the end when that is null or not in this list. Without
// an attached list nothing is allocated and the answer is 0.
IPTR AddNode(Data* d, lbAddNode* m) {
    if (!d->labels) return 0;
    // A gadget with no columns described still gets nodes with one cell.
    UWORD columns = std::max<UWORD>(1, ColumnCount(d->columns));
    exec::Node* n = AllocListBrowserNodeA(columns, m->lba_NodeAttrs);
    if (m->lba_Node && OrdinalOf(d, m->lba_Node) >= 0) {
        exec::Insert(d->labels, n, m->lba_Node);
    } else {
        exec::AddTail(d->labels, n);
    }
    // An insert in the middle shifts the ordinal of every later row, so they are all numbered
    // again.
    lb::Rebuild(d);
    return reinterpret_cast<IPTR>(n);
}

IPTR RemNode(Data* d, exec::Node* n) {
    if (OrdinalOf(d, n) < 0) return FALSE;
    // Cleared before the node is freed, as the ordinal is read through selectedNode after the
    // rebuild.
    if (d->selectedNode == n) {
        d->selectedNode = nullptr;
        d->selected = -1;
    }
    // The node must be off the list before it is freed. Until the rebuild, `all` still holds the
    // freed pointer, so nothing may read the rows in between.
    exec::Remove(n);
    FreeListBrowserNode(n);
    lb::Rebuild(d);
    // Rows after the removed one move up a place: with row 5 selected, removing row 2 makes the
    // selected ordinal 4.
    if (d->selectedNode) d->selected = Rec(d->selectedNode)->ordinal;
    return TRUE;
}

// An object without a view needs nothing: its Data is already up to date.
void Refresh(Object* o) {
    if (GadgetView* v = ObjectView(o)) lb::RowsChanged(v);
}

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        auto* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        auto* s = static_cast<Slice*>(INST_DATA(cl, obj));
        // Data has to exist before SetTags, which stores the creation attributes in it. The inner
        // block ends the lock before those tags are worked through.
        s->d = new Data;
        {
            std::lock_guard lock(gLiveLock);
            gLive.insert(s->d);
        }
        SetTags(s->d, reinterpret_cast<opSet*>(msg)->ops_AttrList);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_DISPOSE: {
        // The pointer is fetched first because the superclass call at the end disposes of the
        // object that holds it.
        Data* d = static_cast<Slice*>(INST_DATA(cl, o))->d;
        {
            std::lock_guard lock(gLiveLock);
            gLive.erase(d);
        }
        delete d;
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_SET:
    case OM_UPDATE: {
        auto* ops = reinterpret_cast<opSet*>(msg);
        IPTR r = DoSuperMethodA(cl, o, msg);
        Data* d = static_cast<Slice*>(INST_DATA(cl, o))->d;
        // Remembered as ordinals, so attaching another list that ends up with the same selected
        // ordinal and top sends no notification.
        const LONG selected = d->selected, top = d->top;
        r += SetTags(d, ops->ops_AttrList);
        // Linked objects hear of a changed selection or scroll position (the
        // window does not: a program change is no gadget-up).
        if (d->selected != selected || d->top != top) {
            NotifyAttrs(o, ops->ops_GInfo, 0, LISTBROWSER_Selected, d->selected, LISTBROWSER_Top, d->top, GA_ID,
                        reinterpret_cast<Gadget*>(o)->GadgetID, utility::TAG_END);
        }
        return r;
    }
    case OM_GET: {
        auto* g = reinterpret_cast<opGet*>(msg);
        if (GetTag(static_cast<Slice*>(INST_DATA(cl, o))->d, g->opg_AttrID, g->opg_Storage)) return TRUE;
        return DoSuperMethodA(cl, o, msg);
    }
    case LBM_ADDNODE: {
        IPTR r = AddNode(static_cast<Slice*>(INST_DATA(cl, o))->d, reinterpret_cast<lbAddNode*>(msg));
        Refresh(o);
        return r;
    }
    case LBM_REMNODE: {
        IPTR r = RemNode(static_cast<Slice*>(INST_DATA(cl, o))->d, reinterpret_cast<lbRemNode*>(msg)->lbr_Node);
        Refresh(o);
        return r;
    }
    case LBM_EDITNODE: {
        auto* m = reinterpret_cast<lbEditNode*>(msg);
        Data* d = static_cast<Slice*>(INST_DATA(cl, o))->d;
        if (OrdinalOf(d, m->lbe_Node) < 0) return FALSE;
        SetListBrowserNodeAttrsA(m->lbe_Node, m->lbe_NodeAttrs);
        // New attributes may change the hidden flag but not the order of the rows, so `all` and
        // the ordinals stand and only `shown` is made again.
        lb::RebuildShown(d);
        Refresh(o);
        return TRUE;
    }
    case LBM_SHOWCHILDREN:
    case LBM_HIDECHILDREN: {
        auto* m = reinterpret_cast<lbShowChildren*>(msg);
        Data* d = static_cast<Slice*>(INST_DATA(cl, o))->d;
        if (OrdinalOf(d, m->lbsc_Node) < 0) return FALSE;
        if (msg->MethodID == LBM_SHOWCHILDREN) {
            ShowListBrowserNodeChildren(m->lbsc_Node, static_cast<WORD>(m->lbsc_Depth));
        } else {
            HideListBrowserNodeChildren(m->lbsc_Node);
        }
        lb::RebuildShown(d);
        Refresh(o);
        return TRUE;
    }
    case LBM_SHOWALL:
    case LBM_HIDEALL: {
        Data* d = static_cast<Slice*>(INST_DATA(cl, o))->d;
        if (msg->MethodID == LBM_SHOWALL) {
            ShowAllListBrowserChildren(d->labels);
        } else {
            HideAllListBrowserChildren(d->labels);
        }
        lb::RebuildShown(d);
        Refresh(o);
        return TRUE;
    }
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

// Running totals over all listbrowsers, read through the two RowsWalked functions; they count row
// visits and are not reset.
ULONG rowsWalkedForTallest = 0;
ULONG rowsWalkedToAttach = 0;

}  // namespace
}  // namespace listbrowser_class

namespace lb {

// The object must be of this class; nothing is checked here.
Data* DataOf(Object* o) { return static_cast<listbrowser_class::Slice*>(INST_DATA(listbrowser_class::gClass, o))->d; }

void ForgetColumnInfo(const ColumnInfo* ci) {
    if (!ci) return;
    std::lock_guard lock(listbrowser_class::gLiveLock);
    for (Data* d : listbrowser_class::gLive)
        if (d->columns == ci) d->columns = nullptr;
}

// One walk of the list finds everything about its rows: a large list's
// nodes lie far apart, and each visit of one costs a wait for memory.
void Rebuild(Data* d) {
    ListBrowserFoundRows found;
    // Moving the vectors out and clearing them keeps their storage, so a rebuild of a similar size
    // need not allocate again.
    found.rows = std::move(d->all);  // the room the rows took before
    found.shown = std::move(d->shown);
    found.rows.clear();
    found.shown.clear();
    // A null head means there is no first node to start the walk from. Without rows, TakeFoundRows
    // still runs and empties the gadget's vectors.
    if (d->labels && d->labels->lh_Head) {
        FindListBrowserRows(&found, d->labels, ~ULONG(0));
        listbrowser_class::rowsWalkedToAttach += found.rows.size();
    }
    TakeFoundRows(d, found);
}

// Takes over the vectors without copying and leaves `found` with no rows, so a second attach with
// the same record fails FoundAreAll and walks the list.
void TakeFoundRows(Data* d, ListBrowserFoundRows& found) {
    d->all = std::move(found.rows);
    d->shown = std::move(found.shown);
    found.rows.clear();
    found.shown.clear();
    d->firstSelected = found.firstSelected;
    d->tallestPicture = found.tallestPicture;
    // With no rows the find never noted a serial, so the current one is stored; a tallest picture
    // of 0 is then already valid.
    d->picturesSeen = d->all.empty() ? PicturesSetSerial() : found.picturesSeen;
    ++d->generation;
}

ULONG RowsWalkedToAttach() { return listbrowser_class::rowsWalkedToAttach; }

int TallestPicture(Data* d) {
    // The stored height holds as long as the serial has not moved since it was measured. Otherwise
    // all rows are walked once and the new serial is kept with the result.
    if (d->picturesSeen == PicturesSetSerial()) return d->tallestPicture;
    int tallest = 0;
    for (exec::Node* n : d->all) tallest = std::max<int>(tallest, Rec(n)->tallestPicture);
    listbrowser_class::rowsWalkedForTallest += d->all.size();
    d->tallestPicture = tallest;
    d->picturesSeen = PicturesSetSerial();
    return tallest;
}

ULONG RowsWalkedForTallestPicture() { return listbrowser_class::rowsWalkedForTallest; }

void RebuildShown(Data* d) {
    d->shown.clear();
    d->shown.reserve(d->all.size());
    // Going through `all` in order keeps `shown` ascending, which the binary search in Position
    // relies on.
    for (exec::Node* n : d->all) {
        if (!Hidden(Rec(n))) d->shown.push_back(Rec(n)->ordinal);
    }
    ++d->generation;
}

LONG NumSelected(const Data* d) {
    LONG k = 0;
    for (exec::Node* n : d->all) k += Rec(n)->selected() ? 1 : 0;
    return k;
}

// Shift is looked at first, then ctrl or persistent selection, and a plain click last. A shift
// click with no earlier row falls through to the other cases.
void ClickRow(Data* d, LONG ordinal, bool shift, bool ctrl) {
    if (ordinal < 0 || ordinal >= static_cast<LONG>(d->all.size())) return;
    NodeRec* r = Rec(d->all[ordinal]);
    if (!Selectable(r)) return;
    if (d->multiSelect && shift && d->selected >= 0) {
        // A range from the last clicked row, added to what is selected.
        const LONG a = std::min(d->selected, ordinal), b = std::max(d->selected, ordinal);
        // With row 2 clicked last, a shift click on row 5 selects 2 to 5, leaving out hidden and
        // unselectable rows. Row 5 then becomes the start of the next range.
        for (LONG i = a; i <= b; ++i) {
            NodeRec* x = Rec(d->all[i]);
            if (!Hidden(x) && Selectable(x)) x->select(true);
        }
    } else if ((d->multiSelect && ctrl) || d->persistSelect) {
        r->select(!r->selected());
    } else {
        for (exec::Node* n : d->all) Rec(n)->select(false);
        r->select(true);
    }
    // This names the row clicked last, even if the toggle above has just deselected it.
    d->selected = ordinal;
    d->selectedNode = d->all[ordinal];
}

// Answers the LBRE_ event for what was done, or 0 if the ordinal is out of range or the row has no
// children.
ULONG ToggleBranch(Data* d, LONG ordinal) {
    if (ordinal < 0 || ordinal >= static_cast<LONG>(d->all.size())) return 0;
    exec::Node* n = d->all[ordinal];
    if (!(Rec(n)->flags & LBFLG_HASCHILDREN)) return 0;
    ULONG ev;
    // The flag tells whether the branch is open now, so it picks both the action and the event.
    if (Rec(n)->flags & LBFLG_SHOWCHILDREN) {
        HideListBrowserNodeChildren(n);
        ev = LBRE_HIDECHILDREN;
    } else {
        ShowListBrowserNodeChildren(n, 1);
        ev = LBRE_SHOWCHILDREN;
    }
    RebuildShown(d);
    return ev;
}

}  // namespace lb

// The dispatcher and view factory are set before AddClass makes the class public, so whoever finds
// it by name gets a complete one. Later calls answer the same class.
Class* ListBrowserClass() {
    using namespace listbrowser_class;
    if (!gClass) {
        gClass = MakeClass("listbrowser.gadget", "gadgetclass", nullptr, sizeof(Slice), 0);
        SetDispatcher(gClass, &Dispatch);
        SetClassViewFactory(gClass, &lb::MakeView);
        AddClass(gClass);
    }
    return gClass;
}

// Resumes after the last row found. With 5 rows and `most` 2, the calls find rows 0-1, 2-3 and 4,
// answering FALSE, FALSE and TRUE. The list must be initialised, as its head is followed
// unchecked.
BOOL FindListBrowserRows(ListBrowserFoundRows* found, exec::List* list, ULONG most) {
    // Noted only before the first row, so a picture set between two calls leaves an older serial
    // and TallestPicture measures again.
    if (found->rows.empty()) found->picturesSeen = lb::PicturesSetSerial();
    exec::Node* n = found->rows.empty() ? list->lh_Head : found->rows.back()->ln_Succ;
    // The list's end marker is the node without a successor; it is no row and is not stored.
    for (; most && n->ln_Succ; n = n->ln_Succ, --most) {
        lb::NodeRec* r = lb::Rec(n);
        r->ordinal = static_cast<LONG>(found->rows.size());
        found->rows.push_back(n);
        if (!lb::Hidden(r)) found->shown.push_back(r->ordinal);
        found->tallestPicture = std::max<int>(found->tallestPicture, r->tallestPicture);
        if (!found->firstSelected && r->selected()) found->firstSelected = n;
    }
    // Looks at where the walk stopped, not at how many were found: 4 rows taken 2 at a time give
    // TRUE on the second call, with no extra empty one.
    return n->ln_Succ ? FALSE : TRUE;
}

void ListBrowserTextsChanged(Object* o, BOOL widthsToo) {
    if (!o) return;
    GadgetView* v = ObjectView(o);
    if (!v) return;
    if (widthsToo)
        lb::RowsChanged(v);
    else
        lb::RowsRepaint(v);
}

}  // namespace gadgets
