// Feeds any text to the preferences reader and every list key's loader, then
// saves the lists as the save does and loads that again, twice. The first
// round may mend the file (a column it lacks); after that a save must read
// back to as many entries, or each start would grow the file.
#include <cstdint>
#include <cstdlib>

#include "listing/global_lists.h"
#include "platform/application/prefsobjects.h"
#include "prefs/kept_entries.h"
#include "prefs/prefs_lists.h"
#include "support/memory.h"

using namespace application;

namespace {

void MakeLists() {
    if (!Vek_MemorySetup(3720, 93000)) std::abort();
    for (const PrefsListKey& key : PrefsListKeys())
        if (!(*key.list = Vek_CreateGenericList())) std::abort();
}

// Loads every list of dict and returns the dictionary a save would write.
PrefsObject* LoadAndSave(const PrefsObject* dict) {
    PrefsObject* saved = PrefsDictionary();
    for (const PrefsListKey& key : PrefsListKeys()) {
        bool leftOut = false;
        (void)LoadPrefsList(key, dict, &leftOut);
        PrefsObject* array = MakePrefsListArray(key);
        DictSetObjectForKey(saved, array, key.key);
        PrefsRelease(array);
    }
    return saved;
}

void ClearLists() {
    for (const PrefsListKey& key : PrefsListKeys()) Vek_ClearGenericList(*key.list);
    ForgetAllKept();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (MakeLists(), true);
    (void)ready;
    PrefsObject* dict = PrefsDictionary();
    if (ReadPrefsFromMemory(dict, reinterpret_cast<const char*>(data), size) == 0) {
        BeginKeeping(nullptr);
        KeepUnknownKeys(dict);
        PrefsObject* first = LoadAndSave(dict);
        PrefsObject* second = LoadAndSave(first);
        PrefsObject* third = LoadAndSave(second);
        for (const PrefsListKey& key : PrefsListKeys())
            if (ArrayCount(DictGetObjectForKey(second, key.key)) != ArrayCount(DictGetObjectForKey(third, key.key)))
                std::abort();
        PrefsRelease(third);
        PrefsRelease(second);
        PrefsRelease(first);
    }
    PrefsRelease(dict);
    ClearLists();
    return 0;
}
