// Short names of the cell pairs, so that the enable tables read like the
// tables they come from: one name per cell, "A_B" for A with nothing
// selected and B with a selection.
#pragma once

#include "window/enable_cells.h"

namespace enable_cells {
constexpr CellPair ON = Both(Cell::On);
constexpr CellPair OFF = Both(Cell::Off);
constexpr CellPair LST = Both(Cell::List);
constexpr CellPair CLP = Both(Cell::Clip);
constexpr CellPair FTP = Both(Cell::Ftp);
constexpr CellPair LFT = Both(Cell::ListFtp);
constexpr CellPair FTPK = Both(Cell::FtpKeep);
constexpr CellPair KEEP = Both(Cell::Keep);
constexpr CellPair OFF_ON = Split(Cell::Off, Cell::On);
constexpr CellPair OFF_LST = Split(Cell::Off, Cell::List);
constexpr CellPair OFF_FTP = Split(Cell::Off, Cell::Ftp);
constexpr CellPair OFF_LHA = Split(Cell::Off, Cell::Lha);
constexpr CellPair OFF_RES = Split(Cell::Off, Cell::Res);
constexpr CellPair OFF_MEDIA = Split(Cell::Off, Cell::Media);
constexpr CellPair OFF_FMT = Split(Cell::Off, Cell::Fmt);
constexpr CellPair ON_OFF = Split(Cell::On, Cell::Off);
constexpr CellPair LST_OFF = Split(Cell::List, Cell::Off);
constexpr CellPair FTP_ON = Split(Cell::Ftp, Cell::On);
constexpr CellPair KEEP_ON = Split(Cell::Keep, Cell::On);
constexpr CellPair KEEP_OFF = Split(Cell::Keep, Cell::Off);
}  // namespace enable_cells

// One row of an enable table: an id and its cells for the twelve list kinds
// in the order Bookmarks, Favorites, Workbench, Computer, Assigns, FTP
// sites, OS4Depot, Aminet, search results, duplicate files, archive, drawer.
struct EnableRow {
    ULONG id;
    CellPair cells[12];
};
