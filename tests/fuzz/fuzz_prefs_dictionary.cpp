// The dictionary behind every preferences file at sizes of megabytes: the
// input is a piece of a dictionary's XML, repeated as often as its first two
// bytes say (up to 65,535 times, or 8 MB), with "@" in it replaced
// by the repeat's number so that keys differ or repeat as the piece says.
// Whatever it reads must be a consistent dictionary: each key once, found at
// its own place, and still so after some of its keys are removed. A reader
// or lookup slower than linear shows as a time-out.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/application/prefsobjects.h"

using namespace application;

namespace {

constexpr size_t kMaxDocument = size_t(8) << 20;

std::string Expanded(const uint8_t* data, size_t size) {
    const size_t repeats = size >= 2 ? (size_t(data[0]) << 8 | data[1]) : 0;
    const std::string piece(reinterpret_cast<const char*>(data) + (size >= 2 ? 2 : size), size >= 2 ? size - 2 : 0);
    std::string xml = "<pobjects version=\"1.0\"><dict>";
    for (size_t i = 0; i < repeats && !piece.empty() && xml.size() < kMaxDocument; ++i) {
        const std::string number = std::to_string(i);
        for (char c : piece) {
            if (c == '@') xml += number;
            else xml += c;
        }
    }
    return xml + "</dict></pobjects>";
}

// Every key is found at its own place, and no key stands twice.
void CheckConsistent(const PrefsObject* dict) {
    for (ULONG i = 0; i < DictCount(dict); ++i)
        if (DictGetObjectForKey(dict, DictKeyAt(dict, i)) != DictObjectAt(dict, i)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml = Expanded(data, size);
    PrefsObject* dict = PrefsDictionary();
    if (ReadPrefsFromMemory(dict, xml.data(), xml.size()) == 0) {
        CheckConsistent(dict);
        // Removing moves the keys after it, so a few are removed, spread over the whole.
        const ULONG before = DictCount(dict);
        const ULONG step = before / 32 + 1;
        ULONG removed = 0;
        for (ULONG i = 0; i < DictCount(dict); i += step) {
            const std::string key = DictKeyAt(dict, i);
            if (!DictRemoveObjectForKey(dict, key.c_str()) || DictGetObjectForKey(dict, key.c_str())) std::abort();
            ++removed;
        }
        if (DictCount(dict) != before - removed) std::abort();
        CheckConsistent(dict);
    }
    PrefsRelease(dict);
    return 0;
}
