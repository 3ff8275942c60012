// What kind of data a file holds, a picture's size, and picture conversion
// to another format through the datatypes. Results go to the globals below,
// valid until the next call.
#pragma once

#include "platform/exec/types.h"

namespace datatypes {
struct FileHead;
}

extern char Vek_DTGroupID[25];      // group name of the last identified file ("System")
extern char Vek_DTName[25];         // its datatype name in upper case ("BINARY")
extern ULONG Vek_DTGroupIDValue;    // 0 system ... 8 movie, else the raw group code
extern ULONG Vek_DPS_Width, Vek_DPS_Height, Vek_DPS_Depth;  // the last measured picture

// TRUE when a datatype recognised the file; the globals get the defaults when not.
BOOL Vek_Identify(CONST_STRPTR path);
// TRUE when the file opened as a picture; Vek_DPS_* hold its size and depth.
BOOL Vek_DatatypesPictureSize(CONST_STRPTR path);
// The same answers for callers on any thread, which must not share the globals.
struct IdentifiedType {
    ULONG groupValue;
    char groupID[25];
    char name[25];
};
// `head` (may be null) keeps the first bytes read, for the readers below.
BOOL Vek_IdentifyInto(CONST_STRPTR path, IdentifiedType* type, datatypes::FileHead* head = nullptr);
struct PictureSize {
    ULONG width = 0, height = 0, depth = 0;
};
BOOL Vek_PictureSizeOf(CONST_STRPTR path, PictureSize* size);
// The same answer read from the picture's header where it tells (a drawer's
// rows measure every picture in it), decoded where it does not; `several`
// (may be null): the file holds more than one picture. `head` (may be null):
// the first bytes identification read of the file, read again where unread.
BOOL Vek_PictureHeaderOf(CONST_STRPTR path, PictureSize* size, BOOL* several,
                         const datatypes::FileHead* head = nullptr);
// Converts the picture to the datatype named (for example "jpeg"), scaled to
// width x height first when scale is set; with showProgress the progress
// window's gauge follows the lines. 0 when the new file was written, else a
// DOS error code (never 0 when nothing was written).
LONG Vek_ConvertImage(CONST_STRPTR source, CONST_STRPTR destination, CONST_STRPTR datatypeName, BOOL scale,
                      ULONG width, ULONG height, BOOL showProgress, LONG gauge);
