// List operations on exec lists. Every function has a List/Node and a
// MinList/MinNode form; records that begin with a Node may be linked into a
// MinList through their leading ln_Succ/ln_Pred (cast to MinNode*).
#pragma once

#include "platform/exec/nodes.h"

namespace exec {

void NewList(List* list);
void NewMinList(MinList* list);
// Moves every node of from to the tail of to, in order, at a constant cost;
// from is left empty.
void AppendList(List* to, List* from);
void AppendMinList(MinList* to, MinList* from);

void AddHead(List* list, Node* node);
void AddTail(List* list, Node* node);
Node* RemHead(List* list);                          // nullptr for an empty list
Node* RemTail(List* list);
void Remove(Node* node);                            // unlinks from whatever list holds it
void Insert(List* list, Node* node, Node* listNode);  // after listNode; at the head for nullptr
void Enqueue(List* list, Node* node);               // before the first node of lower priority
Node* FindName(List* list, CONST_STRPTR name);      // exact match; nullptr when absent
// Continues a search after `start` (a node of the list, or the list header
// itself cast to Node* to start at the head).
Node* FindName(Node* start, CONST_STRPTR name);

void AddHead(MinList* list, MinNode* node);
void AddTail(MinList* list, MinNode* node);
MinNode* RemHead(MinList* list);
MinNode* RemTail(MinList* list);
void Remove(MinNode* node);
void Insert(MinList* list, MinNode* node, MinNode* listNode);

inline bool IsListEmpty(const List* list) { return list->lh_TailPred == reinterpret_cast<const Node*>(list); }
inline bool IsMinListEmpty(const MinList* list) {
    return list->mlh_TailPred == reinterpret_cast<const MinNode*>(list);
}

// Walking helpers: nullptr past either end.
inline Node* GetHead(const List* list) { return IsListEmpty(list) ? nullptr : list->lh_Head; }
inline Node* GetTail(const List* list) { return IsListEmpty(list) ? nullptr : list->lh_TailPred; }
inline Node* GetSucc(const Node* node) { return node->ln_Succ->ln_Succ ? node->ln_Succ : nullptr; }
inline Node* GetPred(const Node* node) { return node->ln_Pred->ln_Pred ? node->ln_Pred : nullptr; }
inline MinNode* GetHead(const MinList* list) { return IsMinListEmpty(list) ? nullptr : list->mlh_Head; }
inline MinNode* GetTail(const MinList* list) { return IsMinListEmpty(list) ? nullptr : list->mlh_TailPred; }
inline MinNode* GetSucc(const MinNode* node) { return node->mln_Succ->mln_Succ ? node->mln_Succ : nullptr; }
inline MinNode* GetPred(const MinNode* node) { return node->mln_Pred->mln_Pred ? node->mln_Pred : nullptr; }

}  // namespace exec
