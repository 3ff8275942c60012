// The records of the list kinds the content pane shows, the kinds of
// file-system objects and of lists, and the row-key prefixes.
//
// Each record is a generic-list payload, made zero-filled by
// Vek_CreateGenericListNode and then given its defaults by its Default...
// function. The text widths are what the rest of the program relies on.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "support/generic_list.h"
#include "support/interned_text.h"

// ---- EntryType ---------------------------------------------------------------
// The kind of a file-system object in ContentNode, LinksNode and DOSNode.
enum EntryType : ULONG {
    ET_DRAWER = 0,
    ET_FILE = 1,
    ET_SOFTLINK_DRAWER = 2,  // also a soft link whose target cannot be found
    ET_SOFTLINK_FILE = 3,
    ET_HARDLINK_DRAWER = 4,
    ET_HARDLINK_FILE = 5,
};

inline bool IsDrawerLike(ULONG entryType) {
    return entryType == ET_DRAWER || entryType == ET_SOFTLINK_DRAWER || entryType == ET_HARDLINK_DRAWER;
}
inline bool IsFileLike(ULONG entryType) {
    return entryType == ET_FILE || entryType == ET_SOFTLINK_FILE || entryType == ET_HARDLINK_FILE;
}

// ---- LBLocation values -----------------------------------------------------------
// The kind of list shown in the current tab (and so the record type of ContentList).
enum : LONG {
    LBL_BOOKMARKS = 2,
    LBL_FAVORITES = 3,
    LBL_WORKBENCH = 4,
    LBL_COMPUTER = 5,
    LBL_ASSIGNS = 6,
    LBL_FTPSITES = 7,
    LBL_OS4DEPOT = 8,
    LBL_AMINET = 9,
    LBL_SEARCH = 10,
    LBL_DUPLICATES = 11,
    LBL_ARCHIVE = 12,
    LBL_CONTENT = 13,
    LBL_NONE = 99,  // nothing shown yet
};

// ---- row-key prefixes ------------------------------------------------------------
// Drawer entries carry their plain name as key.
inline constexpr char KEY_BOOKMARKS[] = "[Bkm]";
inline constexpr char KEY_FAVORITES[] = "[Fav]";
inline constexpr char KEY_WORKBENCH[] = "[WB]";
inline constexpr char KEY_DEVICES[] = "[Dev]";
inline constexpr char KEY_ASSIGNS[] = "[Ass]";
inline constexpr char KEY_FTPSITES[] = "[FTP]";
inline constexpr char KEY_OS4DEPOT[] = "[OS4]";
inline constexpr char KEY_AMINET[] = "[Ami]";
inline constexpr char KEY_SEARCH[] = "[Sea]";
inline constexpr char KEY_DUPLICATES[] = "[Dup]";
inline constexpr char KEY_ARCHIVE[] = "[Arc]";

// The key prefix of a list kind; "" for drawer contents and unknown kinds.
CONST_STRPTR RowKeyPrefix(LONG listKind);

// ---- records ---------------------------------------------------------------------
using intuition::Object;

// The facts of a sound file, read from its tags: a block of their own that
// only a record with such facts has (see AudioOf and AudioToWrite).
struct ContentAudio {
    char cn_CommentTag[128];
    char cn_Album[128];
    char cn_Composer[128];
    char cn_Genre[128];
    char cn_Encoder[50];
    char cn_Title[128];
    char cn_Artist[128];
    char cn_AlbumArtist[128];
    char cn_Disc[10];
    char cn_Track[10];
    char cn_Year[10];
    ULONG cn_Duration;         // milliseconds
    char cn_DurationText[10];
    ULONG cn_BitRate;
    char cn_BitRateText[10];
    ULONG cn_SampleRate;
    char cn_SampleRateText[10];
    char cn_Mode[20];
    char cn_Codec[20];
};

// The most a record's shown name holds, its terminator included.
inline constexpr size_t kContentNameWidth = 128;
// The longest row key a record takes (bytes, with the terminator).
inline constexpr size_t kContentKeyWidth = 1024;
// The most a record's path holds, its terminator included.
inline constexpr size_t kContentPathWidth = 1024;

