// datatypes: what kind of data a file holds (identification), shared by the
// picture, sound and animation objects declared in their own headers.
#pragma once

#include "platform/datatypes/file_head.h"
#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace datatypes {

constexpr ULONG MakeID(char a, char b, char c, char d) {
    return (ULONG(UBYTE(a)) << 24) | (ULONG(UBYTE(b)) << 16) | (ULONG(UBYTE(c)) << 8) | ULONG(UBYTE(d));
}

// Groups: the four-character codes files and other programs know.
constexpr ULONG GID_SYSTEM = MakeID('s', 'y', 's', 't');
constexpr ULONG GID_TEXT = MakeID('t', 'e', 'x', 't');
constexpr ULONG GID_DOCUMENT = MakeID('d', 'o', 'c', 'u');
constexpr ULONG GID_SOUND = MakeID('s', 'o', 'u', 'n');
constexpr ULONG GID_INSTRUMENT = MakeID('i', 'n', 's', 't');
constexpr ULONG GID_MUSIC = MakeID('m', 'u', 's', 'i');
constexpr ULONG GID_PICTURE = MakeID('p', 'i', 'c', 't');
constexpr ULONG GID_ANIMATION = MakeID('a', 'n', 'i', 'm');
constexpr ULONG GID_MOVIE = MakeID('m', 'o', 'v', 'i');

// Source types of ObtainDataType and of data objects.
enum : ULONG {
    DTST_RAM = 1,        // handle: a datatype name ("PNG", "jpeg": any case)
    DTST_FILE = 2,       // handle: a dos lock (BPTR) on the file
    DTST_CLIPBOARD = 3,
    DTST_HOTLINK = 4,
    DTST_MEMORY = 5,     // handle unused; DTA_SourceAddress and DTA_SourceSize
};

// Tags of ObtainDataType (and, later, of data objects).
constexpr utility::Tag DTA_Dummy = utility::TAG_USER + 0x1000;
constexpr utility::Tag DTA_SourceAddress = DTA_Dummy + 1;  // const void*
constexpr utility::Tag DTA_SourceSize = DTA_Dummy + 2;     // ULONG bytes
constexpr utility::Tag DTA_Name = DTA_Dummy + 3;           // file name, a hint for memory data

// Kinds of data a datatype handles.
enum : UWORD {
    DTF_BINARY = 0,
    DTF_ASCII = 1,
    DTF_IFF = 2,
    DTF_MISC = 3,
};

struct DataTypeHeader {
    CONST_STRPTR dth_Name;      // "ILBM", "JPEG", "ASCII", "LhA", "MP3" ...
    CONST_STRPTR dth_BaseName;  // the class family, lower case: "ilbm", "jpeg" ...
    CONST_STRPTR dth_Pattern;   // file name pattern the type is known by ("#?" when none)
    ULONG dth_GroupID;          // GID_
    ULONG dth_ID;               // four-character code of the type
    UWORD dth_Flags;            // DTF_
    WORD dth_Priority;
};

struct DataType {
    exec::Node dtn_Node1;       // ln_Name: dth_Name
    DataTypeHeader* dtn_Header;
    ULONG dtn_Length;           // sizeof(DataType)
};

// Identifies a file (DTST_FILE, handle = lock), a block of memory
// (DTST_MEMORY with DTA_SourceAddress/DTA_SourceSize) or names a datatype
// (DTST_RAM, handle = name). nullptr when no datatype knows the data; IoErr
// is then set. Release with ReleaseDataType.
DataType* ObtainDataType(ULONG type, APTR handle, const utility::TagItem* tags);
DataType* ObtainDataType(ULONG type, APTR handle, std::initializer_list<utility::TagItem> tags);
void ReleaseDataType(DataType* dt);

// Identifies a host file by its path (the same rules as DTST_FILE).
DataType* ObtainDataTypeOfHostFile(CONST_STRPTR hostPath);
// The same answer as DTST_FILE for a lock on the path: one walk of the path
// where it names a host file (a drawer's fill identifies every file in it).
// `head`, when given, keeps the bytes that were read (marked unread when the
// file was identified some other way).
DataType* ObtainDataTypeOfPath(CONST_STRPTR path, FileHead* head = nullptr);

// The display name of a group id ("Picture", "Sound" ...); the id's four
// characters for an unknown group (valid until the next call in the thread).
CONST_STRPTR GetDTString(ULONG id);

}  // namespace datatypes
