// The User Buttons page: the user buttons beside Up, Down, Add and Delete,
// with the fields of the selected one below. Every edit reaches the button
// at once; nothing here waits for OK, and Cancel reloads the stored buttons.
#include <chrono>
#include <random>

#include "app/app_services.h"
#include "listing/global_lists.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "prefswindow/user_button_editor.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/images.h"
#include "support/label_lists.h"
#include "support/strings.h"
#include "window/window_services.h"

using namespace gadgets;
using utility::TAG_END;

namespace {

constexpr LONG MSG_UP = 808, MSG_DOWN = 809, MSG_ADD = 810, MSG_DELETE = 812, MSG_NEW_BUTTON = 931;
// These labels run in sequence: 907, 908 and 909 name the name, hint and command fields, 910 the
// image path. Fields() reaches the middle two as MSG_NAME + 1 and MSG_NAME + 2, so the numbers
// must stay adjacent.
constexpr LONG MSG_NAME = 907, MSG_IMAGE_PATH = 910, MSG_TAGS = 917, MSG_SELECT_IMAGE = 932, MSG_SELECT_FILE = 934;
// Option i takes message 911 + i, so the six options use 911 to 916, in the order of kOptions.
constexpr LONG MSG_FIRST_OPTION = 911;
constexpr LONG kShortChars = 128, kLongChars = 1020, kListHeight = 160, kMaxTagsShown = 20;

// The six options in the order of their check boxes.
constexpr BOOL UserButtonsNode::*kOptions[] = {&UserButtonsNode::ub_AllSelected, &UserButtonsNode::ub_Asynchronous,
                                               &UserButtonsNode::ub_SetHome,     &UserButtonsNode::ub_Quotes,
                                               &UserButtonsNode::ub_ShowOutput,  &UserButtonsNode::ub_Reload};
// The controls that go on and off together with the edited button. The option check boxes are not
// among them because their changes carry a checked value too.
constexpr UWORD kEditors[] = {PGID_USER_BUTTON_NAME,  PGID_USER_BUTTON_HINT, PGID_USER_BUTTON_COMMAND,
                              PGID_USER_BUTTON_COMMAND_REQUESTER, PGID_USER_BUTTON_TAGS,
                              PGID_USER_BUTTON_IMAGE, PGID_USER_BUTTON_IMAGE_REQUESTER};

// A function-local static is made on the first call. Left unseeded it would give the same numbers
// on every run, so UserButtonsPage seeds it before Add can draw from it.
std::minstd_rand& Ids() {
    static std::minstd_rand ids;
    return ids;
}

intuition::Gadget* GadgetOf(UWORD id) { return reinterpret_cast<intuition::Gadget*>(PrefsParts.gadgets[id]); }
// A null list counts as empty, so loops and range checks need no test of their own.
LONG Count() { return UserButtonsList ? Vek_GenericListCount(UserButtonsList) : 0; }
// The button is looked up by index on each call, so no node pointer is kept while buttons are
// moved or deleted. The handlers test the result for null before they write to it.
UserButtonsNode* Edited() { return UserButtonAt(UserButtonsList, PrefsParts.userButton); }
// The ids of the six check boxes must follow one another: option 3 has the id
// PGID_USER_BUTTON_FIRST_OPTION + 3, and the handler table counts the same way.
UWORD OptionId(size_t option) { return static_cast<UWORD>(PGID_USER_BUTTON_FIRST_OPTION + option); }

// Empties the row list and makes one row per button. A row that cannot be made ends the fill
// instead of being skipped, so row i stands for button i, on which ListClicked and Move depend.
// After a false return the list may hold only the first rows.
bool FillRows() {
    exec::List* rows = PrefsLists.userButtonRows;
    if (!rows) return false;
    // This frees the nodes, so the gadget must not be showing them: ShowRows detaches the list
    // first, and ButtonsGroup calls before the gadget exists.
    FreeListBrowserList(rows);
    for (LONG i = 0; i < Count(); ++i) {
        const UserButtonsNode* button = UserButtonAt(UserButtonsList, i);
        // The row gets its own copies of both texts, so a later change to the button does not
        // reach it until the rows are made again.
        exec::Node* row = button ? AllocListBrowserNode(2, LBNA_Column, 0, LBNCA_CopyText, TRUE, LBNCA_Text,
                                                        button->ub_Label, LBNA_Column, 1, LBNCA_CopyText, TRUE,
                                                        LBNCA_Text, button->ub_Hint, TAG_END)
                                 : nullptr;
        if (!row) return false;
        exec::AddTail(rows, row);
    }
    return true;
}

// The rows rebuilt with row selected highlighted, scrolled into view on ask.
bool ShowRows(LONG selected, bool scroll) {
    intuition::Gadget* list = GadgetOf(PGID_USER_BUTTONS);
    // Detach the rows before FillRows frees them, or the gadget could draw from freed nodes.
    Vek_RefreshSetPageGadgetAttrs(list, PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_Labels, nullptr,
                                  TAG_END);
    // After a failure the gadget stays without labels, and the false result keeps Move and Add
    // from going on to set the other controls.
    if (!FillRows()) return false;
    Vek_RefreshSetPageGadgetAttrs(list, PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_Labels,
                                  PrefsLists.userButtonRows, TAG_END);
    // The number is an index into the attached rows, so it is set only once they are back in the
    // gadget; -1 highlights none.
    Vek_RefreshSetPageGadgetAttrs(list, PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_Selected, selected,
                                  TAG_END);
    if (scroll && selected >= 0)
        Vek_RefreshSetPageGadgetAttrs(list, PrefsParts.pageGroup, PrefsWindow, nullptr, LISTBROWSER_MakeVisible,
                                      selected, TAG_END);
    return true;
}

// The buffer lives in PrefsParts and is also the one the text field was built with. Filling it
// along with the control keeps the two in step, which matters because the edit handlers read the
// buffer and not the gadget.
void SetField(UWORD id, char* buffer, size_t size, CONST_STRPTR text) {
    BoundedCopy(buffer, text, size);
    SetControlText(id, buffer);
}

void ShowTexts(const UserButtonsNode* b) {
    PrefsRunParts& p = PrefsParts;
    SetField(PGID_USER_BUTTON_NAME, p.userButtonName, sizeof p.userButtonName, b ? b->ub_Label : "");
    SetField(PGID_USER_BUTTON_HINT, p.userButtonHint, sizeof p.userButtonHint, b ? b->ub_Hint : "");
    SetField(PGID_USER_BUTTON_COMMAND, p.userButtonCommand, sizeof p.userButtonCommand, b ? b->ub_Command : "");
    SetField(PGID_USER_BUTTON_IMAGE, p.userButtonImage, sizeof p.userButtonImage, b ? b->ub_ImagePath : "");
}

// The fields show the edited button and are enabled, or are empty and off.
void ShowEditor(const UserButtonsNode* b) {
    // The order counts: the texts are filled first, then the controls are enabled, and only then
    // is the name field activated, since a disabled gadget cannot take the input.
    ShowTexts(b);
    GadgetChanges c;
    for (UWORD id : kEditors) c.push_back({id, b == nullptr, std::nullopt});
    // Besides the enable state each box gets a value: 1 when the button has the option set, and 0
    // when it does not or when there is no button.
    for (size_t i = 0; i < std::size(kOptions); ++i)
        c.push_back({OptionId(i), b == nullptr, b && b->*kOptions[i] ? 1 : 0});
    ApplyChanges(c);
    // Puts the cursor in the name field, so a button that was just added or clicked can be renamed
    // by typing. It needs an open window.
    if (b && PrefsWindow)
        ActivateLayoutGadget(reinterpret_cast<intuition::Gadget*>(PrefsParts.pageGroup), PrefsWindow, nullptr,
                             PrefsParts.gadgets[PGID_USER_BUTTON_NAME]);
}

// Delete only needs a selection, while Up and Down also depend on where the row stands among
// Count() rows.
void ShowButtons(LONG selected) {
    const UserButtonMoves m = UserButtonMovesFor(selected, Count());
    ApplyChanges({{PGID_USER_BUTTON_DELETE, selected < 0, std::nullopt},
                  {PGID_USER_BUTTON_UP, m.upDisabled, std::nullopt},
                  {PGID_USER_BUTTON_DOWN, m.downDisabled, std::nullopt}});
}

// The index is reset before the controls change, so the edit handlers no longer address the button
// that was selected before.
void EnterEmpty() {
    PrefsParts.userButton = -1;
    ShowButtons(-1);
    ShowEditor(nullptr);
}

void ListClicked() {
    const LONG selected = ControlNumber(PGID_USER_BUTTONS);
    // No selection, or an index past the end, clears the editor. With three buttons, rows 0 to 2
    // are accepted and 3 is not.
    if (selected < 0 || selected >= Count()) return EnterEmpty();
    PrefsParts.userButton = selected;
    ShowButtons(selected);
    ShowEditor(Edited());
}

// step is -1 for up and 1 for down. The edited index follows the button to its new row, so moving
// row 2 up makes both the selection and userButton 1. The fields still show the same button and
// need no refresh.
void Move(LONG step) {
    const LONG selected = ControlNumber(PGID_USER_BUTTONS);
    if (selected < 0 || !MoveUserButton(UserButtonsList, selected, step)) return ShowButtons(-1);
    PrefsParts.userButton = selected + step;
    if (ShowRows(selected + step, true)) ShowButtons(selected + step);
}
void MoveUp() { Move(-1); }
void MoveDown() { Move(1); }

// The new button is taken to be the last in the list, hence the index Count() - 1. When none could
// be added, the selection and the fields stay as they were.
void Add() {
    UserButtonsNode* added = AddUserButton(UserButtonsList, Vek_LocaleString(MSG_NEW_BUTTON), Ids()());
    if (!added) return;
    PrefsParts.userButton = Count() - 1;
    if (!ShowRows(PrefsParts.userButton, false)) return;
    ShowButtons(PrefsParts.userButton);
    ShowEditor(added);
}

void Delete() {
    // The rows are rebuilt only when a button was really removed. The editor is cleared in either
    // case, because the index it was using may now belong to another button.
    if (DeleteUserButton(UserButtonsList, ControlNumber(PGID_USER_BUTTONS))) ShowRows(-1, false);
    EnterEmpty();
}

void NameEdited() {
    if (UserButtonsNode* b = Edited()) {
        // The field has already put the typed text into its buffer, which is copied to the button
        // here with both the member's size and the name limit passed along.
        SetUserButtonText(b->ub_Label, sizeof b->ub_Label, PrefsParts.userButtonName, kUserButtonNameSize);
        // Name and hint are the two columns of the list and the rows hold copies, so both handlers
        // rebuild the rows. CommandEdited and ImageEdited change nothing the list shows.
        ShowRows(PrefsParts.userButton, false);
    }
}
void HintEdited() {
    if (UserButtonsNode* b = Edited()) {
        SetUserButtonText(b->ub_Hint, sizeof b->ub_Hint, PrefsParts.userButtonHint, kUserButtonNameSize);
        ShowRows(PrefsParts.userButton, false);
    }
}
void CommandEdited() {
    if (UserButtonsNode* b = Edited())
        SetUserButtonText(b->ub_Command, sizeof b->ub_Command, PrefsParts.userButtonCommand, kUserButtonPathSize);
}
void ImageEdited() {
    if (UserButtonsNode* b = Edited())
        SetUserButtonText(b->ub_ImagePath, sizeof b->ub_ImagePath, PrefsParts.userButtonImage, kUserButtonPathSize);
}

// Used after the program itself has changed ub_Command. Without it the field's buffer would keep
// the old text, and the next CommandEdited would write that back over the change.
void ShowCommand(const UserButtonsNode& b) {
    SetField(PGID_USER_BUTTON_COMMAND, PrefsParts.userButtonCommand, sizeof PrefsParts.userButtonCommand,
             b.ub_Command);
}

void PickCommand() {
    UserButtonsNode* b = Edited();
    if (!b) return;
    // The requester both starts from this buffer and writes its answer into it. Working on a copy
    // leaves the field and the button untouched when the user cancels.
    char path[kUserButtonPathSize];
    BoundedCopy(path, PrefsParts.userButtonCommand, sizeof path);
    // The command changes only after a file was chosen, and the field is refreshed only if
    // SetCommandProgram reports success.
    if (PickPrefsProgram(MSG_SELECT_FILE, path, sizeof path) && SetCommandProgram(*b, path)) ShowCommand(*b);
}

void TagPicked() {
    if (UserButtonsNode* b = Edited()) {
        // The chooser's number is the position of the tag, which fits because MakeUserButtonsParts
        // adds the labels in the order of kCommandTags.
        AppendCommandTag(*b, ControlNumber(PGID_USER_BUTTON_TAGS));
        ShowCommand(*b);
    }
}

void PickImage() {
    UserButtonsNode* b = Edited();
    if (!b) return;
    char path[kUserButtonPathSize];
    BoundedCopy(path, PrefsParts.userButtonImage, sizeof path);
    if (!PickPrefsProgram(MSG_SELECT_IMAGE, path, sizeof path)) return;
    SetUserButtonText(b->ub_ImagePath, sizeof b->ub_ImagePath, path, kUserButtonPathSize);
    // The field is filled from the button and not from path, so it shows the text as it was
    // stored.
    SetField(PGID_USER_BUTTON_IMAGE, PrefsParts.userButtonImage, sizeof PrefsParts.userButtonImage, b->ub_ImagePath);
}

// A PageHandler takes no arguments, so the option's index is a template parameter and each check
// box gets a function of its own.
template <size_t Option>
void OptionSwitched() {
    if (UserButtonsNode* b = Edited()) b->*kOptions[Option] = ControlNumber(OptionId(Option)) ? TRUE : FALSE;
}

// Ties each control's id to its handler. A further option needs an entry here as well as in
// kOptions and Options().
constexpr PageHandler kUserButtonsHandlers[] = {
    {PGID_USER_BUTTONS, ListClicked},
    {PGID_USER_BUTTON_UP, MoveUp},
    {PGID_USER_BUTTON_DOWN, MoveDown},
    {PGID_USER_BUTTON_ADD, Add},
    {PGID_USER_BUTTON_DELETE, Delete},
    {PGID_USER_BUTTON_NAME, NameEdited},
    {PGID_USER_BUTTON_HINT, HintEdited},
    {PGID_USER_BUTTON_COMMAND, CommandEdited},
    {PGID_USER_BUTTON_COMMAND_REQUESTER, PickCommand},
    {PGID_USER_BUTTON_TAGS, TagPicked},
    {PGID_USER_BUTTON_IMAGE, ImageEdited},
    {PGID_USER_BUTTON_IMAGE_REQUESTER, PickImage},
    {PGID_USER_BUTTON_FIRST_OPTION, OptionSwitched<0>},
    {PGID_USER_BUTTON_FIRST_OPTION + 1, OptionSwitched<1>},
    {PGID_USER_BUTTON_FIRST_OPTION + 2, OptionSwitched<2>},
    {PGID_USER_BUTTON_FIRST_OPTION + 3, OptionSwitched<3>},
    {PGID_USER_BUTTON_FIRST_OPTION + 4, OptionSwitched<4>},
    {PGID_USER_BUTTON_FIRST_OPTION + 5, OptionSwitched<5>},
};

Object* PlainButton(UWORD id, LONG message) {
    return PageControl(id, intuition::NewObject(ButtonClass(), nullptr, intuition::GA_ID, id, intuition::GA_RelVerify,
                                                TRUE, intuition::GA_Text, Vek_LocaleString(message), TAG_END));
}

Object* ButtonsGroup() {
    // The rows must exist before the gadget, which receives them as its labels. A failure here
    // gives up the whole group.
    if (!FillRows()) return nullptr;
    // The list starts with no row selected, matching the userButton of -1 that UserButtonsPage
    // sets and the disabled states of UserButtonsStates.
    Object* list = PageControl(
        PGID_USER_BUTTONS,
        intuition::NewObject(ListBrowserClass(), nullptr, intuition::GA_ID, PGID_USER_BUTTONS,
                             intuition::GA_RelVerify, TRUE, LISTBROWSER_Labels, PrefsLists.userButtonRows,
                             LISTBROWSER_ColumnInfo, PrefsLists.userButtonColumns, LISTBROWSER_ShowSelected, TRUE,
                             LISTBROWSER_HorizontalProp, TRUE, LISTBROWSER_Selected, -1, TAG_END));
    Object* buttons = Column({PlainButton(PGID_USER_BUTTON_UP, MSG_UP), PlainButton(PGID_USER_BUTTON_DOWN, MSG_DOWN),
                              Spacer(4), PlainButton(PGID_USER_BUTTON_ADD, MSG_ADD),
                              PlainButton(PGID_USER_BUTTON_DELETE, MSG_DELETE)});
    // Gives the four buttons one common size, whatever the length of their translated labels.
    if (buttons) intuition::SetAttrs(buttons, LAYOUT_EvenSize, TRUE, TAG_END);
    return Row({FixedSize(list, 360, kListHeight), Spacer(4), buttons});
}

// A drop-down that works as a menu of insertions: it carries a fixed title, and each pick goes
// through TagPicked to the command.
Object* TagsChooser() {
    return PageControl(PGID_USER_BUTTON_TAGS,
                       intuition::NewObject(ChooserClass(), nullptr, intuition::GA_ID, PGID_USER_BUTTON_TAGS,
                                            intuition::GA_RelVerify, TRUE, CHOOSER_DropDown, TRUE, CHOOSER_Title,
                                            Vek_LocaleString(MSG_TAGS), CHOOSER_Labels, PrefsLists.commandTags,
                                            CHOOSER_MaxLabels, kMaxTagsShown, TAG_END));
}

// Each text field edits a buffer in PrefsParts directly, the same one that SetField fills and the
// handlers read. The shared label width lines the four fields up.
Object* Fields() {
    PrefsRunParts& p = PrefsParts;
    const LONG width = PrefsLists.userButtonsString;
    Object* command = Row({TextField(PGID_USER_BUTTON_COMMAND, p.userButtonCommand, kLongChars),
                           ImageButton(PGID_USER_BUTTON_COMMAND_REQUESTER, IMG_POP_DRAWER), Spacer(4), TagsChooser()});
    Object* image = Row({TextField(PGID_USER_BUTTON_IMAGE, p.userButtonImage, kLongChars),
                         ImageButton(PGID_USER_BUTTON_IMAGE_REQUESTER, IMG_POP_DRAWER)});
    return Column({LabelledRow(MSG_NAME, width, TextField(PGID_USER_BUTTON_NAME, p.userButtonName, kShortChars)),
                   LabelledRow(MSG_NAME + 1, width, TextField(PGID_USER_BUTTON_HINT, p.userButtonHint, kShortChars)),
                   LabelledRow(MSG_NAME + 2, width, command), LabelledRow(MSG_IMAGE_PATH, width, image)});
}

Object* Options() {
    Object* boxes = Column({CheckBox(OptionId(0), MSG_FIRST_OPTION, false), CheckBox(OptionId(1), MSG_FIRST_OPTION + 1, false),
                            CheckBox(OptionId(2), MSG_FIRST_OPTION + 2, false), CheckBox(OptionId(3), MSG_FIRST_OPTION + 3, false),
                            CheckBox(OptionId(4), MSG_FIRST_OPTION + 4, false), CheckBox(OptionId(5), MSG_FIRST_OPTION + 5, false)});
    // Indents the boxes by the label width and a little more, so that they stand below the fields
    // and not below the labels.
    return Row({Spacer(PrefsLists.userButtonsString + 6), boxes});
}

}  // namespace

