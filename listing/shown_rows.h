// The one road by which the rows on show are built again from their records:
// a change of view style, of the drawers order or of the sort all take it, so
// none can forget to keep the selection or the top row or to attach the rows.
#pragma once

#include <functional>

#include "platform/exec/types.h"

// The content listbrowser's top row (0 without a gadget).
ULONG ShownTopRow();
// Builds the rows of the list kind shown from its records and attaches them;
// the caller has released the previous rows.
void BuildShownKindRows();
// Keeps the selection and the top row, releases the rows, lets `change`
// reorder the records or change settings (when given), builds the rows of
// the kind shown, marks the kept selection and attaches the rows at the kept
// top row.
void RebuildShownRows(const std::function<void()>& change = {});
