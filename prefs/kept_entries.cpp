#include "prefs/kept_entries.h"

#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "prefs/prefs_lists.h"
#include "prefs/prefs_record.h"

using namespace application;

namespace {

// Both are dictionaries once something was kept: the unknown keys with
// their objects, and per list key an array of its left-out entries.
PrefsObject* unknownKeys = nullptr;
PrefsObject* keptEntries = nullptr;

// The node type of a record that has later elements kept: freeing it drops
// them, so that a record made later at the same address has none.
constexpr UBYTE NT_RECORD_WITH_LATER_ELEMENTS = 252;
// Per record, an array of its elements past the known ones. Records are
// freed on the main thread, but the release hook is the allocator's; the
// table outlives every list (lists freed at exit still look in it).
auto& laterElements = *new std::unordered_map<const GenericNode*, PrefsObject*>;
std::mutex laterElementsLock;

// What the current read has kept, against the bound.
struct Budget {
    ULONG items = 0;
    size_t bytes = 0;
    bool passed = false;
};
Budget budget;
std::string fileLeftAsItIs;  // the file whose read passed the bound
std::string fileBeingRead;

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

void DropLaterElements(GenericNode* record) {
    PrefsObject* elements = nullptr;
    {
        std::lock_guard<std::mutex> hold(laterElementsLock);
        auto found = laterElements.find(record);
        if (found == laterElements.end()) return;
        elements = found->second;
        laterElements.erase(found);
    }
    PrefsRelease(elements);
}

void ForgetAllLaterElements() {
    std::vector<std::pair<const GenericNode*, PrefsObject*>> all;
    {
        std::lock_guard<std::mutex> hold(laterElementsLock);
        all.assign(laterElements.begin(), laterElements.end());
        laterElements.clear();
    }
    for (auto& [record, elements] : all) PrefsRelease(elements);
}

// The bytes an object stands for: its texts and keys, and a few for each
// object; counted no further than limit, so a huge object costs no more
// than the bound to measure.
size_t SizeUpTo(const PrefsObject* obj, size_t limit) {
    constexpr size_t kPerObject = 8;
    size_t size = 0;
    std::vector<const PrefsObject*> pending{obj};
    while (!pending.empty() && size <= limit) {
        const PrefsObject* cur = pending.back();
        pending.pop_back();
        size += kPerObject;
        switch (PrefsKindOf(cur)) {
            case PREFS_STRING: size += size_t(PrefsStringLength(cur, nullptr)); break;
            case PREFS_ARRAY:
                for (LONG i = 0; i < ArrayCount(cur) && pending.size() <= limit; ++i)
                    pending.push_back(ArrayObjectAt(cur, i));
                break;
            case PREFS_DICTIONARY:
                for (ULONG i = 0; i < DictCount(cur) && pending.size() <= limit; ++i) {
                    size += std::char_traits<char>::length(DictKeyAt(cur, i));
                    pending.push_back(DictObjectAt(cur, i));
                }
                break;
            default: break;
        }
    }
    return size;
}

// Counts obj against the bound; false when it does not fit: then nothing of
// this read is kept any more.
bool Charge(const PrefsObject* obj) {
    if (budget.passed) return false;
    const size_t room = kMaxKeptBytes - budget.bytes;
    const size_t size = SizeUpTo(obj, room);
    if (budget.items < kMaxKeptItems && size <= room) {
        ++budget.items;
        budget.bytes += size;
        return true;
    }
    budget.passed = true;
    fileLeftAsItIs = fileBeingRead;
    ForgetAllKept();
    return false;
}

}  // namespace

void BeginKeeping(CONST_STRPTR file) {
    budget = Budget{};
    fileBeingRead = file ? file : "";
    fileLeftAsItIs.clear();
}

BOOL KeptPastBound() { return budget.passed ? TRUE : FALSE; }

BOOL FileLeftAsItIs(CONST_STRPTR file) {
    return file && !fileLeftAsItIs.empty() && fileLeftAsItIs == file ? TRUE : FALSE;
}

void KeepUnknownKeys(const PrefsObject* dict) {
    Drop(unknownKeys);
    for (ULONG i = 0; i < DictCount(dict); ++i) {
        const char* key = DictKeyAt(dict, i);
        if (IsKnownKey(key)) continue;
        if (!Charge(DictObjectAt(dict, i))) return;
        if (!unknownKeys) unknownKeys = PrefsDictionary();
        DictSetObjectForKey(unknownKeys, DictObjectAt(dict, i), key);
    }
}

void ForgetKeptEntries(CONST_STRPTR listKey) { DictRemoveObjectForKey(keptEntries, listKey); }

void KeepEntry(CONST_STRPTR listKey, PrefsObject* entry) {
    if (!Charge(entry)) return;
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

void KeepLaterElements(GenericNode* record, const PrefsObject* entry, LONG first) {
    if (first >= ArrayCount(entry)) return;
    PrefsObject* elements = PrefsArray();
    for (LONG i = first; i < ArrayCount(entry); ++i) ArrayAppendObject(elements, ArrayObjectAt(entry, i));
    if (Charge(elements)) {
        static const bool hooked =
            (Vek_ReleaseNodesOfType(NT_RECORD_WITH_LATER_ELEMENTS, &DropLaterElements), true);
        (void)hooked;
        DropLaterElements(record);
        record->ln_Type = NT_RECORD_WITH_LATER_ELEMENTS;
        std::lock_guard<std::mutex> hold(laterElementsLock);
        laterElements[record] = elements;
        return;
    }
    PrefsRelease(elements);
}

void SwapLaterElements(GenericNode* a, GenericNode* b) {
    std::lock_guard<std::mutex> hold(laterElementsLock);
    auto atA = laterElements.find(a);
    auto atB = laterElements.find(b);
    PrefsObject* ofA = atA == laterElements.end() ? nullptr : atA->second;
    PrefsObject* ofB = atB == laterElements.end() ? nullptr : atB->second;
    if (!ofA && !ofB) return;
    laterElements.erase(a);
    laterElements.erase(b);
    if (ofB) laterElements[a] = ofB;
    if (ofA) laterElements[b] = ofA;
    a->ln_Type = b->ln_Type = NT_RECORD_WITH_LATER_ELEMENTS;
}

void AppendKeptEntries(CONST_STRPTR listKey, PrefsObject* array) {
    const PrefsObject* kept = DictGetObjectForKey(keptEntries, listKey);
    LONG cursor = 0;
    while (PrefsObject* entry = ArrayNextObject(kept, &cursor)) ArrayAppendObject(array, entry);
}

void AppendLaterElements(GenericNode* record, PrefsObject* entry) {
    std::lock_guard<std::mutex> hold(laterElementsLock);
    auto found = laterElements.find(record);
    if (found == laterElements.end()) return;
    LONG cursor = 0;
    while (PrefsObject* element = ArrayNextObject(found->second, &cursor)) ArrayAppendObject(entry, element);
}

void StoreUnknownKeys(PrefsObject* dict) {
    for (ULONG i = 0; i < DictCount(unknownKeys); ++i)
        DictSetObjectForKey(dict, DictObjectAt(unknownKeys, i), DictKeyAt(unknownKeys, i));
}

void ForgetAllKept() {
    Drop(unknownKeys);
    Drop(keptEntries);
    ForgetAllLaterElements();
}
