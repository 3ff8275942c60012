// Libraries and their interfaces. The host's own libraries are records in a
// registry (name, version, revision, interfaces); class libraries loaded
// from shared objects are in class_library.h. CloseLibrary serves both.
#pragma once

#include <initializer_list>

#include "platform/exec/nodes.h"
#include "platform/utility/tagitem.h"

namespace exec {

constexpr UBYTE LIBF_SUMMING = 1u << 0;
constexpr UBYTE LIBF_CHANGED = 1u << 1;
constexpr UBYTE LIBF_SUMUSED = 1u << 2;
constexpr UBYTE LIBF_DELEXP = 1u << 3;  // expunge when the last opener closes

struct Library {
    Node lib_Node;                      // name, NT_LIBRARY or NT_DEVICE
    UBYTE lib_Flags = 0;
    UBYTE lib_pad = 0;
    UWORD lib_Version = 0;
    UWORD lib_Revision = 0;
    CONST_STRPTR lib_IdString = nullptr;
    UWORD lib_OpenCnt = 0;
};

// An interface of a library: only its name, version and use count matter
// here, since the host's calls are plain functions.
struct Interface {
    Library* if_Library = nullptr;
    CONST_STRPTR if_Name = nullptr;
    ULONG if_Version = 0;
    ULONG if_RefCount = 0;
};

// Opens a host library by name; a drawer part ("gadgets/button.gadget") is
// ignored. nullptr when it does not exist or its version is below `version`.
Library* OpenLibrary(CONST_STRPTR name, ULONG version);
void CloseLibrary(Library* library);  // nullptr is accepted

// nullptr when the library has no interface of that name and at least that
// version. Each call counts a use that DropInterface gives back.
Interface* GetInterface(Library* library, CONST_STRPTR name, ULONG version, const utility::TagItem* tags);
void DropInterface(Interface* interface);  // nullptr is accepted

// The version rule: a newer version passes, the same version only with at
// least the given revision (revision 1 = "not the .0 release").
bool VersionAtLeast(UWORD version, UWORD revision, UWORD minVersion, UWORD minRevision);
inline bool LibraryVersionAtLeast(const Library* lib, UWORD minVersion, UWORD minRevision) {
    return lib && VersionAtLeast(lib->lib_Version, lib->lib_Revision, minVersion, minRevision);
}

// The registry of host libraries. The built-in table holds every library
// and class the host provides; components that provide an optional library
// add it here. Adding an existing name changes its version in place (open
// records and the interfaces handed out stay valid, see
// SetLibraryInterfaces); removing one makes OpenLibrary fail for it.
struct HostInterface {
    CONST_STRPTR name;
    ULONG version;
};
void AddHostLibrary(CONST_STRPTR name, UWORD version, UWORD revision,
                    std::initializer_list<HostInterface> interfaces = {{"main", 1}});
void RemHostLibrary(CONST_STRPTR name);

// For providers of library records outside the registry (class libraries,
// devices): the interfaces GetInterface offers for `library`. Replaces any
// earlier set; an empty set forgets the library. Interfaces handed out stay
// valid: one offered again keeps its record with the new version, one no
// longer offered lives until its last DropInterface.
void SetLibraryInterfaces(Library* library, std::initializer_list<HostInterface> interfaces);

}  // namespace exec
