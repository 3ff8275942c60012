// One level of the converted Aminet index: the drawers and files directly in
// the browsed drawer, read from the converted text without the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace online {

struct AminetEntry {
    bool drawer = false;
    std::string name, path, directory;
    std::string size, time, version, description;  // files only, as the data line gives them
};

struct AminetLevel {
    std::vector<AminetEntry> entries;
    bool found = false;   // the browsed drawer exists in the index
    uint32_t files = 0;   // from the closing "#<files>" line
};

// A file's data line: size, time and version each up to a blank, then the
// description, which is the rest less its first character.
void ReadDataLine(std::string_view line, AminetEntry& file);

// browsePath: "" for the top, else a drawer path such as "biz/dbase" (a
// trailing '/' is ignored).
AminetLevel ReadAminetLevel(std::string_view converted, std::string_view browsePath);

// The path cut right after its (level + 1)-th '/'; uncut for level 0 or
// when it has fewer.
std::string AminetPathUpToLevel(std::string_view path, unsigned level);

}  // namespace online
