/*
 * Keeps linked lists of named records, each with a count, a cursor and a semaphore of its own.
 * Nodes are created unlinked, become the cursor when added, and are walked by moving that cursor,
 * which all users of the list share. Deletion ends in Vek_FreeNode, which calls the release hooks
 * before the memory goes. Vek_FreeNode and Vek_FreeList take no lock and leave count and cursor to
 * their callers.
 */
#include "support/generic_list.h"

#include <array>
#include <atomic>
#include <cstring>
#include <new>

#include "platform/exec/lists.h"
#include "support/bounded_copy.h"
#include "support/bulk_nodes.h"
#include "support/memory.h"

namespace {

// These casts hold only while a GenericNode begins with the same link fields as a MinNode. A null
// pointer stays null, so Head and Tail give nullptr for an empty list.
exec::MinNode* Link(GenericNode* node) { return reinterpret_cast<exec::MinNode*>(node); }
GenericNode* Record(exec::MinNode* node) { return reinterpret_cast<GenericNode*>(node); }

GenericNode* Head(GenericList* list) { return Record(exec::GetHead(&list->gl_List)); }
GenericNode* Tail(GenericList* list) { return Record(exec::GetTail(&list->gl_List)); }
GenericNode* Succ(GenericNode* node) { return Record(exec::GetSucc(Link(node))); }
GenericNode* Pred(GenericNode* node) { return Record(exec::GetPred(Link(node))); }

// Holds the list's semaphore for the length of a scope, so that early returns release it too.
class Locked {
  public:
    explicit Locked(GenericList* list) : lock_(&list->gl_Lock) { exec::ObtainSemaphore(lock_); }
    ~Locked() { exec::ReleaseSemaphore(lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    exec::SignalSemaphore* lock_;
};

}  // namespace

GenericList* Vek_CreateGenericList() {
    void* block = Vek_AllocVecPooled(sizeof(GenericList));
    if (!block) return nullptr;
    auto* list = new (block) GenericList{};
    exec::NewMinList(&list->gl_List);
    exec::InitSemaphore(&list->gl_Lock);
    return list;
}

namespace {

// Puts the record and its name into one block, so that a single free returns both. For a size of
// 100, if that is no smaller than a GenericNode, the name "abc" makes 104 bytes and starts at byte
// 100. A name longer than GL_MAX_NAME is cut.
GenericNode* CreateNode(ULONG size, CONST_STRPTR name, APTR (*alloc)(ULONG)) {
    if (size < sizeof(GenericNode)) size = sizeof(GenericNode);
    size_t nameLength = name ? std::strlen(name) : 0;
    size_t total = size + (name ? nameLength + 1 : 0);
    // The allocator takes a ULONG, so a total that would not fit, with 8 bytes to spare, is
    // refused.
    if (total > ULONG(-1) - 8) return nullptr;
    auto* bytes = static_cast<char*>(alloc(ULONG(total)));
    if (!bytes) return nullptr;
    auto* node = new (bytes) GenericNode{};
    if (name) {
        node->ln_Name = bytes + size;
        BoundedCopy(node->ln_Name, name, GL_MAX_NAME + 1);
    }
    return node;
}

}  // namespace

GenericNode* Vek_CreateGenericListNode(ULONG size, CONST_STRPTR name) {
    return CreateNode(size, name, &Vek_AllocVecPooled);
}

GenericNode* Vek_CreateGenericListNodeBulk(ULONG size, CONST_STRPTR name) {
    return CreateNode(size, name, &Vek_AllocVecPooledBulk);
}

void Vek_AddGenericListNode(GenericList* list, GenericNode* node, LONG position) {
    Locked locked(list);
    GenericNode* cursor = list->gl_Cursor;
    switch (position) {
        case GL_ADD_HEAD:
            exec::AddHead(&list->gl_List, Link(node));
            break;
        case GL_ADD_BEFORE_CURSOR:
            // Inserting before the cursor means inserting after its predecessor; a cursor on the
            // first node has none, so the new node becomes the head.
            if (cursor && Pred(cursor))
                exec::Insert(&list->gl_List, Link(node), Link(Pred(cursor)));
            else
                exec::AddHead(&list->gl_List, Link(node));
            break;
        case GL_ADD_AFTER_CURSOR:
            if (cursor)
                exec::Insert(&list->gl_List, Link(node), Link(cursor));
            else
                exec::AddTail(&list->gl_List, Link(node));
            break;
        default:  // GL_ADD_TAIL; positions the program never passes go there too
            exec::AddTail(&list->gl_List, Link(node));
            break;
    }
    // The new node becomes the cursor, so repeated adds after the cursor keep their order: A, B, C
    // stay A, B, C.
    list->gl_Cursor = node;
    ++list->gl_Count;
}

GenericNode* Vek_FirstGenericListNode(GenericList* list) {
    Locked locked(list);
    GenericNode* node = Head(list);
    if (node) list->gl_Cursor = node;
    return node;
}

GenericNode* Vek_LastGenericListNode(GenericList* list) {
    Locked locked(list);
    GenericNode* node = Tail(list);
    if (node) list->gl_Cursor = node;
    return node;
}

// Without a cursor the walk starts at the head. At the end it returns nullptr but leaves the
// cursor on the last node, so another call gives nullptr again.
GenericNode* Vek_NextGenericListNode(GenericList* list) {
    exec::ObtainSemaphore(&list->gl_Lock);
    GenericNode* cursor = list->gl_Cursor;
    if (!cursor) {
        exec::ReleaseSemaphore(&list->gl_Lock);
        return Vek_FirstGenericListNode(list);
    }
    GenericNode* next = Succ(cursor);
    if (next) list->gl_Cursor = next;
    exec::ReleaseSemaphore(&list->gl_Lock);
    return next;
}

GenericNode* Vek_PrevGenericListNode(GenericList* list) {
    exec::ObtainSemaphore(&list->gl_Lock);
    GenericNode* cursor = list->gl_Cursor;
    if (!cursor) {
        exec::ReleaseSemaphore(&list->gl_Lock);
        return Vek_LastGenericListNode(list);
    }
    GenericNode* prev = Pred(cursor);
    if (prev) list->gl_Cursor = prev;
    exec::ReleaseSemaphore(&list->gl_Lock);
    return prev;
}

// The search moves the shared cursor: it ends on the node found, or on the last node when index is
// out of range.
GenericNode* Vek_GetGenericListNode(GenericList* list, LONG index) {
    LONG position = 0;
    for (GenericNode* node = Vek_FirstGenericListNode(list); node; node = Vek_NextGenericListNode(list), ++position)
        if (position == index) return node;
    return nullptr;
}

ULONG Vek_GetGenericNodeOffset(GenericList* list, GenericNode* wanted) {
    ULONG position = 0;
    for (GenericNode* node = Vek_FirstGenericListNode(list); node; node = Vek_NextGenericListNode(list), ++position)
        if (node == wanted) return position;
    // 0 is also the offset of the first node, so the result alone does not tell a missing node
    // from the head.
    return 0;
}

LONG Vek_GenericListCount(GenericList* list) {
    Locked locked(list);
    return list->gl_Count;
}

// A null node stands for the cursor's node. The cursor moves to the next node, or else the
// previous one, before the free, since the links are gone afterwards.
void Vek_DeleteGenericListNode(GenericList* list, GenericNode* node) {
    Locked locked(list);
    if (!node) node = list->gl_Cursor;
    if (!node) return;
    if (node == list->gl_Cursor) {
        if (GenericNode* next = Succ(node))
            list->gl_Cursor = next;
        else
            list->gl_Cursor = Pred(node);  // nullptr when it was the only node
    }
    Vek_FreeNode(node);
    --list->gl_Count;
}

void Vek_ClearGenericList(GenericList* list) {
    // Oldest first: freed from the newest, each block would join the heap's
    // top and the heap would be handed back to the system over and over.
    while (GenericNode* first = Vek_FirstGenericListNode(list)) Vek_DeleteGenericListNode(list, first);
    // The loop locked the list only for each single step, so nodes another task added since are
    // freed here before the fields are reset.
    Locked locked(list);
    Vek_FreeList(list);
    list->gl_Count = 0;
    list->gl_Cursor = nullptr;
}

void Vek_AppendGenericList(GenericList* to, GenericList* from) {
    // Appending a list to itself would end with its count set to 0.
    if (to == from) return;
    Locked lockedTo(to);
    Locked lockedFrom(from);
    // The nodes themselves move over, without copies; the cursor of the receiving list stays where
    // it was.
    exec::AppendMinList(&to->gl_List, &from->gl_List);
    to->gl_Count += from->gl_Count;
    from->gl_Count = 0;
    from->gl_Cursor = nullptr;
}

GenericNode* Vek_TakeGenericListHead(GenericList* list) {
    Locked locked(list);
    GenericNode* node = Record(exec::RemHead(&list->gl_List));
    if (!node) return nullptr;
    --list->gl_Count;
    if (list->gl_Cursor == node) list->gl_Cursor = Head(list);
    // The node now belongs to the caller. Null links tell Vek_FreeNode that it is in no list and
    // must not be unlinked.
    node->ln_Succ = node->ln_Pred = nullptr;
    return node;
}

void Vek_DeleteGenericList(GenericList* list) {
    if (!list) return;
    Vek_ClearGenericList(list);
    Vek_FreeVecPooled(list);
}

namespace {
std::atomic<GenericNodeWatcher> gReleaseWatcher{nullptr};
std::array<std::atomic<GenericNodeRelease>, 256> gReleaseOfType{};
}  // namespace

// There is one watcher at a time: a new one replaces the last, and nullptr ends the watching.
void Vek_WatchNodeRelease(GenericNodeWatcher watcher) { gReleaseWatcher.store(watcher); }

// A UBYTE can index all 256 entries, so no range check is needed.
void Vek_ReleaseNodesOfType(UBYTE type, GenericNodeRelease release) { gReleaseOfType[type].store(release); }

void Vek_FreeNode(GenericNode* node) {
    if (!node) return;
    // Both hooks run while the node is intact and still linked, so they can read its name and
    // fields. When called from Vek_DeleteGenericListNode they run with the list's semaphore held.
    if (GenericNodeWatcher watcher = gReleaseWatcher.load(std::memory_order_relaxed)) watcher(node);
    if (GenericNodeRelease release = gReleaseOfType[node->ln_Type].load()) release(node);
    if (node->ln_Succ && node->ln_Pred) exec::Remove(Link(node));
    Vek_FreeVecPooled(node);
}

void Vek_FreeList(GenericList* list) {
    GenericNode* node = Head(list);
    while (node) {
        // The successor is read first, as the node's memory is gone after the free.
        GenericNode* next = Succ(node);
        Vek_FreeNode(node);
        node = next;
    }
}
