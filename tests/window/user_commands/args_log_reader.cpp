/*
 * Reads back the log that the helper program appends to, so that a test can check how its commands
 * were started. The constructor puts the log's path into the environment, where the helper finds
 * it, registers the command and removes an old log. Starts parses the whole file anew at each
 * call, and WaitFor repeats that until enough starts are there or the time is up.
 */
#include "window/user_commands/args_log.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/dos/commands.h"

ArgsLog::ArgsLog(const std::string& dir) : file_(dir + "/args.log") {
    setenv("ARGS_LOG_FILE", file_.c_str(), 1);
    dos::AddHostCommand({{"ArgLog"}, ARGS_LOG_PROGRAM, nullptr});
    Clear();
}

ArgsLog::~ArgsLog() { unsetenv("ARGS_LOG_FILE"); }

// Removing a log that does not exist is no error, so this also works before the first start.
void ArgsLog::Clear() const { std::filesystem::remove(file_); }

std::vector<LoggedStart> ArgsLog::Starts() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string data = all.str();
    std::vector<LoggedStart> starts;
    LoggedStart current;
    bool first = true;
    for (size_t at = 0; at < data.size();) {
        const size_t end = data.find('\0', at);
        // A field without its closing NUL is still incomplete and is left out.
        if (end == std::string::npos) break;
        std::string field = data.substr(at, end - at);
        at = end + 1;
        // The bytes "/tmp", NUL, "a", NUL, 0x1E, NUL give one start in /tmp with the argument "a".
        if (field == "\x1e") {
            starts.push_back(current);
            current = {};
            first = true;
        } else if (first) {
            current.directory = field;
            first = false;
        } else {
            current.args.push_back(field);
        }
    }
    return starts;
}

std::vector<LoggedStart> ArgsLog::WaitFor(size_t count, int limitMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    std::vector<LoggedStart> starts = Starts();
    while (starts.size() < count && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        starts = Starts();
    }
    // After a timeout this can hold fewer than count starts, so callers check the size.
    return starts;
}
