// BOOPSI: classes, objects and methods.
//
// An object is a block of instance data, one slice per class of its chain,
// preceded by a hidden header (class pointer, list node, host state). The
// Object* handed out points just past the header, so a gadget object is also
// a `Gadget*` and an image object an `Image*` (their classes put those records
// first). See README.md for how to write a class.
#pragma once

#include <type_traits>

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace intuition {

using utility::Tag;
using utility::TagItem;

using Object = IPTR;  // objects are handled as Object*
using ClassID = CONST_STRPTR;

// Every message begins with its method id. Message fields are pointer-sized
// so that the variadic DoMethod (which packs its arguments into IPTRs) and
// hand-made message structs agree on the layout.
struct _Msg {
    IPTR MethodID;
};
using Msg = _Msg*;

struct IClass;
using Class = IClass;
using Dispatcher = IPTR (*)(Class* cl, Object* o, Msg msg);

struct IClass {
    utility::Hook cl_Dispatcher;  // h_Entry(hook = the class, object, msg)
    ULONG cl_Reserved = 0;
    IClass* cl_Super = nullptr;
    ClassID cl_ID = nullptr;       // public name, or nullptr for a private class
    UWORD cl_InstOffset = 0;       // where this class's slice starts in an object
    UWORD cl_InstSize = 0;         // size of this class's slice
    IPTR cl_UserData = 0;          // free for the class's own use
    ULONG cl_SubclassCount = 0;
    ULONG cl_ObjectCount = 0;
    ULONG cl_Flags = 0;            // CLF_INLIST while public
    void* cl_HostState = nullptr;  // owned by the host (name copy, view factory)
};
constexpr ULONG CLF_INLIST = 1u << 0;

// The instance data of class `cl` inside object `o`.
inline void* INST_DATA(Class* cl, Object* o) { return reinterpret_cast<UBYTE*>(o) + cl->cl_InstOffset; }
inline void* INST_DATA(Class* cl, void* o) { return static_cast<UBYTE*>(o) + cl->cl_InstOffset; }
// The class an object was made from.
Class* OCLASS(const void* o);

// ---- method ids ----------------------------------------------------------
constexpr IPTR OM_Dummy = 0x100;
constexpr IPTR OM_NEW = 0x101;
constexpr IPTR OM_DISPOSE = 0x102;
constexpr IPTR OM_SET = 0x103;
constexpr IPTR OM_GET = 0x104;
constexpr IPTR OM_ADDTAIL = 0x105;
constexpr IPTR OM_REMOVE = 0x106;
constexpr IPTR OM_NOTIFY = 0x107;
constexpr IPTR OM_UPDATE = 0x108;
constexpr IPTR OM_ADDMEMBER = 0x109;
constexpr IPTR OM_REMMEMBER = 0x10A;

// ---- root messages -------------------------------------------------------
struct GadgetInfo;

// OM_NEW, OM_SET: for OM_NEW, ops_GInfo carries nothing (the host passes the
// true class in the object slot of the dispatcher call instead).
struct opSet {
    IPTR MethodID;
    TagItem* ops_AttrList;
    GadgetInfo* ops_GInfo;
};

// OM_NOTIFY, OM_UPDATE
constexpr IPTR OPUF_INTERIM = 1u << 0;  // more updates follow (a drag in progress)
struct opUpdate {
    IPTR MethodID;
    TagItem* opu_AttrList;
    GadgetInfo* opu_GInfo;
    IPTR opu_Flags;
};

// OM_GET: the value is written to *opg_Storage (pointer-sized).
struct opGet {
    IPTR MethodID;
    IPTR opg_AttrID;
    IPTR* opg_Storage;
};

// OM_ADDTAIL
struct opAddTail {
    IPTR MethodID;
    exec::List* opat_List;
};

// OM_ADDMEMBER, OM_REMMEMBER
struct opMember {
    IPTR MethodID;
    Object* opam_Object;
};

// ---- classes -------------------------------------------------------------
// Makes a class. `superID` names a public superclass; `superPtr` is used when
// superID is nullptr. The class starts private; AddClass makes it public.
Class* MakeClass(ClassID classID, ClassID superID, Class* superPtr, ULONG instSize, ULONG flags);
// Sets the dispatcher as a typed function (h_Entry becomes a trampoline to it).
void SetDispatcher(Class* cl, Dispatcher dispatcher);
void AddClass(Class* cl);
void RemoveClass(Class* cl);
// Fails (FALSE) while objects or subclasses of the class exist.
BOOL FreeClass(Class* cl);
// A public class by name, or nullptr.
Class* FindClass(ClassID classID);

// ---- objects -------------------------------------------------------------
Object* NewObjectA(Class* cl, ClassID classID, const TagItem* tags);
void DisposeObject(Object* o);
ULONG SetAttrsA(Object* o, const TagItem* tags);
ULONG GetAttr(ULONG attrID, Object* o, IPTR* storage);

IPTR DoMethodA(Object* o, Msg msg);
IPTR DoSuperMethodA(Class* cl, Object* o, Msg msg);
IPTR CoerceMethodA(Class* cl, Object* o, Msg msg);

// Converts one variadic argument into a message word.
template <typename T>
constexpr IPTR ToIPTR(T v) {
    if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<IPTR>(v);
    } else if constexpr (std::is_null_pointer_v<T>) {
        return 0;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<IPTR>(static_cast<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_signed_v<T>) {
        return static_cast<IPTR>(static_cast<SIPTR>(v));
    } else {
        return static_cast<IPTR>(v);
    }
}

template <typename... A>
IPTR DoMethod(Object* o, IPTR methodID, A... args) {
    IPTR m[] = {methodID, ToIPTR(args)...};
    return DoMethodA(o, reinterpret_cast<Msg>(m));
}
template <typename... A>
IPTR DoSuperMethod(Class* cl, Object* o, IPTR methodID, A... args) {
    IPTR m[] = {methodID, ToIPTR(args)...};
    return DoSuperMethodA(cl, o, reinterpret_cast<Msg>(m));
}
template <typename... A>
IPTR CoerceMethod(Class* cl, Object* o, IPTR methodID, A... args) {
    IPTR m[] = {methodID, ToIPTR(args)...};
    return CoerceMethodA(cl, o, reinterpret_cast<Msg>(m));
}

// Tag-list conveniences: NewObject(cl, nullptr, TAG1, v1, ..., TAG_END).
template <typename... A>
Object* NewObject(Class* cl, ClassID classID, A... args) {
    IPTR t[] = {ToIPTR(args)..., 0, 0};
    return NewObjectA(cl, classID, reinterpret_cast<const TagItem*>(t));
}
template <typename... A>
ULONG SetAttrs(Object* o, A... args) {
    IPTR t[] = {ToIPTR(args)..., 0, 0};
    return SetAttrsA(o, reinterpret_cast<const TagItem*>(t));
}

// The list node in every object's header, for OM_ADDTAIL/OM_REMOVE and for
// walking member lists.
exec::MinNode* ObjectNode(Object* o);
Object* NodeObject(exec::MinNode* n);

}  // namespace intuition
