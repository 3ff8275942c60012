// menuclass: the tree, its attributes and its methods. Nothing here needs a
// window: the program builds and changes menus before any is shown.
#include <algorithm>
#include <functional>
#include <mutex>
#include <unordered_set>

#include "platform/gadgets/bitmap.h"
#include "platform/gadgets/menuclass_internal.h"
#include "platform/graphics/bitmap.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/window.h"
#include "platform/utility/tagitem.h"

namespace gadgets {

using namespace intuition;

namespace menu_class {
namespace {

using menu::Data;
using menu::DataOf;

// Runs the menu objects: messages arrive at Dispatch, which holds gTreeLock while it builds,
// searches, changes or disposes the tree. Each object stores only a pointer to a Data record,
// reached through DataOf, so MenuClass must have made gClass first. OM_SET, OM_UPDATE and the menu
// methods that change a tree end in TreeChanged, which has the menu bars showing that root filled
// again. A user's choice comes in through Pick, which sets marks that NextSelect later reads out
// one id at a time.
Class* gClass = nullptr;
std::unordered_set<Object*> gLive;  // menu objects not yet disposed
// Trees are changed on the main thread, but a child process may look items
// up by id (MM_FINDID) meanwhile.
std::recursive_mutex gTreeLock;

// The instance memory holds just this pointer, because Data has strings and a vector that must be
// constructed by new and destroyed by delete.
struct Slice {
    Data* d;
};

// Compares the class pointer itself, so an object of a subclass does not count as a menu object.
bool IsMenu(Object* o) { return o && OCLASS(o) == gClass; }

// Depth first, the object itself first; stops when fn answers true.
bool Walk(Object* o, const std::function<bool(Object*)>& fn) {
    if (fn(o)) return true;
    // fn must not add or remove children of an object being walked: that would invalidate this
    // loop's iterators.
    for (Object* c : DataOf(o)->children) {
        if (Walk(c, fn)) return true;
    }
    return false;
}

Object* FindID(Object* from, ULONG id) {
    // 0 is the default and means "no id"; searching for it would otherwise hit the first object
    // without one.
    if (id == 0) return nullptr;
    Object* found = nullptr;
    // The comma expression stores the object and yields true, which ends the walk. If an id occurs
    // twice, the first in depth-first order is found.
    Walk(from, [&](Object* o) { return DataOf(o)->id == id ? (found = o, true) : false; });
    return found;
}

void SetFreeImage(Object* o) {
    Walk(o, [](Object* x) {
        DataOf(x)->freeImage = DataOf(x)->image != nullptr;
        return false;
    });
}

// Unlinks both directions but disposes nothing. An object without a parent is left as it is, so a
// second call does no harm.
void Detach(Object* child) {
    Data* c = DataOf(child);
    if (!c->parent) return;
    auto& sib = DataOf(c->parent)->children;
    sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
    c->parent = nullptr;
}

bool AddChild(Object* parent, Object* child) {
    if (!IsMenu(child) || child == parent) return false;
    // A tree never holds itself.
    for (Object* a = parent; a; a = DataOf(a)->parent) {
        if (a == child) return false;
    }
    // A child has one parent at a time. Adding it again to the same parent therefore moves it to
    // the end.
    Detach(child);
    DataOf(child)->parent = parent;
    DataOf(parent)->children.push_back(child);
    // The option lives on the root only, hence the climb; the whole added subtree takes it over.
    if (DataOf(menu::RootOf(parent))->freeImages) SetFreeImage(child);
    return true;
}

bool RemoveChild(Object* tree, Object* child) {
    if (!IsMenu(child)) return false;
    // Climbs from the child instead of searching the tree, so a child at any depth below `tree` is
    // found, while `tree` itself or an object from elsewhere gives false.
    for (Object* a = DataOf(child)->parent; a; a = DataOf(a)->parent) {
        if (a == tree) {
            Detach(child);
            return true;
        }
    }
    return false;
}

void SetLabel(Data* d, IPTR v) {
    // MA_BARLABEL must be recognised before v is read as a text pointer. Any other label, null
    // included, turns a bar back into an ordinary item, so the order of MA_Label and MA_Separator
    // in a list matters.
    d->bar = v == MA_BARLABEL;
    d->label = (v && !d->bar) ? reinterpret_cast<const char*>(v) : "";
}

// One attribute of a menu object; false when it is not one.
bool SetOne(Object* o, Data* d, Tag tag, IPTR v) {
    switch (tag) {
    case MA_Type: d->type = v; break;
    case MA_Label: SetLabel(d, v); break;
    case MA_Separator: d->bar = v != 0; break;
    case MA_ID: d->id = static_cast<ULONG>(v); break;
    case MA_Key: d->key = v ? reinterpret_cast<const char*>(v) : ""; break;
    case MA_Image: d->image = reinterpret_cast<Object*>(v); break;
    case MA_FreeImage: d->freeImage = v != 0; break;
    case MA_Disabled: d->disabled = v != 0; break;
    case MA_Toggle: d->toggle = v != 0; break;
    case MA_Checkit: d->checkit = v != 0; break;
    case MA_MX: d->mx = static_cast<ULONG>(v); break;
    case MA_Selected: d->selected = v != 0; break;
    case MA_Hidden: d->hidden = v != 0; break;
    case MA_UserData: d->userData = v; break;
    case MA_AddChild: return AddChild(o, reinterpret_cast<Object*>(v));
    case MA_RemoveChild: return RemoveChild(o, reinterpret_cast<Object*>(v));
    default: return false;
    }
    return true;
}

ULONG SetTags(Object* o, const TagItem* tags) {
    Data* d = DataOf(o);
    // Counts only the attributes accepted: an unknown tag or a refused child adds nothing.
    ULONG taken = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) taken += SetOne(o, d, t->ti_Tag, t->ti_Data) ? 1 : 0;
    return taken;
}

bool GetOne(Object* o, IPTR id, IPTR* store) {
    const Data* d = DataOf(o);
    IPTR v = 0;
    switch (id) {
    case MA_Type: v = d->type; break;
    // Hands out a pointer into the object's own string, valid only until the label changes or the
    // object is disposed.
    case MA_Label: v = d->bar ? MA_BARLABEL : reinterpret_cast<IPTR>(d->label.c_str()); break;
    case MA_Separator: v = d->bar; break;
    case MA_ID: v = d->id; break;
    case MA_Key: v = d->key.empty() ? 0 : reinterpret_cast<IPTR>(d->key.c_str()); break;
    case MA_Image: v = reinterpret_cast<IPTR>(d->image); break;
    case MA_FreeImage: v = d->freeImage; break;
    case MA_Disabled: v = d->disabled; break;
    case MA_Toggle: v = d->toggle; break;
    case MA_Checkit: v = d->checkit; break;
    case MA_MX: v = d->mx; break;
    case MA_Selected: v = d->selected; break;
    case MA_Hidden: v = d->hidden; break;
    case MA_UserData: v = d->userData; break;
    case MA_Parent: v = reinterpret_cast<IPTR>(d->parent); break;
    case MA_Root: v = reinterpret_cast<IPTR>(menu::RootOf(o)); break;
    default: return false;
    }
    *store = v;
    return true;
}

Object* NewMenuObject(IPTR type) { return NewObject(gClass, nullptr, MA_Type, type, utility::TAG_END); }

// Reads the list once, keeping the current object and a stack of open levels. On failure, what was
// built before the offending tag stays under the root.
IPTR NewMenu(Object* root, const TagItem* tags) {
    Data* rd = DataOf(root);
    auto* codeStore = reinterpret_cast<ULONG*>(utility::GetTagData(MNA_ErrorCode, 0, tags));
    auto* tagStore = reinterpret_cast<ULONG*>(utility::GetTagData(MNA_ErrorTag, 0, tags));
    auto fail = [&](ULONG code, Tag tag) -> IPTR {
        if (codeStore) *codeStore = code;
        if (tagStore) *tagStore = tag;
        return 0;
    };
    if (codeStore) *codeStore = MERR_OK;
    if (tagStore) *tagStore = 0;
    if (rd->type != T_ROOT) return fail(MERR_NOTROOT, 0);
    // Looked up ahead of the loop, which depends on both options. An option absent from the list
    // keeps its earlier value.
    if (const TagItem* t = utility::FindTagItem(MNA_FreeImages, tags)) rd->freeImages = t->ti_Data != 0;
    if (const TagItem* t = utility::FindTagItem(MNA_UniqueIDs, tags)) rd->uniqueIDs = t->ti_Data != 0;

    Object* cur = nullptr;            // the object the attributes apply to
    std::vector<Object*> levels;      // where new items go: the menu, then open submenus
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        switch (t->ti_Tag) {
        case NM_Menu:
            cur = NewMenuObject(T_MENU);
            SetLabel(DataOf(cur), t->ti_Data);
            AddChild(root, cur);
            // Starts the stack afresh, so submenus still open in the previous menu are closed
            // here.
            levels.assign(1, cur);
            break;
        case NM_Item:
            if (levels.empty()) return fail(MERR_NOMENU, t->ti_Tag);
            cur = NewMenuObject(T_ITEM);
            SetLabel(DataOf(cur), t->ti_Data);
            AddChild(levels.back(), cur);
            break;
        case NM_SubMenu:
            if (!cur || DataOf(cur)->type != T_ITEM) return fail(MERR_NOITEM, t->ti_Tag);
            // cur stays the opening item, so attributes placed before the next NM_Item still go to
            // it.
            levels.push_back(cur);
            break;
        case NM_EndSubMenu:
            // The bottom entry is the menu itself and must stay. Menu, item, submenu gives size 2;
            // one NM_EndSubMenu brings it to 1, and another fails with MERR_NESTING.
            if (levels.size() <= 1) return fail(MERR_NESTING, t->ti_Tag);
            // Attributes after the close apply to the item that opened the submenu.
            cur = levels.back();
            levels.pop_back();
            break;
        case MNA_FreeImages:
        case MNA_UniqueIDs:
        case MNA_ErrorCode:
        case MNA_ErrorTag: break;
        default: {
            if (t->ti_Tag < MA_Dummy || t->ti_Tag > MA_Dummy + 0xFF) break;  // not ours: skipped
            if (!cur) return fail(MERR_NOITEM, t->ti_Tag);
            // Searches everything under the root, so ids from an earlier build count too. Id 0 may
            // repeat.
            if (t->ti_Tag == MA_ID && rd->uniqueIDs && t->ti_Data != 0 && FindID(root, static_cast<ULONG>(t->ti_Data))) {
                return fail(MERR_DUPLICATEID, t->ti_Tag);
            }
            SetOne(cur, DataOf(cur), t->ti_Tag, t->ti_Data);
            // AddChild ran before the image was known, so its SetFreeImage found none; the mark
            // has to be set now.
            if (t->ti_Tag == MA_Image && rd->freeImages) DataOf(cur)->freeImage = t->ti_Data != 0;
        }
        }
    }
    return TRUE;
}

void DeleteChildren(Object* o) {
    Data* d = DataOf(o);
    // Detach shrinks the vector, which is what ends this loop. DisposeObject re-enters Dispatch,
    // where the child deletes its own children in the same way.
    while (!d->children.empty()) {
        Object* c = d->children.back();
        Detach(c);
        DisposeObject(c);
    }
}

// With ids 5 and 9 picked, after 0 gives 5, after 5 gives 9, and after 9 gives 0 and clears the
// marks.
IPTR NextSelect(Object* root, ULONG after) {
    bool passed = after == 0;
    ULONG next = 0;
    Walk(root, [&](Object* o) {
        Data* d = DataOf(o);
        if (!passed) {
            passed = d->id == after;
            return false;
        }
        // A picked item without an id is passed over, since 0 tells the caller that the list has
        // ended.
        if (d->picked && d->id != 0) {
            next = d->id;
            return true;
        }
        return false;
    });
    if (!next) menu::ClearPicks(root);  // the walk is over
    return next;
}

// An image of the tree goes with it, and so does the bitmap of a picture
// that carries the program's ownership mark (blank and loaded pictures).
void DisposeTreeImage(Object* image) {
    IPTR bitmap = 0, owns = 0;
    // Both values are read while the image still exists; the bitmap is freed only after the object
    // that refers to it.
    GetAttr(BITMAP_BitMap, image, &bitmap);
    GetAttr(BITMAP_OwnsBitMap, image, &owns);
    DisposeObject(image);
    if (owns == 1 && bitmap) graphics::FreeBitMap(reinterpret_cast<graphics::BitMap*>(bitmap));
}

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    // The lock must be recursive: building and disposing call NewObject and DisposeObject, which
    // come back here on the same thread.
    std::lock_guard<std::recursive_mutex> hold(gTreeLock);
    switch (msg->MethodID) {
    case OM_NEW: {
        auto* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        // The record must be in place before SetTags, which reaches it through DataOf.
        static_cast<Slice*>(INST_DATA(cl, obj))->d = new Data;
        gLive.insert(obj);
        SetTags(obj, reinterpret_cast<opSet*>(msg)->ops_AttrList);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_DISPOSE: {
        Data* d = DataOf(o);
        // Children go while the record still exists, and the superclass comes last because it
        // releases the object. Leaving gLive makes Live answer false for pointers still held by Qt
        // actions.
        DeleteChildren(o);
        Detach(o);
        if (d->freeImage && d->image) DisposeTreeImage(d->image);
        delete d;
        gLive.erase(o);
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_SET:
    case OM_UPDATE: {
        IPTR r = DoSuperMethodA(cl, o, msg) + SetTags(o, reinterpret_cast<opSet*>(msg)->ops_AttrList);
        menu::TreeChanged(menu::RootOf(o));
        return r;
    }
    case OM_GET: {
        auto* g = reinterpret_cast<opGet*>(msg);
        return GetOne(o, g->opg_AttrID, g->opg_Storage) ? TRUE : DoSuperMethodA(cl, o, msg);
    }
    case MM_FINDID: return reinterpret_cast<IPTR>(FindID(o, static_cast<ULONG>(reinterpret_cast<mpFindID*>(msg)->mpf_ID)));
    case MM_NEXTSELECT:
        // Starts from the root whichever object is asked, whereas MM_FINDID searches only from the
        // object itself downwards.
        return NextSelect(menu::RootOf(o), static_cast<ULONG>(reinterpret_cast<mpNextSelect*>(msg)->mpn_ID));
    case MM_NEWMENU: {
        IPTR r = NewMenu(o, reinterpret_cast<mpNewMenu*>(msg)->mpnm_Tags);
        menu::TreeChanged(menu::RootOf(o));
        return r;
    }
    case MM_DELETEMENU:
        DeleteChildren(o);
        menu::TreeChanged(menu::RootOf(o));
        return TRUE;
    case MM_SETSTATE: {
        // Read as plain words: m[2] is the id, m[3] the mask, m[4] the values.
        auto* m = reinterpret_cast<IPTR*>(msg);
        Object* item = FindID(o, static_cast<ULONG>(m[2]));
        if (!item) return FALSE;
        Data* d = DataOf(item);
        const IPTR mask = m[3], values = m[4];
        // Only masked bits change: mask 3 with values 1 ticks and enables the item and leaves
        // hidden alone. Unlike Pick, this applies no mutual exclusion.
        if (mask & MS_CHECKED) d->selected = values & MS_CHECKED;
        if (mask & MS_DISABLED) d->disabled = values & MS_DISABLED;
        if (mask & MS_HIDDEN) d->hidden = values & MS_HIDDEN;
        menu::TreeChanged(menu::RootOf(o));
        return TRUE;
    }
    case MM_GETSTATE: {
        auto* m = reinterpret_cast<IPTR*>(msg);
        Object* item = FindID(o, static_cast<ULONG>(m[2]));
        if (!item) return 0;
        const Data* d = DataOf(item);
        // A ticked, hidden item has bits 5; asked with mask 3 it answers 1.
        return ((d->selected ? MS_CHECKED : 0) | (d->disabled ? MS_DISABLED : 0) | (d->hidden ? MS_HIDDEN : 0)) & m[3];
    }
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace
}  // namespace menu_class

namespace menu {

Data* DataOf(Object* o) { return static_cast<menu_class::Slice*>(INST_DATA(menu_class::gClass, o))->d; }

bool Live(Object* o) {
    std::lock_guard<std::recursive_mutex> hold(menu_class::gTreeLock);
    // Only compares the pointer and never follows it, so it may be asked about an object already
    // disposed.
    return o && menu_class::gLive.count(o) != 0;
}

std::recursive_mutex& TreeLock() { return menu_class::gTreeLock; }

Object* RootOf(Object* o) {
    while (DataOf(o)->parent) o = DataOf(o)->parent;
    return o;
}

bool Checkable(const Data* d) { return d->toggle || d->checkit || d->mx != 0; }

void ClearPicks(Object* root) {
    std::lock_guard<std::recursive_mutex> hold(menu_class::gTreeLock);
    menu_class::Walk(root, [](Object* o) {
        DataOf(o)->picked = false;
        return false;
    });
}

void Pick(Object* item, Window* win) {
    std::lock_guard<std::recursive_mutex> hold(menu_class::gTreeLock);
    Data* d = DataOf(item);
    if (d->disabled || d->bar) return;
    d->picked = true;
    // Toggle takes precedence; an mx or checkit item without it stays ticked when picked again.
    if (d->toggle) {
        d->selected = !d->selected;
    } else if (d->mx || d->checkit) {
        d->selected = true;
    }
    if (d->mx && d->parent) {
        const auto& sib = DataOf(d->parent)->children;
        // Positions count every sibling, bars and hidden ones included. An mx of 6 unticks the
        // siblings at 1 and 2; the limit of 32 keeps the shift defined.
        for (size_t k = 0; k < sib.size() && k < 32; ++k) {
            Data* s = DataOf(sib[k]);
            if (sib[k] != item && (d->mx & (1u << k)) && Checkable(s)) s->selected = false;
        }
    }
    Object* root = RootOf(item);
    TreeChanged(root);
    if (!win) return;
    IntuiMessage m;
    m.Class = IDCMP_MENUPICK;
    // Keeps just the low 16 bits, so 0x12345 arrives as 0x2345; MM_NEXTSELECT on the root in
    // IAddress returns the id uncut.
    m.Code = static_cast<UWORD>(d->id);
    m.IAddress = root;
    QueueIntuiMessage(win, m);
}

}  // namespace menu

Class* MenuClass() {
    using namespace menu_class;
    if (!gClass) {
        gClass = MakeClass("menuclass", "rootclass", nullptr, sizeof(Slice), 0);
        // The dispatcher is set before AddClass makes the class public, so no object can be
        // created without it.
        SetDispatcher(gClass, &Dispatch);
        AddClass(gClass);
        menu::RegisterBridge();
    }
    return gClass;
}

}  // namespace gadgets
