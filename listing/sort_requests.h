// Sort requests from a column title or the Ascending and Descending menu
// items: the shown list sorted again and its rows rebuilt.
#pragma once

#include "platform/exec/types.h"

constexpr LONG SORT_CURRENT_COLUMN = 999;  // the menu items: the current column

// column is the ColumnId of the clicked title, or SORT_CURRENT_COLUMN.
void SortBy(LONG column);
