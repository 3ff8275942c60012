// The inside of a PrefsObject, shared by the object code and the XML code.
#pragma once

#include <string>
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
    std::vector<PrefsObject*> items;                            // PREFS_ARRAY
};

}  // namespace application
