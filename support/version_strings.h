// Version strings ("$VER: name version (date) comment") of files, programs
// and file systems, read by scanning bytes: nothing is ever loaded or run.
// All six fields are cleared at the start of each call and stay valid until
// the next one.
#pragma once

#include "platform/exec/types.h"

namespace datatypes {
struct FileHead;
}

extern char Vek_GetVersionFull[512];     // the whole text after "$VER: ", cleaned
extern char Vek_GetVersionName[128];
extern char Vek_GetVersionVersion[20];
extern char Vek_GetVersionPort[20];      // a bracketed word before the date, with its brackets
extern char Vek_GetVersionDate[20];      // without its parentheses
extern char Vek_GetVersionComment[256];  // the text after the date

// TRUE when a version string was found (the fields are filled), and for
// object files and LhA archives, which are not examined (fields empty).
// FALSE with empty fields when there is none.
BOOL Vek_GetVersion(CONST_STRPTR path);

// The same fields for callers on any thread, which must not share the globals.
struct VersionFields {
    char full[512];
    char name[128];
    char version[20];
    char port[20];
    char date[20];
    char comment[256];
};
// `head` (may be null): the first bytes identification read of the file; the
// file is opened again only for a program longer than they are, or when
// they were not read.
BOOL Vek_ReadVersion(CONST_STRPTR path, VersionFields* fields, const datatypes::FileHead* head = nullptr);
