/*
 * Builds the bars of speed buttons from the bookmark, toolbar and user-button records. A build
 * detaches and frees the old button nodes, makes a row layout, turns the records into nodes of the
 * bar's global list, and then adds a speed bar over that list and two arrows to the row. FinishBar
 * puts the row over a dividing line. The steps pass objects to each other through the global
 * Objects array, at the slots BarSlots names for each bar. The toolbar and user-button rows can
 * also be built without their outer bar, while the bookmarks bar is made in one go.
 */
#include <initializer_list>

#include "window/bar_groups.h"

#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "browse/bookmark_records.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/allclasses.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "window/enable_state.h"
#include "window/gadget_ids.h"
#include "window/gadget_makers.h"
#include "window/record_walk.h"

using namespace gadgets;
using namespace intuition;
using intuition::NewObject;
using intuition::Object;
using utility::TAG_END;

namespace {

// The place in the table is the command id less one, so entries must not be sorted or moved: id 19
// finds {328, 26} although its neighbours' message numbers run differently.
constexpr ToolbarCommand kToolbarCommands[24] = {
    {304, 7},  {305, 8},  {306, 9},  {307, 10}, {308, 11}, {309, 12}, {310, 13}, {311, 14},
    {313, 15}, {314, 16}, {315, 17}, {317, 19}, {318, 20}, {319, 21}, {320, 22}, {321, 23},
    {323, 24}, {324, 25}, {328, 26}, {329, 27}, {325, 28}, {330, 29}, {326, 30}, {327, 31},
};

// The slots of one bar.
struct BarSlots {
    LONG bar, row, buttonRow, left, buttons, right, line;
};
// Row and button row are the same slot here: the arrows and the speed bar go straight into the
// outer row, which is why this bar calls FinishBar with FALSE.
constexpr BarSlots kBookmarks = {OID_BKM_BAR, OID_BKM_ROW, OID_BKM_ROW, OID_BKM_LEFT, OID_BKM_BUTTONS, OID_BKM_RIGHT,
                                 OID_BKM_LINE};
constexpr BarSlots kToolbar = {OID_TB_BAR, OID_TB_ROW, OID_TB_BUTTONROW, OID_TB_LEFT, OID_TB_BUTTONS, OID_TB_RIGHT,
                               OID_TB_LINE};
constexpr BarSlots kUserButtons = {OID_UB_BAR, OID_UB_ROW, OID_UB_BUTTONROW, OID_UB_LEFT, OID_UB_BUTTONS,
                                   OID_UB_RIGHT, OID_UB_LINE};

// Lets go of the old speed bar's buttons and frees them.
void ReleaseButtons(exec::List* buttons, LONG speedBarSlot) {
    if (!buttons || exec::IsListEmpty(buttons)) return;
    // The value ~0 detaches the list from the gadget. Without it the speed bar would still refer
    // to nodes that the next call frees.
    intuition::SetAttrs(Objects[speedBarSlot], SPEEDBAR_Buttons, ~IPTR(0), TAG_END);
    Vek_FreeSpeedBarList(buttons);
}

// The slot number doubles as the gadget id. Arrows start disabled, and nothing in the building
// functions enables them.
Object* MakeArrow(LONG slot, LONG imageSlot) {
    return Objects[slot] = NewObject(ButtonClass(), nullptr, GA_ID, slot, GA_RelVerify, TRUE, GA_Disabled, TRUE,
                                     GA_Underscore, 0, GA_Image, ImgObjects[imageSlot], BUTTON_BevelStyle, BVS_NONE,
                                     BUTTON_Transparent, TRUE, TAG_END);
}

// The arrows and the speed bar of a row; FALSE at the first that fails.
BOOL MakeArrowsAndSpeedBar(const BarSlots& s, exec::List* buttons) {
    if (!MakeArrow(s.left, IMG_ARROW_LEFT)) return FALSE;
    Objects[s.buttons] = NewObject(SpeedBarClass(), nullptr, GA_ID, s.buttons, GA_RelVerify, TRUE, GA_Underscore, 0,
                                   SPEEDBAR_BevelStyle, BVS_NONE, SPEEDBAR_Buttons, buttons, TAG_END);
    if (!Objects[s.buttons]) return FALSE;
    return MakeArrow(s.right, IMG_ARROW_RIGHT) != nullptr;
}

void AddArrowsAndSpeedBar(const BarSlots& s) {
    // CHILD_WeightedWidth applies to the child added just before it. Weight 0 holds each arrow at
    // its smallest width, so the speed bar takes the remaining room.
    intuition::SetAttrs(Objects[s.buttonRow], LAYOUT_AddChild, Objects[s.left], CHILD_WeightedWidth, 0,
                        LAYOUT_AddChild, Objects[s.buttons], LAYOUT_AddChild, Objects[s.right], CHILD_WeightedWidth, 0,
                        TAG_END);
}

// Objects made but not yet in a layout go when their row fails.
void DisposeLoose(const BarSlots& s) {
    // Call this only before AddArrowsAndSpeedBar: once added, the children belong to the layout,
    // which disposes of them itself. The slots are cleared so that none keeps a pointer to a freed
    // object.
    for (LONG slot : std::initializer_list<LONG>{s.left, s.buttons, s.right}) {
        intuition::DisposeObject(Objects[slot]);
        Objects[slot] = nullptr;
    }
}

// The toolbar's and user-buttons bar's row layout; the first bar under the
// tab strip keeps a gap above it.
Object* MakeCommandButtonRow(LONG slot) {
    return Objects[slot] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ,
                                     LAYOUT_SpaceOuter, TRUE, LAYOUT_SpaceInner, FALSE, LAYOUT_VertAlignment,
                                     LALIGN_CENTER, LAYOUT_InnerSpacing, 2, LAYOUT_LeftSpacing, 0,
                                     LAYOUT_RightSpacing, 0, LAYOUT_BottomSpacing, 1, LAYOUT_TopSpacing,
                                     Prefs->BookmarksBar ? 1 : 3, TAG_END);
}

