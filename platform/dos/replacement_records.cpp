#include "platform/dos/replacement_records.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/dos/namespace.h"
#include "platform/dos/work_names.h"

namespace dos {

namespace {

// Room for a path the host takes and the maker's numbers.
constexpr size_t kMostRecordBytes = 4200;

// The records' drawer in the runtime drawer, made private; empty when it
// is not this user's alone.
std::string RecordsDrawer() {
    const std::string runtime = SessionRuntimeDir();
    if (runtime.empty()) return {};
    const std::string drawer = runtime + "/copies";
    ::mkdir(drawer.c_str(), 0700);
    struct stat st {};
    if (::lstat(drawer.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077))
        return {};
    return drawer;
}

std::string RecordPath(const std::string& drawer, const struct stat& file) {
    return drawer + "/" + std::to_string(file.st_dev) + "-" + std::to_string(file.st_ino);
}

// This process's start, asked once for each process id (a forked child has its own).
unsigned long long OwnStart(long pid) {
    static std::atomic<long> askedFor = 0;
    static std::atomic<unsigned long long> start = 0;
    if (askedFor.load() != pid) {
        start = ProcessStartTime(pid);
        askedFor = pid;
    }
    return start;
}

std::string RecordText(long pid, unsigned long long start, const std::string& hostPath) {
    return std::to_string(pid) + " " + std::to_string(start) + " " + hostPath + "\n";
}

// The maker named by a record's text when the text names hostPath.
bool ParseRecord(std::string_view text, const std::string& hostPath, ReplacementMaker& maker) {
    const std::string whole(text);
    char* end = nullptr;
    maker.pid = std::strtol(whole.c_str(), &end, 10);
    if (maker.pid <= 0 || *end != ' ') return false;
    maker.start = std::strtoull(end + 1, &end, 10);
    if (*end != ' ') return false;
    return RecordText(maker.pid, maker.start, hostPath) == whole;
}

}  // namespace

ReplacementRecord::ReplacementRecord(int fd, const std::string& hostPath) {
    const std::string drawer = RecordsDrawer();
    struct stat st {};
    if (drawer.empty() || ::fstat(fd, &st) != 0) return;
    const std::string record = RecordPath(drawer, st);
    // A record of the same inode is of a file gone since: it is replaced.
    const int out = ::open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return;
    // Without its start a maker could not be told from a later process of its id.
    const long pid = ::getpid();
    const unsigned long long start = OwnStart(pid);
    const std::string text = start ? RecordText(pid, start, hostPath) : std::string();
    const bool whole = !text.empty() && ::write(out, text.data(), text.size()) == ssize_t(text.size());
    if (::close(out) == 0 && whole) record_ = record;
    else ::unlink(record.c_str());
}

ReplacementRecord::~ReplacementRecord() {
    if (!record_.empty()) ::unlink(record_.c_str());
}

bool FindReplacementRecord(const std::string& hostPath, ReplacementMaker* maker) {
    struct stat file {};
    if (::lstat(hostPath.c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != ::getuid()) return false;
    const std::string drawer = RecordsDrawer();
    if (drawer.empty()) return false;
    ReplacementMaker found;
    found.record = RecordPath(drawer, file);
    const int fd = ::open(found.record.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    char text[kMostRecordBytes];
    ssize_t read = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid()) read = ::read(fd, text, sizeof text);
    ::close(fd);
    if (read <= 0 || !ParseRecord(std::string_view(text, size_t(read)), hostPath, found)) return false;
    if (maker) *maker = std::move(found);
    return true;
}

}  // namespace dos
