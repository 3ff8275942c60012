// What kind of file an entry is: its datatype group, type text and the
// default icon that stands for it.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "listing/records.h"
#include "platform/exec/types.h"

struct FileLook;

enum DatatypeGroup : ULONG {
    DTG_SYSTEM = 0,
    DTG_TEXT = 1,
    DTG_DOCUMENT = 2,
    DTG_SOUND = 3,
    DTG_INSTRUMENT = 4,
    DTG_MUSIC = 5,
    DTG_PICTURE = 6,
    DTG_ANIMATION = 7,
    DTG_MOVIE = 8,
};
constexpr LONG MSG_DTGROUP_FIRST = 575;  // display names of the groups, in group order

// Which default icons exist, asked of the file system once per name while
// one drawer is identified (a few names serve a hundred thousand files).
// Any thread may ask.
class KnownIcons {
public:
    bool Exists(CONST_STRPTR iconName);

private:
    std::mutex mutex_;
    std::unordered_map<std::string, bool> exists_;
};

// Group, group name, type text and default icon name (a bare name in
// ENVARC:Sys/) of the entry at the record's path; icons, when given,
// answers whether a default icon exists; look, when given, keeps what was
// read of the file for the other readers of its contents.
void GetFileType(struct ContentNode* entry, KnownIcons* icons = nullptr, FileLook* look = nullptr);