Object* UserButtonsPage() {
    BeginPage(PAGE_USER_BUTTONS);
    PrefsParts.userButton = -1;
    // Keeps the low 31 bits of the clock's count, so the seed is never negative and fits the
    // generator's type.
    Ids().seed(static_cast<std::minstd_rand::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff));
    return PageColumn({Group(797, {ButtonsGroup(), Spacer(4), Fields(), Options()})});
}

// Until a row is clicked there is nothing to edit, so everything but the list and Add starts
// disabled, the same state that EnterEmpty returns to.
GadgetChanges UserButtonsStates() {
    GadgetChanges c;
    for (UWORD id : {PGID_USER_BUTTON_UP, PGID_USER_BUTTON_DOWN, PGID_USER_BUTTON_DELETE}) c.push_back({id, true, std::nullopt});
    for (UWORD id : kEditors) c.push_back({id, true, std::nullopt});
    for (size_t i = 0; i < std::size(kOptions); ++i) c.push_back({OptionId(i), true, 0});
    return c;
}

std::span<const PageHandler> UserButtonsHandlers() { return kUserButtonsHandlers; }

bool MakeUserButtonsParts() {
    PrefsSetUp& s = PrefsLists;
    // Only the terminator, so the list starts without rows; FillRows adds them when the page is
    // built.
    const CONST_STRPTR noRows[] = {nullptr};
    s.userButtonRows = Vek_BrowserNodesA(noRows);
    // The name column has a set width of 135, and the hint column has a weight instead.
    s.userButtonColumns =
        AllocLBColumnInfo(2, LBCIA_Column, 0, LBCIA_Width, 135, LBCIA_Column, 1, LBCIA_Weight, 100, TAG_END);
    s.commandTags = Vek_ChooserLabels(nullptr);
    // Measures messages 907 to 910, the four field labels, so the label column fits the longest of
    // them in the current language.
    s.userButtonsString = Vek_LongestStrLenPixels(MSG_NAME, MSG_IMAGE_PATH) + 4;
    // A false return here or below leaves the parts already made in PrefsLists, where
    // FreeUserButtonsParts finds them.
    if (!s.userButtonRows || !s.userButtonColumns || !s.commandTags) return false;
    for (size_t i = 0; i < kCommandTags.size(); ++i) {
        exec::Node* node =
            AllocChooserNode(CNA_Text, Vek_LocaleString(kFirstCommandTagMessage + static_cast<LONG>(i)), TAG_END);
        if (!node) return false;
        Vek_AddChooserNode(s.commandTags, node, VEK_ADD_TAIL);
    }
    return true;
}

// Call it once the gadgets are gone, since they use these lists and columns without owning them.
// Clearing the pointers also makes a later FillRows return false instead of touching freed rows.
void FreeUserButtonsParts() {
    PrefsSetUp& s = PrefsLists;
    Vek_FreeBrowserNodes(s.userButtonRows);
    if (s.userButtonColumns) FreeLBColumnInfo(s.userButtonColumns);
    Vek_FreeChooserLabels(s.commandTags);
    s.userButtonRows = nullptr;
    s.userButtonColumns = nullptr;
    s.commandTags = nullptr;
}
