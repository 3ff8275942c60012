// Data objects: NewDTObject, attributes, methods and saving, shared by every
// group. The picture objects are in picture.h.
#pragma once

#include <initializer_list>
#include <type_traits>

#include "platform/datatypes/datatypes.h"
#include "platform/datatypes/dterrors.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace datatypes {

using utility::Tag;
using utility::TagItem;

// Objects are handled as Object*, as BOOPSI objects are.
using Object = IPTR;

// ---- object attributes (identification uses DTA_Dummy + 1 to + 3) ----------
constexpr Tag DTA_SourceType = DTA_Dummy + 0x20;   // DTST_ (default DTST_FILE)
constexpr Tag DTA_Handle = DTA_Dummy + 0x21;
constexpr Tag DTA_DataType = DTA_Dummy + 0x22;     // DataType* (from ObtainDataType)
constexpr Tag DTA_BaseName = DTA_Dummy + 0x23;     // the datatype's name, e.g. "png"
constexpr Tag DTA_GroupID = DTA_Dummy + 0x24;      // GID_ wanted; another group fails
constexpr Tag DTA_ErrorLevel = DTA_Dummy + 0x25;   // LONG*: set to 1 when an attribute failed
constexpr Tag DTA_ErrorNumber = DTA_Dummy + 0x26;  // LONG*: the error of the failed attribute
constexpr Tag DTA_ErrorString = DTA_Dummy + 0x27;
constexpr Tag DTA_NominalHoriz = DTA_Dummy + 0x28; // ULONG width the data wants
constexpr Tag DTA_NominalVert = DTA_Dummy + 0x29;  // ULONG height the data wants

// ---- methods ------------------------------------------------------------
constexpr IPTR DTM_Dummy = 0x600;
constexpr IPTR DTM_WRITE = DTM_Dummy + 0x11;
// {GInfo, ULONG command}: starts a command of a playing object (sound, animation).
constexpr IPTR DTM_TRIGGER = DTM_Dummy + 0x13;
constexpr ULONG STM_PLAY = 11;

// DTM_WRITE modes.
constexpr ULONG DTWM_IFF = 0;  // the group's IFF form (ILBM for pictures)
constexpr ULONG DTWM_RAW = 1;  // the object's own datatype format

// DTM_WRITE: encodes the object into dtw_Buffer (a std::vector<UBYTE>*,
// replaced), in the mode asked. Returns TRUE on success; the error is in IoErr.
struct dtWrite {
    IPTR MethodID;
    APTR dtw_GInfo;
    APTR dtw_Buffer;
    IPTR dtw_Mode;
    const TagItem* dtw_AttrList;
};

// The object of `name` (DTST_FILE: an Amiga path; DTST_MEMORY and DTST_RAM: no name).
// nullptr on failure, IoErr set.
Object* NewDTObjectA(CONST_APTR name, const TagItem* tags);
void DisposeDTObject(Object* o);
// Writes each asked value to the IPTR its ti_Data points to (pointer-sized
// storage for every attribute, numbers included);
// returns how many attributes were given.
ULONG GetDTAttrsA(Object* o, const TagItem* tags);
// Returns how many attributes were taken. DTA_ErrorLevel/DTA_ErrorNumber,
// when passed, receive the failure of the first refused attribute.
ULONG SetDTAttrsA(Object* o, APTR window, APTR requester, const TagItem* tags);
// Sends a method message (any struct starting with its method id).
IPTR DoDTMethodA(Object* o, APTR window, APTR requester, APTR msg);
// Saves the object to file (an Amiga path) in the given DTWM_ mode. The file
// is replaced only once the whole picture is encoded and written, so a
// failure leaves an old file as it was. TRUE on success.
ULONG SaveDTObjectA(Object* o, APTR window, APTR requester, CONST_STRPTR file, ULONG mode,
                    BOOL saveIcon, const TagItem* tags);

// One variadic argument as a tag or message word.
template <typename T>
constexpr IPTR DTArg(T v) {
    if constexpr (std::is_pointer_v<T>) return reinterpret_cast<IPTR>(v);
    else if constexpr (std::is_null_pointer_v<T>) return 0;
    else if constexpr (std::is_enum_v<T>) return static_cast<IPTR>(v);
    else if constexpr (std::is_signed_v<T>) return static_cast<IPTR>(static_cast<SIPTR>(v));
    else return static_cast<IPTR>(v);
}

// The error of this thread's last failed call (it is also its IoErr).
LONG DTLastError();

template <typename... A>
Object* NewDTObject(CONST_APTR name, A... args) {
    IPTR t[] = {DTArg(args)..., 0, 0};
    return NewDTObjectA(name, reinterpret_cast<const TagItem*>(t));
}
template <typename... A>
ULONG GetDTAttrs(Object* o, A... args) {
    IPTR t[] = {DTArg(args)..., 0, 0};
    return GetDTAttrsA(o, reinterpret_cast<const TagItem*>(t));
}
template <typename... A>
ULONG SetDTAttrs(Object* o, APTR window, APTR requester, A... args) {
    IPTR t[] = {DTArg(args)..., 0, 0};
    return SetDTAttrsA(o, window, requester, reinterpret_cast<const TagItem*>(t));
}
template <typename... A>
IPTR DoDTMethod(Object* o, APTR window, APTR requester, IPTR methodID, A... args) {
    IPTR m[] = {methodID, DTArg(args)...};
    return DoDTMethodA(o, window, requester, m);
}

}  // namespace datatypes
