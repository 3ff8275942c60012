// The program's executable: the host's GUI, then the entry of the copy.
#include <cstdio>
#include <cstdlib>

#include "app/program_entry.h"
#include "platform/exec/libraries.h"
#include "platform/intuition/qtbridge.h"
#include "support/heap_setup.h"

namespace {

// Without TZ the C library reads /etc/localtime's status again at every
// conversion of a local time (one per file a paste dates); named, the zone
// is read once. A TZ of the user's own stays.
void ReadTheTimeZoneOnce() { setenv("TZ", ":/etc/localtime", 0); }

bool DisplayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    ReadTheTimeZoneOnce();
    SetUpHeap();
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "Orvane: no display to open windows on (DISPLAY and WAYLAND_DISPLAY are not set).\n");
        return 1;
    }
    intuition::EnsureGuiOrExit("Orvane: no display to open windows on (the display named by DISPLAY, WAYLAND_DISPLAY "
                               "or QT_QPA_PLATFORM cannot be opened).");
    // The host's sound datatype decodes MPEG audio itself (libmpg123): the
    // decoder library the program looks for before it plays an MP3 is there.
    exec::AddHostLibrary("mpega.library", 54, 1);
    return static_cast<int>(ProgramEntry(argc, argv));
}
