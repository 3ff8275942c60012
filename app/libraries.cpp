// Opening and closing the libraries and classes of a program copy.
#include "app/libraries.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "app/tandrel_class.h"
#include "support/catalog.h"
#include "support/requesters.h"

namespace {

// Opens the libraries and classes the program needs and closes them in a fixed order. Each success
// is recorded as one entry in a shared set, holding either a library with its interfaces or the
// function that frees a private class. OpenLibrariesClasses stops at the first required item that
// fails and leaves the earlier entries recorded, so CloseLibrariesClasses can release them.
// Closing empties an entry, which keeps it from being found and closed twice.
struct Opened {
    std::string name;
    exec::Library* library = nullptr;
    exec::Interface* interface = nullptr;
    exec::Interface* second = nullptr;
    void (*freeClass)() = nullptr;
};

std::vector<Opened>& OpenedSet() {
    static std::vector<Opened> set;
    return set;
}

// The pointer leads into the vector, so it must not be kept across a later addition, which may
// move the entries. With equal names the first entry is returned.
Opened* Find(CONST_STRPTR name) {
    for (Opened& o : OpenedSet()) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// The order of closing: the private classes, the classes (requester and
// window among them) and then the libraries, intuition after every class.
const char* const kClosingOrder[] = {
    "Vek_PreviewImage", "Vek_ProgressBar", "InfoData",
    "images/bevel.image", "images/bitmap.image", "images/glyph.image", "images/label.image",
    "gadgets/button.gadget", "gadgets/checkbox.gadget", "gadgets/chooser.gadget", "gadgets/clicktab.gadget",
    "gadgets/colorwheel.gadget", "gadgets/datebrowser.gadget", "gadgets/fuelgauge.gadget",
    "gadgets/gradientslider.gadget", "gadgets/integer.gadget", "gadgets/layout.gadget",
    "gadgets/listbrowser.gadget", "gadgets/palette.gadget", "gadgets/radiobutton.gadget",
    "gadgets/scroller.gadget", "gadgets/slider.gadget", "gadgets/speedbar.gadget", "gadgets/string.gadget",
    "gadgets/texteditor.gadget", "arexx.class", "requester.class", "window.class",
    "application.library", "asl.library", "bsdsocket.library", "commodities.library", "datatypes.library",
    "diskfont.library", "dos.library", "expansion.library", "graphics.library", "icon.library",
    "iffparse.library", "intuition.library", "keymap.library", "layers.library", "locale.library",
    "mpega.library", "openurl.library", "utility.library", "workbench.library",
};

// Interfaces have to be dropped before the library they come from is closed. The entry is reset at
// the end, and its empty name marks it as done.
void Close(Opened& o) {
    if (o.freeClass) {
        o.freeClass();
    } else {
        exec::DropInterface(o.second);
        exec::DropInterface(o.interface);
        exec::CloseLibrary(o.library);
    }
    o = Opened{};
}

void ShowOpenFailure(const LibraryRow& row) {
    LONG message = row.kind == LibraryKind::Library ? 4 : 5;
    // The numbers pass through variable arguments, which are not converted to match the format,
    // hence the explicit casts.
    Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, Vek_LocaleString(message), Vek_LocaleString(31),
                    row.messageName, static_cast<unsigned long>(row.minVersion),
                    static_cast<unsigned long>(row.minRevision));
}

// This class is opened ahead of the table because failures there are reported in a requester. Its
// own failure can therefore only be printed.
BOOL OpenRequesterClass() {
    exec::Library* lib = exec::OpenLibrary("requester.class", 53);
    exec::Interface* iface = nullptr;
    // OpenLibrary checks the version alone, so the revision needs this second test: 53.0 opens but
    // is refused here.
    if (lib && exec::LibraryVersionAtLeast(lib, 53, 1)) iface = exec::GetInterface(lib, "main", 1, nullptr);
    if (!iface) {
        exec::CloseLibrary(lib);
        std::printf("Could not open Requester class V53.1.\n");
        std::fflush(stdout);
        return FALSE;
    }
    KeepOpenedLibrary("requester.class", lib, iface);
    return TRUE;
}

BOOL OpenPrivateClass(const LibraryRow& row) {
    if (!row.makeClass()) return FALSE;
    // A private class has no library to keep; the free function in the entry tells Close which way
    // to release it.
    OpenedSet().push_back({row.openName, nullptr, nullptr, nullptr, row.freeClass});
    return TRUE;
}

// Opens one row; FALSE only for a required row that could not be opened.
BOOL OpenRow(const LibraryRow& row) {
    if (row.kind == LibraryKind::Private) return OpenPrivateClass(row);
    exec::Library* lib = exec::OpenLibrary(row.openName, row.minVersion);
    // The minimum revision counts only for required rows. If a row asks for 53.10 and 53.5 is
    // installed, a required row fails while an optional one is accepted.
    bool passes = lib && (!row.required || exec::LibraryVersionAtLeast(lib, row.minVersion, row.minRevision));
    exec::Interface* iface = passes ? exec::GetInterface(lib, row.interfaceName, row.interfaceVersion, nullptr) : nullptr;
    exec::Interface* second =
        iface && row.secondInterface ? exec::GetInterface(lib, row.secondInterface, row.interfaceVersion, nullptr) : nullptr;
    // A row that names a second interface needs both. Whatever was obtained is given back, and an
    // optional row then counts as passed without an entry, so OpenedLibrary returns null for it.
    if (!iface || (row.secondInterface && !second)) {
        exec::DropInterface(iface);
        exec::CloseLibrary(lib);
        return !row.required;
    }
    OpenedSet().push_back({row.openName, lib, iface, second, nullptr});
    // Called after the entry is stored, so the callback can already find the library through
    // OpenedLibrary.
    if (row.onOpen) row.onOpen(lib);
    return TRUE;
}

}  // namespace

void KeepOpenedLibrary(CONST_STRPTR openName, exec::Library* library, exec::Interface* interface) {
    OpenedSet().push_back({openName, library, interface, nullptr, nullptr});
}

exec::Library* OpenedLibrary(CONST_STRPTR openName) {
    Opened* o = Find(openName);
    return o ? o->library : nullptr;
}

BOOL OpenLibrariesClasses() {
    if (!OpenRequesterClass()) return FALSE;
    for (const LibraryRow& row : LibraryOpeningOrder()) {
        if (!OpenRow(row)) {
            ShowOpenFailure(row);
            return FALSE;
        }
    }
    // Opened after the whole table and closed before any of it.
    return OpenTandrelClass();
}

void CloseLibrariesClasses() {
    CloseTandrelClass();
    for (const char* name : kClosingOrder) {
        if (Opened* o = Find(name)) Close(*o);
    }
    // Entries closed above are only blank so far; they are removed here so that the last loop
    // meets just those the order did not name.
    std::erase_if(OpenedSet(), [](const Opened& o) { return o.name.empty(); });
    // Whatever the closing order does not name goes last.
    for (Opened& o : OpenedSet()) Close(o);
    OpenedSet().clear();
}
