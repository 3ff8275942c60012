// Feeds any text to the preferences reader and the loader of the scalar
// settings with its cleaners, then stores the record as the save does and
// loads that again: what a load took must come back the same, with nothing
// named as defaulted, or each start would change the settings.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/application/prefsobjects.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_scalars.h"
#include "support/memory.h"

using namespace application;

// Counted by the stand-in of the load report.
extern int fuzzDefaultedNames;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Vek_MemorySetup(3720, 93000) && DefaultPrefs();
    if (!ready) std::abort();
    PrefsObject* dict = PrefsDictionary();
    if (ReadPrefsFromMemory(dict, reinterpret_cast<const char*>(data), size) == 0) {
        LoadScalars(dict);
        const std::vector<char> loaded(reinterpret_cast<char*>(Prefs), reinterpret_cast<char*>(Prefs + 1));
        PrefsObject* saved = PrefsDictionary();
        StoreScalars(saved);
        fuzzDefaultedNames = 0;
        LoadScalars(saved);
        if (fuzzDefaultedNames != 0 || std::memcmp(loaded.data(), Prefs, loaded.size()) != 0) std::abort();
        PrefsRelease(saved);
    }
    PrefsRelease(dict);
    return 0;
}
