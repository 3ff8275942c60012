/*
 * Answers questions about files through the datatypes: the kind of data and the size of a picture,
 * and it saves a picture in another format. The work is done by functions that fill the caller's
 * structures; Vek_Identify and Vek_DatatypesPictureSize wrap them and copy the answers to the
 * globals. A conversion opens the source, scales it if asked, makes an empty destination object in
 * memory, copies header, palette and pixel lines into it, and saves it last.
 */
#include "support/datatype_services.h"

#include <cstring>
#include <vector>

#include "fileops/fileops_services.h"
#include "platform/datatypes/datatypes.h"
#include "platform/datatypes/picture.h"
#include "platform/datatypes/picture_header.h"
#include "platform/dos/errors.h"
#include "platform/dos/locks.h"
#include "support/bounded_copy.h"
#include "support/strings.h"

char Vek_DTGroupID[25] = "System";
char Vek_DTName[25] = "BINARY";
ULONG Vek_DTGroupIDValue = 0;
ULONG Vek_DPS_Width = 0, Vek_DPS_Height = 0, Vek_DPS_Depth = 0;

using namespace datatypes;

namespace {

void CopyCut(char* dest, size_t size, CONST_STRPTR text) { BoundedCopy(dest, text ? text : "", size); }

ULONG GroupValue(ULONG group) {
    // The index in this table is the value callers see: GID_PICTURE gives 6 and GID_MOVIE 8, so
    // the order must stay as it is. A group not listed comes back as its raw code.
    static const ULONG groups[] = {GID_SYSTEM, GID_TEXT,  GID_DOCUMENT,  GID_SOUND, GID_INSTRUMENT,
                                   GID_MUSIC,  GID_PICTURE, GID_ANIMATION, GID_MOVIE};
    for (ULONG i = 0; i < sizeof(groups) / sizeof(groups[0]); ++i)
        if (groups[i] == group) return i;
    return group;
}

// The error of a failed step: IoErr, or a general one when IoErr says nothing.
LONG FailCode() {
    LONG code = dos::IoErr();
    return code != 0 ? code : dos::ERROR_OBJECT_WRONG_TYPE;
}

// Everything a conversion holds, given back in every case.
struct Conversion {
    Object* source = nullptr;
    Object* dest = nullptr;
    DataType* type = nullptr;
    // The destination was made from the datatype, so the objects go first and the datatype last.
    // Steps that were not reached left a null pointer, which is skipped.
    ~Conversion() {
        if (dest) DisposeDTObject(dest);
        if (source) DisposeDTObject(source);
        if (type) ReleaseDataType(type);
    }
};

// The bitmap header and palette of the destination taken from the source.
LONG CopyHeaderAndPalette(Conversion& c, BitMapHeader** header) {
    BitMapHeader* srcHeader = nullptr;
    BitMapHeader* dstHeader = nullptr;
    IPTR numColors = 0;
    ULONG* srcCRegs = nullptr;
    ColorRegister* srcRegs = nullptr;
    // GetDTAttrs returns how many attributes it filled in; fewer than four means the source lacks
    // something the copy needs.
    if (GetDTAttrs(c.source, PDTA_BitMapHeader, &srcHeader, PDTA_NumColors, &numColors, PDTA_CRegs, &srcCRegs,
                   PDTA_ColorRegisters, &srcRegs, utility::TAG_END) != 4 ||
        GetDTAttrs(c.dest, PDTA_BitMapHeader, &dstHeader, utility::TAG_END) != 1 || !srcHeader || !dstHeader)
        return dos::ERROR_OBJECT_WRONG_TYPE;
    *dstHeader = *srcHeader;
    // The copied header still names the source's compression, while the destination receives plain
    // pixels.
    dstHeader->bmh_Compression = 0;
    LONG level = 0, number = 0;
    // The colour count is set before the destination's palette is fetched below, as its tables
    // must have room for that many entries.
    SetDTAttrs(c.dest, nullptr, nullptr, PDTA_SourceMode, PMODE_V43, PDTA_NumColors, numColors, DTA_NominalHoriz,
               ULONG(dstHeader->bmh_Width), DTA_NominalVert, ULONG(dstHeader->bmh_Height), DTA_ErrorLevel, &level,
               DTA_ErrorNumber, &number, utility::TAG_END);
    if (level != 0) return dos::ERROR_NO_FREE_STORE;
    if (numColors > 0) {
        ULONG* dstCRegs = nullptr;
        ColorRegister* dstRegs = nullptr;
        if (GetDTAttrs(c.dest, PDTA_CRegs, &dstCRegs, PDTA_ColorRegisters, &dstRegs, utility::TAG_END) != 2 ||
            !dstCRegs || !dstRegs || !srcCRegs || !srcRegs)
            return dos::ERROR_OBJECT_WRONG_TYPE;
        for (IPTR i = 0; i < numColors; ++i) {
            // This table has three ULONGs per colour, for red, green and blue, so colour 5 starts
            // at element 15. The ColorRegister table has one entry per colour.
            std::memcpy(dstCRegs + i * 3, srcCRegs + i * 3, 3 * sizeof(ULONG));
            dstRegs[i] = srcRegs[i];
        }
    }
    *header = dstHeader;
    return 0;
}

// Copies the pixels through a buffer of a single line. The depth picks the format: up to 8 bits
// use one byte per pixel, 24 use three and 32 use four, while others, such as 16, are refused. A
// width of 100 at depth 24 makes both the line and the modulo 300 bytes.
LONG CopyLines(Conversion& c, const BitMapHeader& header, BOOL showProgress, LONG gauge) {
    IPTR format;
    ULONG bytes;
    if (header.bmh_Depth >= 1 && header.bmh_Depth <= 8) format = PBPAFMT_LUT8, bytes = 1;
    else if (header.bmh_Depth == 24) format = PBPAFMT_RGB, bytes = 3;
    else if (header.bmh_Depth == 32) format = PBPAFMT_ARGB, bytes = 4;
    else return dos::ERROR_NOT_IMPLEMENTED;
    ULONG width = header.bmh_Width, height = header.bmh_Height;
    // A picture without lines would give a file without a picture.
    if (width == 0 || height == 0) return dos::ERROR_OBJECT_WRONG_TYPE;
    std::vector<UBYTE> line;
    try {
        // Lack of memory is turned into a DOS error code, the form in which Vek_ConvertImage
        // reports its failures.
        line.assign(size_t(width) * bytes, 0);
    } catch (const std::bad_alloc&) {
        return dos::ERROR_NO_FREE_STORE;
    }
    IPTR modulo = IPTR(width) * bytes;
    for (ULONG y = 0; y < height; ++y) {
        if (!DoDTMethod(c.source, nullptr, nullptr, PDTM_READPIXELARRAY, line.data(), format, modulo, 0, y, width, 1) ||
            !DoDTMethod(c.dest, nullptr, nullptr, PDTM_WRITEPIXELARRAY, line.data(), format, modulo, 0, y, width, 1))
            return dos::ERROR_OBJECT_WRONG_TYPE;
        // For 200 lines, y = 50 shows 25. The last line is set to 100 outright, because the
        // division would end at 99.
        if (showProgress) ProgressWindowLevel(gauge, y + 1 == height ? 100 : LONG(ULONG(y) * 100 / height));
    }
    return 0;
}

}  // namespace

