/*
 * Turns one cell of the enable tables into a disabled attribute, using only the snapshot passed
 * in, so it reads no program globals. TRUE means disabled, which is why conditions for enabling
 * appear negated.
 */
#include "window/enable_cells.h"

#include <strings.h>

namespace {
// Without a device the media flag says nothing, so both must hold.
bool DeviceHasMedia(const EnableInputs& in) { return in.hasDevice && in.deviceHasMedia; }
}  // namespace

std::optional<BOOL> CellDisabled(Cell cell, const EnableInputs& in) {
    const bool empty = in.entryCount <= 0;
    switch (cell) {
        case Cell::Keep: return std::nullopt;
        case Cell::On: return FALSE;
        case Cell::Off: return TRUE;
        case Cell::List: return empty;
        case Cell::Clip: return !in.clipExists;
        case Cell::Res: return in.useCommodity;
        case Cell::Ftp: return in.atFTPMount;
        // No value means that the item keeps its present state, which differs from FALSE, which
        // enables it.
        case Cell::FtpKeep: return in.atFTPMount ? std::nullopt : std::optional<BOOL>(FALSE);
        case Cell::ListFtp: return empty || in.atFTPMount;
        case Cell::Lha: return !in.isLhAArchive;
        case Cell::Media: return !DeviceHasMedia(in);
        // RAM: is excluded even with media, in any letter case.
        case Cell::Fmt: return !DeviceHasMedia(in) || strcasecmp(in.deviceName.c_str(), "RAM:") == 0;
    }
    return std::nullopt;
}

bool HasEnableTables(const EnableInputs& in) {
    return in.listKind >= 2 && in.listKind <= 13 && in.numSelected >= 0;
}
