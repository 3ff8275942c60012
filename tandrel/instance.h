// The class's own records: the library base, the instance data and the
// items built from the client's nodes. Shared by the class's source files.
#pragma once

#include "platform/exec/class_library.h"
#include "platform/exec/debug.h"
#include "platform/exec/semaphores.h"
#include "platform/intuition/gadgetclass.h"
#include "tandrel/tandrel.h"

namespace graphics {
struct BitMap;
struct RastPort;
}

namespace tandrel {

struct TandrelBase {
    exec::ClassLibrary tb_Lib;      // cl_Class: the public class
    UWORD tb_Compositing = 0;       // 1: graphics can composite (version 53 or newer)
};

// One per source node, in the order of the client's list.
struct TandrelItem {
    exec::MinNode ti_Node;
    exec::Node* ti_Source;
    STRPTR ti_Path;
    graphics::BitMap* ti_BitMap;    // the client's ready picture
    LONG ti_Width;
    LONG ti_Height;
    IPTR ti_Carried;
    STRPTR ti_Tooltip;
    IPTR ti_UserData1;
    IPTR ti_UserData2;
    graphics::BitMap* ti_Cached;    // cell-sized copy, owned by the item
    ULONG ti_CachedWidth;
    ULONG ti_CachedHeight;
};

struct TandrelData {
    exec::SignalSemaphore* lock;
    intuition::Window* window;
    ULONG clickSeconds;
    ULONG clickMicros;
    LONG notifyID;
    intuition::IBox box;            // as read at the last layout or redrawing OM_SET
    LONG vertical;
    exec::List* nodes;
    LONG nodeType;
    ULONG count;
    LONG currentPosition;
    LONG current;
    LONG clickType;
    LONG clickedIndex;
    exec::Node* clickedNode;
    LONG style;
    LONG effect;
    WORD spareWord;
    WORD noUpscale;
    LONG showName;
    LONG hintMode;
    LONG spareLong;
    exec::List* items;
    WORD boxChanged;                // the next render rescales the cached pictures
};

// Holds the instance lock for a scope.
class InstanceLock {
public:
    explicit InstanceLock(TandrelData* d) : lock_(d->lock) {
        if (lock_) exec::ObtainSemaphore(lock_);
    }
    ~InstanceLock() {
        if (lock_) exec::ReleaseSemaphore(lock_);
    }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    exec::SignalSemaphore* lock_;
};

inline TandrelBase* BaseOf(intuition::Class* cl) { return reinterpret_cast<TandrelBase*>(cl->cl_UserData); }

// ---- class.cpp
IPTR TandrelDispatcher(intuition::Class* cl, intuition::Object* o, intuition::Msg msg);
intuition::Class* CreateTandrelClass(TandrelBase* base);
BOOL FreeTandrelClass(TandrelBase* base, intuition::Class* cl);

// ---- items.cpp
exec::Node* GetNthNode(exec::List* list, LONG n);
void FreeItems(TandrelData* d);
void RebuildItems(TandrelData* d);
void FreeCachedBitMaps(TandrelData* d);

// ---- picture.cpp
graphics::BitMap* LoadPicture(TandrelItem* item, CONST_STRPTR path, ULONG maxWidth, ULONG maxHeight,
                              intuition::Screen* screen, UWORD compositing, WORD noUpscale);
graphics::BitMap* ScaleBitMap(graphics::BitMap* src, ULONG srcWidth, ULONG srcHeight, ULONG width, ULONG height,
                              graphics::BitMap* friendBitMap, intuition::Screen* screen, UWORD compositing,
                              WORD noUpscale);
// Makes (or, after a size change, rescales) the item's cached picture for
// the cell size; FALSE when the item has none to draw.
bool PrepareItem(TandrelData* d, TandrelItem* item, ULONG cell, intuition::Screen* screen,
                 graphics::BitMap* friendBitMap, UWORD compositing);

// ---- draw.cpp
void DrawGadget(TandrelBase* base, TandrelData* d, graphics::RastPort* rp, intuition::GadgetInfo* gi,
                const intuition::IBox& box);

// ---- input.cpp
LONG HitIndex(const TandrelData* d, LONG along, LONG length, LONG cross);
IPTR HandleClicks(intuition::Class* cl, intuition::Object* o, intuition::gpInput* msg, bool active);
IPTR HandleWheel(intuition::Class* cl, intuition::Object* o, intuition::gpScroll* msg);
IPTR HandleQuery(intuition::Class* cl, intuition::Object* o, intuition::gpQuery* msg);

// The system's debug output is the host's (exec).
using exec::DebugPrintF;

}  // namespace tandrel
