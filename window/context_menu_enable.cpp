// The enable tables of the context menus: for each menu whose states
// change, its items and the condition under which each is disabled.
#include <array>
#include <span>

#include "browse/cursors.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/file_types.h"
#include "online/online_services.h"
#include "prefs/prefs_record.h"
#include "window/context_menus.h"

namespace {

enum class DisabledWhen : UBYTE {
    Never,
    Always,
    NoClip,             // the clipboard is empty
    FTPMount,           // the shown drawer is on FTPMount
    Resident,           // resident mode ("Open in new window")
    NoMedia,            // the current device has no medium
    NotLhA,             // the browsed archive is no LhA archive
    OS4DepotFile,       // the current repository entry is a file
    AminetFile,
    WorkbenchNoPicture, // the picture test fails for the record
    SearchNoPicture,
    ContentFTPFile,     // on FTPMount, the current entry is a file
    ContentNoPicture,   // on FTPMount always, elsewhere by the picture test
};

struct EnableItem {
    ULONG id;
    DisabledWhen when;
};

using W = DisabledWhen;

constexpr EnableItem kSearchBackground[] = {{2, W::NoClip}};
constexpr EnableItem kDuplicatesBackground[] = {{2, W::NoClip}};
constexpr EnableItem kContentBackground[] = {{4, W::NoClip},     {5, W::NoClip},     {23, W::FTPMount},
                                             {24, W::FTPMount},  {25, W::FTPMount},  {33, W::FTPMount},
                                             {34, W::FTPMount},  {36, W::FTPMount}};
constexpr EnableItem kBookmarkItem[] = {{9, W::Resident}};
constexpr EnableItem kFTPSiteItem[] = {{7, W::Resident}};
constexpr EnableItem kAssignItem[] = {{5, W::Resident}};
constexpr EnableItem kDeviceItem[] = {{3, W::NoMedia}, {4, W::NoMedia}, {7, W::Resident}};
constexpr EnableItem kWorkbenchItem[] = {{4, W::Never},   {5, W::Never},   {7, W::Never},    {6, W::Always},
                                         {8, W::Always},  {9, W::Always},  {10, W::Always},  {11, W::Always},
                                         {17, W::Resident}, {19, W::WorkbenchNoPicture}};
constexpr EnableItem kOS4DepotItem[] = {{2, W::OS4DepotFile}};
constexpr EnableItem kAminetItem[] = {{2, W::AminetFile}};
constexpr EnableItem kSearchItem[] = {{15, W::NoClip}, {34, W::Resident}, {36, W::SearchNoPicture}};
constexpr EnableItem kDuplicatesItem[] = {{15, W::NoClip}};
constexpr EnableItem kArchiveItem[] = {{2, W::Never},   {4, W::Never},   {5, W::Never},   {6, W::Never},
                                       {7, W::Never},   {8, W::Always},  {9, W::Always},  {10, W::Always},
                                       {11, W::Always}, {12, W::Always}, {13, W::NotLhA}};
constexpr EnableItem kContentItem[] = {{2, W::ContentFTPFile}, {4, W::FTPMount},  {16, W::NoClip},
                                       {17, W::NoClip},        {37, W::Resident}, {39, W::ContentNoPicture},
                                       {40, W::Never}};

struct MenuEnableTable {
    intuition::Object* const* menu;
    std::span<const EnableItem> items;
};
// The other nine menus keep the states they were built with.
const std::array<MenuEnableTable, 15> kTables = {{
    {&SearchContextMenuObj, kSearchBackground},
    {&DuplicateContextMenuObj, kDuplicatesBackground},
    {&ContentContextMenuObj, kContentBackground},
    {&BkmContextMenuObj, kBookmarkItem},
    {&FavContextMenuObj, kBookmarkItem},
    {&WBContextMenuObj, kWorkbenchItem},
    {&DevContextMenuObj, kDeviceItem},
    {&AssContextMenuObj, kAssignItem},
    {&FTPContextMenuObj, kFTPSiteItem},
    {&OS4ContextMenuObj, kOS4DepotItem},
    {&AmiContextMenuObj, kAminetItem},
    {&SeaContextMenuObj, kSearchItem},
    {&DupContextMenuObj, kDuplicatesItem},
    {&ArcContextMenuObj, kArchiveItem},
    {&ConContextMenuObj, kContentItem},
}};

// A record's group counts as a picture when it is one, or when groups are
// never determined.
bool Picture(LONG group, const ContextMenuInputs& in) { return group == LONG(DTG_PICTURE) || in.determineDatatype == 2; }

BOOL Disabled(DisabledWhen when, const ContextMenuInputs& in) {
    switch (when) {
    case W::Never: return FALSE;
    case W::Always: return TRUE;
    case W::NoClip: return !in.clipExists;
    case W::FTPMount: return in.atFTPMount;
    case W::Resident: return in.useCommodity;
    case W::NoMedia: return !in.deviceHasMedia;
    case W::NotLhA: return !in.isLhAArchive;
    case W::OS4DepotFile: return in.os4DepotFile;
    case W::AminetFile: return in.aminetFile;
    case W::WorkbenchNoPicture: return !Picture(in.workbenchGroup, in);
    case W::SearchNoPicture: return !Picture(in.searchGroup, in);
    case W::ContentFTPFile: return in.atFTPMount && in.contentEntryType == LONG(ET_FILE);
    case W::ContentNoPicture: return in.atFTPMount || !Picture(in.contentGroup, in);
    }
    return FALSE;
}

LONG GroupOf(const struct ContentNode* record) { return record ? LONG(record->cn_DTGroup) : -1; }

}  // namespace

ContextMenuInputs TakeContextMenuInputs() {
    ContextMenuInputs in;
    in.clipExists = ClipExists;
    in.atFTPMount = AtFTPMount;
    in.useCommodity = Prefs && Prefs->UseCommodity;
    in.deviceHasMedia = DevicesNode && DevicesNode->dn_HasMedia;
    in.isLhAArchive = IsLhAArchive;
    in.determineDatatype = Prefs ? Prefs->DetermineDatatype : 0;
    in.workbenchGroup = GroupOf(WorkbenchNode);
    in.searchGroup = GroupOf(SearchNode);
    in.contentGroup = GroupOf(ContentNode);
    in.contentEntryType = ContentNode ? LONG(ContentNode->cn_EntryType) : -1;
    in.os4DepotFile = OS4DepotNode && OS4DepotNode->rn_EntryType == 1;
    in.aminetFile = AminetNode && AminetNode->rn_EntryType == 1;
    return in;
}

std::vector<std::pair<ULONG, BOOL>> ContextMenuEnableState(intuition::Object* const* slot,
                                                           const ContextMenuInputs& in) {
    std::vector<std::pair<ULONG, BOOL>> states;
    for (const MenuEnableTable& table : kTables) {
        if (table.menu != slot) continue;
        for (const EnableItem& item : table.items) states.emplace_back(item.id, Disabled(item.when, in));
    }
    return states;
}
