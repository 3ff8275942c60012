// The program's HTTP download: one http URL into a file, with the result
// kept for the caller's message and, on request, one gauge of the shared
// progress window driven and its Cancel obeyed.
#pragma once

#include <cstdint>

#include "platform/exec/types.h"

extern ULONG HTTPGetError;             // the result of the last call; 0 for success
extern char HTTPGetErrorMessage[128];  // the text of the last failure; kept by a success

// 0 for success, else a failure code (also in HTTPGetError) with its text in
// HTTPGetErrorMessage: 1 to 13, 99 after Cancel (the caller deletes the
// partial file), 400 to 599 for a failing status of the server. With
// progress TRUE the caller has opened the progress window and cleared
// ProgDone; gauge is the gauge of ProgressWindowLevel.
LONG HTTPGet(CONST_STRPTR url, CONST_STRPTR destination, BOOL progress, LONG gauge);

// HTTPGet without progress for answers that must stay small: an answer
// announced or growing beyond maxBytes stops with HTTP_TOO_LARGE (the caller
// deletes the partial file).
LONG HTTPGetBounded(CONST_STRPTR url, CONST_STRPTR destination, uint64_t maxBytes);

// The text of a failure code ("" for 0 and for a server status).
CONST_STRPTR HttpFailureText(LONG code);
