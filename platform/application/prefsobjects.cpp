/*
 * Implements a small tree of reference-counted values: strings, numbers, booleans, arrays and
 * dictionaries. Containers take a reference of their own to what is put in them and give it up on
 * removal, reset or destruction, while lookups hand out borrowed pointers. A dictionary keeps its
 * entries in insertion order in a vector, with a map from key to position beside it; whatever
 * changes one must keep the other in step. Access goes through kind checks, so a null or
 * mismatched object mostly yields a default, FALSE or an error code.
 */
#include "platform/application/prefsobjects.h"

#include <cstring>

#include "platform/application/prefsobjects_internal.h"

namespace application {

namespace {

PrefsObject* Make(ULONG kind) {
    auto* obj = new PrefsObject;
    obj->kind = kind;
    return obj;
}

bool Is(const PrefsObject* obj, ULONG kind) { return obj && obj->kind == kind; }

// The place of key in the dictionary's entries; nullptr when it has none.
const size_t* Place(const PrefsObject* dict, CONST_STRPTR key) {
    // The map is made by the first insertion and dropped by a reset, so without one there is no
    // key to find.
    if (!Is(dict, PREFS_DICTIONARY) || !key || !dict->places) return nullptr;
    auto found = dict->places->find(key);
    return found == dict->places->end() ? nullptr : &found->second;
}

void SetError(LONG* error, LONG value) {
    if (error) *error = value;
}

}  // namespace

PrefsObject* PrefsDictionary() { return Make(PREFS_DICTIONARY); }
PrefsObject* PrefsArray() { return Make(PREFS_ARRAY); }

PrefsObject* PrefsString(CONST_STRPTR text) {
    PrefsObject* obj = Make(PREFS_STRING);
    obj->text = text ? text : "";
    return obj;
}

PrefsObject* PrefsNumber(LONG value) {
    PrefsObject* obj = Make(PREFS_NUMBER);
    obj->number = value;
    return obj;
}

PrefsObject* PrefsBool(BOOL value) {
    PrefsObject* obj = Make(PREFS_BOOL);
    obj->number = value ? 1 : 0;
    return obj;
}

ULONG PrefsKindOf(const PrefsObject* obj) { return obj ? obj->kind : 0; }

void PrefsRetain(PrefsObject* obj) {
    if (obj) ++obj->refs;
}

void PrefsRelease(PrefsObject* obj) {
    // Iterative so that a deeply nested tree cannot exhaust the stack.
    std::vector<PrefsObject*> pending;
    if (obj) pending.push_back(obj);
    while (!pending.empty()) {
        PrefsObject* cur = pending.back();
        pending.pop_back();
        // Only the last reference reaches the children, and each child then loses just the one its
        // container held: a child with a count of 2 drops to 1 and lives on.
        if (--cur->refs > 0) continue;
        for (auto& entry : cur->entries) pending.push_back(entry.second);
        for (PrefsObject* item : cur->items) pending.push_back(item);
        delete cur;
    }
}

IPTR PrefsBaseObject(PrefsObject* obj, ULONG method) {
    if (!obj) return 0;
    switch (method) {
        case ALPOBJ_Retain: PrefsRetain(obj); return 1;
        case ALPOBJ_Release: PrefsRelease(obj); return 1;
        case ALPOBJ_Kind: return obj->kind;
        case ALPOBJ_RefCount: return obj->refs;
        default: return 0;
    }
}

// The caller keeps its own reference and must still release it, as ReadDict does after each
// insertion. A new key goes to the end; an existing key keeps its position and only its value
// changes.
BOOL DictSetObjectForKey(PrefsObject* dict, PrefsObject* obj, CONST_STRPTR key) {
    if (!Is(dict, PREFS_DICTIONARY) || !obj || !key || obj == dict) return FALSE;
    // Must come before the old value is released: if obj is already the value under this key and
    // has a count of 1, releasing first would free it.
    PrefsRetain(obj);
    if (const size_t* place = Place(dict, key)) {
        PrefsObject*& held = dict->entries[*place].second;
        PrefsRelease(held);
        held = obj;
        return TRUE;
    }
    if (!dict->places) dict->places = std::make_unique<std::unordered_map<std::string, size_t>>();
    // The size before the append is the index the new entry is about to get.
    dict->places->emplace(key, dict->entries.size());
    dict->entries.emplace_back(key, obj);
    return TRUE;
}

BOOL DictRemoveObjectForKey(PrefsObject* dict, CONST_STRPTR key) {
    const size_t* place = Place(dict, key);
    if (!place) return FALSE;
    // Copied because place points into the map, whose element is erased below.
    const size_t at = *place;
    PrefsRelease(dict->entries[at].second);
    dict->places->erase(dict->entries[at].first);
    dict->entries.erase(dict->entries.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the gap moved down by one, so their places are rewritten. With a, b, c at 0,
    // 1, 2, removing b leaves c at 1. The cost grows with the number of entries that follow.
    for (size_t i = at; i < dict->entries.size(); ++i) (*dict->places)[dict->entries[i].first] = i;
    return TRUE;
}

PrefsObject* DictGetObjectForKey(const PrefsObject* dict, CONST_STRPTR key) {
    const size_t* place = Place(dict, key);
    return place ? dict->entries[*place].second : nullptr;
}

// A value of another kind gives def, just like a missing key. The text returned belongs to the
// string object and must not be used after that object is changed or freed.
CONST_STRPTR DictGetStringForKey(const PrefsObject* dict, CONST_STRPTR key, CONST_STRPTR def) {
    PrefsObject* obj = DictGetObjectForKey(dict, key);
    return Is(obj, PREFS_STRING) ? obj->text.c_str() : def;
}

// A boolean reads as 0 or 1 here, and DictGetBoolForKey in turn takes a nonzero number as TRUE. A
// number the XML reader could not parse is held as a string, so it gives def.
LONG DictGetIntegerForKey(const PrefsObject* dict, CONST_STRPTR key, LONG def) {
    PrefsObject* obj = DictGetObjectForKey(dict, key);
    return (Is(obj, PREFS_NUMBER) || Is(obj, PREFS_BOOL)) ? obj->number : def;
}

BOOL DictGetBoolForKey(const PrefsObject* dict, CONST_STRPTR key, BOOL def) {
    PrefsObject* obj = DictGetObjectForKey(dict, key);
    if (Is(obj, PREFS_BOOL) || Is(obj, PREFS_NUMBER)) return obj->number != 0 ? TRUE : FALSE;
    return def;
}

ULONG DictCount(const PrefsObject* dict) {
    return Is(dict, PREFS_DICTIONARY) ? static_cast<ULONG>(dict->entries.size()) : 0;
}

CONST_STRPTR DictKeyAt(const PrefsObject* dict, ULONG index) {
    if (!Is(dict, PREFS_DICTIONARY) || index >= dict->entries.size()) return nullptr;
    return dict->entries[index].first.c_str();
}

PrefsObject* DictObjectAt(const PrefsObject* dict, ULONG index) {
    if (!Is(dict, PREFS_DICTIONARY) || index >= dict->entries.size()) return nullptr;
    return dict->entries[index].second;
}

void DictReset(PrefsObject* dict) {
    if (!Is(dict, PREFS_DICTIONARY)) return;
    // Moved out first, so the dictionary is already empty and consistent while its old values are
    // released.
    auto entries = std::move(dict->entries);
    dict->entries.clear();
    dict->places.reset();
    for (auto& entry : entries) PrefsRelease(entry.second);
}

// References move along with the entries, so no count changes. Whatever to held before is
// overwritten without a release, so it must be empty: the readers call DictReset on it first.
void DictTakeEntries(PrefsObject* to, PrefsObject* from) {
    to->entries = std::move(from->entries);
    to->places = std::move(from->places);
    from->entries.clear();
}

BOOL ArrayAppendObject(PrefsObject* array, PrefsObject* obj) {
    if (!Is(array, PREFS_ARRAY) || !obj || obj == array) return FALSE;
    PrefsRetain(obj);
    array->items.push_back(obj);
    return TRUE;
}

// -1 tells something that is not an array from an empty one, which gives 0.
LONG ArrayCount(const PrefsObject* array) {
    return Is(array, PREFS_ARRAY) ? static_cast<LONG>(array->items.size()) : -1;
}

PrefsObject* ArrayObjectAt(const PrefsObject* array, LONG index) {
    if (!Is(array, PREFS_ARRAY) || index < 0 || static_cast<size_t>(index) >= array->items.size())
        return nullptr;
    return array->items[index];
}

// Start with a cursor of 0 and call until nullptr. The cursor stays put at the end, so an object
// appended later is returned by the next call.
PrefsObject* ArrayNextObject(const PrefsObject* array, LONG* cursor) {
    if (!cursor) return nullptr;
    PrefsObject* obj = ArrayObjectAt(array, *cursor);
    if (obj) ++*cursor;
    return obj;
}

// Gives an empty text rather than nullptr on failure, so only error tells a failure from a string
// that is really empty.
CONST_STRPTR PrefsStringText(const PrefsObject* str, LONG* error) {
    if (!str) return SetError(error, ALPOERR_NULL_OBJECT), "";
    if (str->kind != PREFS_STRING) return SetError(error, ALPOERR_WRONG_KIND), "";
    SetError(error, ALPOERR_NONE);
    return str->text.c_str();
}

LONG PrefsStringLength(const PrefsObject* str, LONG* error) {
    // A local code is needed because the caller may pass no error pointer, yet str may only be
    // dereferenced once its kind is known to be right.
    LONG err = ALPOERR_NONE;
    PrefsStringText(str, &err);
    SetError(error, err);
    return err ? 0 : static_cast<LONG>(str->text.size());
}

LONG PrefsNumberValue(const PrefsObject* num, LONG* error) {
    if (!num) return SetError(error, ALPOERR_NULL_OBJECT), 0;
    if (num->kind != PREFS_NUMBER && num->kind != PREFS_BOOL)
        return SetError(error, ALPOERR_WRONG_KIND), 0;
    SetError(error, ALPOERR_NONE);
    return num->number;
}

BOOL PrefsNumberIsUnsigned(const PrefsObject* num) {
    return num && num->kind == PREFS_NUMBER && num->unsignedBits ? TRUE : FALSE;
}

BOOL PrefsBoolValue(const PrefsObject* obj, LONG* error) {
    return PrefsNumberValue(obj, error) != 0 ? TRUE : FALSE;
}

BOOL PrefsSetNumber(PrefsObject* num, LONG value) {
    if (Is(num, PREFS_NUMBER)) {
        num->number = value;
        // The new value is a signed one. With the flag left set, WritePrefs would write -1 as
        // 4294967295.
        num->unsignedBits = false;
    } else if (Is(num, PREFS_BOOL)) {
        num->number = value ? 1 : 0;
    } else {
        return FALSE;
    }
    return TRUE;
}

BOOL PrefsSetString(PrefsObject* str, CONST_STRPTR text) {
    if (!Is(str, PREFS_STRING)) return FALSE;
    str->text = text ? text : "";
    return TRUE;
}

// Compares by content, going down into containers. Dictionaries must have their keys in the same
// order to be equal, and a number's unsignedBits flag plays no part.
bool PrefsEqual(const PrefsObject* a, const PrefsObject* b) {
    if (a == b) return true;
    if (!a || !b || a->kind != b->kind) return false;
    switch (a->kind) {
        case PREFS_STRING: return a->text == b->text;
        case PREFS_NUMBER:
        case PREFS_BOOL: return a->number == b->number;
        case PREFS_ARRAY:
            if (a->items.size() != b->items.size()) return false;
            for (size_t i = 0; i < a->items.size(); ++i)
                if (!PrefsEqual(a->items[i], b->items[i])) return false;
            return true;
        case PREFS_DICTIONARY:
            if (a->entries.size() != b->entries.size()) return false;
            for (size_t i = 0; i < a->entries.size(); ++i)
                if (a->entries[i].first != b->entries[i].first ||
                    !PrefsEqual(a->entries[i].second, b->entries[i].second))
                    return false;
            return true;
        default: return false;
    }
}

}  // namespace application
