#include <cstdarg>
#include <cstdio>

#include "tandrel/instance.h"

namespace tandrel {

// The host's debug output is the process's standard error.
void DebugPrintF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fflush(stderr);
}

}  // namespace tandrel
