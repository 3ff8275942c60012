// The item list: one item per source node, with the item's cached picture.
#include "platform/exec/lists.h"
#include "platform/exec/sysobject.h"
#include "platform/graphics/bitmap.h"
#include "tandrel/instance.h"

namespace tandrel {

namespace {

// Keeps a private list of items that mirrors the client's node list. RebuildItems empties the old
// list through FreeItems, then allocates an item per source node, lets Fill take over the node's
// fields and appends it, so the order matches the client's. Strings and ready pictures are
// borrowed by pointer; the cached bitmap is what an item owns and what gets freed with it. Other
// code reaches items by position through GetNthNode.
TandrelItem* NewItem() {
    auto* item = static_cast<TandrelItem*>(exec::AllocSysObjectTags(
        exec::ASOT_NODE, {{exec::ASO_NoTrack, TRUE},
                          {exec::ASONODE_Size, sizeof(TandrelItem)},
                          {exec::ASONODE_Min, TRUE},
                          {utility::TAG_END, 0}}));
    if (!item) return nullptr;
    item->ti_Source = nullptr;
    item->ti_Path = nullptr;
    item->ti_BitMap = nullptr;
    item->ti_Width = item->ti_Height = 0;
    item->ti_Carried = 0;
    item->ti_Tooltip = nullptr;
    item->ti_UserData1 = item->ti_UserData2 = 0;
    item->ti_Cached = nullptr;
    item->ti_CachedWidth = item->ti_CachedHeight = 0;
    return item;
}

void Fill(TandrelItem* item, exec::Node* source, LONG nodeType) {
    item->ti_Source = source;
    // The node type decides how ln_Name is read: as a path or as a bitmap pointer. Any other value
    // is taken for a TandrelNode, so RebuildItems must filter out unknown types first.
    if (nodeType == TANDREL_NODE_PATH) {
        item->ti_Path = source->ln_Name;
    } else if (nodeType == TANDREL_NODE_BITMAP) {
        item->ti_BitMap = reinterpret_cast<graphics::BitMap*>(source->ln_Name);
    } else {
        const auto* tn = reinterpret_cast<const TandrelNode*>(source);
        item->ti_Path = tn->tn_Path;
        item->ti_BitMap = tn->tn_BitMap;
        item->ti_Width = tn->tn_Width;
        item->ti_Height = tn->tn_Height;
        item->ti_Carried = tn->tn_Carried;
        item->ti_Tooltip = tn->tn_Tooltip;
        item->ti_UserData1 = tn->tn_UserData1;
        item->ti_UserData2 = tn->tn_UserData2;
    }
}

}  // namespace

// Counts from 0 and walks the list from its head. A negative index or one past the end gives
// nullptr, which lets callers pass a current index of -1.
exec::Node* GetNthNode(exec::List* list, LONG n) {
    if (!list || n < 0) return nullptr;
    exec::Node* node = exec::GetHead(list);
    for (LONG i = 0; node && i < n; ++i) node = exec::GetSucc(node);
    return node;
}

void FreeItems(TandrelData* d) {
    d->clickedNode = nullptr;
    if (!d->items) return;
    while (exec::Node* n = exec::RemHead(d->items)) {
        // The cast relies on ti_Node being the first member of TandrelItem. The list header itself
        // is kept for the next rebuild.
        auto* item = reinterpret_cast<TandrelItem*>(n);
        graphics::FreeBitMap(item->ti_Cached);
        exec::FreeSysObject(exec::ASOT_NODE, item);
    }
}

void RebuildItems(TandrelData* d) {
    FreeItems(d);
    d->count = 0;
    if (!d->nodes || !d->items) {
        d->current = -1;
        return;
    }
    const bool known = d->nodeType >= TANDREL_NODE_PATH && d->nodeType <= TANDREL_NODE_TANDREL;
    for (exec::Node* n = exec::GetHead(d->nodes); n; n = exec::GetSucc(n)) {
        // Counts source nodes, not items: nodes of unknown type or with a failed allocation count
        // too, so count can exceed the length of the item list.
        ++d->count;
        if (!known) continue;
        TandrelItem* item = NewItem();
        if (!item) continue;
        Fill(item, n, d->nodeType);
        exec::AddTail(d->items, reinterpret_cast<exec::Node*>(item));
    }
}

void FreeCachedBitMaps(TandrelData* d) {
    if (!d->items) return;
    for (exec::Node* n = exec::GetHead(d->items); n; n = exec::GetSucc(n)) {
        auto* item = reinterpret_cast<TandrelItem*>(n);
        graphics::FreeBitMap(item->ti_Cached);
        // The item lives on, and FreeItems will pass this pointer to FreeBitMap again, so it must
        // not keep the freed address.
        item->ti_Cached = nullptr;
    }
}

}  // namespace tandrel
