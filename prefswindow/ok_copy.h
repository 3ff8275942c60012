// The copy of the Preferences window's controls into the preferences record
// when OK is pressed: one row per control in the order the copy runs, each
// with the kind of control, the setting it goes to and its conversion.
#pragma once

#include <cstddef>
#include <functional>
#include <span>

#include "platform/exec/types.h"
#include "prefs/prefs_record.h"

enum class ControlKind : UBYTE { Check, Chooser, Radio, Integer, Slider, Text, List };

enum class Conversion : UBYTE {
    None,
    DrawerWatching,  // watching stops or restarts with the new setting
    OwnScreen,       // into NewOpenOnOwnScreen, not into the record
    TilesLevel,      // slider level 0..3 as 32, 64, 128, 256 pixels; other levels keep the setting
    DateFormat,      // the active date template (and the custom one) follow the choice
    StartLocation,   // the chooser's entry or the custom drawer as kind, name and path
    NoTrailingSlash, // one trailing '/' of the drawer is dropped; a volume's ':' stays
    SortColumns,     // first the sort columns move off columns the column sets hide
    Language,        // the catalog language in use follows the setting
};

struct OkCopyRow {
    UWORD gadgetId;
    ControlKind kind;
    size_t offset;  // in PrefsRecord
    size_t size;    // bytes of the setting
    Conversion conversion;
};

// Every control the copy reads, in the order it reads them.
std::span<const OkCopyRow> OkCopyRows();

// What the controls hold: a number (check state, chosen index, level, the
// integer) or the text of a string control's working copy, by gadget id.
class ControlValues {
public:
    virtual ~ControlValues() = default;
    virtual LONG Number(UWORD gadgetId) const = 0;
    virtual CONST_STRPTR Text(UWORD gadgetId) const = 0;
};

// Where the copy writes beyond the record, and what it needs of the locale.
struct OkCopyTargets {
    PrefsRecord& prefs;
    BOOL& newOpenOnOwnScreen;
    CONST_STRPTR localeDateTimeFormat;       // the locale's short date-and-time template
    std::function<void(bool watch)> drawerWatching;  // may be empty
    std::function<void(PrefsRecord&)> keepSortColumnsShown;  // may be empty
    std::function<void(CONST_STRPTR language)> languageChosen;  // may be empty
};

void CopyControlsToPrefs(const ControlValues& controls, const OkCopyTargets& targets);

// A text the chosen option cannot do without, and the page that holds it.
struct RequiredText {
    UWORD gadgetId;
    LONG page;
};

// The first text left empty that the choices need (the custom date template
// while "Custom:" is chosen, the custom start drawer while "Custom..." is),
// or nullptr: an empty one would show no dates or open tabs on no drawer.
const RequiredText* FirstEmptyRequiredText(const ControlValues& controls);

// Drops one trailing '/' from path in place.
void DropTrailingSlash(STRPTR path);

// The slider level of a tiles size: 32 → 0, 64 → 1, 128 → 2, 256 → 3, else 1.
LONG TilesLevelOfSize(LONG size);
