// Defaults of the list records and the name-key prefixes.
#include "listing/records.h"

#include <cstring>

#include "listing/current_records.h"
#include "support/bounded_copy.h"

LONG LBLocation = LBL_NONE;
GenericList* ContentList = nullptr;
GenericList* LinksList = nullptr;
exec::List* lblist2 = nullptr;

struct ContentNode* ContentNode = nullptr;
struct ContentNode* ContentNode2 = nullptr;
struct DevicesNode* DevicesNode = nullptr;
struct AssignsNode* AssignsNode = nullptr;
struct ArchiveNode* ArchiveNode = nullptr;
struct AminetNode* AminetNode = nullptr;
struct OS4DepotNode* OS4DepotNode = nullptr;
struct LinksNode* LinksNode = nullptr;

namespace {

// Clears the payload behind the node header, leaving the list linkage.
template <typename Record>
void ClearPayload(Record* node) {
    static_assert(sizeof(Record) >= sizeof(GenericNode));
    std::memset(reinterpret_cast<char*>(node) + sizeof(GenericNode), 0, sizeof(Record) - sizeof(GenericNode));
}

}  // namespace

CONST_STRPTR RowKeyPrefix(LONG listKind) {
    switch (listKind) {
    case LBL_BOOKMARKS: return KEY_BOOKMARKS;
    case LBL_FAVORITES: return KEY_FAVORITES;
    case LBL_WORKBENCH: return KEY_WORKBENCH;
    case LBL_COMPUTER: return KEY_DEVICES;
    case LBL_ASSIGNS: return KEY_ASSIGNS;
    case LBL_FTPSITES: return KEY_FTPSITES;
    case LBL_OS4DEPOT: return KEY_OS4DEPOT;
    case LBL_AMINET: return KEY_AMINET;
    case LBL_SEARCH: return KEY_SEARCH;
    case LBL_DUPLICATES: return KEY_DUPLICATES;
    case LBL_ARCHIVE: return KEY_ARCHIVE;
    default: return "";
    }
}

void DefaultContentNode(struct ContentNode* node) {
    if (!node) return;
    // The group shade is the one field that outlives the reset, so it is saved before the payload
    // is cleared. ReleaseContentNode also has to run before that, while the record's pointers are
    // still there.
    const UWORD shade = node->cn_GroupShade;
    ReleaseContentNode(node);
    ClearPayload(node);
    // An empty text in place of nullptr, because ContentNameKey copies the name without a check.
    node->cn_Name = "";
    node->cn_GroupShade = shade;
    node->cn_GroupName = "System";
    BoundedCopy(node->cn_ProtectionText, "--------", sizeof(node->cn_ProtectionText));
    node->cn_Version = 0.0f;
}

void DefaultDeviceNode(struct DevicesNode* node) {
    if (node) ClearPayload(node);
}

void DefaultAssignsNode(struct AssignsNode* node) {
    if (node) ClearPayload(node);
}

void DefaultArchiveNode(struct ArchiveNode* node) {
    if (node) ClearPayload(node);
}

void DefaultAminetNode(struct AminetNode* node) {
    if (node) ClearPayload(node);
}

void DefaultOS4DepotNode(struct OS4DepotNode* node) {
    if (node) ClearPayload(node);
}

char NameKeyPrefix(LONG drawersOrder, LONG direction, ULONG entryType) {
    // One prefix for every entry, so drawers and files mix by name alone.
    if (drawersOrder == 1) return ' ';
    const bool drawerLike = IsDrawerLike(entryType);
    const bool ascending = direction == 0;
    // DrawersOrder 0 puts drawers first; 2 is its mirror image.
    const bool drawerGetsZero = (drawersOrder == 2) ? !ascending : ascending;
    // With order 0 and direction 0 a drawer gets '0' and a file '1'. With the other direction they
    // swap, so that drawers still come first once the sort is reversed.
    return (drawerLike == drawerGetsZero) ? '0' : '1';
}

// The key buffer needs 128 bytes: the prefix and up to 127 for the name with its end. A missing
// name leaves just the prefix.
void MakeNameKey(STRPTR key, CONST_STRPTR name, LONG drawersOrder, LONG direction, ULONG entryType) {
    key[0] = NameKeyPrefix(drawersOrder, direction, entryType);
    BoundedCopy(key + 1, name ? name : "", 127);
}

// Builds the key in the caller's buffer and returns that buffer, so the result lives only as long
// as it does. Prefix '0' and name "Disk" give "0Disk"; a record without a prefix gives "Disk", as
// the name then overwrites the first byte.
CONST_STRPTR ContentNameKey(const struct ContentNode* record, char (&key)[kNameKeyWidth]) {
    const bool prefixed = record->cn_NameKeyPrefix != '\0';
    key[0] = record->cn_NameKeyPrefix;
    BoundedCopy(key + (prefixed ? 1 : 0), record->cn_Name, kContentNameWidth);
    return key;
}

// Stores just the prefix, and the full key is put together on demand. It has to be called again
// when the order, the direction or the entry type changes, and after DefaultContentNode, which
// clears it.
void SetContentNameKey(struct ContentNode* record, LONG drawersOrder, LONG direction) {
    record->cn_NameKeyPrefix = NameKeyPrefix(drawersOrder, direction, record->cn_EntryType);
}
