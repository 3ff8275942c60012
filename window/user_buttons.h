// User buttons: running a button's command on the drawer's selection, and
// the requesters its placeholders ask. HandleUserButtons is declared in
// window_services.h.
#pragma once

#include <optional>
#include <string>

#include "platform/exec/types.h"
#include "window/user_button_commands.h"

// The answer to one requester placeholder, asked on the main window;
// nullopt when it was cancelled.
std::optional<std::string> AskUserButtonRequester(AskKind kind, const std::string& defaultValue);
// The text requester: 1 OK, 0 Cancel, -1 when its window could not be
// made or opened. The text is left in GlobalStringBuffer.
LONG UserButtonsStringReq(CONST_STRPTR defaultText);
// Replaces the requester placeholders and "{cp}" of the command (a buffer
// of USERBUTTON_COMMAND_MAX + 1 bytes) in place; a command that would grow
// too long is left as it was.
void UserButtonsScanForRequesters(STRPTR command);
