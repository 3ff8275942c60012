// The custom date format requester: a template for the locale's date
// formatter, composed from a list of its codes, with a live example.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/dates.h"
#include "platform/exec/types.h"

extern char CustomDateBuffer[35];         // the template; after OK the result
extern char CustomDateExampleBuffer[35];  // the template applied to CustomDateMoment
extern struct dos::DateStamp CustomDateMoment;  // the moment of the example (the caller sets it)

struct CustomDateCode {
    std::string code, description;
};
// The format codes in catalog order (message ids 1022 to 1071).
std::vector<CustomDateCode> CustomDateCodes();
// The example of a template, at most 34 characters.
std::string CustomDateExample(const std::string& format);
// 1 OK (the template in CustomDateBuffer), 0 Cancel, -1 no window.
LONG CustomDateReq(CONST_STRPTR header, CONST_STRPTR format);
LONG CustomDate(CONST_STRPTR header, CONST_STRPTR format);
