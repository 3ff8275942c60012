// The enable states of the main menu and the toolbar for every list kind,
// with and without a selection and a clipboard, and the inputs that change
// single items.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "listing/records.h"
#include "window/enable_state.h"

namespace {

using Ids = std::set<ULONG>;

// These items are enabled in every list kind while useCommodity is off, and disabled in every kind
// once it is on. The table below leaves them out, and the test adds them to each expected set.
const Ids kResidentItems = {8, 143, 144, 146, 148};

// A list with entries, the clipboard full, a plain drawer, no device.
EnableInputs Inputs(LONG kind, LONG selected, bool clip = true) {
    // Fields not set here keep the defaults of EnableInputs, so a test that changes one field
    // afterwards checks that field alone.
    EnableInputs in;
    in.listKind = kind;
    in.numSelected = selected;
    in.entryCount = 10;
    in.clipExists = clip;
    return in;
}

// The flag in each pair means disabled, so enabled items are those with a false flag. An id that
// the list does not mention is in neither this set nor the one from Disabled.
Ids Enabled(const EnableList& states) {
    Ids ids;
    for (const auto& [id, disabled] : states)
        if (!disabled) ids.insert(id);
    return ids;
}
Ids Disabled(const EnableList& states) {
    Ids ids;
    for (const auto& [id, disabled] : states)
        if (disabled) ids.insert(id);
    return ids;
}
// Collects the ids the list mentions, whatever their flag. An id missing here keeps the state it
// already has on screen, which is different from being disabled.
Ids Touched(const EnableList& states) {
    Ids ids;
    for (const auto& entry : states) ids.insert(entry.first);
    return ids;
}
// Works on its own copy of the set, so the caller's expected set stays whole for the next
// comparison. Erasing an id that is not there changes nothing.
Ids Without(Ids ids, const Ids& gone) {
    for (ULONG id : gone) ids.erase(id);
    return ids;
}
// A set is ordered, so the text does not depend on the order of the states in the list, and a
// failed comparison prints both sides as readable ids.
std::string Text(const Ids& ids) {
    std::string s;
    for (ULONG id : ids) s += std::to_string(id) + " ";
    return s;
}

// The rows hold for a list with entries and a full clipboard. What an empty clipboard takes away
// is subtracted in the test and not repeated here.
struct KindCase {
    LONG kind;
    Ids menuNone, menuSelected;        // enabled menu items, resident ones aside
    Ids toolbarNone, toolbarSelected;  // enabled buttons
};

// Read row by row from the tables' columns: the items each list kind enables.
const KindCase kKinds[] = {
    {LBL_BOOKMARKS, {22, 23, 24, 30, 139}, {22, 23, 24, 30, 45, 47, 65, 68, 139, 140, 145, 147},
     {1, 2, 3}, {1, 2, 3, 9, 11, 20, 23}},
    {LBL_FAVORITES, {22, 23, 24, 30, 139}, {22, 23, 24, 30, 45, 47, 65, 68, 139, 140, 145, 147},
     {1, 2, 3}, {1, 2, 3, 9, 11, 20, 23}},
    {LBL_WORKBENCH, {22, 23, 24, 25, 26, 29, 30, 46, 70, 76, 139},
     {22, 23, 24, 25, 26, 27, 28, 29, 30, 50, 51, 52, 54, 59, 66, 67, 68, 70, 76, 119, 125, 139, 140, 145, 147},
     {1, 2, 3, 4, 5}, {1, 2, 3, 9, 11, 20, 24}},
    {LBL_COMPUTER, {22, 23, 24, 30, 68, 70, 76, 139}, {22, 23, 24, 30, 67, 68, 70, 76, 127, 139, 140, 145, 147},
     {1, 2, 3, 20}, {1, 2, 3, 19, 20}},
    {LBL_ASSIGNS, {22, 23, 24, 30, 70, 76, 139}, {22, 23, 24, 30, 70, 76, 139, 140, 145, 147}, {1, 2, 3}, {1, 2, 3}},
    {LBL_FTPSITES, {22, 23, 24, 30, 139}, {22, 23, 24, 30, 45, 47, 68, 139, 140, 145}, {1, 2, 3}, {1, 2, 3, 9, 11}},
    {LBL_OS4DEPOT, {22, 23, 24, 26, 30, 70, 76}, {22, 23, 24, 26, 30, 64}, {1, 2, 3, 5}, {1, 2, 3, 5, 21}},
    {LBL_AMINET, {22, 23, 24, 26, 30, 70, 76}, {22, 23, 24, 26, 30, 64}, {1, 2, 3, 5}, {1, 2, 3, 5, 21}},
    {LBL_SEARCH, {22, 23, 24, 25, 30},
     {22, 23, 24, 25, 27, 28, 30, 45, 47, 48, 49, 50, 51, 52, 54, 55, 58, 59, 60, 62, 63, 65, 67, 68, 119, 121, 122,
      123, 125, 127, 140, 145},
     {1, 2, 3, 4, 5}, {1, 2, 3, 4, 6, 7, 9, 11, 12, 13, 14, 15, 17, 18, 19, 20, 23}},
    {LBL_DUPLICATES, {22, 23, 24, 25, 30},
     {22, 23, 24, 25, 27, 28, 30, 45, 47, 48, 49, 50, 51, 52, 54, 55, 58, 59, 60, 62, 63, 65, 67, 68, 119, 121, 122,
      123, 125, 127},
     {1, 2, 3, 4}, {1, 2, 3, 4, 6, 7, 9, 11, 12, 13, 14, 15, 17, 18, 19, 20, 23}},
    {LBL_ARCHIVE, {22, 23, 24, 26, 30, 50, 51, 52, 53, 54, 58}, {22, 23, 24, 26, 30, 50, 51, 52, 53, 54},
     {1, 2, 3, 5, 14}, {1, 2, 3, 5, 14}},
    {LBL_CONTENT,
     {22, 23, 24, 25, 26, 29, 30, 46, 51, 52, 53, 54, 55, 56, 58, 59, 68, 70, 76, 95, 96, 97, 139, 147},
     {22, 23, 24, 25, 26, 27, 28, 29, 30, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 58, 59, 60, 61, 62, 63, 65,
      67, 68, 70, 76, 95, 96, 97, 119, 121, 122, 123, 125, 126, 127, 139, 140, 145, 147},
     {1, 2, 3, 4, 5, 8, 10, 20}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23}},
};

