// Start of a copy. The three messages before the catalog is open are plain
// English and go to standard output.
#include "app/program_entry.h"

#include <cstdio>
#include <cstring>

#include "app/app_services.h"
#include "app/copy_identity.h"
#include "app/libraries.h"
#include "platform/dos/paths.h"
#include "platform/dos/readargs.h"
#include "platform/exec/exec.h"
#include "support/catalog.h"

namespace {

struct BaseLibrary {
    CONST_STRPTR name;
    UWORD version;
    UWORD revision;
    CONST_STRPTR failure;
};

const BaseLibrary kBaseLibraries[] = {
    {"dos.library", 53, 1, "Could not open DOS library V53.\n"},
    {"intuition.library", 54, 6,
     "Could not open Intuition library V54.6.\n\nAmigaOS Release 4.1 - Final Edition Update 1\nis required.\n"},
    {"locale.library", 53, 1, "Could not open Locale library V53.\n"},
};

BOOL OpenBaseLibraries() {
    for (const BaseLibrary& base : kBaseLibraries) {
        // OpenLibrary checks the version only, so the revision needs its own test:
        // intuition.library 54.5 opens here but does not satisfy 54.6.
        exec::Library* lib = exec::OpenLibrary(base.name, base.version);
        exec::Interface* iface = nullptr;
        if (lib && exec::LibraryVersionAtLeast(lib, base.version, base.revision)) {
            iface = exec::GetInterface(lib, "main", 1, nullptr);
        }
        if (!iface) {
            // Reached with a null lib too, when the open itself failed; CloseLibrary accepts null.
            exec::CloseLibrary(lib);
            std::fputs(base.failure, stdout);
            std::fflush(stdout);
            return FALSE;
        }
        // Libraries kept before a later one fails are not closed here; the caller goes on to
        // EndEarly for that.
        KeepOpenedLibrary(base.name, lib, iface);
    }
    return TRUE;
}

void NoteProgramName(int argc, char** argv) {
    if (argc > 0) {
        // The host hands over the executable's host path; the command name
        // is its last part, as a Shell would give it.
        std::snprintf(ProgramName, sizeof ProgramName, "%s", dos::FilePart(argv[0]));
        dos::SetProgramArguments(argc, argv);
        return;
    }
    wbmsg = reinterpret_cast<workbench::WBStartup*>(argv);
    wbarg = wbmsg ? wbmsg->sm_ArgList : nullptr;
    // The first Workbench argument is the program itself. Without a name there, ProgramName keeps
    // what it held.
    if (wbarg && wbarg[0].wa_Name) std::snprintf(ProgramName, sizeof ProgramName, "%s", wbarg[0].wa_Name);
}

// Can run before SetupLocale or OpenLibrariesClasses was called, so both closing calls must cope
// with nothing having been opened.
LONG EndEarly() {
    Vek_LocaleClose();
    CloseLibrariesClasses();
    return 0;
}

}  // namespace

LONG ProgramEntry(int argc, char** argv) {
    if (!OpenBaseLibraries()) return EndEarly();
    // Needs locale.library from the step before, and comes ahead of the further libraries so that
    // their failures can be reported from the catalog.
    SetupLocale();
    if (!OpenLibrariesClasses()) return EndEarly();
    ThisProcess = exec::FindTask(nullptr);
    NoteProgramName(argc, argv);
    ThisTask = exec::FindTask(nullptr);
    if (TakeCopyNumber() != CopyNumber::Taken) return EndEarly();
    // MyProgram runs its own shut-down on every way out, so EndEarly must not follow it.
    MyProgram();
    return 0;
}
