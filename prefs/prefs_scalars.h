// The 208 scalar keys of the preferences dictionary, both ways: each stored
// value that reads cleanly goes into its field of Prefs, anything else gives
// the field its default and is named in the load report.
#pragma once

#include "platform/application/prefsobjects.h"

// Fills every field of Prefs from dict (a field whose key is missing takes
// its default) and forces the widths of the fixed first columns.
void LoadScalars(const application::PrefsObject* dict);
// Sets every field of Prefs under its key in dict.
void StoreScalars(application::PrefsObject* dict);
