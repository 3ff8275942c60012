// Counting a drawer tree: bytes, drawers, files and links.
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "listing/records.h"
#include "listing/bounded_format.h"
#include "platform/dos/examine.h"
#include "support/catalog.h"
#include "tools/drawer_size.h"
#include "tools/tree_walk.h"
#include "support/count_words.h"

namespace {

constexpr LONG MSG_ITEMS = 282;
// The line changes at 256, 512 and so on, which keeps a large tree from redrawing it for every
// entry.
constexpr ULONG kEntriesPerProgressLine = 256;

// Only plain files add bytes; a link adds to its own counter and leaves the size sum alone. Other
// entry types change no counter, though they still count as entries for the progress line.
void Count(const struct DOSNode& r, DrawerQuantities& counted) {
    switch (r.dn_EntryType) {
        case ET_DRAWER: ++counted.drawers; break;
        case ET_FILE:
            ++counted.files;
            counted.bytes += r.dn_Size;
            break;
        case ET_SOFTLINK_DRAWER:
        case ET_SOFTLINK_FILE: ++counted.softLinks; break;
        case ET_HARDLINK_FILE: ++counted.hardLinksToFiles; break;
        case ET_HARDLINK_DRAWER: ++counted.hardLinksToDrawers; break;
        default: break;
    }
}

// Line 1 of an open progress window shows the entries counted; showing it
// also notices a Cancel.
void ShowEntries(ULONG entries) {
    if (!ProgressWindowOpen()) return;
    char line[128];
    FormatCount(line, sizeof line, entries, MSG_ITEMS);
    ProgressWindowText(1, line);
}

}  // namespace

BOOL GDS_Quantities(CONST_STRPTR path, DrawerQuantities& counted) {
    ULONG entries = 0;
    return WalkTree(path, dos::EXF_SIZE, [&](const struct DOSNode& r) {
        Count(r, counted);
        if (++entries % kEntriesPerProgressLine == 0) ShowEntries(entries);
        // Returning false stops the walk. ProgDone is heeded only while a progress window is open,
        // so a value left from an earlier action cannot stop a walk that runs without one.
        return !(ProgressWindowOpen() && ProgDone);
    });
}

BOOL GDS_Quantities(CONST_STRPTR path, UQUAD* bytes, ULONG* drawers, ULONG* files, ULONG* softLinks,
                    ULONG* hardLinksToFiles, ULONG* hardLinksToDrawers) {
    // Counts into a fresh record and then adds, so the caller must set its counters beforehand.
    // All six pointers are written through and none may be null.
    DrawerQuantities counted;
    const BOOL whole = GDS_Quantities(path, counted);
    *bytes += counted.bytes;
    *drawers += counted.drawers;
    *files += counted.files;
    *softLinks += counted.softLinks;
    *hardLinksToFiles += counted.hardLinksToFiles;
    *hardLinksToDrawers += counted.hardLinksToDrawers;
    return whole;
}
