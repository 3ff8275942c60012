// The inside of a PrefsObject, shared by the object code and the XML code.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/application/prefsobjects.h"

namespace application {

struct PrefsObject {
    ULONG kind = 0;
    ULONG refs = 1;
    LONG number = 0;        // PREFS_NUMBER and PREFS_BOOL (0 or 1)
    bool unsignedBits = false;  // read as a value above 2147483647, kept as its 32 bits
    std::string text;       // PREFS_STRING
    std::vector<std::pair<std::string, PrefsObject*>> entries;  // PREFS_DICTIONARY
    // Each key's place in entries, so that a file of many keys is read in
    // time linear in its size; made with the first key.
    std::unique_ptr<std::unordered_map<std::string, size_t>> places;
    std::vector<PrefsObject*> items;                            // PREFS_ARRAY
};

// Hands every entry of from to the empty dictionary to; from is left empty.
void DictTakeEntries(PrefsObject* to, PrefsObject* from);

}  // namespace application
