// The preview's small gadget services: showing a page, blanking a picture,
// information rows, and the metadata-pane menu item. Every call does nothing
// for a gadget that does not exist (the pane hidden, the window closed).
#pragma once

#include <string_view>

#include "platform/exec/lists.h"
#include "platform/exec/types.h"

// PreviewPage and the page gadget set to page, and the pane laid out anew.
void ShowPreviewPage(LONG page);
// The common entry of an information page: the pane emptied, the page shown
// and its icon blanked.
void EnterInfoPage(LONG page, LONG pictureSlot);

// The picture gadget of that slot emptied, over the given background pen.
void BlankPreviewPicture(LONG slot, LONG backgroundPen);
// The picture gadget of that slot loads the file.
void ShowPreviewPicture(LONG slot, CONST_STRPTR path, LONG backgroundPen);

// Appends a row of label, separator and value (all copied); FALSE when it
// could not be made.
BOOL AddInfoRow(exec::List* list, std::string_view label, std::string_view value,
                std::string_view separator = ": ");
BOOL AddBlankInfoRow(exec::List* list);
// Gives the list to the list gadget of the slot, columns fitted, top row shown.
void AttachInfoList(LONG slot, exec::List* list);
// Takes the list from the gadget, and frees its rows when rows is set.
void DetachInfoList(LONG slot, exec::List* rows);

// Menu item "Toggle metadata pane" enabled or disabled.
void EnableMetadataMenuItem(BOOL enabled);
// Texts of a read-only button (info lines) and its pens.
void SetPreviewLabel(LONG slot, CONST_STRPTR text, LONG textPen, LONG backgroundPen);