// Only the number of selected rows counts, whatever they are: one file, one
// drawer, several files, files and drawers.
const LONG kSelections[] = {1, 1, 3, 5};

// Compares whole sets, so an item enabled by mistake fails just as a missing one does. For
// bookmarks without a selection or a clipboard, the row 22 23 24 30 139 gains the resident items
// and loses 30, giving 8 22 23 24 139 143 144 146 148.
TEST(EnableTables, EveryListKindEnablesTheItemsOfItsColumn) {
    for (const KindCase& c : kKinds) {
        for (bool clip : {true, false}) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + (clip ? " clip" : " no clip"));
            // Without a clipboard, menu items 29 and 30 and button 8 go off in every kind that
            // would enable them. A row that lacks one of them is not affected.
            const Ids menuClip = clip ? Ids{} : Ids{29, 30};
            const Ids toolbarClip = clip ? Ids{} : Ids{8};
            Ids expected = c.menuNone;
            expected.insert(kResidentItems.begin(), kResidentItems.end());
            EXPECT_EQ(Text(Enabled(MenuEnableState(Inputs(c.kind, 0, clip)))), Text(Without(expected, menuClip)));
            EXPECT_EQ(Text(Enabled(ToolbarEnableStateFor(Inputs(c.kind, 0, clip)).buttons)),
                      Text(Without(c.toolbarNone, toolbarClip)));
            for (LONG selected : kSelections) {
                // Starts again from the row, because the set still holds the items of the case
                // without a selection; the resident items must then be added again.
                expected = c.menuSelected;
                expected.insert(kResidentItems.begin(), kResidentItems.end());
                EXPECT_EQ(Text(Enabled(MenuEnableState(Inputs(c.kind, selected, clip)))),
                          Text(Without(expected, menuClip)));
                EXPECT_EQ(Text(Enabled(ToolbarEnableStateFor(Inputs(c.kind, selected, clip)).buttons)),
                          Text(Without(c.toolbarSelected, toolbarClip)));
            }
        }
    }
}