// One drawer entry; also a search or duplicate result, a Workbench item and
// the single examined object.
//
// A record owns its path, comment, key text, sound facts and a name block. Records made
// by NewContentNode release them as the generic list frees the node; a copy
// (CopyContentNode, or assignment) has its own of each and no row objects.
struct ContentNode : GenericNode {
    // The fields go by size, so that a million records hold no padding.
    UWORD cn_Selected;
    UWORD cn_GroupShade;       // duplicate results: 0 or 1, alternating per group
    UBYTE cn_KeyIsName;        // the row key is cn_Name (drawer entries)
    UBYTE cn_ThumbnailWaiting; // the row shows a stand-in until its thumbnail is made
    char cn_NameKeyPrefix;     // of the name key (ContentNameKey); '\0' when the key is the name alone
    UBYTE cn_NameOwned = 0;    // cn_Name is a block of the record's own (kContentNameWidth bytes)
    // The shown name, never nullptr: the copy behind the record (ln_Name) while
    // it fits there, else an own block. Set by SetContentName; a name's old
    // place stays readable while the record lives, for rows that point at it.
    CONST_STRPTR cn_Name = "";
    Object* cn_Image;
    Object* cn_Label1;
    Object* cn_Label2;
    STRPTR cn_PathText = nullptr;        // own allocation (malloc): the full path, or nullptr; a link keeps its own path
    STRPTR cn_KeyText = nullptr;         // own allocation: a key other than the name, or nullptr
    ContentAudio* cn_Audio = nullptr;    // own allocation, or nullptr for no sound facts
    STRPTR cn_Comment;         // own allocation (AllocVec), or nullptr
    STRPTR cn_HashText = nullptr;        // own allocation: a duplicate result's hash (ContentHash), or nullptr
    InternedText<25> cn_GroupName;
    InternedText<50> cn_IconName;
    UQUAD cn_Size;
    ULONG cn_EntryType;        // EntryType (a Workbench item starts with its item type)
    ULONG cn_DTGroup;          // DatatypeGroup
    ULONG cn_Protection;
    ULONG cn_Date;             // seconds since 1978
    ULONG cn_CommentSize;      // bytes of cn_Comment, 0 when there is none
    float cn_Version;          // -1.0 for drawer-like entries
    char cn_TypeText[35];
    char cn_SizeText[15];
    char cn_ProtectionText[10];
    char cn_DateText[35];
    char cn_Dimensions[20];
    char cn_VersionText[20];

    ContentNode() = default;
    ContentNode(const ContentNode& other);
    ContentNode& operator=(const ContentNode& other);
    ~ContentNode();
};
static_assert(sizeof(ContentNode) <= 296, "a drawer of a million entries holds a million records");

// ---- the drawer record's own storage ----------------------------------------------
// The node type (ln_Type) of the records NewContentNode makes.
inline constexpr UBYTE NT_CONTENT_RECORD = 253;
// A zero-filled record tagged so that freeing its node releases what it owns;
// linked nowhere (DefaultContentNode gives it its defaults). name is copied
// behind it and is its shown name: made with its name, a record needs no
// block of its own for it.
struct ContentNode* NewContentNode(CONST_STRPTR name);
// Frees the path, the comment, the key text, the sound facts and an own name
// block (pointers cleared, the name "");
// the row objects are FreeContentNode's.
void ReleaseContentNode(struct ContentNode* record);
// Everything of from into to, with copies of what from owns; to keeps its
// list links and has no row objects; what to owned before is released.
void CopyContentNode(struct ContentNode* to, const struct ContentNode* from);

// Sets the shown name to at most kContentNameWidth - 1 bytes of name (cut
// before a character that would be split).
void SetContentName(struct ContentNode* record, CONST_STRPTR name);

// The sound facts of a record: an empty block ("" and 0) when it has none.
const ContentAudio& AudioOf(const struct ContentNode* record);
// The record's sound facts to fill in, made (empty) on first use.
ContentAudio& AudioToWrite(struct ContentNode* record);

// The full path of the object, "" when none was given.
CONST_STRPTR ContentPath(const struct ContentNode* record);
// Sets the path to at most kContentPathWidth - 1 bytes of path (cut before a
// character that would be split); "" or nullptr leaves the record without one.
void SetContentPath(struct ContentNode* record, CONST_STRPTR path);

// A duplicate result's hash text, "" when it has none; set to at most 65
// bytes of hash.
CONST_STRPTR ContentHash(const struct ContentNode* record);
void SetContentHash(struct ContentNode* record, CONST_STRPTR hash);

// The row key: the name for drawer entries, "" when none was given.
CONST_STRPTR ContentKey(const struct ContentNode* record);
// Sets the key to at most width - 1 bytes of key (width at most kContentKeyWidth);
// a key that is the record's name follows the name.
void SetContentKey(struct ContentNode* record, CONST_STRPTR key, size_t width = kContentKeyWidth);
// The key follows the record's name from now on.
void SetContentKeyToName(struct ContentNode* record);