BOOL Vek_IdentifyInto(CONST_STRPTR path, IdentifiedType* out, FileHead* head) {
    // The defaults go in first, so that out is complete even when no datatype matches.
    out->groupValue = 0;
    CopyCut(out->groupID, sizeof out->groupID, "System");
    CopyCut(out->name, sizeof out->name, "BINARY");
    DataType* dt = ObtainDataTypeOfPath(path, head);
    if (dt) {
        CopyCut(out->groupID, sizeof out->groupID, GetDTString(dt->dtn_Header->dth_GroupID));
        out->groupValue = GroupValue(dt->dtn_Header->dth_GroupID);
        CopyCut(out->name, sizeof out->name, dt->dtn_Header->dth_Name);
        Vek_StringToUpper(out->name);
        ReleaseDataType(dt);
    }
    // dt has been released by now, so it may only be compared with null, not read.
    return dt ? TRUE : FALSE;
}

BOOL Vek_Identify(CONST_STRPTR path) {
    IdentifiedType type;
    const BOOL known = Vek_IdentifyInto(path, &type);
    Vek_DTGroupIDValue = type.groupValue;
    CopyCut(Vek_DTGroupID, sizeof Vek_DTGroupID, type.groupID);
    CopyCut(Vek_DTName, sizeof Vek_DTName, type.name);
    return known;
}