TEST(EnableTables, ItemsOutsideTheTablesAndKeptCellsAreLeftAlone) {
    // Outside a drawer's content these three kinds must not mention the items at all. Checking
    // only that they are not enabled would also pass if they were switched off.
    const Ids archiveSubmenu = {51, 52, 53, 54, 55, 56, 58, 59};
    for (LONG kind : {LBL_BOOKMARKS, LBL_COMPUTER, LBL_OS4DEPOT, LBL_CONTENT}) {
        const Ids touched = Touched(MenuEnableState(Inputs(kind, 0)));
        if (kind != LBL_CONTENT) {
            for (ULONG id : archiveSubmenu) EXPECT_FALSE(touched.count(id)) << kind << " " << id;
        }
        for (ULONG id : {10u, 11u, 12u, 13u, 57u, 72u, 90u, 109u}) EXPECT_FALSE(touched.count(id)) << id;
    }
    // Steps through the kinds by number, which relies on the constants from LBL_BOOKMARKS to
    // LBL_CONTENT following one another without a gap. Button 22 is mentioned by none of them.
    for (LONG kind = LBL_BOOKMARKS; kind <= LBL_CONTENT; ++kind)
        EXPECT_FALSE(Touched(ToolbarEnableStateFor(Inputs(kind, 2)).buttons).count(22)) << kind;
}

// The menu as the user meets it: each list kind's states laid over the last.
TEST(EnableTables, ADrawerShowsTheSameArchiveItemsWhicheverListCameBefore) {
    const Ids archiveSubmenu = {51, 52, 53, 54, 55, 56, 58, 59};
    struct Before {
        LONG kind, selected;
    };
    // Kinds that treat these items differently: some enable only a part of them, and the bookmarks
    // do not mention them.
    const Before befores[] = {{LBL_ARCHIVE, 0},   {LBL_ARCHIVE, 2},   {LBL_WORKBENCH, 1},
                              {LBL_SEARCH, 1},    {LBL_BOOKMARKS, 0}, {LBL_CONTENT, 3}};
    for (LONG selected : {0, 1}) {
        for (const Before& before : befores) {
            SCOPED_TRACE("after kind " + std::to_string(before.kind) + " with " + std::to_string(before.selected) +
                         ", drawer with " + std::to_string(selected));
            std::map<ULONG, BOOL> menu;
            for (ULONG id : archiveSubmenu) menu[id] = FALSE;  // as the menu is built
            // The order matters: the earlier list writes first and the drawer second, so a state
            // the drawer failed to mention would show through from the earlier list. After an
            // archive, for instance, the drawer must itself make sure that 55, 56 and 59 are on.
            for (const EnableInputs& in : {Inputs(before.kind, before.selected), Inputs(LBL_CONTENT, selected)})
                for (const auto& [id, disabled] : MenuEnableState(in)) menu[id] = disabled;
            for (ULONG id : archiveSubmenu) EXPECT_FALSE(menu[id]) << id;
        }
    }
}