exec::Node* ToolbarButton(UWORD id, UWORD& nextSeparator) {
    // Id 0 is a separator. Each takes the next number from 70 on (70, 71, ...), clear of the
    // command ids 1 to 24; the reference carries the count on to the next call.
    if (id == 0) return AllocSpeedButtonNode(nextSeparator++, SBNA_Separator, TRUE, SBNA_Spacing, 2, TAG_END);
    const ToolbarCommand* command = FindToolbarCommand(id);
    if (!command) return nullptr;
    return AllocSpeedButtonNode(id, SBNA_Image, ImgObjects[command->imageSlot], SBNA_Highlight, SBH_IMAGE, SBNA_Hint,
                                Vek_LocaleString(command->hintMessage), SBNA_Spacing, 2, SBNA_UserData, IPTR(id),
                                TAG_END);
}

// The node is numbered by its position in the row, while its user data carries ub_ID, so the two
// may differ. Without an image path the label is shown as text instead.
exec::Node* UserButton(UserButtonsNode* b, UWORD position) {
    if (b->ub_ImagePath[0])
        return AllocSpeedButtonNode(position, SBNA_Image, b->ub_Image, SBNA_Highlight, SBH_IMAGE, SBNA_Hint,
                                    b->ub_Hint, SBNA_Spacing, 2, SBNA_UserData, IPTR(b->ub_ID), TAG_END);
    return AllocSpeedButtonNode(position, SBNA_Text, b->ub_Label, SBNA_Highlight, SBH_BACKFILL, SBNA_Hint, b->ub_Hint,
                                SBNA_Spacing, 2, SBNA_UserData, IPTR(b->ub_ID), TAG_END);
}

// The row and the dividing line under it, in the whole-bar layout.
BOOL FinishBar(const BarSlots& s, BOOL ownRow) {
    // The toolbar and user buttons get an outer row around the button row, which adds the side and
    // bottom margins. The bookmarks row has its own spacing and is already in s.row.
    if (ownRow) {
        Objects[s.row] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_SpaceOuter,
                                   FALSE, LAYOUT_SpaceInner, FALSE, LAYOUT_InnerSpacing, 0, LAYOUT_LeftSpacing, 2,
                                   LAYOUT_RightSpacing, 2, LAYOUT_TopSpacing, 0, LAYOUT_BottomSpacing, 2,
                                   LAYOUT_HorizAlignment, LALIGN_LEFT, LAYOUT_AddChild, Objects[s.buttonRow], TAG_END);
        if (!Objects[s.row]) return FALSE;
    }
    // The line joins the bar with height weight 0, so spare height goes to the row and the line
    // stays thin.
    Objects[s.line] = MakeDividingLine();
    if (!Objects[s.line]) return FALSE;
    Objects[s.bar] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_InnerSpacing, 0,
                               LAYOUT_LeftSpacing, 0, LAYOUT_RightSpacing, 0, LAYOUT_TopSpacing, 0,
                               LAYOUT_BottomSpacing, 0, LAYOUT_AddChild, Objects[s.row], LAYOUT_AddChild,
                               Objects[s.line], CHILD_WeightedHeight, 0, TAG_END);
    return Objects[s.bar] != nullptr;
}

}  // namespace

const ToolbarCommand* FindToolbarCommand(LONG id) {
    // The range test guards the index id - 1; it also gives nullptr for 0, the separator id.
    if (id < 1 || id > 24) return nullptr;
    return &kToolbarCommands[id - 1];
}

