// The enable table of the main menu.
#include <iterator>

#include "window/enable_cell_names.h"

using namespace enable_cells;

namespace {

// Items that follow resident mode alone, in every list kind.
constexpr ULONG kResidentItems[] = {8, 143, 144, 146, 148};

// clang-format off
constexpr EnableRow kMenuRows[] = {
    //      Bkm      Fav      WB       Comp       Ass      FTP      OS4      Ami      Sea      Dup      Arc      Drawer
    // Selection and Actions menus
    {22,  {LST,     LST,     LST,     ON,        ON,      LST,     LST,     LST,     LST,     LST,     LST,     LST}},
    {23,  {LST,     LST,     LST,     ON,        ON,      LST,     LST,     LST,     LST,     LST,     LST,     LST}},
    {24,  {LST,     LST,     LST,     ON,        ON,      LST,     LST,     LST,     LST,     LST,     LST,     LST}},
    {25,  {OFF,     OFF,     LST,     OFF,       OFF,     OFF,     OFF,     OFF,     LST,     LST,     OFF,     LFT}},
    {26,  {OFF,     OFF,     LST,     OFF,       OFF,     OFF,     LST,     LST,     OFF,     OFF,     LST,     LST}},
    {27,  {OFF,     OFF,     OFF_ON,  OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_ON}},
    {28,  {OFF,     OFF,     OFF_ON,  OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_ON}},
    {29,  {OFF,     OFF,     CLP,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     CLP}},
    {30,  {CLP,     CLP,     CLP,     CLP,       CLP,     CLP,     CLP,     CLP,     CLP,     CLP,     CLP,     CLP}},
    {45,  {OFF_LST, OFF_LST, OFF,     OFF,       OFF,     OFF_ON,  OFF,     OFF,     OFF_ON,  OFF_ON,  OFF_LHA, OFF_ON}},
    {46,  {OFF,     OFF,     ON_OFF,  OFF,       OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     ON}},
    {47,  {OFF_ON,  OFF_ON,  OFF,     OFF,       OFF,     OFF_ON,  OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_ON}},
    {48,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {49,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {50,  {OFF,     OFF,     OFF_ON,  OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  ON,      OFF_FTP}},
    // A drawer sets the archive items itself: kept from the list shown
    // before, the archive list's states would stay in it.
    {51,  {KEEP,    KEEP,    KEEP_ON, KEEP,      KEEP,    KEEP,    KEEP,    KEEP,    KEEP_ON, KEEP_ON, ON,      FTPK}},
    {52,  {KEEP,    KEEP,    KEEP_ON, KEEP,      KEEP,    KEEP,    KEEP,    KEEP,    KEEP_ON, KEEP_ON, ON,      FTPK}},
    {53,  {KEEP,    KEEP,    KEEP_OFF,KEEP,      KEEP,    KEEP,    KEEP,    KEEP,    KEEP_OFF,KEEP_OFF,ON,      FTPK}},
    {54,  {KEEP,    KEEP,    KEEP_ON, KEEP,      KEEP,    KEEP,    KEEP,    KEEP,    KEEP_ON, KEEP_ON, ON,      FTPK}},
    {55,  {KEEP,    KEEP,    KEEP_OFF,KEEP,      KEEP,    KEEP,    KEEP,    KEEP,    KEEP_ON, KEEP_ON, OFF,     FTPK}},
    {56,  {KEEP,    KEEP,    KEEP_OFF,KEEP,      KEEP,    KEEP,    KEEP,    KEEP,    KEEP_OFF,KEEP_OFF,OFF,     FTPK}},
    {58,  {KEEP,    KEEP,    KEEP_OFF,KEEP,      KEEP,    KEEP,    KEEP,    KEEP,    KEEP_ON, KEEP_ON, ON_OFF,  FTPK}},
    {59,  {KEEP,    KEEP,    KEEP_ON, KEEP,      KEEP,    KEEP,    KEEP,    KEEP,    KEEP_ON, KEEP_ON, OFF,     FTPK}},
    {60,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {61,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_FTP}},
    {62,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {63,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {64,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF,     OFF,     OFF}},
    {65,  {OFF_ON,  OFF_ON,  OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {66,  {OFF,     OFF,     OFF_ON,  OFF,       OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF}},
    {67,  {OFF,     OFF,     OFF_ON,  OFF_ON,    OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {68,  {OFF_ON,  OFF_ON,  OFF_ON,  ON,        OFF,     OFF_ON,  OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     FTP_ON}},
    // Other menus
    {70,  {OFF,     OFF,     ON,      ON,        ON,      OFF,     ON_OFF,  ON_OFF,  OFF,     OFF,     OFF,     FTP}},
    {76,  {OFF,     OFF,     ON,      ON,        ON,      OFF,     ON_OFF,  ON_OFF,  OFF,     OFF,     OFF,     FTP}},
    {95,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     FTP}},
    {96,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     FTP}},
    {97,  {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     FTP}},
    {119, {OFF,     OFF,     OFF_ON,  OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_ON}},
    {121, {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {122, {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {123, {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {125, {OFF,     OFF,     OFF_ON,  OFF,       OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {126, {OFF,     OFF,     OFF,     OFF,       OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_FTP}},
    {127, {OFF,     OFF,     OFF,     OFF_ON,    OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {128, {OFF,     OFF,     OFF,     OFF_MEDIA, OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF}},
    {129, {OFF,     OFF,     OFF,     OFF_FMT,   OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF}},
    {139, {ON,      ON,      ON,      ON,        ON,      ON,      OFF,     OFF,     OFF,     OFF,     OFF,     ON}},
    {140, {OFF_ON,  OFF_ON,  OFF_ON,  OFF_ON,    OFF_ON,  OFF_ON,  OFF,     OFF,     OFF_ON,  OFF,     OFF,     OFF_ON}},
    {145, {OFF_RES, OFF_RES, OFF_RES, OFF_RES,   OFF_RES, OFF_RES, OFF,     OFF,     OFF_RES, OFF,     OFF,     OFF_RES}},
    {147, {OFF_ON,  OFF_ON,  OFF_ON,  OFF_ON,    OFF_ON,  OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     FTP}},
};
// clang-format on

}  // namespace

// Works out the menu items' states for one situation and returns them as pairs of item id and
// disabled flag, where TRUE means disabled. It changes no menu itself; the caller has to apply the
// pairs. The resident items come first, then the rows in table order. No id occurs twice in the
// table or in both sources, so an item gets at most one pair and the order of the pairs cannot
// change the outcome. A new row should keep that property, or the later pair would win when they
// are applied in turn.
EnableList MenuEnableState(const EnableInputs& in) {
    EnableList states;
    // Without tables for this input the list is empty, and even the resident items are left out.
    // The test has to stay ahead of the loops, because the column number is used below as an index
    // into the cells with no further check.
    if (!HasEnableTables(in)) return states;
    // These items need no column, since one flag decides them in every list kind. The flag is
    // stored as the disabled value: with useCommodity set, items 8, 143, 144, 146 and 148 are all
    // returned as disabled, and with it clear all five are returned as enabled.
    for (ULONG id : kResidentItems) states.emplace_back(id, in.useCommodity ? TRUE : FALSE);
    // The input does not change during the loop, so one call reads the same column in every row.
    // In the fourth column, Comp, row 22 gives ON, row 128 OFF_MEDIA and row 129 OFF_FMT, while in
    // the first column, Bkm, the same rows give LST, OFF and OFF. The column headings exist only
    // as a comment, so a new list kind needs a further cell in every row, at the position
    // KindColumn returns for it.
    for (const EnableRow& row : kMenuRows) {
        // A cell is resolved in two steps, both of which see the input: CellFor first turns the
        // table's cell into the one to use, then CellDisabled turns that into an answer. The
        // condition asks whether there is an answer, not whether it is TRUE, so an answer of FALSE
        // is still added and enables its item. Without an answer the row adds no pair. The result
        // can therefore be shorter than the table, and its entries must be found by id, not by row
        // position.
        if (auto disabled = CellDisabled(CellFor(row.cells[KindColumn(in)], in), in))
            states.emplace_back(row.id, *disabled);
    }
    // An item with no pair here is not to be touched by the caller: for the KEEP cells, absence is
    // what preserves the state from the list shown before.
    return states;
}
