/*
 * Keeps the registry of host libraries and of the interfaces offered by any library record, class
 * libraries included. Opening looks a name up and counts the opener; GetInterface looks up by
 * library address and counts a use. One mutex guards all of it, and helpers ending in Locked
 * expect it to be held. It is not recursive, so code holding it must not call the public functions
 * that lock it. Library records stay for the life of the process, while interface records go once
 * they are neither offered nor held.
 */
#include "platform/exec/libraries.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/exec/class_library.h"

namespace exec {

namespace {

struct HostLib : Library {
    std::string name;
    // Cleared by RemHostLibrary in place of erasing the record, so openers can still use and close
    // their pointer.
    bool present = true;
};

// Held through unique_ptr so that its address never changes: users hold a pointer to iface, and
// if_Name points into name.
struct InterfaceRecord {
    std::string name;
    Interface iface;
};

struct Registry {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<HostLib>> libs;  // records are never freed
    std::map<const Library*, std::vector<std::unique_ptr<InterfaceRecord>>> interfaces;
    // Interfaces a library no longer offers but someone still holds; each
    // goes at its last DropInterface.
    std::vector<std::unique_ptr<InterfaceRecord>> retired;
};

// Allocated once and not destroyed, so it can still be used by code that runs while the process
// exits.
Registry& Reg() {
    static auto* r = new Registry;
    return *r;
}

// The host's libraries and classes, with the version they present.
constexpr UWORD kHostVersion = 54;
constexpr UWORD kHostRevision = 1;
const char* const kBuiltIn[] = {
    "exec.library", "dos.library", "intuition.library", "locale.library", "utility.library",
    "graphics.library", "asl.library", "commodities.library", "datatypes.library", "diskfont.library",
    "expansion.library", "icon.library", "iffparse.library", "keymap.library", "layers.library",
    "workbench.library", "newlib.library", "requester.class", "arexx.class", "window.class",
    "bevel.image", "bitmap.image", "glyph.image", "label.image", "button.gadget", "checkbox.gadget",
    "chooser.gadget", "clicktab.gadget", "colorwheel.gadget", "datebrowser.gadget", "fuelgauge.gadget",
    "gradientslider.gadget", "integer.gadget", "layout.gadget", "listbrowser.gadget", "palette.gadget",
    "radiobutton.gadget", "scroller.gadget", "slider.gadget", "speedbar.gadget", "string.gadget",
    "texteditor.gadget",
};

// An interface offered again keeps its record (the version changes in
// place), so the pointers its users hold stay valid.
void SetInterfacesLocked(Library* library, std::initializer_list<HostInterface> interfaces) {
    auto& list = Reg().interfaces[library];
    // The old records are set aside so that the new list can claim them by name. A claimed one
    // leaves a null behind, hence the `rec &&` tests here and in the loop below.
    std::vector<std::unique_ptr<InterfaceRecord>> old = std::move(list);
    list.clear();
    for (const HostInterface& hi : interfaces) {
        auto same = std::find_if(old.begin(), old.end(), [&](const auto& rec) { return rec && rec->name == hi.name; });
        std::unique_ptr<InterfaceRecord> rec;
        if (same != old.end()) {
            rec = std::move(*same);
        } else {
            rec = std::make_unique<InterfaceRecord>();
            rec->name = hi.name;
            rec->iface.if_Library = library;
            rec->iface.if_Name = rec->name.c_str();
        }
        rec->iface.if_Version = hi.version;
        list.push_back(std::move(rec));
    }
    for (auto& rec : old) {
        // Records nobody holds are freed with `old` when this function returns.
        if (rec && rec->iface.if_RefCount > 0) Reg().retired.push_back(std::move(rec));
    }
    // Without this, a freed library's address would stay as a key. `list` is invalid after the
    // erase.
    if (list.empty()) Reg().interfaces.erase(library);
}

// An existing record keeps its address and open count; only its version, revision, presence and
// interfaces change.
void AddLocked(CONST_STRPTR name, UWORD version, UWORD revision, std::initializer_list<HostInterface> interfaces) {
    auto& slot = Reg().libs[name];
    if (!slot) {
        slot = std::make_unique<HostLib>();
        slot->name = name;
        slot->lib_Node.ln_Name = slot->name.data();
        slot->lib_Node.ln_Type = NT_LIBRARY;
    }
    slot->lib_Version = version;
    slot->lib_Revision = revision;
    slot->present = true;
    SetInterfacesLocked(slot.get(), interfaces);
}

// Runs under the registry lock, which makes the plain flag enough. Functions that work by name
// call it first, so a component's AddHostLibrary changes a built-in entry and is not overwritten
// by the table later.
void EnsureBuiltIns() {
    static bool done = false;
    if (done) return;
    done = true;
    // This loop must come before the single entries below: intuition.library is first added here
    // as 54.1 and then raised to 54.6 in the same record.
    for (const char* name : kBuiltIn) AddLocked(name, kHostVersion, kHostRevision, {{"main", 1}});
    AddLocked("application.library", kHostVersion, kHostRevision, {{"application", 2}, {"prefsobjects", 2}});
    // The host always has sockets and can answer the interface queries of a
    // current stack; without it a program takes the computer as offline.
    AddLocked("bsdsocket.library", 4, 1, {{"main", 1}});
    // The window system of the release the program is written for.
    AddLocked("intuition.library", 54, 6, {{"main", 1}});
}

// Cuts after the last slash or colon, whichever comes later: "LIBS:gadgets/button.gadget" gives
// "button.gadget", and "LIBS:dos.library" gives "dos.library". A name with neither is returned
// whole.
CONST_STRPTR FilePart(CONST_STRPTR name) {
    CONST_STRPTR slash = std::strrchr(name, '/');
    CONST_STRPTR colon = std::strrchr(name, ':');
    CONST_STRPTR cut = slash > colon ? slash : colon;
    return cut ? cut + 1 : name;
}

// Only compares addresses, so CloseLibrary can pass a class library here and get nullptr.
HostLib* FindHostLocked(const Library* library) {
    for (auto& [name, lib] : Reg().libs) {
        if (lib.get() == library) return lib.get();
    }
    return nullptr;
}

}  // namespace

// Against a minimum of 54.1, 55.0 and 54.6 pass, while 54.0 and 53.9 fail.
bool VersionAtLeast(UWORD version, UWORD revision, UWORD minVersion, UWORD minRevision) {
    return version > minVersion || (version == minVersion && revision >= minRevision);
}

void AddHostLibrary(CONST_STRPTR name, UWORD version, UWORD revision, std::initializer_list<HostInterface> interfaces) {
    std::lock_guard lock(Reg().lock);
    EnsureBuiltIns();
    AddLocked(name, version, revision, interfaces);
}

void RemHostLibrary(CONST_STRPTR name) {
    std::lock_guard lock(Reg().lock);
    EnsureBuiltIns();
    auto it = Reg().libs.find(name);
    if (it != Reg().libs.end()) it->second->present = false;
}

void SetLibraryInterfaces(Library* library, std::initializer_list<HostInterface> interfaces) {
    std::lock_guard lock(Reg().lock);
    SetInterfacesLocked(library, interfaces);
}

Library* OpenLibrary(CONST_STRPTR name, ULONG version) {
    if (!name) return nullptr;
    std::lock_guard lock(Reg().lock);
    EnsureBuiltIns();
    auto it = Reg().libs.find(FilePart(name));
    // Only the version is compared; a caller that needs a certain revision checks it afterwards
    // with LibraryVersionAtLeast.
    if (it == Reg().libs.end() || !it->second->present || it->second->lib_Version < version) return nullptr;
    ++it->second->lib_OpenCnt;
    return it->second.get();
}

void CloseLibrary(Library* library) {
    if (!library) return;
    {
        // This scope ends before CloseClassLibrary is called. That call takes the loader lock and
        // may come back to SetLibraryInterfaces, which locks the registry again; holding the lock
        // across it would deadlock.
        std::lock_guard lock(Reg().lock);
        if (HostLib* lib = FindHostLocked(library)) {
            if (lib->lib_OpenCnt > 0) --lib->lib_OpenCnt;
            return;
        }
    }
    CloseClassLibrary(library);
}

Interface* GetInterface(Library* library, CONST_STRPTR name, ULONG version, const utility::TagItem* /*tags*/) {
    if (!library || !name) return nullptr;
    std::lock_guard lock(Reg().lock);
    auto it = Reg().interfaces.find(library);
    if (it == Reg().interfaces.end()) return nullptr;
    for (auto& rec : it->second) {
        // A higher version satisfies a lower request: asking for 1 finds an interface of version
        // 2. The first match in the order offered wins.
        if (rec->name == name && rec->iface.if_Version >= version) {
            ++rec->iface.if_RefCount;
            return &rec->iface;
        }
    }
    return nullptr;
}

void DropInterface(Interface* interface) {
    if (!interface) return;
    std::lock_guard lock(Reg().lock);
    if (interface->if_RefCount > 0) --interface->if_RefCount;
    if (interface->if_RefCount > 0) return;
    auto& retired = Reg().retired;
    // Only a retired record is freed at its last use. One still offered is not in this list and
    // stays, with a count of zero, for the next GetInterface.
    auto it = std::find_if(retired.begin(), retired.end(), [&](const auto& rec) { return &rec->iface == interface; });
    if (it != retired.end()) retired.erase(it);
}

}  // namespace exec
