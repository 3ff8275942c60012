// The column listing that the unpacker writes for an archive, read one
// drawer level at a time. Pure text work, so that any listing (also a
// hostile one) can be fed to it directly.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the header puts its columns; 0 for a word it lacks.
struct ArchiveColumns {
    size_t crndSize = 0;
    size_t ratio = 0;
    size_t date = 0;
    size_t protection = 0;
    size_t name = 0;
};

// The member path always starts here, whatever the header says.
constexpr size_t kArchiveMemberPathColumn = 65;

bool IsArchiveListingHeader(std::string_view line);
ArchiveColumns ArchiveListingColumns(std::string_view header);

// One entry line cut into its columns (sizes, ratio without blanks).
struct ArchiveMemberLine {
    std::string memberPath;
    std::string name;  // file part of the Name column
    std::string unpacked;
    std::string packed;
    std::string ratio;
    std::string date;
    std::string protection;
    bool drawer = false;
};
ArchiveMemberLine CutArchiveMemberLine(std::string_view line, const ArchiveColumns& columns);

// A size column: its value, or nothing when it is not a decimal number
// (such as "<unknown>" or "<merged>").
std::optional<uint64_t> ArchiveSizeValue(std::string_view text);

// "19.Jun.19 13:05:42" as seconds since 1 January 1978, local time;
// nothing when the text is not such a date.
std::optional<uint32_t> ArchiveDateSeconds(std::string_view text);

struct ArchiveLevelEntry {
    bool drawer = false;
    std::string name;
    std::string memberPath;
    ArchiveMemberLine line;  // file entries only
    std::string filenote;
};

struct ArchiveLevelListing {
    std::vector<ArchiveLevelEntry> entries;  // in listing order
    bool levelFound = false;                 // some line lies at the shown level
};

// The entries of the drawer browsePath ("" the archive's top, else its
// member path without a trailing "/"), which lies `level` drawers deep.
ArchiveLevelListing ReadArchiveLevel(std::istream& listing, std::string_view browsePath, long level);

// path cut just after its (level+1)-th "/"; whole when it has fewer, or
// when level is 0.
std::string ArchivePathUpToLevel(std::string_view path, long level);
