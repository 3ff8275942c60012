// Finding tandrel.gadget: an older copy among the system's classes is passed
// over silently; one in the program's Tools drawer must be new enough.
#include "app/tandrel_class.h"

#include <string>

#include "app/app_services.h"
#include "platform/dos/namespace.h"
#include "platform/exec/class_library.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "tandrel/tandrel.h"

// Opens the gadget class from the system path or else the Tools path, and keeps the library and
// its class in these two globals. OpenFrom sets both together, and only for a usable copy, so they
// are either both set or both null. OpenTandrelClass turns the result of each place into go on or
// stop, and CloseTandrelClass gives the library back.
exec::Library* TandrelLib = nullptr;
intuition::Class* TandrelClass = nullptr;

namespace {

enum class Found { Nothing, TooOld, Usable };

Found OpenFrom(const char* amigaPath) {
    std::string hostPath;
    if (!dos::AmigaToHostPath(amigaPath, hostPath)) return Found::Nothing;
    // The version test is left to the check below, so that an old copy can be told from a missing
    // one.
    exec::Library* lib = exec::OpenClassLibrary(hostPath.c_str(), 0);
    auto* cls = static_cast<intuition::Class*>(exec::ClassOfLibrary(lib));
    if (!lib || !cls) {
        exec::CloseLibrary(lib);
        return Found::Nothing;
    }
    if (!exec::LibraryVersionAtLeast(lib, tandrel::TANDREL_MIN_VERSION, tandrel::TANDREL_MIN_REVISION)) {
        exec::CloseLibrary(lib);
        return Found::TooOld;
    }
    TandrelLib = lib;
    TandrelClass = cls;
    return Found::Usable;
}

}  // namespace

BOOL OpenTandrelClass() {
    if (OpenFrom(TANDREL_SYSTEM_PATH) == Found::Usable) return TRUE;
    // Nothing counts as success here too: the start goes on with TandrelLib still null. Only
    // TooOld leads to the requester.
    if (OpenFrom(TANDREL_TOOLS_PATH) != Found::TooOld) return TRUE;
    Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, Vek_LocaleString(5), Vek_LocaleString(31), "Tandrel",
                    static_cast<unsigned long>(tandrel::TANDREL_MIN_VERSION), static_cast<unsigned long>(tandrel::TANDREL_MIN_REVISION));
    return FALSE;
}

void CloseTandrelClass() {
    if (!TandrelLib) return;
    exec::CloseLibrary(TandrelLib);
    // Clearing the pointers makes a second call return at the test above.
    TandrelLib = nullptr;
    TandrelClass = nullptr;
}
