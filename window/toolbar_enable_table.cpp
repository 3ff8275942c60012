// The enable tables of the toolbar buttons and the archive chooser.
#include "window/enable_cell_names.h"
#include "listing/records.h"

using namespace enable_cells;

namespace {

// Rows are toolbar button ids; button 22 (ARexx scripts) is never changed.
// clang-format off
constexpr EnableRow kToolbarRows[] = {
    //      Bkm      Fav      WB       Comp     Ass      FTP      OS4      Ami      Sea      Dup      Arc      Drawer
    {1,   {LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST}},
    {2,   {LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST}},
    {3,   {LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST,     LST}},
    {4,   {OFF,     OFF,     LST_OFF, OFF,     OFF,     OFF,     OFF,     OFF,     LST,     LST,     OFF,     LFT}},
    {5,   {OFF,     OFF,     LST_OFF, OFF,     OFF,     OFF,     LST,     LST,     LST_OFF, OFF,     LST,     LST}},
    {6,   {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_ON}},
    {7,   {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_ON}},
    {8,   {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     CLP}},
    {9,   {OFF_LST, OFF_LST, OFF_LST, OFF,     OFF,     OFF_ON,  OFF,     OFF,     OFF_ON,  OFF_ON,  OFF_LHA, OFF_ON}},
    {10,  {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     ON}},
    {11,  {OFF_ON,  OFF_ON,  OFF_ON,  OFF,     OFF,     OFF_ON,  OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_ON}},
    {12,  {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {13,  {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {14,  {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  ON,      OFF_FTP}},
    {15,  {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {16,  {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_FTP}},
    {17,  {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {18,  {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {19,  {OFF,     OFF,     OFF,     OFF_ON,  OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {20,  {OFF_ON,  OFF_ON,  OFF_ON,  ON,      OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     FTP_ON}},
    {21,  {OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF,     OFF,     OFF}},
    {23,  {OFF_ON,  OFF_ON,  OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF_ON,  OFF_ON,  OFF,     OFF_FTP}},
    {24,  {OFF,     OFF,     OFF_ON,  OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF,     OFF}},
};
// clang-format on

// The archive chooser changes only in five states, each a column here; in
// any other state it is left alone.
enum ChooserColumn {
    // The enumerators index ChooserRow::cells, so their order must match the table's column
    // headings. This column needs at least one selected entry in the search list.
    SEARCH_SELECTED,
    DUPLICATES_SELECTED,
    // The only column for an empty selection: an open archive can still be opened and extracted by
    // default with nothing selected.
    ARCHIVE_NONE,
    ARCHIVE_SELECTED,
    // A drawer's contents with a selection, but not at an FTP mount, where the chooser is left as
    // it is.
    DRAWER_SELECTED,
    // Its cells are all Keep, so it yields no changes. Having a real column for it spares the
    // lookup a special case.
    OTHER_STATE,
};

// One chooser entry and what happens to it in each state. A new ChooserColumn needs another cell
// in every row and a larger array here.
struct ChooserRow {
    ULONG place;
    Cell cells[6];
};

// Short names that keep the table readable. Keep differs from Off: it produces no entry in the
// result, so the chooser item retains its present state.
constexpr Cell On = Cell::On, Off = Cell::Off, Keep = Cell::Keep;
// clang-format off
constexpr ChooserRow kChooserRows[] = {
    //                     Sea sel  Dup sel  Arc none Arc sel  Drawer sel  Other
    {ACP_OPEN,            {On,      On,      On,      On,      On,         Keep}},
    {ACP_EXTRACT_DEFAULT, {Off,     Off,     On,      On,      On,         Keep}},
    {ACP_EXTRACT_HERE,    {Off,     Off,     Off,     On,      On,         Keep}},
    {ACP_EXTRACT_TO,      {Off,     Off,     Off,     On,      On,         Keep}},
    {ACP_ADD,             {On,      On,      Off,     Off,     On,         Keep}},
    {ACP_ARCHIVE_ITEM,    {Keep,    Keep,    Keep,    Off,     Keep,       Keep}},
    {ACP_ARCHIVE_EACH,    {Keep,    Keep,    Keep,    Keep,    Keep,       Keep}},
    {ACP_CONVERT,         {Keep,    Keep,    Keep,    Off,     Keep,       Keep}},
    {ACP_TEST,            {Keep,    Keep,    Keep,    Off,     Keep,       Keep}},
};
// clang-format on

ChooserColumn ChooserColumnFor(const EnableInputs& in) {
    // Only whether something is selected matters, not how many: 1 and 50 entries lead to the same
    // column.
    const bool selected = in.numSelected > 0;
    switch (in.listKind) {
        case LBL_SEARCH: return selected ? SEARCH_SELECTED : OTHER_STATE;
        case LBL_DUPLICATES: return selected ? DUPLICATES_SELECTED : OTHER_STATE;
        case LBL_ARCHIVE: return selected ? ARCHIVE_SELECTED : ARCHIVE_NONE;
        // Both conditions must hold. Three files selected in an ordinary drawer give
        // DRAWER_SELECTED; the same three at an FTP mount give OTHER_STATE.
        case LBL_CONTENT: return selected && !in.atFTPMount ? DRAWER_SELECTED : OTHER_STATE;
        default: return OTHER_STATE;
    }
}

// Collects the chooser entries to change, each with a disabled flag, so On becomes false and Off
// true. For an archive with 2 entries selected, ACP_OPEN is listed as enabled and ACP_ADD as
// disabled, while ACP_ARCHIVE_EACH is Keep and is not listed.
EnableList ChooserStates(const EnableInputs& in) {
    EnableList states;
    const ChooserColumn column = ChooserColumnFor(in);
    for (const ChooserRow& row : kChooserRows) {
        // An empty result from CellDisabled means no change, which is why the test comes before
        // the value is read.
        if (auto disabled = CellDisabled(row.cells[column], in)) states.emplace_back(row.place, *disabled);
    }
    return states;
}

}  // namespace

// Works out the states of the toolbar buttons and the archive chooser from the inputs alone and
// returns them as lists; no gadget is touched here. A button or chooser item missing from the
// lists is one to leave unchanged.
ToolbarEnableState ToolbarEnableStateFor(const EnableInputs& in) {
    ToolbarEnableState states;
    // With the toolbar hidden, or a list kind that has no tables, both lists come back empty. The
    // check also has to precede KindColumn, whose result is used as an array index.
    if (!in.toolbarShown || !HasEnableTables(in)) return states;
    // The list kind picks the column, CellFor settles the cell with the inputs at hand, and
    // CellDisabled turns it into a flag. Row 10, for example, holds ON in the Drawer column and
    // OFF in all others.
    for (const EnableRow& row : kToolbarRows) {
        if (auto disabled = CellDisabled(CellFor(row.cells[KindColumn(in)], in), in))
            states.buttons.emplace_back(row.id, *disabled);
    }
    states.chooser = ChooserStates(in);
    return states;
}