TEST(EnableTables, NoListOrABadSelectionCountOrAHiddenToolbarChangesNothing) {
    // Numbers that stand for no list with a column give an empty result, not a list of disabled
    // items, so the menu and the toolbar stay as they are.
    for (LONG kind : {LONG(0), LONG(1), LONG(14), LONG(LBL_NONE)}) {
        EXPECT_TRUE(MenuEnableState(Inputs(kind, 0)).empty()) << kind;
        EXPECT_TRUE(ToolbarEnableStateFor(Inputs(kind, 0)).buttons.empty()) << kind;
    }
    EXPECT_TRUE(MenuEnableState(Inputs(LBL_CONTENT, -1)).empty());
    // An archive is used because it changes both buttons and chooser for any valid count; both
    // being empty here comes from the count of -1 alone.
    const ToolbarEnableState negative = ToolbarEnableStateFor(Inputs(LBL_ARCHIVE, -1));
    EXPECT_TRUE(negative.buttons.empty() && negative.chooser.empty());
    EnableInputs hidden = Inputs(LBL_ARCHIVE, 2);
    hidden.toolbarShown = false;
    const ToolbarEnableState none = ToolbarEnableStateFor(hidden);
    EXPECT_TRUE(none.buttons.empty() && none.chooser.empty());
    EXPECT_FALSE(MenuEnableState(hidden).empty());  // the menu does not care
}

// The mount is laid over the plain drawer's column: it turns off items that the column enables,
// and it withdraws the Archive submenu's items from the list altogether.
TEST(EnableTables, ADrawerOnFTPMount) {
    EnableInputs none = Inputs(LBL_CONTENT, 0);
    none.atFTPMount = true;
    const Ids offNone = Disabled(MenuEnableState(none));
    // A plain drawer without a selection enables all of these but 50, so the mount is what turns
    // the others off.
    for (ULONG id : {25u, 50u, 68u, 70u, 76u, 95u, 96u, 97u, 147u}) EXPECT_TRUE(offNone.count(id)) << id;
    // The Archive submenu's items are left as they were, with or without a
    // selection: their parent is off, so none of them can be reached.
    const Ids touchedNone = Touched(MenuEnableState(none));
    for (ULONG id : {51u, 52u, 53u, 54u, 55u, 56u, 58u, 59u}) EXPECT_FALSE(touchedNone.count(id)) << id;

    EnableInputs selected = Inputs(LBL_CONTENT, 2);
    selected.atFTPMount = true;
    const EnableList menu = MenuEnableState(selected);
    EXPECT_FALSE(Disabled(menu).count(68));
    // This is the stronger of the two checks: an item that was merely left out would pass the line
    // above, but not this one. Item 68 is off without a selection and comes back with one.
    EXPECT_TRUE(Enabled(menu).count(68));
    // Each of these is enabled in a plain drawer with the same selection.
    for (ULONG id : {25u, 48u, 49u, 50u, 60u, 61u, 62u, 63u, 65u, 67u, 70u, 76u, 95u, 96u, 97u, 121u, 122u, 123u,
                     125u, 126u, 127u, 147u})
        EXPECT_TRUE(Disabled(menu).count(id)) << id;
    for (ULONG id : {51u, 52u, 53u, 54u, 55u, 56u, 58u, 59u}) EXPECT_FALSE(Touched(menu).count(id)) << id;

    const ToolbarEnableState toolbar = ToolbarEnableStateFor(selected);
    // The whole set of disabled buttons. Buttons 21 and 24 are off in a plain drawer too; the
    // other ten are on there and go off because of the mount.
    EXPECT_EQ(Text(Disabled(toolbar.buttons)), Text({4, 12, 13, 14, 15, 16, 17, 18, 19, 21, 23, 24}));
    EXPECT_TRUE(Enabled(toolbar.buttons).count(20));
    EXPECT_TRUE(toolbar.chooser.empty());
}

