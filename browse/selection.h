// The Selection commands: all, none, toggle, by file type, by pattern, and
// the first file or drawer a pattern matches.
#pragma once

#include "platform/exec/types.h"

extern LONG PAT_CaseSensitive;  // the pattern commands compare case-sensitively

void SelectAll();
void SelectNone();
void ToggleSelection();
void SelectByType(LONG datatypeGroup);
// An empty pattern asks for one with PatternReq.
void Pattern(CONST_STRPTR pattern, UWORD caseSensitive);
// The pattern requester: 1 OK (text in GlobalStringBuffer), 0 Cancel, -1
// when the window could not be made.
LONG PatternReq(BOOL allowEmpty);
void SelectEntry(CONST_STRPTR pattern, BOOL files);
