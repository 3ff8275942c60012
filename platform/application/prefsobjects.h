// PrefsObjects: reference-counted dictionaries, arrays, strings, numbers and
// booleans, stored as XML files (<pobjects version="1.0"> holding one <dict>).
//
// Ownership: a new object starts with one reference held by its creator.
// Putting an object into a dictionary or an array adds a reference of the
// container's own, so the creator still releases what it made. Getters hand
// out borrowed pointers that stay valid while the container holds them.
#pragma once

#include "platform/exec/types.h"

namespace application {

struct PrefsObject;

enum PrefsKind : ULONG {
    PREFS_DICTIONARY = 1,
    PREFS_ARRAY = 2,
    PREFS_STRING = 3,
    PREFS_NUMBER = 4,
    PREFS_BOOL = 5,
};

// Error results of the value getters (0 is success).
constexpr LONG ALPOERR_NONE = 0;
constexpr LONG ALPOERR_NULL_OBJECT = 1;
constexpr LONG ALPOERR_WRONG_KIND = 2;

// Results of ReadPrefs and WritePrefs besides 0 (other values are DOS
// error codes of the failing call). A missing file and a malformed one
// differ so that a caller never takes a damaged file for an absent one.
constexpr LONG PREFS_ERROR_NOT_FOUND = 205;   // the DOS "object not found"
constexpr LONG PREFS_ERROR_MALFORMED = 212;   // the DOS "object wrong type"

// ---- making objects ------------------------------------------------------
PrefsObject* PrefsDictionary();
PrefsObject* PrefsArray();
PrefsObject* PrefsString(CONST_STRPTR text);  // nullptr reads as ""
PrefsObject* PrefsNumber(LONG value);
PrefsObject* PrefsBool(BOOL value);

// ---- every object --------------------------------------------------------
enum : ULONG {
    ALPOBJ_Retain = 1,
    ALPOBJ_Release = 2,
    ALPOBJ_Kind = 3,       // answers the PrefsKind
    ALPOBJ_RefCount = 4,   // answers the reference count (for diagnostics)
};
// Dispatches one base-object method; nullptr objects answer 0.
IPTR PrefsBaseObject(PrefsObject* obj, ULONG method);
ULONG PrefsKindOf(const PrefsObject* obj);  // 0 for nullptr
void PrefsRetain(PrefsObject* obj);
void PrefsRelease(PrefsObject* obj);

// ---- dictionaries (keys keep the order they were first set in) ----------
// Sets or replaces the object of key; the dictionary takes a reference.
// FALSE when dict is no dictionary, key is nullptr or obj is nullptr.
BOOL DictSetObjectForKey(PrefsObject* dict, PrefsObject* obj, CONST_STRPTR key);
BOOL DictRemoveObjectForKey(PrefsObject* dict, CONST_STRPTR key);
PrefsObject* DictGetObjectForKey(const PrefsObject* dict, CONST_STRPTR key);
// Typed getters: the default when the key is absent or of another kind.
// A boolean read also accepts a number (0 is FALSE, anything else TRUE).
CONST_STRPTR DictGetStringForKey(const PrefsObject* dict, CONST_STRPTR key, CONST_STRPTR def);
LONG DictGetIntegerForKey(const PrefsObject* dict, CONST_STRPTR key, LONG def);
BOOL DictGetBoolForKey(const PrefsObject* dict, CONST_STRPTR key, BOOL def);
ULONG DictCount(const PrefsObject* dict);
CONST_STRPTR DictKeyAt(const PrefsObject* dict, ULONG index);  // nullptr past the end
PrefsObject* DictObjectAt(const PrefsObject* dict, ULONG index);
void DictReset(PrefsObject* dict);  // releases every entry

// ---- arrays ----------------------------------------------------------------
BOOL ArrayAppendObject(PrefsObject* array, PrefsObject* obj);  // takes a reference
LONG ArrayCount(const PrefsObject* array);                      // -1 for no array
PrefsObject* ArrayObjectAt(const PrefsObject* array, LONG index);
// Walks an array: pass a cursor starting at 0; nullptr at the end.
PrefsObject* ArrayNextObject(const PrefsObject* array, LONG* cursor);

// ---- values -------------------------------------------------------------
CONST_STRPTR PrefsStringText(const PrefsObject* str, LONG* error);   // "" on error
LONG PrefsStringLength(const PrefsObject* str, LONG* error);         // bytes
LONG PrefsNumberValue(const PrefsObject* num, LONG* error);          // a bool gives 0 or 1
BOOL PrefsBoolValue(const PrefsObject* obj, LONG* error);            // a number gives != 0
// TRUE for a number read from a file as an unsigned value above 2147483647:
// its bits are kept, but a signed setting cannot take it.
BOOL PrefsNumberIsUnsigned(const PrefsObject* num);
BOOL PrefsSetNumber(PrefsObject* num, LONG value);
BOOL PrefsSetString(PrefsObject* str, CONST_STRPTR text);

// Deep comparison: same kinds, same key order, same values.
bool PrefsEqual(const PrefsObject* a, const PrefsObject* b);

// ---- files -----------------------------------------------------------------
// Empties dict and fills it from the XML file. 0 on success; on failure
// dict stays empty and the result says why (PREFS_ERROR_NOT_FOUND,
// PREFS_ERROR_MALFORMED or another DOS error code). `fileName` is an
// Amiga path ("ENVARC:Orvane/Orvane.xml").
LONG ReadPrefs(PrefsObject* dict, CONST_STRPTR fileName);
// The same on a block of XML text.
LONG ReadPrefsFromMemory(PrefsObject* dict, const char* data, size_t size);
// Writes dict to a temporary file in the same drawer and renames it over
// the old one, so a failed write never leaves half a file. 0 or a DOS error.
// A private file is readable by its owner only (0600), whatever mode the old
// one had; otherwise the old file's mode is kept.
LONG WritePrefs(const PrefsObject* dict, CONST_STRPTR fileName, BOOL privateToUser = FALSE);

}  // namespace application
