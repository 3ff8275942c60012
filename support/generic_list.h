// Generic lists: a header with one shared cursor, a node count and a lock;
// nodes (the program's records) come from the copy's memory pool and carry
// a copy of their name behind the record.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/semaphores.h"
#include "platform/exec/types.h"

// Every record of a generic list begins with this node header (records
// derive from it). ln_Name points at the node's own name copy, or is nullptr.
struct GenericNode : exec::Node {};

struct GenericList {
    exec::MinList gl_List;         // the linked nodes (their exec node headers)
    GenericNode* gl_Cursor;        // the current node, or nullptr; one per list, shared by all users
    LONG gl_Count;                 // linked nodes, kept by add and delete
    exec::SignalSemaphore gl_Lock; // held by each operation for its own duration
};

// Positions of Vek_AddGenericListNode.
constexpr LONG GL_ADD_HEAD = 0;
constexpr LONG GL_ADD_BEFORE_CURSOR = 1;
constexpr LONG GL_ADD_AFTER_CURSOR = 2;
constexpr LONG GL_ADD_TAIL = 3;

// The longest name a node keeps (bytes, without the terminator).
constexpr ULONG GL_MAX_NAME = 127;

GenericList* Vek_CreateGenericList();
// A zero-filled node of size bytes (at least the node header) with a copy of
// name behind it; linked nowhere.
GenericNode* Vek_CreateGenericListNode(ULONG size, CONST_STRPTR name);
void Vek_AddGenericListNode(GenericList* list, GenericNode* node, LONG position);
GenericNode* Vek_FirstGenericListNode(GenericList* list);
GenericNode* Vek_LastGenericListNode(GenericList* list);
GenericNode* Vek_NextGenericListNode(GenericList* list);
GenericNode* Vek_PrevGenericListNode(GenericList* list);
GenericNode* Vek_GetGenericListNode(GenericList* list, LONG index);
ULONG Vek_GetGenericNodeOffset(GenericList* list, GenericNode* node);
LONG Vek_GenericListCount(GenericList* list);
// nullptr deletes the cursor node.
void Vek_DeleteGenericListNode(GenericList* list, GenericNode* node);
void Vek_ClearGenericList(GenericList* list);
// Moves every node of from to the tail of to at a constant cost; from is left
// empty, without cursor.
void Vek_AppendGenericList(GenericList* to, GenericList* from);
// Unlinks the head node and hands it over, not freed; nullptr when the list
// is empty.
GenericNode* Vek_TakeGenericListHead(GenericList* list);
void Vek_DeleteGenericList(GenericList* list);

// Without lock, count or cursor: unlink (when linked) and free one node;
// free every node of a list from head to tail.
void Vek_FreeNode(GenericNode* node);
// Told of every node just before it is freed, on the freeing thread; one at
// a time (nullptr: none). For work that holds records it does not own.
using GenericNodeWatcher = void (*)(GenericNode* node);
void Vek_WatchNodeRelease(GenericNodeWatcher watcher);
// What the nodes of one type (ln_Type) own is released by release just before
// such a node is freed, on the freeing thread (nullptr: nothing).
using GenericNodeRelease = void (*)(GenericNode* node);
void Vek_ReleaseNodesOfType(UBYTE type, GenericNodeRelease release);
void Vek_FreeList(GenericList* list);
