/*
 * Implements doubly linked lists through one set of templates over raw link pointers, so the full
 * and the minimal node kinds share the same code. Insertions go through LinkAfter and removals
 * through Unlink; both write to both neighbours without testing for an end, because the sentinels
 * in the header take those writes. A header must therefore be set up by NewList or NewMinList
 * before any other call. It must not be copied or moved while in use, since its links hold its own
 * address. Nothing here locks, so callers guard shared lists.
 */
#include "platform/exec/lists.h"

#include <cstring>

namespace exec {

namespace {

// The list header doubles as its two sentinels (see nodes.h), so the same
// pointer surgery serves both node kinds.
template <typename L, typename N>
N* HeadSentinel(L* list) {
    return reinterpret_cast<N*>(list);
}

template <typename L, typename N>
N* TailSentinel(L* list) {
    // Viewed one pointer into the header, a node's successor field falls on the shared null and
    // its predecessor field on the tail-pred slot.
    return reinterpret_cast<N*>(reinterpret_cast<N**>(list) + 1);
}

template <typename N>
N*& Succ(N* n);
template <typename N>
N*& Pred(N* n);
template <>
Node*& Succ(Node* n) { return n->ln_Succ; }
template <>
Node*& Pred(Node* n) { return n->ln_Pred; }
template <>
MinNode*& Succ(MinNode* n) { return n->mln_Succ; }
template <>
MinNode*& Pred(MinNode* n) { return n->mln_Pred; }

template <typename L, typename N>
void InitList(L* list) {
    N** fields = reinterpret_cast<N**>(list);
    fields[0] = TailSentinel<L, N>(list);  // head -> tail sentinel
    fields[1] = nullptr;                   // the shared null
    fields[2] = HeadSentinel<L, N>(list);  // tail pred -> head sentinel
}

template <typename N>
void LinkAfter(N* pred, N* node) {
    // The old successor is read first, because the last store overwrites the only link to it.
    N* succ = Succ(pred);
    Succ(node) = succ;
    Pred(node) = pred;
    Pred(succ) = node;
    Succ(pred) = node;
}

template <typename N>
void Unlink(N* node) {
    // The node keeps its own stale links, so unlinking it twice would write old neighbours back
    // into a list.
    Succ(Pred(node)) = Succ(node);
    Pred(Succ(node)) = Pred(node);
}

template <typename L, typename N>
N* First(L* list) {
    N* first = reinterpret_cast<N**>(list)[0];
    // On an empty list slot 0 holds the tail sentinel, whose null successor tells it from a real
    // node.
    return Succ(first) ? first : nullptr;
}

template <typename L, typename N>
N* Last(L* list) {
    N* last = reinterpret_cast<N**>(list)[2];
    return Pred(last) ? last : nullptr;
}

template <typename L, typename N>
void AppendAll(L* to, L* from) {
    N** source = reinterpret_cast<N**>(from);
    // Without this return the sentinels of the source would be spliced into the target.
    if (source[2] == HeadSentinel<L, N>(from)) return;  // empty
    N* first = source[0];
    N* last = source[2];
    N** target = reinterpret_cast<N**>(to);
    N* before = target[2];
    Succ(before) = first;
    Pred(first) = before;
    Succ(last) = TailSentinel<L, N>(to);
    target[2] = last;
    InitList<L, N>(from);
}

}  // namespace

void AppendList(List* to, List* from) { AppendAll<List, Node>(to, from); }
void AppendMinList(MinList* to, MinList* from) { AppendAll<MinList, MinNode>(to, from); }

void NewList(List* list) {
    InitList<List, Node>(list);
    list->lh_Type = 0;
    list->l_pad = 0;
}

void NewMinList(MinList* list) { InitList<MinList, MinNode>(list); }

void AddHead(List* list, Node* node) { LinkAfter(HeadSentinel<List, Node>(list), node); }
void AddTail(List* list, Node* node) { LinkAfter(list->lh_TailPred, node); }

Node* RemHead(List* list) {
    Node* n = First<List, Node>(list);
    if (n) Unlink(n);
    return n;
}

Node* RemTail(List* list) {
    Node* n = Last<List, Node>(list);
    if (n) Unlink(n);
    return n;
}

void Remove(Node* node) { Unlink(node); }

void Insert(List* list, Node* node, Node* listNode) {
    LinkAfter(listNode ? listNode : HeadSentinel<List, Node>(list), node);
}

void Enqueue(List* list, Node* node) {
    // Nodes of equal priority are passed, so they keep their order of arrival: in 5, 0, 0 a new 0
    // goes last and a new 3 goes right after the 5. On an empty list the walk stops at the tail
    // sentinel at once.
    Node* n = list->lh_Head;
    while (n->ln_Succ && n->ln_Pri >= node->ln_Pri) n = n->ln_Succ;
    LinkAfter(n->ln_Pred, node);
}

Node* FindName(Node* start, CONST_STRPTR name) {
    if (!name) return nullptr;
    // The search begins at the successor, so start itself is not compared; that lets a caller pass
    // the last match to get the next one.
    for (Node* n = start->ln_Succ; n && n->ln_Succ; n = n->ln_Succ) {
        if (n->ln_Name && std::strcmp(n->ln_Name, name) == 0) return n;
    }
    return nullptr;
}

Node* FindName(List* list, CONST_STRPTR name) { return FindName(HeadSentinel<List, Node>(list), name); }

void AddHead(MinList* list, MinNode* node) { LinkAfter(HeadSentinel<MinList, MinNode>(list), node); }
void AddTail(MinList* list, MinNode* node) { LinkAfter(list->mlh_TailPred, node); }

MinNode* RemHead(MinList* list) {
    MinNode* n = First<MinList, MinNode>(list);
    if (n) Unlink(n);
    return n;
}

MinNode* RemTail(MinList* list) {
    MinNode* n = Last<MinList, MinNode>(list);
    if (n) Unlink(n);
    return n;
}

void Remove(MinNode* node) { Unlink(node); }

void Insert(MinList* list, MinNode* node, MinNode* listNode) {
    LinkAfter(listNode ? listNode : HeadSentinel<MinList, MinNode>(list), node);
}

}  // namespace exec
