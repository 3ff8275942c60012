// Feeds arbitrary text to the PrefsObjects XML reader and walks whatever
// dictionary it makes.
#include <cstdint>

#include "platform/application/prefsobjects.h"

using namespace application;

namespace {

// Containers recurse and leaves are read once. The depth check ends the descent after level 100,
// so deeply nested input cannot exhaust the stack.
void Walk(const PrefsObject* obj, int depth) {
    if (depth > 100) return;
    switch (PrefsKindOf(obj)) {
        case PREFS_DICTIONARY:
            // Each key is also looked up as an integer, whatever its value's kind, so the getter
            // meets strings, arrays and dictionaries too.
            for (ULONG i = 0; i < DictCount(obj); ++i) {
                (void)DictGetIntegerForKey(obj, DictKeyAt(obj, i), 0);
                Walk(DictObjectAt(obj, i), depth + 1);
            }
            break;
        case PREFS_ARRAY: {
            LONG cursor = 0;
            while (const PrefsObject* item = ArrayNextObject(obj, &cursor)) Walk(item, depth + 1);
            break;
        }
        case PREFS_STRING: (void)PrefsStringLength(obj, nullptr); break;
        default: (void)PrefsNumberValue(obj, nullptr); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Released on both paths: a failed read skips only the walk.
    PrefsObject* dict = PrefsDictionary();
    if (ReadPrefsFromMemory(dict, reinterpret_cast<const char*>(data), size) == 0) Walk(dict, 0);
    PrefsRelease(dict);
    return 0;
}
