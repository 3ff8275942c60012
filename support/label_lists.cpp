/*
 * Builds, searches, edits and frees the Exec lists that label ReAction gadgets, and forwards
 * listbrowser and page calls. The four builders share one loop and differ in the function that
 * makes a node and in the Free call that undoes the list. Lookups by text turn the text into a
 * position first, and the edits by position all go through one position lookup. List walks stop at
 * a node without a successor, so a list header must have been initialised before it is passed in.
 */
#include "support/label_lists.h"

#include <new>

#include "platform/exec/exec.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/clicktab.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/gadgets/speedbar.h"
#include "platform/utility/strings.h"

using utility::TAG_END;

namespace {

// The memory is shared and cleared; placement new starts the object in it and NewList links it as
// an empty list, so it can be walked or freed before the first node arrives.
exec::List* NewLabelList() {
    APTR mem = exec::AllocVec(sizeof(exec::List), exec::MEMF_SHARED | exec::MEMF_CLEAR);
    if (!mem) return nullptr;
    auto* list = new (mem) exec::List;
    exec::NewList(list);
    return list;
}

// Undoes NewLabelList: the destructor is called by hand because the memory came from AllocVec and
// must go back through FreeVec. The nodes have to be gone already, as only the header is released.
void FreeLabelList(exec::List* list) {
    list->~List();
    exec::FreeVec(list);
}

// Builds a list with one node per string; on a failed node the whole list is
// freed with the matching Free call.
template <class MakeNode>
exec::List* BuildList(const CONST_STRPTR* strings, MakeNode make, void (*freeList)(exec::List*)) {
    exec::List* list = NewLabelList();
    if (!list) return nullptr;
    // A null array gives an empty list, while nullptr as the result means that an allocation
    // failed. The index counts from 0 and becomes the number of a radio button or tab.
    for (UWORD i = 0; strings && strings[i]; ++i) {
        exec::Node* node = make(strings[i], i);
        if (!node) {
            freeList(list);
            return nullptr;
        }
        exec::AddTail(list, node);
    }
    return list;
}

// Frees every node (each successor taken before its node goes), then the header.
void FreeNodesWalking(exec::List* list, void (*freeNode)(exec::Node*)) {
    // The last node reached is the tail marker inside the header, whose ln_Succ is null; the test
    // keeps it from being freed. Nodes are not unlinked, so the header points at freed memory
    // afterwards and must be freed or reset.
    for (exec::Node* n = list->lh_Head; n && n->ln_Succ;) {
        exec::Node* next = n->ln_Succ;
        freeNode(n);
        n = next;
    }
}

CONST_STRPTR ChooserText(exec::Node* node) {
    // Starts at 0 so that a node which stores no text reads as null, which the search passes over.
    IPTR text = 0;
    gadgets::GetChooserNodeAttrs(node, gadgets::CNA_Text, &text, TAG_END);
    return reinterpret_cast<CONST_STRPTR>(text);
}

// Sends a copy of the message placed in shared memory, which lives only until the method returns.
// When that copy cannot be allocated, the method is not called and the result is 0.
template <class Message>
IPTR SendNodeMethod(intuition::Gadget* gadget, intuition::Window* window, intuition::Requester* req,
                    Message* message) {
    APTR mem = exec::AllocVec(sizeof(Message), exec::MEMF_SHARED | exec::MEMF_CLEAR);
    if (!mem) return 0;
    auto* msg = new (mem) Message(*message);
    IPTR result = intuition::DoGadgetMethodA(gadget, window, req, reinterpret_cast<intuition::Msg>(msg));
    exec::FreeVec(mem);
    return result;
}

}  // namespace

// ---- building and freeing ------------------------------------------------------

exec::List* Vek_ChooserLabelsA(const CONST_STRPTR* strings) {
    return BuildList(
        strings, [](CONST_STRPTR s, UWORD) { return gadgets::AllocChooserNode(gadgets::CNA_Text, s, TAG_END); },
        Vek_FreeChooserLabels);
}

