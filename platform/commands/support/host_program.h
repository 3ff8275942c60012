// Handing a command over to a program of the host.
#pragma once

#include <string>
#include <vector>

namespace cmd {

// The host program name found on PATH, never the running executable
// itself; empty when there is none.
std::string FindHostProgram(const std::string& name);

// Replaces this process with the host program name, passing argv[1..] on.
// Returns only on failure, with kFail after saying why.
int ExecHostProgram(const std::string& command, const std::string& name, char** argv);

// Runs argv (argv[0] found on PATH) and waits; its exit status, or -1 when
// it could not be started or did not end normally. quiet: its standard
// output goes to /dev/null.
int RunAndWait(const std::vector<std::string>& argv, bool quiet = false);

}  // namespace cmd
