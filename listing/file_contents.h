// What only a file's contents tell about a drawer entry: its type, a
// picture's size, audio tags and the version. Safe on any thread: it reads
// the options it is given and writes only the record it is given.
#pragma once

#include "listing/records.h"

class KnownIcons;

struct FileContentsOptions {
    bool byContent;   // the type from the contents, not only from the name
    bool withDetails; // a picture's size and audio tags while scanning
    bool dimensions;  // the columns on show that need them
    bool audioTags;
    bool version;
    KnownIcons* icons = nullptr;  // shared by the files of one drawer, or none
};

// The options the preferences and the columns on show ask for now.
FileContentsOptions CurrentFileContentsOptions();
// What a search result's record is filled with: its type when files are
// identified while read, and a plain file's version.
FileContentsOptions SearchResultContentsOptions();
// Whether any reading of contents is asked for at all.
bool ReadsContents(const FileContentsOptions& options);
void IdentifyFileContents(struct ContentNode* r, const FileContentsOptions& options);
// The fields IdentifyFileContents fills with these options, from one record
// into another.
void CopyFileContentsFields(struct ContentNode* to, const struct ContentNode* from,
                            const FileContentsOptions& options);
// Options that ask for everything.
constexpr FileContentsOptions kAllFileContents{true, true, true, true, true, nullptr};