BOOL CreateBookmarksBarGroup() {
    const BarSlots& s = kBookmarks;
    // This has to come before the new speed bar is made, while the slot still holds the old one
    // whose list must be detached.
    ReleaseButtons(BookmarksSpeedBarList, s.buttons);
    Objects[s.row] = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_SpaceOuter,
                               FALSE, LAYOUT_SpaceInner, FALSE, LAYOUT_InnerSpacing, 2, LAYOUT_LeftSpacing, 2,
                               LAYOUT_RightSpacing, 2, LAYOUT_TopSpacing, 3, LAYOUT_BottomSpacing, 3,
                               LAYOUT_HorizAlignment, LALIGN_LEFT, TAG_END);
    if (!Objects[s.row]) return FALSE;
    UWORD position = 0;
    BOOL made = TRUE;
    ForEachRecord<BookmarksNode>(MasterBookmarksList, [&](BookmarksNode* b) {
        // The callback cannot end the iteration, so after a failure the flag turns the remaining
        // calls into no-ops.
        if (!made) return;
        exec::Node* node = AllocSpeedButtonNode(position, SBNA_Text, b->bn_Name, SBNA_Hint, b->bn_Path, SBNA_Spacing,
                                                2, SBNA_UserData, IPTR(position), TAG_END);
        ++position;
        if (!node) made = FALSE;
        else exec::AddTail(BookmarksSpeedBarList, node);
    });
    // Nodes added before the failure stay in BookmarksSpeedBarList, where the next build finds
    // them and releases them.
    if (!made) return FALSE;
    if (!MakeArrowsAndSpeedBar(s, BookmarksSpeedBarList)) {
        DisposeLoose(s);
        return FALSE;
    }
    AddArrowsAndSpeedBar(s);
    return FinishBar(s, FALSE);
}

BOOL CreateToolbarSpeedBar() {
    const BarSlots& s = kToolbar;
    ReleaseButtons(ToolbarSpeedBarList, s.buttons);
    // No record keeps a button of the old bar, even where the new one stops
    // early or makes none; states computed for the old buttons are stale.
    ForEachRecord<ToolbarNode>(ToolbarList, [](ToolbarNode* t) { t->tn_Button = nullptr; });
    NoteWindowRebuilt();
    if (!MakeCommandButtonRow(s.buttonRow)) return FALSE;
    UWORD nextSeparator = TOOLBAR_FIRST_SEPARATOR_NUMBER;
    BOOL made = TRUE;
    ForEachRecord<ToolbarNode>(ToolbarList, [&](ToolbarNode* t) {
        // An unknown id does not fail the bar: its record is passed over and keeps the nullptr set
        // above. A nullptr for the ids let through therefore means that the node could not be
        // made.
        if (!made || t->tn_ID > 24) return;  // no button for an unknown command
        t->tn_Button = ToolbarButton(t->tn_ID, nextSeparator);
        if (!t->tn_Button) made = FALSE;
        else exec::AddTail(ToolbarSpeedBarList, t->tn_Button);
    });
    if (!made) return FALSE;
    if (!MakeArrowsAndSpeedBar(s, ToolbarSpeedBarList)) {
        DisposeLoose(s);
        return FALSE;
    }
    AddArrowsAndSpeedBar(s);
    return TRUE;
}

BOOL CreateUserButtonsToolbarSpeedBar() {
    const BarSlots& s = kUserButtons;
    // Done here rather than by ReleaseButtons because the images must go too, and only after the
    // speed bar has let go of the nodes that show them.
    if (UserButtonsSpeedBarList && !exec::IsListEmpty(UserButtonsSpeedBarList)) {
        intuition::SetAttrs(Objects[s.buttons], SPEEDBAR_Buttons, ~IPTR(0), TAG_END);
        FreeUserButtonsImages();
        Vek_FreeSpeedBarList(UserButtonsSpeedBarList);
    }
    // Has to precede the loop below, since UserButton puts ub_Image into the node of each record
    // with an image path.
    LoadUserButtonsImages();
    if (!MakeCommandButtonRow(s.buttonRow)) return FALSE;
    UWORD position = 0;
    BOOL made = TRUE;
    ForEachRecord<UserButtonsNode>(UserButtonsList, [&](UserButtonsNode* b) {
        if (!made) return;
        b->ub_Button = UserButton(b, position++);
        if (!b->ub_Button) made = FALSE;
        else exec::AddTail(UserButtonsSpeedBarList, b->ub_Button);
    });
    if (!made) return FALSE;
    if (!MakeArrowsAndSpeedBar(s, UserButtonsSpeedBarList)) {
        DisposeLoose(s);
        return FALSE;
    }
    AddArrowsAndSpeedBar(s);
    return TRUE;
}

BOOL CreateToolbarGroup() {
    // If a button node fails, the row is already in its slot, without children, and the bar is
    // still built around it.
    CreateToolbarSpeedBar();
    // The group goes on with whatever the row holds; only its own layouts decide.
    if (!Objects[OID_TB_BUTTONROW]) return FALSE;
    return FinishBar(kToolbar, TRUE);
}

BOOL CreateUserButtonsToolbarGroup() {
    CreateUserButtonsToolbarSpeedBar();
    // MakeCommandButtonRow writes its slot even on failure, so nullptr here means that this
    // build's row failed; a row of the previous bar cannot be mistaken for it.
    if (!Objects[OID_UB_BUTTONROW]) return FALSE;
    return FinishBar(kUserButtons, TRUE);
}
