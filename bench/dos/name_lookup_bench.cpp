// Locks and creates in a drawer of 100,000 files: the average time of an
// exact-name Lock, of a Lock spelt in another case (after the first, which
// reads the drawer) and of creating a new file, and the ratios of the last
// two to the first (target at most 2).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/bench_machine.h"
#include "platform/dos/files.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/dos/objects.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 100000;
constexpr int kRounds = 2000;

std::string MakeMachine() {
    const BenchMachine m = MakeBenchDrawers("lookupbench", nullptr, nullptr, {"data/big"});
    StartBenchNamespace(m);
    for (int i = 0; i < kFiles; ++i) {
        int fd = ::open((m.root + "/data/big/File" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) std::abort();
        ::close(fd);
    }
    return m.tmp;
}

std::string Name(const char* stem, int i) { return std::string("DH1:big/") + stem + std::to_string(i * 37 % kFiles); }

// Average microseconds of call(i) over kRounds.
template <typename Call>
double Average(Call call) {
    const auto start = Clock::now();
    for (int i = 0; i < kRounds; ++i) call(i);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRounds;
}

void Lock(const std::string& name) {
    BPTR lock = dos::Lock(name.c_str(), dos::SHARED_LOCK);
    if (!lock) std::abort();
    dos::UnLock(lock);
}

}  // namespace

int main() {
    const std::string tmp = MakeMachine();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the drawer's times settle
    Lock(Name("File", 0));
    const double exact = Average([](int i) { Lock(Name("File", i)); });
    const auto first = Clock::now();
    Lock(Name("FILE", 1));
    const double firstOther = std::chrono::duration<double, std::micro>(Clock::now() - first).count();
    const double otherCase = Average([](int i) { Lock(Name("FILE", i)); });
    const double create = Average([](int i) {
        BPTR file = dos::Open(Name("New", i).c_str(), dos::MODE_NEWFILE);
        if (!file) std::abort();
        dos::Close(file);
    });
    std::printf("drawer of %d files, %d rounds each\n", kFiles, kRounds);
    std::printf("  exact-name Lock          %8.2f us\n", exact);
    std::printf("  first other-case Lock    %8.2f us (reads the drawer)\n", firstOther);
    std::printf("  other-case Lock          %8.2f us  ratio %.2f (target <= 2)\n", otherCase, otherCase / exact);
    std::printf("  create (Open NEWFILE)    %8.2f us  ratio %.2f (target <= 2)\n", create, create / exact);
    std::error_code ec;
    fs::remove_all(tmp, ec);
    return 0;
}
