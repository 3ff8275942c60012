// The open Preferences window's controls as the handlers and the OK copy use
// them: their values by gadget id, forced states and enable changes.
#pragma once

#include "platform/exec/types.h"
#include "prefswindow/enable_rules.h"
#include "prefswindow/ok_copy.h"

#include <span>

// The controls with a value that the OK copy does not read.
struct ControlOutsideCopy {
    UWORD gadgetId;
    ControlKind kind;
};
std::span<const ControlOutsideCopy> ControlsOutsideCopy();

// The value a control holds (tick, chosen entry, level, number); 0 when the
// control is not there.
LONG ControlNumber(UWORD id);
// The working text a string control edits; for a font field the working
// font's name (its number is the font's size).
CONST_STRPTR ControlText(UWORD id);
// Applies enable changes and forced values, on hidden pages too, and lays
// the window out again.
void ApplyChanges(const GadgetChanges& changes);
// Gives a string control a new text (its working copy follows).
void SetControlText(UWORD id, CONST_STRPTR text);
// Shows a push button released again.
void ReleaseButton(UWORD id);

// The controls of the open window, for the OK copy.
class WindowControlValues : public ControlValues {
public:
    LONG Number(UWORD gadgetId) const override { return ControlNumber(gadgetId); }
    CONST_STRPTR Text(UWORD gadgetId) const override { return ControlText(gadgetId); }
};
