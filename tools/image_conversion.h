// Image conversion's settings: they keep their last values for the life of
// the program copy and are not saved.
#pragma once

#include "platform/exec/types.h"

struct ContentNode;

extern LONG CI_KeepOriginalFormat, CI_OutputFormat, CI_KeepOriginalDimensions, CI_PreserveAspectRatio;
extern LONG CI_Width, CI_Height, CI_DeleteOriginalImage, CI_Depth;
extern char CI_OutputPath[1024];

// 1 OK, 2 All, 3 Skip, 0 Cancel, -1 when the window could not be opened.
LONG ConvertImageReq(const struct ContentNode& record);
