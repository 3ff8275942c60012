// The enable rules of the Preferences pages: which controls a choice
// enables, disables or sets. Handlers apply them to the window; the window
// takes its starting states from them too.
#pragma once

#include <optional>
#include <vector>

#include "platform/exec/types.h"

struct GadgetChange {
    UWORD id;
    bool disabled;
    std::optional<LONG> value;  // a forced state: tick, chosen entry
    bool operator==(const GadgetChange&) const = default;
};
using GadgetChanges = std::vector<GadgetChange>;

// Operation: commodity mode enables the hot key and its recorder, and
// unticks and locks "Start iconified" on the Window page.
GadgetChanges CommodityRule(bool commodity);
// Operation: "Show in AmiDock" ticks and locks AppDocky; off gives it back
// its stored state.
GadgetChanges AmiDockRule(bool showInAmiDock, bool storedAppDocky);
// Window: the own screen locks "Save position" and the box fields; else
// the fields follow "Save position".
GadgetChanges OwnScreenRule(bool ownScreen, bool savePosition);
GadgetChanges SavePositionRule(bool savePosition);
// View style: the filmstrip effect only for the 3D style; Reflection centres
// and locks the position of the current picture.
GadgetChanges FilmstripStyleRule(LONG style, LONG effect);
GadgetChanges FilmstripEffectRule(LONG effect);
// View style: the custom template controls only with the custom format.
GadgetChanges DateFormatRule(LONG format);
// Icons: the games drawer only with WHDLoad support.
GadgetChanges WHDLoadRule(bool support);
// Datatypes: how much a drawer scan gathers only when it determines types.
GadgetChanges DetermineDatatypeRule(LONG when);
// Preview: the default font locks the proportional font's field and button;
// keeping the original cover art size locks the width and height; the two
// image colours only while image details are shown.
GadgetChanges UseDefaultFontRule(bool useDefault);
GadgetChanges KeepOriginalSizeRule(bool keep);
GadgetChanges ImageDetailsRule(bool show);
// FTP Sites: the navigation items only while the FTP Sites group is shown;
// the user sites also need FTPMount.
GadgetChanges FtpSitesShownRule(bool shown, bool ftpMount);
// Tabs: the custom drawer only for the "Custom..." entry (row 0).
GadgetChanges DefaultOpenAtRule(LONG row);
// Update: the frequency only while the automatic check is on; its choice stays.
GadgetChanges UpdateCheckRule(bool check);

// Tabs: the chooser row that stands for the stored start location.
LONG DefaultOpenAtRow(LONG kind, CONST_STRPTR path);
