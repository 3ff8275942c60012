// The text page's own state, as the pane's reset uses it.
#pragma once

#include "platform/exec/types.h"

extern STRPTR PreviewTextBuffer;  // the shown text, nullptr while none is shown

// Most bytes of a file the text page reads; a longer file shows its start and a note.
constexpr ULONG PREVIEW_TEXT_LIMIT = 1u << 20;

// Empties the text editor and frees PreviewTextBuffer.
void ClearPreviewText();
