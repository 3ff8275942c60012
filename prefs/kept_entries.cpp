#include "prefs/kept_entries.h"

#include <set>
#include <string>

#include "prefs/prefs_lists.h"
#include "prefs/prefs_record.h"

using namespace application;

namespace {

// Both are dictionaries once something was kept: the unknown keys with
// their objects, and per list key an array of its left-out entries.
PrefsObject* unknownKeys = nullptr;
PrefsObject* keptEntries = nullptr;

bool IsKnownKey(const char* key) {
    static const std::set<std::string> known = [] {
        std::set<std::string> names;
        for (const PrefsField& f : PrefsFields()) names.insert(f.key);
        for (const PrefsListKey& k : PrefsListKeys()) names.insert(k.key);
        return names;
    }();
    return known.count(key) != 0;
}

void Drop(PrefsObject*& dict) {
    PrefsRelease(dict);
    dict = nullptr;
}

}  // namespace

void KeepUnknownKeys(const PrefsObject* dict) {
    Drop(unknownKeys);
    for (ULONG i = 0; i < DictCount(dict); ++i) {
        const char* key = DictKeyAt(dict, i);
        if (IsKnownKey(key)) continue;
        if (!unknownKeys) unknownKeys = PrefsDictionary();
        DictSetObjectForKey(unknownKeys, DictObjectAt(dict, i), key);
    }
}

void ForgetKeptEntries(CONST_STRPTR listKey) { DictRemoveObjectForKey(keptEntries, listKey); }

void KeepEntry(CONST_STRPTR listKey, PrefsObject* entry) {
    if (!keptEntries) keptEntries = PrefsDictionary();
    PrefsObject* array = DictGetObjectForKey(keptEntries, listKey);
    if (!array) {
        array = PrefsArray();
        DictSetObjectForKey(keptEntries, array, listKey);
        PrefsRelease(array);
    }
    ArrayAppendObject(array, entry);
}

LONG KeptEntryCount(CONST_STRPTR listKey) {
    const LONG count = ArrayCount(DictGetObjectForKey(keptEntries, listKey));
    return count < 0 ? 0 : count;
}

void AppendKeptEntries(CONST_STRPTR listKey, PrefsObject* array) {
    const PrefsObject* kept = DictGetObjectForKey(keptEntries, listKey);
    LONG cursor = 0;
    while (PrefsObject* entry = ArrayNextObject(kept, &cursor)) ArrayAppendObject(array, entry);
}

void StoreUnknownKeys(PrefsObject* dict) {
    for (ULONG i = 0; i < DictCount(unknownKeys); ++i)
        DictSetObjectForKey(dict, DictObjectAt(unknownKeys, i), DictKeyAt(unknownKeys, i));
}

void ForgetAllKept() {
    Drop(unknownKeys);
    Drop(keptEntries);
}
