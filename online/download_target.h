// Where a download goes: a file of the download drawer, asked about when the
// drawer is missing or the file exists. Shared by every download.
#pragma once

#include <string>

#include "platform/exec/types.h"

// The target for name in drawer. A drawer that does not exist can be picked
// anew; an existing file can be replaced or given another name. FALSE after
// Cancel, and for a name that could leave the drawer (after the error
// requester with refusalId).
BOOL ChooseDownloadTarget(CONST_STRPTR drawer, CONST_STRPTR name, LONG refusalId, std::string& target);

// Asks, with the requester image given, whether to pick another drawer for
// a download drawer that does not exist, and lets the user pick it into
// drawer; FALSE after Cancel in either.
BOOL PickMissingDownloadDrawer(ULONG image, std::string& drawer);

// The file the user names for a download of name in the file requester,
// which starts in drawer with that name; FALSE after Cancel or without a
// file name.
BOOL AskDownloadTarget(CONST_STRPTR drawer, CONST_STRPTR name, std::string& target);

// The error requester "%s\n\n%s" with a message and the last HTTP failure.
void ShowHttpFailure(LONG messageId);
// The error requester with one message.
void ShowOnlineError(LONG messageId);