void Vek_FreeChooserLabels(exec::List* list) {
    if (!list) return;
    FreeNodesWalking(list, gadgets::FreeChooserNode);
    FreeLabelList(list);
}

exec::List* Vek_RadioButtonsA(const CONST_STRPTR* strings) {
    return BuildList(
        strings,
        [](CONST_STRPTR s, UWORD i) { return gadgets::AllocRadioButtonNode(i, gadgets::RBNA_Label, s, TAG_END); },
        Vek_FreeRadioButtons);
}

void Vek_FreeRadioButtons(exec::List* list) {
    if (!list) return;
    FreeNodesWalking(list, gadgets::FreeRadioButtonNode);
    FreeLabelList(list);
}

exec::List* Vek_ClickTabsA(const CONST_STRPTR* strings) {
    return BuildList(
        strings,
        [](CONST_STRPTR s, UWORD i) {
            return gadgets::AllocClickTabNode(gadgets::TNA_Text, s, gadgets::TNA_Number, ULONG(i), TAG_END);
        },
        Vek_FreeClickTabs);
}

// Unlinks each tab before freeing it, so the list stays valid throughout, unlike in the walking
// release.
void Vek_FreeClickTabs(exec::List* list) {
    if (!list) return;
    while (exec::Node* n = exec::RemHead(list)) gadgets::FreeClickTabNode(n);
    FreeLabelList(list);
}

exec::List* Vek_BrowserNodesA(const CONST_STRPTR* strings) {
    return BuildList(
        strings,
        [](CONST_STRPTR s, UWORD) {
            // LBNCA_CopyText stands before LBNCA_Text so that the row takes its own copy of the
            // string; the other builders ask for no copy.
            return gadgets::AllocListBrowserNode(1, gadgets::LBNA_Column, 0, gadgets::LBNCA_CopyText, TRUE,
                                                 gadgets::LBNCA_Text, s, TAG_END);
        },
        Vek_FreeBrowserNodes);
}

void Vek_FreeBrowserNodes(exec::List* list) {
    if (!list) return;
    gadgets::FreeListBrowserList(list);
    FreeLabelList(list);
}

void Vek_FreeSpeedBarList(exec::List* list) {
    if (!list) return;
    FreeNodesWalking(list, gadgets::FreeSpeedButtonNode);
    // The header stays with the caller here, so it is reset instead of freed; without this it
    // would still point at the freed buttons.
    exec::NewList(list);
}

// ---- chooser lists by position --------------------------------------------------

void Vek_AddChooserNode(exec::List* list, exec::Node* node, LONG where) {
    if (!list || !node) return;
    if (where == VEK_ADD_HEAD) exec::AddHead(list, node);
    else if (where == VEK_ADD_TAIL) exec::AddTail(list, node);
}

// Gives the first match: in a list of Copy, Move, move, the text MOVE gives 1. A node without text
// cannot match but still counts as a position.
LONG Vek_FindChooserNodeOffset(exec::List* list, CONST_STRPTR text) {
    if (!list || !text) return -1;
    LONG position = 0;
    for (exec::Node* n = list->lh_Head; n && n->ln_Succ; n = n->ln_Succ, ++position) {
        CONST_STRPTR nodeText = ChooserText(n);
        if (nodeText && utility::Stricmp(nodeText, text) == 0) return position;
    }
    return -1;
}

// A text that is not found passes on -1, which the position lookup answers with nullptr.
exec::Node* Vek_FindChooserNode(exec::List* list, CONST_STRPTR text) {
    return Vek_FindChooserNodeByOffset(list, Vek_FindChooserNodeOffset(list, text));
}

exec::Node* Vek_FindChooserNodeByOffset(exec::List* list, LONG position) {
    if (!list || position < 0) return nullptr;
    // position counts down to 0: for 2 it is 1 at the second node and 0 at the third, which is
    // returned. A position past the end runs into the tail marker and gives nullptr.
    for (exec::Node* n = list->lh_Head; n && n->ln_Succ; n = n->ln_Succ, --position)
        if (position == 0) return n;
    return nullptr;
}

