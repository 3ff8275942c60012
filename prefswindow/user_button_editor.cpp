// The edits of the User Buttons page (user_button_editor.h).
#include "prefswindow/user_button_editor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "prefs/kept_entries.h"
#include "support/bounded_copy.h"

namespace {

// Adds, deletes and reorders user button records and writes their text fields. Rows are resolved
// by UserButtonAt, and names and commands are stored through SetUserButtonText, which bounds the
// copy. The tag and program edits build the whole new command first and compare it with the path
// limit, so one that is too long leaves the old command as it was.
constexpr ULONG kIdRange = 50000, kFirstId = 5;

// Takes references so that a char array keeps its size and std::swap exchanges it element by
// element.
template <typename T>
void SwapField(T& a, T& b) {
    std::swap(a, b);
}

}  // namespace

UserButtonsNode* UserButtonAt(GenericList* buttons, LONG row) {
    return buttons && row >= 0 ? static_cast<UserButtonsNode*>(Vek_GetGenericListNode(buttons, row)) : nullptr;
}

UserButtonsNode* AddUserButton(GenericList* buttons, CONST_STRPTR name, ULONG random) {
    auto* button =
        buttons ? static_cast<UserButtonsNode*>(Vek_CreateGenericListNode(sizeof(UserButtonsNode), "")) : nullptr;
    if (!button) return nullptr;
    Vek_AddGenericListNode(buttons, button, GL_ADD_TAIL);
    // The remainder is 0 to 49,999, so the id always fits a UWORD and stays above 4: random
    // 123,456 gives 23,456 + 5 = 23,461.
    button->ub_ID = static_cast<UWORD>(random % kIdRange + kFirstId);
    button->ub_Button = nullptr;
    button->ub_Image = nullptr;
    SetUserButtonText(button->ub_Label, sizeof button->ub_Label, name, kUserButtonNameSize);
    button->ub_Command[0] = button->ub_Hint[0] = button->ub_ImagePath[0] = '\0';
    button->ub_AllSelected = button->ub_Asynchronous = button->ub_SetHome = FALSE;
    button->ub_ShowOutput = button->ub_Reload = FALSE;
    button->ub_Quotes = TRUE;
    return button;
}

bool DeleteUserButton(GenericList* buttons, LONG row) {
    UserButtonsNode* button = UserButtonAt(buttons, row);
    if (!button) return false;
    Vek_DeleteGenericListNode(buttons, button);
    return true;
}

bool MoveUserButton(GenericList* buttons, LONG row, LONG step) {
    UserButtonsNode* a = UserButtonAt(buttons, row);
    UserButtonsNode* b = a ? UserButtonAt(buttons, row + step) : nullptr;
    if (!a || !b) return false;
    // The contents are exchanged field by field while the records keep their places. ub_Button and
    // ub_Image are not exchanged here, so they stay with the row. A new field that the user can
    // edit must be exchanged too, or it would stay behind on the old row.
    SwapField(a->ub_ID, b->ub_ID);
    SwapField(a->ub_Label, b->ub_Label);
    SwapField(a->ub_Command, b->ub_Command);
    SwapField(a->ub_Hint, b->ub_Hint);
    SwapField(a->ub_ImagePath, b->ub_ImagePath);
    SwapField(a->ub_AllSelected, b->ub_AllSelected);
    SwapField(a->ub_Asynchronous, b->ub_Asynchronous);
    SwapField(a->ub_SetHome, b->ub_SetHome);
    SwapField(a->ub_Quotes, b->ub_Quotes);
    SwapField(a->ub_ShowOutput, b->ub_ShowOutput);
    SwapField(a->ub_Reload, b->ub_Reload);
    SwapLaterElements(a, b);
    return true;
}

void SetUserButtonText(char* field, size_t fieldSize, CONST_STRPTR text, size_t limit) {
    // A null text empties the field, and the smaller of the two sizes is the bound, whichever the
    // caller got larger.
    BoundedCopy(field, text ? text : "", std::min(fieldSize, limit));
}

void AppendCommandTag(UserButtonsNode& button, LONG index) {
    if (index < 0 || index >= static_cast<LONG>(kCommandTags.size())) return;
    // Joined in a separate string because the command is both source and destination. The limit
    // counts the terminator: 1,019 characters plus the four of " {f}" make 1,023 and fit, one more
    // is refused.
    const std::string command = std::string(button.ub_Command) + kCommandTags[static_cast<size_t>(index)];
    // Cut as a whole tag: half a tag would run as something else.
    if (command.size() >= kUserButtonPathSize) return;
    SetUserButtonText(button.ub_Command, sizeof button.ub_Command, command.c_str(), kUserButtonPathSize);
}

bool SetCommandProgram(UserButtonsNode& button, CONST_STRPTR path) {
    if (!path || std::strchr(path, '"')) return false;
    const std::string quoted = std::string("\"") + path + "\"";
    // The two added quotes count as well, so the longest path accepted has 1,021 characters.
    if (quoted.size() >= kUserButtonPathSize) return false;
    SetUserButtonText(button.ub_Command, sizeof button.ub_Command, quoted.c_str(), kUserButtonPathSize);
    return true;
}

UserButtonMoves UserButtonMovesFor(LONG selected, LONG count) {
    if (selected < 0 || selected >= count) return {true, true};
    // A single button is both first and last, so both directions are disabled.
    return {selected == 0, selected == count - 1};
}
