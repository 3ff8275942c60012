// What a running script needs of the hosts, in plain C++ types only: the
// interpreter's header defines ULONG differently from exec, so the two never
// meet in one source file.
#pragma once

#include <string>
#include <vector>

namespace rexx {

struct ScriptAnswer {
    bool hostFound = false;
    bool answered = false;
    long rc = 0;
    long rc2 = 0;
    std::string result;
};

// Sends one command of a script to the host named exactly `host` and waits
// for its answer as long as the host lives: a command may open a requester
// that waits on the user. ORVANE_RX_TIMEOUT_MS, when set, bounds the wait.
ScriptAnswer SendFromScript(const std::string& host, const std::string& command, bool wantResult);

// The names of every live public port (SHOW('P')).
std::vector<std::string> LivePortNames();

// The environment variable `name` of ENV: (GETENV); false when it is not set.
bool ReadEnvVariable(const std::string& name, std::string& value);

}  // namespace rexx