BOOL Vek_SetChooserNodeImageByOffset(exec::List* list, LONG position, intuition::Object* image) {
    exec::Node* n = Vek_FindChooserNodeByOffset(list, position);
    if (!n) return FALSE;
    gadgets::SetChooserNodeAttrs(n, gadgets::CNA_Image, image, TAG_END);
    return TRUE;
}

BOOL Vek_ChangeChooserNodeStateByOffset(exec::List* list, LONG position, BOOL disabled) {
    exec::Node* n = Vek_FindChooserNodeByOffset(list, position);
    if (!n) return FALSE;
    gadgets::SetChooserNodeAttrs(n, gadgets::CNA_Disabled, LONG(disabled), TAG_END);
    return TRUE;
}

// Only detaches the images from the nodes; the image objects are not disposed of here.
void Vek_ClearChooserImages(exec::List* list) {
    if (!list) return;
    for (exec::Node* n = list->lh_Head; n && n->ln_Succ; n = n->ln_Succ)
        gadgets::SetChooserNodeAttrs(n, gadgets::CNA_Image, nullptr, TAG_END);
}

void Vek_DeleteChooserNode(exec::Node* node) {
    if (node) exec::Remove(node);
}

void Vek_ClearChooserList(exec::List* list) {
    if (!list) return;
    // The nodes can no longer be reached through the list, so the caller needs other pointers to
    // free or reuse them.
    while (exec::RemHead(list)) {
    }
}

// ---- listbrowser and page wrappers ----------------------------------------------

IPTR Vek_LBAddNodeA(intuition::Gadget* gadget, intuition::Window* window, intuition::Requester* req,
                    exec::Node* node, utility::TagItem* attrs) {
    // The nullptr is the slot for the GadgetInfo, which DoGadgetMethodA fills in the shared copy,
    // not in this local.
    gadgets::lbAddNode m{gadgets::LBM_ADDNODE, nullptr, node, attrs};
    return SendNodeMethod(gadget, window, req, &m);
}

IPTR Vek_LBEditNodeA(intuition::Gadget* gadget, intuition::Window* window, intuition::Requester* req,
                     exec::Node* node, utility::TagItem* attrs) {
    gadgets::lbEditNode m{gadgets::LBM_EDITNODE, nullptr, node, attrs};
    return SendNodeMethod(gadget, window, req, &m);
}

IPTR Vek_LBRemNode(intuition::Gadget* gadget, intuition::Window* window, intuition::Requester* req,
                   exec::Node* node) {
    gadgets::lbRemNode m{gadgets::LBM_REMNODE, nullptr, node};
    return SendNodeMethod(gadget, window, req, &m);
}

void Vek_RefreshSetPageGadgetAttrsA(intuition::Gadget* gadget, intuition::Object* page, intuition::Window* window,
                                    intuition::Requester* req, utility::TagItem* attrs) {
    utility::TagItem* turned = nullptr;
    if (window && gadget && attrs) {
        // Looks at the first GA_Disabled only, and needs an array that ends in TAG_END.
        for (utility::TagItem* t = attrs; t->ti_Tag != TAG_END; ++t) {
            if (t->ti_Tag != intuition::GA_Disabled) continue;
            bool disabled = (gadget->Flags & intuition::GFLG_DISABLED) != 0;
            // For an enabled gadget and GA_Disabled 0, both sides are false, so the tag is masked.
            // With GA_Disabled 1 they differ and the tag goes through.
            if ((t->ti_Data != 0) == disabled) {
                t->ti_Tag = utility::TAG_IGNORE;
                turned = t;
            }
            break;
        }
    }
    if (gadgets::SetPageGadgetAttrsA(gadget, page, window, req, attrs))
        gadgets::RefreshPageGadget(gadget, page, window, req);
    // The masking was done in the caller's own array, so the tag is put back; its data was never
    // touched.
    if (turned) turned->ti_Tag = intuition::GA_Disabled;
}