BOOL Vek_PictureSizeOf(CONST_STRPTR path, PictureSize* size) {
    *size = {};
    Object* o = NewDTObject(path, DTA_SourceType, DTST_FILE, DTA_GroupID, GID_PICTURE, PDTA_DestMode, PMODE_V43,
                            utility::TAG_END);
    if (!o) return FALSE;
    BitMapHeader* header = nullptr;
    // The header belongs to the object, so its values are copied before the object is disposed of.
    // An object without a header still gives TRUE, with a size of 0.
    if (GetDTAttrs(o, PDTA_BitMapHeader, &header, utility::TAG_END) == 1 && header)
        *size = {header->bmh_Width, header->bmh_Height, header->bmh_Depth};
    DisposeDTObject(o);
    return TRUE;
}

BOOL Vek_PictureHeaderOf(CONST_STRPTR path, PictureSize* size, BOOL* several, const FileHead* head) {
    *size = {};
    if (several) *several = FALSE;
    PictureHeader header;
    // A header that could be read settles the answer without decoding, and a broken one fails at
    // once. Only an undecided one goes on to open the picture through the datatypes.
    switch (head ? ReadPictureHeaderOf(path, *head, header) : ReadPictureHeaderOf(path, header)) {
        case HeaderRead::known:
            *size = {header.width, header.height, header.depth};
            if (several) *several = header.several ? TRUE : FALSE;
            return TRUE;
        case HeaderRead::broken: return FALSE;
        case HeaderRead::undecided: break;
    }
    Object* o = NewDTObject(path, DTA_SourceType, DTST_FILE, DTA_GroupID, GID_PICTURE, PDTA_DestMode, PMODE_V43,
                            utility::TAG_END);
    if (!o) return FALSE;
    BitMapHeader* bitmapHeader = nullptr;
    // Starts at 0 so that an object that does not tell its number of pictures counts as holding
    // one.
    IPTR pictures = 0;
    if (GetDTAttrs(o, PDTA_BitMapHeader, &bitmapHeader, utility::TAG_END) == 1 && bitmapHeader)
        *size = {bitmapHeader->bmh_Width, bitmapHeader->bmh_Height, bitmapHeader->bmh_Depth};
    GetDTAttrs(o, PDTA_GetNumPictures, &pictures, utility::TAG_END);
    if (several) *several = pictures > 1 ? TRUE : FALSE;
    DisposeDTObject(o);
    return TRUE;
}

BOOL Vek_DatatypesPictureSize(CONST_STRPTR path) {
    PictureSize size;
    const BOOL opened = Vek_PictureSizeOf(path, &size);
    // A file that did not open left size at zeros, so the globals do not keep the previous
    // picture's values.
    Vek_DPS_Width = size.width;
    Vek_DPS_Height = size.height;
    Vek_DPS_Depth = size.depth;
    return opened;
}

LONG Vek_ConvertImage(CONST_STRPTR source, CONST_STRPTR destination, CONST_STRPTR datatypeName, BOOL scale,
                      ULONG width, ULONG height, BOOL showProgress, LONG gauge) {
    Conversion c;
    c.source = NewDTObject(source, DTA_GroupID, GID_PICTURE, PDTA_DestMode, PMODE_V43, utility::TAG_END);
    // The error code is fetched before c's destructor runs, so disposing of the objects cannot
    // change the code returned.
    if (!c.source) return FailCode();
    // Scaling must come before CopyHeaderAndPalette, because the header read from the source there
    // sets the destination's size and the number of lines copied.
    if (scale) {
        SetDTAttrs(c.source, nullptr, nullptr, PDTA_ScaleQuality, 1, PDTA_DitherQuality, 2, utility::TAG_END);
        // A scale that failed would convert the picture at its old size.
        if (!DoDTMethod(c.source, nullptr, nullptr, PDTM_SCALE, width, height, 0)) return dos::ERROR_BAD_NUMBER;
    }
    c.type = ObtainDataType(DTST_RAM, const_cast<STRPTR>(datatypeName), nullptr);
    if (!c.type) return FailCode();
    c.dest = NewDTObject(nullptr, DTA_SourceType, DTST_RAM, DTA_DataType, c.type, PDTA_DestMode, PMODE_V43,
                         utility::TAG_END);
    if (!c.dest) return FailCode();
    BitMapHeader* header = nullptr;
    if (LONG rc = CopyHeaderAndPalette(c, &header)) return rc;
    if (LONG rc = CopyLines(c, *header, showProgress, gauge)) return rc;
    if (!SaveDTObjectA(c.dest, nullptr, nullptr, destination, DTWM_RAW, FALSE, nullptr)) return FailCode();
    return 0;
}
