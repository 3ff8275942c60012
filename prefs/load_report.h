// What a load tells the user, in the requester of load problems ("Error
// loading prefs file."): the settings it could not take, which now hold
// their defaults, the lists it left entries out of, and where a damaged
// file was kept.
#pragma once

#include <string>

#include "platform/exec/types.h"

// Starts the report of a load.
void BeginLoadReport();
void NameDefaulted(CONST_STRPTR key);
void NameLeftOut(CONST_STRPTR listKey);
// The file holds more than a read keeps unused: it is left as it is.
void NameLeftAsItIs();
// Shows the report when it names anything, unless the same report was
// shown for the file by the load before (a reload meets it again).
void ShowLoadReport(CONST_STRPTR file);

// A save refused, as file is left as it is (see NameLeftAsItIs).
void ShowLeftAsItIs(CONST_STRPTR file);

// A damaged file, with the DOS error text of code: keptAs is where it was
// moved, empty when it could not be moved.
void ShowDamagedFile(LONG code, const std::string& keptAs);
