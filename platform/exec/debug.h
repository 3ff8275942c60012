// The system's debug output: diagnostics for developers, not for users.
// It is the process's standard error unless a sink is set (tests capture it).
#pragma once

#include <functional>
#include <string>

namespace exec {

void DebugPrintF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Sends every later DebugPrintF text to `sink`; an empty one restores
// standard error.
void SetDebugOutput(std::function<void(const std::string&)> sink);

}  // namespace exec
