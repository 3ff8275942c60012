// The Operation and Window pages: how the program starts and is reached,
// the mouse buttons, the general options, the screen, the window's box,
// iconifying and the image sizes.
#include "app/hotkey_recorder.h"
#include "prefs/prefs_record.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/own_screen.h"

namespace {

// Builds the Operation and Window pages from the stored settings and keeps dependent controls in
// step with the ones they depend on. The small handlers read live checkboxes, feed them to a rule
// function and pass the result to ApplyChanges. OperationWindowStates feeds the stored values to
// the rules for the opening state, leaving out SavePositionRule. Most values come from Prefs, but
// the own-screen choice comes from NewOpenOnOwnScreen. Recording a hot key is the one action that
// blocks the window and waits for input.
constexpr LONG IMG_LED_RED = 125;
constexpr LONG MSG_ENTER_KEYS = 725;
// One upper limit serves the window's position, its size and the icon's position.
constexpr LONG kMaxPosition = 65536;

// A line gives the gadget id, the label message and the record member. CheckBoxGroup receives the
// whole table, so a new plain option is added here and needs no code in OperationPage.
constexpr CheckRow kOtherOptions[] = {
    {19, 1491, &PrefsRecord::PreserveFileDate},
    {20, 859, &PrefsRecord::MonitorDrawer},
    {21, 860, &PrefsRecord::VerifyQuit},
    {22, 861, &PrefsRecord::EnableRinghio},
    {23, 862, &PrefsRecord::IncludeREXX},
    {24, 863, &PrefsRecord::ShowNavListbrowserHints},
    {25, 864, &PrefsRecord::ShowConListbrowserHints},
    {26, 865, &PrefsRecord::EnableInlineRename},
    {27, 866, &PrefsRecord::ShowInAmiDock},
    {28, 867, &PrefsRecord::ShowFullPathForAssigns},
    {29, 999, &PrefsRecord::SavePrefsOnExit},
    {30, 1147, &PrefsRecord::EscapeToQuit},
    {31, 1502, &PrefsRecord::UseInternalInformationSystem},
};

// The three button rows share one label width, so their choosers line up.
Object* MouseButtonRow(LONG label, UWORD id, LONG value) {
    return LabelledRow(label, PrefsLists.mouseButtonText,
                       Chooser(id, PrefsLists.buttonActions, value, PrefsLists.mouseButtonString));
}

// The caller passes the minimum because it differs: 0 for the window's box, -1 for the icon's
// position. It also passes the label width, so that rows of one group line up.
Object* PositionRow(LONG label, UWORD id, LONG value, LONG minimum, LONG width) {
    return LabelledRow(label, width, IntegerField(id, value, minimum, kMaxPosition));
}

void CommodityChanged() { ApplyChanges(CommodityRule(ControlNumber(PGID_USE_COMMODITY) != 0)); }

void RecordHotKey() {
    // The window is blocked while keys are recorded, and unblocked straight after the call, before
    // the result is looked at, so both outcomes leave it usable.
    Vek_BlockWindow(PrefsParts.windowObject, 1);
    const LONG recorded = RecordKeystrokes(Vek_LocaleString(MSG_ENTER_KEYS), "", FALSE);
    Vek_BlockWindow(PrefsParts.windowObject, 0);
    // A result of 0 or less keeps the old hot key and its text field as they were.
    if (recorded > 0) {
        BoundedCopy(PrefsParts.hotKey, RecordKeystrokesBuffer, sizeof PrefsParts.hotKey);
        SetControlText(PGID_HOTKEY, PrefsParts.hotKey);
    }
    // Stands outside the test so that the record button is released whether or not a key was
    // recorded.
    ReleaseButton(PGID_RECORD_HOTKEY);
}

void AmiDockChanged() {
    // The first value is the live checkbox, the second the stored setting, because the docky
    // checkbox sits on the other page.
    ApplyChanges(AmiDockRule(ControlNumber(PGID_SHOW_IN_AMIDOCK) != 0, Prefs->IconifyAppDocky != 0));
}

void OwnScreenChanged() {
    // The rule needs both states, so the save-position checkbox is read here too although it did
    // not change.
    ApplyChanges(OwnScreenRule(ControlNumber(PGID_OWN_SCREEN) != 0, ControlNumber(PGID_SAVE_POSITION) != 0));
}

void SavePositionChanged() { ApplyChanges(SavePositionRule(ControlNumber(PGID_SAVE_POSITION) != 0)); }

}  // namespace

