// The Aminet index files: the raw index as the server publishes it ('@'
// fields, one file a line) converted into the form the browser reads level
// by level, and the readme address of a file. Every field is cut to its
// record width; a line is read whole up to kAminetLineMax bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace online {

constexpr std::size_t kAminetLineMax = 4096;

struct AminetRawFields {
    std::string time;         // field 0: Unix seconds, at most 14 characters
    std::string drawer;       // field 1: "biz/dbase", at most 49
    std::string name;         // field 2, at most 127
    std::string size;         // field 3, at most 14
    std::string description;  // field 7, at most 79
};

// Splits one raw line at '@' (an empty field between two '@' counts).
AminetRawFields SplitAminetLine(std::string_view line);

// The top and drawer headers of a converted index, each written when it
// differs (ignoring case) from the one before.
class IndexHeaders {
public:
    // top: the drawer path up to and including its first '/'.
    void Top(std::string_view top, std::string& out);
    void Drawer(std::string_view drawer, std::string& out);

private:
    std::string lastTop_, lastDrawer_;
};

class AminetIndexConverter {
public:
    // One raw line without its line end; the first line is skipped.
    // Converted text is appended to out.
    void Line(std::string_view line, std::string& out);
    // The closing "#<files>" line; the number of files.
    uint32_t Finish(std::string& out);

private:
    uint32_t lines_ = 0;
    IndexHeaders headers_;
};

// The whole conversion of a raw index held in memory.
std::string ConvertAminetIndex(std::string_view raw, uint32_t* files = nullptr);

// The readme of a file's path ("util/arc/lha.lha" gives "util/arc/lha.readme"):
// the first ".tar.gz", else ".tar.bz2", else the path's own extension is
// replaced by ".readme", ignoring case; "" for a path without an extension.
std::string AminetReadmePath(std::string_view path);

}  // namespace online
