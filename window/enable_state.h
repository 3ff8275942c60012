// Which main-menu items and toolbar buttons can be picked. The states are
// computed from a snapshot of the current location taken on the main thread,
// by pure functions over the enable tables, and applied on the main thread
// only to the window build the snapshot was taken from.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/exec/types.h"

// What the enable states depend on, copied out of the program's globals.
struct EnableInputs {
    LONG listKind = 0;           // LBLocation
    LONG numSelected = 0;
    LONG entryCount = 0;         // rows of ContentList
    bool clipExists = false;
    bool atFTPMount = false;
    bool isLhAArchive = false;
    bool hasDevice = false;      // DevicesNode is set
    bool deviceHasMedia = false;
    std::string deviceName;      // with colon, "DF0:"
    bool useCommodity = false;
    bool toolbarShown = true;
};

// (id, disabled) in table order; an id the inputs leave alone is absent.
using EnableList = std::vector<std::pair<ULONG, BOOL>>;

// Places of the archive chooser's entries (separators included).
enum ArchiveChooserPlace : ULONG {
    ACP_OPEN = 0,
    ACP_EXTRACT_DEFAULT = 2,
    ACP_EXTRACT_HERE = 3,
    ACP_EXTRACT_TO = 4,
    ACP_ADD = 6,
    ACP_ARCHIVE_ITEM = 7,
    ACP_ARCHIVE_EACH = 8,
    ACP_CONVERT = 10,
    ACP_TEST = 11,
};

struct ToolbarEnableState {
    EnableList buttons;  // (button id, disabled)
    EnableList chooser;  // (ArchiveChooserPlace, disabled); empty: chooser left alone
};

// Empty for a list kind outside 2 to 13 or a negative selection count.
EnableList MenuEnableState(const EnableInputs& in);
// Empty as well while the toolbar is not shown.
ToolbarEnableState ToolbarEnableStateFor(const EnableInputs& in);

// A computation asked for: the inputs and the window build they were taken from.
struct EnableRequest {
    EnableInputs inputs;
    ULONG generation = 0;
};
// On any thread, from the request alone: the states computed and handed to
// the main thread, which applies them only if the window is still the build
// the request was taken from. The work of the menu-state and toolbar-state
// children.
void DoSetMenuState(const EnableRequest& request);
void DoSetToolbarState(const EnableRequest& request);

// ---- main thread -------------------------------------------------------------
EnableInputs TakeEnableInputs();
EnableRequest TakeEnableRequest();
// The build of the window's menu strip and toolbar. A computation is applied
// only to the build it was asked for.
ULONG WindowBuildGeneration();
void NoteWindowRebuilt();
void ApplyMenuEnableState(const EnableList& states, ULONG generation);
void ApplyToolbarEnableState(const ToolbarEnableState& states, ULONG generation);