// A volume or drive.
struct DevicesNode : GenericNode {
    UWORD dn_Selected;
    UWORD dn_HasMedia;         // 0 for an empty drive
    Object* dn_Image;
    Object* dn_Gauge;          // usage bar image
    Object* dn_Labels[4];
    char dn_Device[128];       // with colon, "DF0:"
    char dn_Volume[128];       // with colon
    char dn_Label[150];        // shown by the ShowVolumeLabelAs setting
    char dn_Key[128];          // "[Dev]" and the device name
    char dn_TileText1[150];
    char dn_TileText2[128];
    ULONG dn_DeviceKind;       // DeviceKind
    char dn_KindText[50];
    char dn_Share[128];
    UWORD dn_WriteProtected;
    char dn_ExecDevice[50];
    ULONG dn_Unit;
    char dn_DOSTypeText[10];
    char dn_FileSystem[50];
    UQUAD dn_BlocksUsed;
    UQUAD dn_BlocksFree;
    UQUAD dn_BlocksTotal;
    UQUAD dn_BytesPerBlock;
    char dn_DateText[35];
    UQUAD dn_FreeBytes;
    UQUAD dn_TotalBytes;
    LONG dn_PercentUsed;       // 0 to 100
    char dn_UsedText[15];
    char dn_FreeText[15];
    char dn_TotalText[15];
};

// An assign.
struct AssignsNode : GenericNode {
    UWORD an_Selected;
    Object* an_Image;
    char an_Name[128];         // with colon
    char an_Key[128];          // "[Ass]" and the name
    UWORD an_Multi;            // 1 when it names more than one directory
};

// An entry inside an archive.
struct ArchiveNode : GenericNode {
    UWORD ar_Selected;
    Object* ar_Image;
    Object* ar_Label1;
    Object* ar_Label2;
    char ar_Name[128];
    char ar_NameKey[128];
    char ar_Path[1024];        // inside the archive
    char ar_Key[1024];         // "[Arc]" and the path
    ULONG ar_EntryType;        // 0 drawer, 1 file
    UQUAD ar_UnpackedSize;
    char ar_UnpackedSizeText[15];
    UQUAD ar_PackedSize;
    char ar_PackedSizeText[15];
    char ar_RatioText[6];
    ULONG ar_Date;
    char ar_DateText[35];
    char ar_ProtectionText[10];
    char ar_Filenote[82];
};

// An entry of a repository index; the two kinds differ only in the width
// of the description.
template <size_t DescriptionWidth>
struct RepositoryNode : GenericNode {
    UWORD rn_Selected;
    Object* rn_Image;
    Object* rn_Label1;
    Object* rn_Label2;
    char rn_Name[128];
    char rn_Path[1024];        // a file: directory, "/" and name; a level: its path
    char rn_Key[256];          // "[Ami]" or "[OS4]" and the path
    ULONG rn_EntryType;        // 0 a directory level, 1 a file
    char rn_Directory[50];     // the index category
    char rn_VersionText[15];
    UQUAD rn_Size;
    char rn_SizeText[15];
    ULONG rn_Date;
    char rn_DateText[35];
    char rn_Description[DescriptionWidth];
};
struct AminetNode : RepositoryNode<80> {};
struct OS4DepotNode : RepositoryNode<50> {};

// A link found in the shown drawer (no defaults function: zero-filled).
struct LinksNode : GenericNode {
    ULONG ln_EntryType;        // 2 to 5
    char ln_LinkPath[1024];    // the link itself
    char ln_Target[1024];      // the resolved target, "???" when unnamed
};

// ---- defaults ----------------------------------------------------------------------
void DefaultContentNode(struct ContentNode* node);  // the group shade is left as it is
void DefaultDeviceNode(struct DevicesNode* node);
void DefaultAssignsNode(struct AssignsNode* node);
void DefaultArchiveNode(struct ArchiveNode* node);
void DefaultAminetNode(struct AminetNode* node);
void DefaultOS4DepotNode(struct OS4DepotNode* node);

// ---- name keys ---------------------------------------------------------------------
// The prefix character of a name key by DrawersOrder (0 drawers first,
// 1 mixed, 2 drawers last), the sort direction (0 ascending) and the entry.
char NameKeyPrefix(LONG drawersOrder, LONG direction, ULONG entryType);
// Writes the prefix and the name into key (128 bytes).
void MakeNameKey(STRPTR key, CONST_STRPTR name, LONG drawersOrder, LONG direction, ULONG entryType);
// A record's name key is its prefix and its name, put together when asked
// for: a large drawer does not hold every name twice.
inline constexpr size_t kNameKeyWidth = 1 + 128;
CONST_STRPTR ContentNameKey(const struct ContentNode* record, char (&key)[kNameKeyWidth]);
// The record's name key takes the prefix its entry type has by these.
void SetContentNameKey(struct ContentNode* record, LONG drawersOrder, LONG direction);
