// Reading what the argument-logging helper recorded, and registering it as
// the command "ArgLog" (its words reach it exactly as the line has them).
#pragma once

#include <string>
#include <vector>

struct LoggedStart {
    std::string directory;            // host directory it was started in
    std::vector<std::string> args;    // after the program name
};

class ArgsLog {
public:
    // Points the helper at a fresh log file under dir and registers "ArgLog".
    explicit ArgsLog(const std::string& dir);
    ~ArgsLog();
    // Every start logged so far, in order.
    std::vector<LoggedStart> Starts() const;
    // Waits up to limitMs for at least count starts (asynchronous commands).
    std::vector<LoggedStart> WaitFor(size_t count, int limitMs = 3000) const;
    void Clear() const;

private:
    std::string file_;
};
