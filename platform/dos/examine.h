// Examining objects: one by name or lock, or a drawer's entries in turn.
#pragma once

#include <string>

#include "platform/dos/dates.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace dos {

// Object types (low byte of ExamineData::Type).
constexpr ULONG FSO_TYPE_SOFTLINK = 0;
constexpr ULONG FSO_TYPE_FILE = 1;
constexpr ULONG FSO_TYPE_DIRECTORY = 2;
constexpr ULONG FSO_TYPE_PIPE = 3;
constexpr ULONG FSO_TYPE_SOCKET = 4;
constexpr ULONG FSO_TYPE_MASK = 0xFF;
// Link flags: either bit marks a link (soft, or hard where the host tells).
constexpr ULONG FSOF_LINK = 0x100;
constexpr ULONG FSOF_ALTLINK = 0x200;
constexpr ULONG FSOF_LINK_MASK = FSOF_LINK | FSOF_ALTLINK;

// Protection bits; r, w, e and d forbid when SET (they are stored inverted).
constexpr ULONG FIBF_DELETE = 1u << 0;
constexpr ULONG FIBF_EXECUTE = 1u << 1;
constexpr ULONG FIBF_WRITE = 1u << 2;
constexpr ULONG FIBF_READ = 1u << 3;
constexpr ULONG FIBF_ARCHIVE = 1u << 4;
constexpr ULONG FIBF_PURE = 1u << 5;
constexpr ULONG FIBF_SCRIPT = 1u << 6;
constexpr ULONG FIBF_HOLD = 1u << 7;
// The group's and others' rights; these allow when SET.
constexpr ULONG FIBF_GRP_DELETE = 1u << 8;
constexpr ULONG FIBF_GRP_EXECUTE = 1u << 9;
constexpr ULONG FIBF_GRP_WRITE = 1u << 10;
constexpr ULONG FIBF_GRP_READ = 1u << 11;
constexpr ULONG FIBF_OTR_DELETE = 1u << 12;
constexpr ULONG FIBF_OTR_EXECUTE = 1u << 13;
constexpr ULONG FIBF_OTR_WRITE = 1u << 14;
constexpr ULONG FIBF_OTR_READ = 1u << 15;
// The word tells the group's and others' rights: every word read from an
// object has it, so one given back to an object (a copy) gives them too. A
// word made up without it (the owner's bits alone) leaves them as they are.
constexpr ULONG FIBF_SHARING_GIVEN = 1u << 24;

constexpr size_t MAX_COMMENT_CHARS = 79;

struct ExamineData {
    ULONG Type = 0;          // FSO_TYPE_* with FSOF_* link flags
    QUAD FileSize = -1;      // bytes; -1 where it has no meaning (drawers)
    struct DateStamp Date;
    ULONG RefCount = 0;      // hard-link count
    UQUAD ObjectID = 0;
    STRPTR Name = nullptr;
    ULONG NameSize = 0;      // bytes with the terminator
    STRPTR Comment = nullptr;
    ULONG CommentSize = 0;   // bytes with the terminator (1 when empty)
    STRPTR Link = nullptr;   // soft link: the target as an Amiga path
    ULONG LinkSize = 0;
    ULONG Protection = 0;
    ULONG OwnerUID = 0;
    ULONG OwnerGID = 0;
    // storage behind the text pointers
    std::string name_, comment_, link_;
};

