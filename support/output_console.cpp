#include "support/output_console.h"

#include <cstdio>

namespace {
constexpr char kConsoleTitle[] = "Orvane";
}  // namespace

std::string OutputConsoleSpec(LONG left, LONG top, LONG width, LONG height) {
    char spec[128];
    std::snprintf(spec, sizeof spec, "CON:%ld/%ld/%ld/%ld/%s/AUTO", static_cast<long>(left), static_cast<long>(top),
                  static_cast<long>(width), static_cast<long>(height), kConsoleTitle);
    return spec;
}