Object* OperationPage() {
    BeginPage(PAGE_OPERATION);
    const PrefsRecord& p = *Prefs;
    // Wide enough for a recorded key with its modifiers ("ctrl alt lcommand f12").
    constexpr LONG kHotKeyVisible = 28;
    // Made first because it becomes a child of the startup group below. The last argument sets the
    // visible width, apart from the limit of 128 characters.
    Object* hotKey = TextField(PGID_HOTKEY, PrefsParts.hotKey, 128, kHotKeyVisible);
    Object* startup =
        Group(826, {CheckBox(PGID_USE_COMMODITY, 827, p.UseCommodity),
                    Row({LabelledRow(828, LabelWidth(828), hotKey),
                         ImageButton(PGID_RECORD_HOTKEY, IMG_LED_RED, true)})});
    Object* mouse = Group(847, {MouseButtonRow(848, PGID_MIDDLE_BUTTON, p.MiddleButtonAction),
                                MouseButtonRow(849, PGID_FOURTH_BUTTON, p.FourthButtonAction),
                                MouseButtonRow(850, PGID_FIFTH_BUTTON, p.FifthButtonAction), Spacer(4),
                                CheckBox(PGID_PERSISTENT_SELECT, 851, p.PersistentSelect)});
    // Startup and mouse stand side by side, with the table of general options below them.
    return PageColumn({Row({startup, mouse}), CheckBoxGroup(807, kOtherOptions)});
}

Object* WindowPage() {
    BeginPage(PAGE_WINDOW);
    const PrefsRecord& p = *Prefs;
    // Despite their names these are used as label widths: one for the four rows of the window's
    // box, one for the two icon rows.
    const LONG posWidth = PrefsLists.windowPositionString, iconWidth = PrefsLists.iconifyIconString;
    Object* screen = Group(1386, {CheckBox(PGID_OWN_SCREEN, 1387, NewOpenOnOwnScreen)});
    Object* position = Group(833, {PositionRow(834, PGID_WINDOW_X, p.WindowX, 0, posWidth),
                                   PositionRow(835, PGID_WINDOW_Y, p.WindowY, 0, posWidth),
                                   PositionRow(836, PGID_WINDOW_WIDTH, p.WindowWidth, 0, posWidth),
                                   PositionRow(837, PGID_WINDOW_HEIGHT, p.WindowHeight, 0, posWidth),
                                   CheckBox(PGID_SAVE_POSITION, 1492, p.AutosaveWindowPosition)});
    // One label stands beside a column of three independent checkboxes, so several ways of
    // iconifying can be on together.
    Object* iconifyAs = Row({Label(841, LabelWidth(841)),
                             Column({CheckBox(PGID_APPICON, 842, p.IconifyAppIcon),
                                     CheckBox(PGID_APPMENU, 843, p.IconifyAppMenu),
                                     CheckBox(PGID_APPDOCKY, 844, p.IconifyAppDocky)})});
    // The icon fields accept -1 as well as screen positions, unlike the fields of the window's
    // box.
    Object* iconify = Group(839, {CheckBox(PGID_START_ICONIFIED, 840, p.StartIconified), iconifyAs,
                                  PositionRow(845, PGID_ICON_X, p.Icon_X, -1, iconWidth),
                                  PositionRow(846, PGID_ICON_Y, p.Icon_Y, -1, iconWidth)});
    Object* images = Group(1499, {Row({Group(1500, {Radio(PGID_MENU_IMAGE_SIZE, PrefsLists.menuImageSize,
                                                          p.MenuImageSize)}),
                                       Group(1501, {Radio(PGID_TOOLBAR_IMAGE_SIZE, PrefsLists.toolbarImageSize,
                                                          p.ToolbarImageSize)})})});
    return PageColumn({screen, position, iconify, images});
}

// Must pass the rules the same kinds of value in the same order as the handlers do, or a page
// would open in a different state from the one a click leaves.
GadgetChanges OperationWindowStates() {
    const PrefsRecord& p = *Prefs;
    GadgetChanges c = CommodityRule(p.UseCommodity != 0);
    for (const GadgetChange& g : AmiDockRule(p.ShowInAmiDock != 0, p.IconifyAppDocky != 0)) c.push_back(g);
    for (const GadgetChange& g : OwnScreenRule(NewOpenOnOwnScreen != 0, p.AutosaveWindowPosition != 0))
        c.push_back(g);
    return c;
}

// An id found here runs its function; the number fields, mouse choosers and image radios have no
// entry because no handler here depends on them.
const PageHandler kOperationWindowHandlers[] = {
    {PGID_USE_COMMODITY, CommodityChanged}, {PGID_RECORD_HOTKEY, RecordHotKey},
    {PGID_SHOW_IN_AMIDOCK, AmiDockChanged}, {PGID_OWN_SCREEN, OwnScreenChanged},
    {PGID_SAVE_POSITION, SavePositionChanged},
};
std::span<const PageHandler> OperationWindowHandlers() { return kOperationWindowHandlers; }