TEST(EnableTables, EmptyListsDisableTheirListItems) {
    // One entry is enough to select: only an empty list turns them off.
    for (LONG entries : {0, 1}) {
        EnableInputs bookmarks = Inputs(LBL_BOOKMARKS, 0);
        bookmarks.entryCount = entries;
        const Ids off = Disabled(MenuEnableState(bookmarks));
        const Ids buttonsOff = Disabled(ToolbarEnableStateFor(bookmarks).buttons);
        // One comparison checks both directions: with 0 entries the item must be disabled, with 1
        // entry it must not be.
        for (ULONG id : {22u, 23u, 24u}) EXPECT_EQ(off.count(id) == 1, entries == 0) << entries << " " << id;
        for (ULONG id : {1u, 2u, 3u}) EXPECT_EQ(buttonsOff.count(id) == 1, entries == 0) << entries << " " << id;
    }
    for (LONG kind : {LBL_COMPUTER, LBL_ASSIGNS}) {
        EnableInputs in = Inputs(kind, 0);
        in.entryCount = 0;
        const EnableList menu = MenuEnableState(in);
        // In these two kinds the menu's items 22 to 24 ignore the entry count, so they stay
        // enabled over an empty list while the matching buttons go off.
        for (ULONG id : {22u, 23u, 24u}) EXPECT_TRUE(Enabled(menu).count(id)) << kind << " " << id;
        // the toolbar's Select buttons follow the count in every list
        const EnableList buttons = ToolbarEnableStateFor(in).buttons;
        for (ULONG id : {1u, 2u, 3u}) EXPECT_TRUE(Disabled(buttons).count(id)) << kind << " " << id;
    }
    // A selection of two in a list of no entries: the count of entries wins, and button 9 goes off
    // although the column enables it for a selection.
    EnableInputs workbench = Inputs(LBL_WORKBENCH, 2);
    workbench.entryCount = 0;
    EXPECT_TRUE(Disabled(ToolbarEnableStateFor(workbench).buttons).count(9));
}

// Item 128 needs a device with a medium; item 129 needs the same and a name other than RAM:,
// compared without regard to case. So "ram:" gives 128 only, DH0: gives both, and DF0: without a
// medium gives neither.
TEST(EnableTables, DevicesOfTheComputerList) {
    struct Case {
        bool device, media;
        const char* name;
        bool relabel, format;
    } cases[] = {
        {true, true, "RAM:", true, false},
        {true, true, "ram:", true, false},
        {true, true, "DH0:", true, true},
        {true, false, "DF0:", false, false},
        {false, false, "", false, false},
    };
    for (const Case& c : cases) {
        EnableInputs in = Inputs(LBL_COMPUTER, 1);
        in.hasDevice = c.device;
        in.deviceHasMedia = c.media;
        in.deviceName = c.name;
        const Ids on = Enabled(MenuEnableState(in));
        EXPECT_EQ(on.count(128) == 1, c.relabel) << c.name;
        EXPECT_EQ(on.count(129) == 1, c.format) << c.name;
    }
    // The device would allow both items, but no row is selected. They must be listed as disabled,
    // not just left out, or the states of an earlier selection would stay.
    EnableInputs none = Inputs(LBL_COMPUTER, 0);
    none.hasDevice = none.deviceHasMedia = true;
    none.deviceName = "DH0:";
    EXPECT_TRUE(Disabled(MenuEnableState(none)).count(128) && Disabled(MenuEnableState(none)).count(129));
}

// The archive's column leaves out item 45 and button 9; the LhA flag adds both, given a selection.
TEST(EnableTables, DeleteInAnArchiveOnlyForLhA) {
    for (bool lha : {false, true}) {
        EnableInputs in = Inputs(LBL_ARCHIVE, 1);
        in.isLhAArchive = lha;
        EXPECT_EQ(Enabled(MenuEnableState(in)).count(45) == 1, lha);
        EXPECT_EQ(Enabled(ToolbarEnableStateFor(in).buttons).count(9) == 1, lha);
        // Without a selection, item 45 is off for either kind of archive.
        in.numSelected = 0;
        EXPECT_TRUE(Disabled(MenuEnableState(in)).count(45));
    }
}

