// The icon information window of one item: shows the editing state
// (icon_info_state.h) and the tool types, and on OK takes the gadget values
// back into it. 1 OK, 3 Skip, 0 Cancel (or the editor's text could not be
// read), -1 when the window could not be opened.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

extern intuition::Object* TTE_Icon;        // the item's images, 64 by 64 at most
extern intuition::Object* TTE_IconSelect;

LONG ToolTypeEditorReq(ULONG entryType, CONST_STRPTR path);
