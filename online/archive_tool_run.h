// How the archive tools are run: on NIL:, or in an output console that
// shows what they print and, unless CloseOutputWindow is on, stays until
// the user presses a key. A typed password reaches the unpacker only in
// the environment of that one process: never in its arguments, which any
// user's ps shows, nor in a file.
#pragma once

#include <string>

#include "platform/exec/types.h"

// The answer when the output console could not be opened: nothing was run.
constexpr LONG ARCHIVE_NO_CONSOLE = -2;

// Whether the ShowArchiveOutputWindow setting asks for the console.
bool ArchiveConsoleWanted();

// "CON:x/y/w/h/<title>/AUTO" from the OutputWindow settings.
std::string ArchiveConsoleName();

// Runs the command and waits for it: its return code, -1 when it could not
// be started, ARCHIVE_NO_CONSOLE (which also ends the progress walk it runs
// in: no further archive is extracted). password (may be empty) goes into
// the variable the unpacker's passwordenv keyword reads; leftOutEntry (may
// be empty) is added to the tool's environment as it stands.
LONG RunArchiveTool(const std::string& command, const std::string& password = {},
                    const std::string& leftOutEntry = {});

// Runs the command on NIL: and waits for it, with the progress window drawn
// and its Cancel read meanwhile: its return code, -1 when it could not be
// started. For the packing, testing and converting tools.
LONG RunArchiveToolQuietly(const std::string& command);