TEST(EnableTables, ResidentModeDisablesTheWindowItemsEverywhere) {
    for (LONG kind = LBL_BOOKMARKS; kind <= LBL_CONTENT; ++kind) {
        for (LONG selected : {0, 2}) {
            EnableInputs in = Inputs(kind, selected);
            in.useCommodity = true;
            const Ids on = Enabled(MenuEnableState(in));
            // Item 145 is not a resident item: several kinds enable it for a selection, and this
            // mode must override that. It is only checked for not being enabled, while the next
            // line wants the resident items explicitly disabled.
            for (ULONG id : {8u, 143u, 144u, 146u, 148u, 145u}) EXPECT_FALSE(on.count(id)) << kind << " " << id;
            for (ULONG id : kResidentItems) EXPECT_TRUE(Disabled(MenuEnableState(in)).count(id)) << id;
        }
    }
}

TEST(EnableTables, TheArchiveChooserChangesInFiveStatesOnly) {
    using P = std::pair<ULONG, BOOL>;
    // Sorts the result by id before returning it, so the order in which the states were produced
    // does not matter. The expected lists are not sorted and must be written in ascending id
    // order.
    auto chooser = [](LONG kind, LONG selected, bool ftp = false) {
        EnableInputs in = Inputs(kind, selected);
        in.atFTPMount = ftp;
        EnableList list = ToolbarEnableStateFor(in).chooser;
        std::sort(list.begin(), list.end());
        return list;
    };
    // Search results and duplicates share this state: with a selection, opening and adding are on
    // and the three ways to extract are off.
    const EnableList searchSel = {P{ACP_OPEN, FALSE}, P{ACP_EXTRACT_DEFAULT, TRUE}, P{ACP_EXTRACT_HERE, TRUE},
                                  P{ACP_EXTRACT_TO, TRUE}, P{ACP_ADD, FALSE}};
    EXPECT_EQ(chooser(LBL_SEARCH, 1), searchSel);
    EXPECT_EQ(chooser(LBL_DUPLICATES, 3), searchSel);
    // An archive without a selection can still be extracted the default way, but not here or to a
    // chosen place; those two come on with a selection.
    EXPECT_EQ(chooser(LBL_ARCHIVE, 0),
              (EnableList{P{ACP_OPEN, FALSE}, P{ACP_EXTRACT_DEFAULT, FALSE}, P{ACP_EXTRACT_HERE, TRUE},
                          P{ACP_EXTRACT_TO, TRUE}, P{ACP_ADD, TRUE}}));
    // The only state with eight entries: it also turns off the last three, which the other four
    // states do not mention.
    EXPECT_EQ(chooser(LBL_ARCHIVE, 2),
              (EnableList{P{ACP_OPEN, FALSE}, P{ACP_EXTRACT_DEFAULT, FALSE}, P{ACP_EXTRACT_HERE, FALSE},
                          P{ACP_EXTRACT_TO, FALSE}, P{ACP_ADD, TRUE}, P{ACP_ARCHIVE_ITEM, TRUE},
                          P{ACP_CONVERT, TRUE}, P{ACP_TEST, TRUE}}));
    EXPECT_EQ(chooser(LBL_CONTENT, 1),
              (EnableList{P{ACP_OPEN, FALSE}, P{ACP_EXTRACT_DEFAULT, FALSE}, P{ACP_EXTRACT_HERE, FALSE},
                          P{ACP_EXTRACT_TO, FALSE}, P{ACP_ADD, FALSE}}));
    // An empty chooser list means its entries stay as they are. The first case has the same drawer
    // and selection as the one just above, so the mount alone empties it.
    for (auto [kind, selected, ftp] : {std::tuple{LBL_CONTENT, 1, true}, std::tuple{LBL_CONTENT, 0, false},
                                       std::tuple{LBL_SEARCH, 0, false}, std::tuple{LBL_WORKBENCH, 2, false},
                                       std::tuple{LBL_BOOKMARKS, 1, false}})
        EXPECT_TRUE(chooser(kind, selected, ftp).empty()) << kind << " " << selected << " " << ftp;
}

}  // namespace
