// The libraries and classes of a program copy: opened once at start-up in a
// fixed order with their version test, closed once at the very end.
#pragma once

#include <span>

#include "platform/exec/libraries.h"
#include "platform/exec/types.h"

enum class LibraryKind { Library, Class, Private };

// One row of the opening order. A required row that fails ends start-up with
// the message naming `messageName`, `minVersion` and `minRevision`.
struct LibraryRow {
    CONST_STRPTR openName;     // the name given to OpenLibrary
    LibraryKind kind;
    UWORD minVersion;          // 0: any version
    UWORD minRevision;
    BOOL required;
    CONST_STRPTR messageName;  // the name in the failure message
    // Interfaces taken, "main" 1 unless given.
    CONST_STRPTR interfaceName = "main";
    ULONG interfaceVersion = 1;
    CONST_STRPTR secondInterface = nullptr;
    // Private classes: made instead of opened.
    BOOL (*makeClass)() = nullptr;
    void (*freeClass)() = nullptr;
    // Optional libraries: what their presence tells the rest of the program.
    void (*onOpen)(const exec::Library* library) = nullptr;
};

// The opening order of everything but requester.class (opened first on its
// own) and tandrel.gadget (looked for in two places).
std::span<const LibraryRow> LibraryOpeningOrder();

BOOL OpenLibrariesClasses();
void CloseLibrariesClasses();  // safe on a partly opened set

// The program entry's own opens (dos, intuition, locale) are kept with the
// others so that CloseLibrariesClasses closes them in their place.
void KeepOpenedLibrary(CONST_STRPTR openName, exec::Library* library, exec::Interface* interface);
// The base of an open library or class, nullptr when it is not open.
exec::Library* OpenedLibrary(CONST_STRPTR openName);

extern BOOL FoundMPEGALibrary;
extern BOOL FoundOpenURLLibrary;