// Tags of ExamineObject and ObtainDirContext.
constexpr utility::Tag EX_StringNameInput = utility::TAG_USER + 0x4401;
constexpr utility::Tag EX_FileLockInput = utility::TAG_USER + 0x4402;
constexpr utility::Tag EX_FileHandleInput = utility::TAG_USER + 0x4403;
constexpr utility::Tag EX_DataFields = utility::TAG_USER + 0x4404;
// TRUE with EX_StringNameInput: the last name is taken only as spelt, never
// found in another case, to tell whether a name to be made or replaced is
// taken (the file system alone decides which spellings are one name).
constexpr utility::Tag EX_NameAsSpelt = utility::TAG_USER + 0x4480;
// The facts ExamineDir reads of each entry (EX_DataFields of ObtainDirContext).
// Name and type are always there (a drawer read gives the type as it goes);
// the rest cost a status read or an extended-attribute read per entry, so a
// walk that needs only names leaves them out. Facts not read keep the
// defaults of ExamineData.
constexpr ULONG EXF_NAME = 1u << 0;
constexpr ULONG EXF_TYPE = 1u << 1;
constexpr ULONG EXF_LINK = 1u << 2;        // a soft link's target
constexpr ULONG EXF_SIZE = 1u << 3;
constexpr ULONG EXF_DATE = 1u << 4;
constexpr ULONG EXF_PROTECTION = 1u << 5;
constexpr ULONG EXF_COMMENT = 1u << 6;
constexpr ULONG EXF_OWNER = 1u << 7;       // owner, group, link count, object id
constexpr ULONG EXF_ALL = 0xFFFFFFFF;

// The object itself (a soft link is not followed); free with FreeDosObject.
// nullptr with IoErr on failure.
ExamineData* ExamineObject(const utility::TagItem* tags);
ExamineData* ExamineObjectTags(std::initializer_list<utility::TagArg> tags);

struct DirContext;
DirContext* ObtainDirContext(const utility::TagItem* tags);
DirContext* ObtainDirContextTags(std::initializer_list<utility::TagArg> tags);
// The next entry, valid until the next call; nullptr at the end (IoErr 232)
// or on an error (any other IoErr).
ExamineData* ExamineDir(DirContext* context);
// TRUE when the next ExamineDir would wait for the entries being read ahead
// on another thread, after waiting up to waitMillis for them: a caller that
// must not wait long does other work meanwhile.
BOOL ExamineDirWouldWait(DirContext* context, ULONG waitMillis);
// The names of host drawers the calling thread read itself, so far (a large
// drawer's later batches are read on threads of their own).
ULONG DirNamesReadHere();
// The entry ExamineDir gave last, with the facts of fields read as well (for
// the few entries a walk of names wants to know more of); nullptr with IoErr
// when they cannot be read.
ExamineData* ExamineDirFields(DirContext* context, ULONG fields);
// The entry ExamineDir gave last, opened for reading as Open with
// MODE_OLDFILE would, but by its name in the drawer read (no path is
// resolved again, and a soft link put in its place is not followed). ZERO
// with IoErr when it cannot be; ERROR_ACTION_NOT_KNOWN for a drawer that is
// not the host's (open such an entry by its path).
BPTR OpenDirEntry(DirContext* context);
// The drawer ExamineDir gave last, read as ObtainDirContext would read it
// (the same checks, the facts of fields), but opened by its name in the
// drawer read: a walk resolves no path per drawer, and a soft link put in
// its place is not followed (ERROR_OBJECT_WRONG_TYPE). nullptr with IoErr when it cannot be;
// ERROR_ACTION_NOT_KNOWN for a drawer that is not the host's (read such a
// drawer by its path).
DirContext* ObtainDirEntryContext(DirContext* context, ULONG fields);
// IsMountPoint for the entry ExamineDir gave last, looked at by its name in
// the drawer read; FALSE with ERROR_ACTION_NOT_KNOWN for a drawer that is
// not the host's (ask IsMountPoint by its path).
BOOL IsDirEntryMountPoint(DirContext* context);
// The host's identity of the drawer read (its device and inode), which a
// walk into mounted file systems keeps to enter no drawer twice; FALSE for
// a drawer that is not the host's.
BOOL DirContextIdentity(const DirContext* context, UQUAD* device, UQUAD* inode);
void ReleaseDirContext(DirContext* context);

constexpr ULONG DOS_EXAMINEDATA = 1;
void FreeDosObject(ULONG type, APTR object);

}  // namespace dos
