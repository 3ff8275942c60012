// The library frame: the entry the host's class-library loader calls, the
// libraries the class needs, and the class's life with the library's.
#include <iterator>

#include "platform/exec/class_library.h"
#include "platform/exec/libraries.h"
#include "platform/intuition/boopsi.h"
#include "tandrel/instance.h"

#ifndef TANDREL_VERSION
#define TANDREL_VERSION 1
#endif
#ifndef TANDREL_REVISION
#define TANDREL_REVISION 7
#endif
#ifndef TANDREL_DATE
#define TANDREL_DATE "1.12.2026"
#endif
#define TANDREL_STR2(x) #x
#define TANDREL_STR(x) TANDREL_STR2(x)
#define TANDREL_VSTRING "tandrel " TANDREL_STR(TANDREL_VERSION) "." TANDREL_STR(TANDREL_REVISION) " (" TANDREL_DATE ")"

namespace tandrel {

// Found by the version tools in the file itself.
extern "C" __attribute__((used)) const char tandrel_version_string[] = "$VER: " TANDREL_VSTRING;

namespace {

struct OpenedLibrary {
    const char* name;
    exec::Library* base = nullptr;
    exec::Interface* main = nullptr;
};

// dos, intuition, utility, graphics, newlib, icon: opened by init, closed by
// expunge, in reverse.
OpenedLibrary gLibs[] = {{"dos.library"},      {"intuition.library"}, {"utility.library"},
                         {"graphics.library"}, {"newlib.library"},    {"icon.library"}};
constexpr int kGraphics = 3;

bool OpenOne(OpenedLibrary& lib, ULONG version) {
    lib.base = exec::OpenLibrary(lib.name, version);
    if (lib.base) lib.main = exec::GetInterface(lib.base, "main", 1, nullptr);
    return lib.main != nullptr;
}

void CloseLibraries() {
    for (int i = static_cast<int>(std::size(gLibs)) - 1; i >= 0; --i) {
        exec::DropInterface(gLibs[i].main);
        exec::CloseLibrary(gLibs[i].base);
        gLibs[i].main = nullptr;
        gLibs[i].base = nullptr;
    }
}

bool OpenLibraries(TandrelBase* base) {
    for (int i = 0; i < kGraphics; ++i) {
        if (!OpenOne(gLibs[i], 52)) return false;
    }
    OpenedLibrary& gfx = gLibs[kGraphics];
    gfx.base = exec::OpenLibrary(gfx.name, 53);
    base->tb_Compositing = gfx.base ? 1 : 0;
    if (!gfx.base) gfx.base = exec::OpenLibrary(gfx.name, 52);
    if (gfx.base) gfx.main = exec::GetInterface(gfx.base, "main", 1, nullptr);
    if (!gfx.main) return false;
    for (size_t i = kGraphics + 1; i < std::size(gLibs); ++i) {
        if (!OpenOne(gLibs[i], 52)) return false;
    }
    return true;
}

BOOL LibInit(exec::ClassLibrary* lib) {
    auto* base = reinterpret_cast<TandrelBase*>(lib);
    if (OpenLibraries(base)) {
        lib->cl_Class = CreateTandrelClass(base);
        if (lib->cl_Class) return TRUE;
    }
    CloseLibraries();
    return FALSE;
}

// Refused while gadgets of the class still exist: the class, and the code
// its objects run, must outlive them.
BOOL LibExpunge(exec::ClassLibrary* lib) {
    auto* base = reinterpret_cast<TandrelBase*>(lib);
    if (!FreeTandrelClass(base, static_cast<intuition::Class*>(lib->cl_Class))) return FALSE;
    lib->cl_Class = nullptr;
    CloseLibraries();
    return TRUE;
}

const OrvClassLibraryEntry kEntry = {
    ORV_CLASS_LIBRARY_ABI,
    TANDREL_CLASS_NAME,
    TANDREL_VERSION,
    TANDREL_REVISION,
    TANDREL_VSTRING "\r\n",
    sizeof(TandrelBase),
    &LibInit,
    nullptr,
    nullptr,
    &LibExpunge,
};

}  // namespace

}  // namespace tandrel

extern "C" __attribute__((visibility("default"))) const OrvClassLibraryEntry* orvane_class_library(void) {
    return &tandrel::kEntry;
}
