// The edits the User Buttons page makes to the user buttons, in place: add,
// delete, move, the command tags and the program picked as the command.
#pragma once

#include <array>

#include "platform/exec/types.h"
#include "support/generic_list.h"
#include "window/window_services.h"

// The stored texts keep at most these many characters.
constexpr size_t kUserButtonNameSize = 128, kUserButtonPathSize = 1024;

// The texts the "Tags" drop-down appends to the command, by label; the
// labels are messages kFirstCommandTagMessage onwards in this order.
constexpr LONG kFirstCommandTagMessage = 918;
constexpr std::array<const char*, 13> kCommandTags = {" {f}",  " {F}",  " {fu}", " {Fu}", " {o}",
                                                      " {O}",  " {ou}", " {Ou}", " {Rd}", " {Rf}",
                                                      " {Ro}", " {Rs}", " {cp}"};

UserButtonsNode* UserButtonAt(GenericList* buttons, LONG row);
// A new button at the end: the name given, the id from random (5 to
// 50,004), only "Wrap selected entries in quotes" on; nullptr when no
// record can be made.
UserButtonsNode* AddUserButton(GenericList* buttons, CONST_STRPTR name, ULONG random);
bool DeleteUserButton(GenericList* buttons, LONG row);
// Exchanges what the user edits (id, texts, options) of button row and the
// one step (-1 or 1) away; the bar's run-time parts stay. False (nothing
// changed) when either is missing.
bool MoveUserButton(GenericList* buttons, LONG row, LONG step);
// Appends tag `index` to the command, never past 1,023 characters; another
// index appends nothing.
void AppendCommandTag(UserButtonsNode& button, LONG index);
// The program's path between double quotes replaces the command; false
// (nothing changed) when the path holds a double quote, which would end the
// quoting early, or does not fit.
bool SetCommandProgram(UserButtonsNode& button, CONST_STRPTR path);
// The four texts, each cut to what its field holds.
void SetUserButtonText(char* field, size_t fieldSize, CONST_STRPTR text, size_t limit);

struct UserButtonMoves {
    bool upDisabled, downDisabled;
    bool operator==(const UserButtonMoves&) const = default;
};
// Up and Down for the selected row of count buttons.
UserButtonMoves UserButtonMovesFor(LONG selected, LONG count);
