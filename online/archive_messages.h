// Catalog numbers of the archive commands' texts.
#pragma once

#include "platform/exec/types.h"

// The values follow no order and have gaps, so a new text needs its own number rather than the
// next free one here. They are looked up with Vek_LocaleString, while RunOverItems takes the bare
// number as its label.
constexpr LONG MSG_AR_NO_FILES_SELECTED = 70;
constexpr LONG MSG_AR_NO_ITEMS_SELECTED = 71;
constexpr LONG MSG_AR_NO_LIST_NODE = 43;
constexpr LONG MSG_AR_EMPTY_VALUE = 55;
constexpr LONG MSG_AR_DRAWER_MISSING = 374;
constexpr LONG MSG_AR_CANNOT_READ = 531;
constexpr LONG MSG_AR_EXTRACTING = 548;
constexpr LONG MSG_AR_ARCHIVING = 563;
constexpr LONG MSG_AR_CONVERTING = 564;
constexpr LONG MSG_AR_CONVERT_FAILED = 565;
constexpr LONG MSG_AR_TESTING = 566;
constexpr LONG MSG_AR_PASSED = 569;
constexpr LONG MSG_AR_FAILED = 570;
constexpr LONG MSG_AR_EXTRACT_COMPLETE = 782;
constexpr LONG MSG_AR_ADD_COMPLETE = 783;
constexpr LONG MSG_AR_CONVERT_COMPLETE = 784;
// Printed below the archive's name, whereas MSG_AR_CONVERT_FAILED stands above it.
constexpr LONG MSG_AR_ALREADY_LHA = 1366;

// Requester images.
constexpr ULONG AR_IMAGE_INFO = 1;
constexpr ULONG AR_IMAGE_WARNING = 2;
constexpr ULONG AR_IMAGE_ERROR = 3;

// Failures the tools report, followed by the items that failed.
constexpr LONG MSG_AR_EXTRACT_FAILED = 567;
constexpr LONG MSG_AR_ADD_FAILED = 568;
