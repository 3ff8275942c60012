// The requester images and message ids the copy's desktop and cross-copy
// operations show.
#pragma once

#include "platform/exec/types.h"

constexpr ULONG REQ_IMAGE_INFO = 1, REQ_IMAGE_WARNING = 2, REQ_IMAGE_ERROR = 3;

enum : LONG {
    MSG_COMMODITY_FAILED = 7,
    MSG_APPMENU_FAILED = 8,
    MSG_COMMODITY_DESCRIPTION = 23,
    MSG_OK = 26,
    MSG_CANCEL = 30,
    MSG_TERMINATE = 31,
    MSG_CONTINUE = 32,
    MSG_COULD_NOT_ICONIFY = 44,
    MSG_COULD_NOT_OPEN_WINDOW = 46,
    MSG_COULD_NOT_OPEN_CLIPBOARD = 52,
    MSG_ERROR_WRITING_CLIPBOARD = 54,
    MSG_VALUE_EMPTY = 55,
    MSG_CANNOT_COPY_HERE = 66,
    MSG_RECORD_PROMPT = 725,
    MSG_IGNORE_CAPS_LOCK = 726,
    MSG_INVALID_HOT_KEY = 727,
};

// A requester over the main window (or none) with the one button "_Continue".
void ShowCopyMessage(ULONG image, CONST_STRPTR text);
