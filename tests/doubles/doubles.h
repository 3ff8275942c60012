// Stand-ins for the services of subsystems not built yet: every global is
// defined, and each function counts its calls (and records its last
// arguments where a test needs them).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace doubles {

// Calls per function name since the last Reset.
std::map<std::string, int>& Calls();
int CallCount(const std::string& name);
void Record(const std::string& name);
// Last text arguments of a function, joined by '|'.
std::map<std::string, std::string>& LastArguments();
// Every recorded call in order since the last Reset.
std::vector<std::string>& Sequence();
// Names of stand-ins that are to report failure (set by a test).
std::set<std::string>& Failing();
// Records the call; FALSE when the test made the name fail.
bool Succeeds(const std::string& name);
void Reset();

}  // namespace doubles
