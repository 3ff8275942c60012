// The cell values of the enable tables: each names how an item's disabled
// attribute follows the inputs. A table cell holds one value for nothing
// selected and one for a selection.
#pragma once

#include <optional>

#include "window/enable_state.h"

enum class Cell : UBYTE {
    Keep,     // not touched
    On,
    Off,
    List,     // enabled while the list has entries
    Clip,     // enabled while the clipboard holds entries
    Res,      // disabled in resident mode
    Ftp,      // disabled on FTPMount
    FtpKeep,  // enabled, but not touched on FTPMount
    ListFtp,  // as List, and disabled on FTPMount
    Lha,      // enabled for an LhA archive
    Media,    // enabled for a device with media
    Fmt,      // as Media, and not for RAM:
};

struct CellPair {
    Cell none;      // nothing selected
    Cell selected;  // one or more selected
};

constexpr CellPair Both(Cell c) { return {c, c}; }
constexpr CellPair Split(Cell none, Cell selected) { return {none, selected}; }

// The disabled attribute the cell gives, or nothing when the item is left alone.
std::optional<BOOL> CellDisabled(Cell cell, const EnableInputs& in);

// Kinds 2 to 13 and a selection count of 0 or more have tables.
bool HasEnableTables(const EnableInputs& in);
// Column of the list kind in the tables (kind 2 is column 0).
inline int KindColumn(const EnableInputs& in) { return int(in.listKind) - 2; }
inline Cell CellFor(const CellPair& pair, const EnableInputs& in) {
    return in.numSelected > 0 ? pair.selected : pair.none;
}
