/*
 * Loads class libraries from shared objects, keeps one loaded copy per real path and tries to
 * unload it when its last opener closes. An open resolves the path, finds or loads the record
 * under the loader lock, checks the version and then counts the opener. The last close and
 * RemLibrary share one expunge attempt, which either frees the record or marks it for later.
 * Helpers ending in Locked expect that lock to be held. SetLibraryInterfaces takes the registry's
 * lock inside it, so no code may take the two in the opposite order.
 */
#include <dlfcn.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/exec/class_library.h"
#include "platform/exec/elf_check.h"
#include "platform/exec/exec.h"

namespace exec {

namespace {

struct Loaded {
    void* handle = nullptr;
    // Points into the shared object, so it must not be read after dlclose.
    const OrvClassLibraryEntry* entry = nullptr;
    ClassLibrary* base = nullptr;
    std::string path;
};

struct Loader {
    std::recursive_mutex lock;  // a library's init may open another class library
    std::map<std::string, std::unique_ptr<Loaded>> byPath;
};

Loader& L() {
    static auto* l = new Loader;
    return *l;
}

// Compares addresses without reading `library`, so a pointer that is no class library is simply
// not found. Reading base is fine because LoadLocked adds a record only once its base is set.
Loaded* FindLocked(const Library* library) {
    for (auto& [path, loaded] : L().byPath) {
        if (&loaded->base->cl_Lib == library) return loaded.get();
    }
    return nullptr;
}

// The interfaces go first, because the registry keys them by the address of the base. The file
// goes after the base, whose name and id string point into it.
void Unload(Loaded* loaded) {
    SetLibraryInterfaces(&loaded->base->cl_Lib, {});
    FreeVec(loaded->base);
    dlclose(loaded->handle);
    L().byPath.erase(loaded->path);  // frees `loaded`
}

// After true, the record and its library base are freed and callers must not touch them. The open
// count is tested first, so expunge is not called while there are openers.
bool TryExpungeLocked(Loaded* loaded) {
    Library& lib = loaded->base->cl_Lib;
    if (lib.lib_OpenCnt > 0 || !loaded->entry->expunge(loaded->base)) {
        lib.lib_Flags |= LIBF_DELEXP;
        return false;
    }
    Unload(loaded);
    return true;
}

void OpenLoadedLocked(Loaded* loaded) {
    Library& lib = loaded->base->cl_Lib;
    ++lib.lib_OpenCnt;
    lib.lib_Flags &= ~LIBF_DELEXP;
    if (loaded->entry->open) loaded->entry->open(loaded->base);
}

const OrvClassLibraryEntry* EntryOf(void* handle, const std::string& path) {
    auto fn = reinterpret_cast<OrvClassLibraryEntryFunc>(dlsym(handle, ORV_CLASS_LIBRARY_ENTRY));
    const OrvClassLibraryEntry* entry = fn ? fn() : nullptr;
    // The ABI version is tested before the function pointers, since the layout of the later fields
    // is known only for this ABI.
    if (!entry || entry->abiVersion != ORV_CLASS_LIBRARY_ABI || !entry->init || !entry->expunge) {
        std::fprintf(stderr, "exec: %s is not a class library of this program\n", path.c_str());
        return nullptr;
    }
    return entry;
}

Loaded* LoadLocked(const std::string& path, ULONG version) {
    // A damaged file is as good as missing, never a crash inside the loader.
    std::string why;
    if (!IsWholeSharedObject(path, &why)) {
        std::fprintf(stderr, "exec: %s is damaged (%s)\n", path.c_str(), why.c_str());
        return nullptr;
    }
    // RTLD_NOW makes a host function the program lacks fail here, not at its first call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "exec: cannot load %s: %s\n", path.c_str(), dlerror());
        return nullptr;
    }
    const OrvClassLibraryEntry* entry = EntryOf(handle, path);
    if (!entry || entry->version < version) {
        dlclose(handle);
        return nullptr;
    }
    const ULONG size = std::max<ULONG>(entry->baseSize, sizeof(ClassLibrary));
    auto* base = static_cast<ClassLibrary*>(AllocVec(size, MEMF_CLEAR));
    if (!base) {
        dlclose(handle);
        return nullptr;
    }
    Library& lib = base->cl_Lib;
    lib.lib_Node.ln_Type = NT_LIBRARY;
    lib.lib_Node.ln_Name = const_cast<char*>(entry->name);
    lib.lib_Flags = LIBF_SUMUSED | LIBF_CHANGED;
    lib.lib_Version = entry->version;
    lib.lib_Revision = entry->revision;
    lib.lib_IdString = entry->idString;
    if (!entry->init(base)) {
        FreeVec(base);
        dlclose(handle);
        return nullptr;
    }
    // Offered only after init succeeded, so the failure paths above have no interfaces to
    // withdraw.
    SetLibraryInterfaces(&lib, {{"__library", 1}, {"main", 1}});
    auto loaded = std::make_unique<Loaded>();
    loaded->handle = handle;
    loaded->entry = entry;
    loaded->base = base;
    loaded->path = path;
    Loaded* raw = loaded.get();
    L().byPath[path] = std::move(loaded);
    return raw;
}

}  // namespace

Library* OpenClassLibrary(const char* hostPath, ULONG version) {
    if (!hostPath) return nullptr;
    char* real = realpath(hostPath, nullptr);
    if (!real) return nullptr;
    const std::string path(real);
    free(real);

    std::lock_guard lock(L().lock);
    auto it = L().byPath.find(path);
    Loaded* loaded = it != L().byPath.end() ? it->second.get() : LoadLocked(path, version);
    if (!loaded) return nullptr;
    if (loaded->base->cl_Lib.lib_Version < version) return nullptr;  // an older one already loaded
    OpenLoadedLocked(loaded);
    return &loaded->base->cl_Lib;
}

bool CloseClassLibrary(Library* library) {
    std::lock_guard lock(L().lock);
    Loaded* loaded = FindLocked(library);
    if (!loaded) return false;
    if (loaded->entry->close) loaded->entry->close(loaded->base);
    // The test for zero keeps the unsigned count from wrapping. A successful expunge frees
    // `library`, so nothing may read it afterwards.
    if (library->lib_OpenCnt > 0 && --library->lib_OpenCnt == 0) TryExpungeLocked(loaded);
    return true;
}

BOOL RemLibrary(Library* library) {
    std::lock_guard lock(L().lock);
    Loaded* loaded = FindLocked(library);
    return loaded && TryExpungeLocked(loaded) ? TRUE : FALSE;
}

}  // namespace exec
