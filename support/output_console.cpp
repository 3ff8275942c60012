/*
 * Formats a CON: file name from four numbers and the fixed title; even four 64-bit values would
 * fit the 128-byte buffer.
 */
#include "support/output_console.h"

#include <cstdio>

namespace {
constexpr char kConsoleTitle[] = "Orvane";
}  // namespace

std::string OutputConsoleName(LONG left, LONG top, LONG width, LONG height) {
    char name[128];
    std::snprintf(name, sizeof name, "CON:%ld/%ld/%ld/%ld/%s/AUTO", static_cast<long>(left), static_cast<long>(top),
                  static_cast<long>(width), static_cast<long>(height), kConsoleTitle);
    return name;
}
