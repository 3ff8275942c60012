// Class libraries: BOOPSI classes delivered as shared objects and opened by
// path, with the library frame (open count, delayed expunge) kept here.
//
// The shared object's side (the ABI, version ORV_CLASS_LIBRARY_ABI):
//
//   extern "C" const OrvClassLibraryEntry* orvane_class_library(void);
//
// returns a static descriptor: the library's name ("tandrel.gadget"),
// version, revision and id string, the size of its library base (a record
// that begins with exec::ClassLibrary; at least sizeof(exec::ClassLibrary))
// and its functions:
//   init     once after loading, on a cleared base whose Library fields are
//            already filled: opens what the class needs and creates the class
//            into cl_Class. FALSE: the load fails (expunge is not called), so
//            init cleans up after itself.
//   open     optional; after each open (the open count already counted).
//   close    optional; before each close is counted.
//   expunge  frees the class and what init opened. FALSE when the class
//            cannot be freed (objects of it still exist): the library then
//            stays loaded and is asked again later.
//
// The frame: an open of a path that is already loaded shares it; an open
// clears LIBF_DELEXP. RemLibrary while the library is open only sets
// LIBF_DELEXP. When the last opener closes, the loader asks the library to
// expunge (unused class libraries are not kept); a refused expunge keeps it
// loaded with LIBF_DELEXP set until a later RemLibrary or close succeeds.
// Libraries are told apart by their file's real path, not by their name.
//
// Building one: a MODULE library that does not link the platform libraries;
// their functions are taken from the program at load time, so the program
// is linked with ENABLE_EXPORTS and must contain every host function the
// class calls. Compile with -fno-gnu-unique so that the file can be unloaded.
#pragma once

#include "platform/exec/libraries.h"

namespace exec {

struct ClassLibrary {
    Library cl_Lib;
    APTR cl_Class = nullptr;  // set by the library's init
};

}  // namespace exec

#define ORV_CLASS_LIBRARY_ABI 1u
#define ORV_CLASS_LIBRARY_ENTRY "orvane_class_library"

extern "C" {

struct OrvClassLibraryEntry {
    ULONG abiVersion;  // ORV_CLASS_LIBRARY_ABI
    const char* name;
    UWORD version;
    UWORD revision;
    const char* idString;
    ULONG baseSize;
    BOOL (*init)(exec::ClassLibrary* base);
    void (*open)(exec::ClassLibrary* base);
    void (*close)(exec::ClassLibrary* base);
    BOOL (*expunge)(exec::ClassLibrary* base);
};

typedef const OrvClassLibraryEntry* (*OrvClassLibraryEntryFunc)(void);

}  // extern "C"

namespace exec {

// Opens the class library in the file at `hostPath` (a host path; the dos
// layer resolves Amiga names). nullptr when the file is missing, is not a
// class library of this ABI, is older than `version`, or its init fails.
// Close it with CloseLibrary.
Library* OpenClassLibrary(const char* hostPath, ULONG version);

// The class the library created.
inline APTR ClassOfLibrary(Library* library) {
    return library ? reinterpret_cast<ClassLibrary*>(library)->cl_Class : nullptr;
}

// Asks a class library to expunge: TRUE when it was unloaded; FALSE when it
// is still open (LIBF_DELEXP is set then), refused, or not a class library.
BOOL RemLibrary(Library* library);

// Used by CloseLibrary: closes a class library; false when `library` is none.
bool CloseClassLibrary(Library* library);

}  // namespace exec
