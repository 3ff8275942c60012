// While a drawer a script went to is built in turns, only that script's
// next commands wait (held by the host, in order): it sees the new list
// whole, and every other script is answered from the list the window shows.
#pragma once

#include "platform/exec/types.h"

// The sender of the command being run (or run last), as the host names it.
ULONG ARexxCommandSender();
// After a command ran: a held build its handler started is its sender's;
// work it left for the loop is, once done, too.
void NoteARexxCommandRan(ULONG sender);
// After the work commands left ran (in the loop or before the next
// command): a held build it started holds their sender.
void HoldScriptOfLeftWork();
// Whether the command of `sender` needs the held build finished first: it
// is the script that went there, or the build's script is unknown.
BOOL ARexxBuildWaitsFor(ULONG sender);
// For a command of the build's own script that came before the host held
// it (the build started in its turn): the host answers it after the build,
// and every other script meanwhile. FALSE when it must wait here instead.
BOOL ARexxAnswerAfterBuild(ULONG sender);
// A build whose script is unknown (a command the host ran for itself)
// holds the whole port, unread.
BOOL ARexxBuildHoldsPort();
// Once the build is adopted or gone, its script's held commands run.
void ReleaseScriptAfterBuild();
