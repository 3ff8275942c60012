// The temporaries an upload writes beside its file on a server. Their names
// tell which machine and which process (by its number and start) wrote them,
// so that one left by a process that has since ended on this machine can be
// taken away, and one still being written, here or by any other copy or
// machine, never is.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <iterator>

#include "platform/dos/ftp_internal.h"

namespace dos::detail {

namespace {

constexpr std::string_view kWorkFileMarker = ".OV-";
constexpr std::string_view kEnding = ".part";
constexpr size_t kMachineDigits = 16;
constexpr size_t kNameKept = 200;

bool IsHexDigits(std::string_view text) {
    if (text.size() != kMachineDigits) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

template <typename Number>
bool ParseDecimal(std::string_view text, Number& number) {
    if (text.empty() || text.size() > 20) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string FileText(const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// This machine's lasting id; empty when the system keeps none, and then no
// work file is ever taken for this machine's.
std::string MachineId() {
    static const std::string id = [] {
        std::string text = FileText("/etc/machine-id");
        if (text.size() > kMachineDigits) text.resize(kMachineDigits);
        return IsHexDigits(text) ? text : std::string();
    }();
    return id;
}

// When a process began, in seconds since 1970 (the boot's time and the
// process's ticks after it); 0 when it cannot be told.
unsigned long long StartSecond(long pid) {
    const std::string stat = FileText(("/proc/" + std::to_string(pid) + "/stat").c_str());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    const char* p = stat.c_str() + close + 1;
    for (int field = 3; field < 22 && *p; ++field) {  // the start is field 22
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p;
    }
    const unsigned long long ticks = std::strtoull(p, nullptr, 10);
    const std::string system = FileText("/proc/stat");
    const size_t boot = system.find("\nbtime ");
    const long hertz = ::sysconf(_SC_CLK_TCK);
    if (!ticks || boot == std::string::npos || hertz <= 0) return 0;
    return std::strtoull(system.c_str() + boot + 7, nullptr, 10) + ticks / static_cast<unsigned long long>(hertz);
}

// Surely ended: no process of that number, or one begun at another time.
bool ProcessEnded(const WorkFileOwner& owner) {
    if (::kill(static_cast<pid_t>(owner.pid), 0) != 0) return errno == ESRCH;
    const unsigned long long started = StartSecond(owner.pid);
    return started != 0 && started != owner.started;
}

}  // namespace

WorkFileOwner ThisProcess() {
    static const WorkFileOwner self{MachineId(), static_cast<long>(::getpid()), StartSecond(::getpid())};
    return self;
}

std::string WorkFileName(std::string_view file, const WorkFileOwner& owner, unsigned long number) {
    const size_t slash = file.find_last_of('/');
    const std::string_view drawer = slash == std::string_view::npos ? "" : file.substr(0, slash + 1);
    const std::string_view name = file.substr(slash == std::string_view::npos ? 0 : slash + 1);
    const std::string machine = owner.machine.empty() ? std::string(kMachineDigits, '0') : owner.machine;
    return std::string(drawer) + "." + std::string(name.substr(0, kNameKept)) + std::string(kWorkFileMarker) + machine + "-" +
           std::to_string(owner.pid) + "-" + std::to_string(owner.started) + "-" + std::to_string(number) +
           std::string(kEnding);
}

std::string WorkFileBeside(const std::string& file) {
    static std::atomic<unsigned long> counter{0};
    return WorkFileName(file, ThisProcess(), ++counter);
}

bool IsWorkFileName(std::string_view name, WorkFileOwner* owner) {
    if (name.size() < 2 || name.front() != '.' || name.size() < kEnding.size() ||
        name.substr(name.size() - kEnding.size()) != kEnding)
        return false;
    name.remove_suffix(kEnding.size());
    const size_t marker = name.rfind(kWorkFileMarker);
    if (marker == std::string_view::npos || marker < 1) return false;
    std::string_view fields = name.substr(marker + kWorkFileMarker.size());
    std::string_view parts[4];
    for (int i = 0; i < 3; ++i) {
        const size_t dash = fields.find('-');
        if (dash == std::string_view::npos) return false;
        parts[i] = fields.substr(0, dash);
        fields.remove_prefix(dash + 1);
    }
    parts[3] = fields;
    WorkFileOwner found;
    unsigned long number = 0;
    if (!IsHexDigits(parts[0]) || !ParseDecimal(parts[1], found.pid) || found.pid <= 0 ||
        !ParseDecimal(parts[2], found.started) || !ParseDecimal(parts[3], number))
        return false;
    found.machine = std::string(parts[0]);
    if (owner) *owner = found;
    return true;
}

bool IsLeftoverWorkFile(std::string_view name) {
    WorkFileOwner owner;
    if (!IsWorkFileName(name, &owner)) return false;
    const WorkFileOwner self = ThisProcess();
    if (self.machine.empty() || owner.machine != self.machine || !owner.started) return false;
    if (owner.pid == self.pid && owner.started == self.started) return false;
    return ProcessEnded(owner);
}

}  // namespace dos::detail
