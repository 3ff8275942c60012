// The column sets of the content listbrowser, as far as other parts of the
// program use them.
#pragma once

// Copies the column widths the user dragged into the preferences and the
// column records; nothing while AutoFitColumns is on.
void GetColumnInfoWidths();
