// The built program measured from outside as its users meet it, each figure
// beside its reference in one run: start-up to the first drawer's rows (a
// fresh copy, 5 entries), a drawer of 100,000 files opened (rows, then
// types and versions, against `ls -l`, and the slowest ARexx answer while
// they fill), a drawer of 2,000 MP3 files and 500 JPEG pictures opened (all
// their facts against mutagen and exiftool -fast, and the slowest ARexx
// answer meanwhile), CPU with the window idle over 30 s (5 files, then
// 100,000), paste through ARexx on one file system (1 GiB file and a tree of
// 10,000 files against `cp -a`, the tree moved against `mv`) and delete of
// the tree against `rm -r`, and a drawer of empty files (200,000, or as many
// as ORVANE_HUGE_DRAWER_FILES says) opened by a copy of its own: rows
// against `ls -l`, the slowest answer, peak memory per entry and memory
// after leaving. Default preferences throughout; every paste is
// checked with `openssl dgst` and `sha256sum`. Not a test: run it with the
// run_bench_program_table target (ORVANE_TABLE_BENCH_DIR puts the data on
// another disk; ORVANE_TABLE_PAIRS sets the pairs of the copy and delete
// rows; an argument runs only the rows whose description holds it; --busy
// keeps every core the bench may use busy beside it).
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bench_machine.h"
#include "bench/bench_media.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSmallFiles = 10000;
constexpr int kLargeDrawer = 100000;
constexpr size_t kBigFile = size_t(1) << 30;
constexpr int kIdleSeconds = 30;
constexpr const char* kOpenLarge = "open 100,000-file drawer";
constexpr const char* kOpenHuge = "open drawer of empty files";
constexpr int kHugeDrawerDefault = 200000;  // ORVANE_HUGE_DRAWER_FILES=1000000 for the full million
constexpr const char* kCopyBig = "copy 1 GiB file, one file system";
constexpr const char* kOpenMedia = "open 2,000 MP3 + 500 JPEG drawer";
constexpr int kMp3Files = 2000;
constexpr int kJpegFiles = 500;
constexpr int kRuns = 3;
constexpr int kMovePairs = 11;  // a move takes a few ms, about as much as its noise

std::string root, home, only;
double rxRoundTrip = 0;  // an rx script's own cost, taken off the drawer and delete figures
double idleSlowestAnswer = 0;  // beside each "slowest answer": the machine's share of it
constexpr int kIdleAnswers = 40;

// Pairs of each copy and delete row: ORVANE_TABLE_PAIRS, kRuns unless given.
int CopyPairs() {
    const char* pairs = std::getenv("ORVANE_TABLE_PAIRS");
    const int n = pairs ? std::atoi(pairs) : kRuns;
    return n > 0 ? n : kRuns;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool Wanted(const char* what) { return std::string(what).find(only) != std::string::npos; }

// ---- processes -------------------------------------------------------------------

// Runs a tool; what it printed on stdout (stderr thrown away), its wall time.
// With `between`, once the tool has printed a first line, `between` runs and
// a line goes to the tool's stdin.
std::string Run(std::vector<std::string> args, double* seconds = nullptr, std::function<void()> between = {}) {
    int out[2], in[2] = {-1, -1};
    if (::pipe(out) != 0 || (between && ::pipe(in) != 0)) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (between) {
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_addclose(&actions, in[1]);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (between) ::close(in[0]);
    std::string printed;
    char buf[65536];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) {
        printed.append(buf, size_t(n));
        if (between && printed.find('\n') != std::string::npos) {
            std::exchange(between, nullptr)();
            if (::write(in[1], "\n", 1) != 1) std::abort();
            ::close(in[1]);
        }
    }
    ::close(out[0]);
    if (between) ::close(in[1]);  // the tool ended before its first line
    ::waitpid(pid, nullptr, 0);
    if (seconds) *seconds = Since(start);
    return printed;
}

// ---- load -----------------------------------------------------------------------

std::vector<pid_t> hogs;  // killed however the bench ends

// With --busy: one process spinning per core the bench may run on (its
// affinity: under `taskset -c 2-7`, cores 2 to 7) beside everything measured,
// as on a machine with every core busy.
void StartHogs() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const long cores = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed)
                                                                              : ::sysconf(_SC_NPROCESSORS_ONLN);
    for (long i = 0; i < cores; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            volatile unsigned long spins = 0;
            for (;;) spins = spins + 1;
        }
        if (pid > 0) hogs.push_back(pid);
    }
    std::atexit([] {
        for (pid_t pid : hogs) ::kill(pid, SIGKILL);
        for (pid_t pid : hogs) ::waitpid(pid, nullptr, 0);
    });
    std::printf("   (%ld processes spin beside the bench, one per core it may use)\n", cores);
}

pid_t runningProgram = -1;  // killed however the bench ends

// The program under test, started from its drawer; killed with the bench.
struct Program {
    pid_t pid = -1;
    explicit Program(const std::string& drawer) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (root + "/program.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // ORVANE_TABLE_PROGRAM: another build of the program to measure.
        const char* other = std::getenv("ORVANE_TABLE_PROGRAM");
        std::string program = other ? other : PROGRAM_PATH, where = drawer;
        char* argv[] = {program.data(), where.data(), nullptr};
        if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) std::abort();
        posix_spawn_file_actions_destroy(&actions);
        runningProgram = pid;
        std::atexit([] {
            if (runningProgram > 0) ::kill(runningProgram, SIGKILL);
        });
    }
    ~Program() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        runningProgram = -1;
    }
    // User and system time of all its threads, in seconds.
    double CpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14) ticks += std::atof(field.c_str());
        return ticks / double(::sysconf(_SC_CLK_TCK));
    }
    // TRUE while one of its threads runs or waits for a core: on a busy
    // machine a starved fill uses little CPU but is not done.
    bool Runnable() const {
        std::error_code error;
        for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
            std::ifstream stat(task.path() / "stat");
            std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
            const size_t paren = text.rfind(')');
            if (paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] == 'R') return true;
        }
        return false;
    }
};

// The commands sent in one rx script; one line per command ("rc <result>").
// `script` names the file it is sent from: a second script at once needs its own.
std::string Rexx(const std::vector<std::string>& commands, double* seconds = nullptr,
                 const std::string& script = "script.rexx") {
    std::string source = "/* */\noptions results\naddress 'ORVANE.1'\n";
    for (const std::string& c : commands)
        source += "drop result; '" + c + "'; if symbol('RESULT') = 'VAR' then say rc '<'result'>'; else say rc '-'\n";
    std::ofstream(root + "/" + script) << source;
    return Run({std::string(TOOLS_DRAWER) + "/rx", root + "/" + script}, seconds);
}

void WaitFor(const std::string& command, const std::string& answer, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Rexx({command}).rfind(answer, 0) != 0) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "no answer %s to %s\n", answer.c_str(), command.c_str());
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// ---- data and its check ----------------------------------------------------------

void MakeTree(const std::string& dir, int files) {
    for (int i = 0; i < files; ++i) {
        const std::string sub = dir + "/d" + std::to_string(i % 100);
        if (i < 100) fs::create_directories(sub);
        std::ofstream(sub + "/f" + std::to_string(i) + (i % 3 ? ".txt" : ".dat")) << std::string(size_t(i % 4096), 'x');
    }
}

void MakeBigFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    std::vector<char> block(1 << 20);
    for (size_t done = 0; done < kBigFile; done += block.size()) {
        for (size_t i = 0; i < block.size(); i += 4096) block[i] = char(done / block.size() + i);
        if (::write(fd, block.data(), block.size()) != ssize_t(block.size())) std::abort();
    }
    ::close(fd);
}

// Relative path -> digest of every file below `at`, by one tool ("openssl"
// or "sha256sum"); the tools are given the files in batches.
std::map<std::string, std::string> Digests(const std::string& at, const std::string& tool) {
    std::vector<std::string> files;
    if (fs::is_regular_file(at)) files.push_back(at);
    else
        for (const auto& e : fs::recursive_directory_iterator(at))
            if (e.is_regular_file()) files.push_back(e.path().string());
    std::map<std::string, std::string> digests;
    for (size_t from = 0; from < files.size(); from += 500) {
        std::vector<std::string> args = tool == "openssl" ? std::vector<std::string>{"openssl", "dgst", "-sha256", "-r"}
                                                          : std::vector<std::string>{"sha256sum"};
        args.insert(args.end(), files.begin() + long(from), files.begin() + long(std::min(files.size(), from + 500)));
        std::istringstream lines(Run(args));
        for (std::string line; std::getline(lines, line);) {
            const size_t space = line.find(' ');
            // "<digest> *<name>" (openssl -r) or "<digest>  <name>" (sha256sum).
            std::string name = line.substr(space + 2);
            digests[name.substr(at.size())] = line.substr(0, space);
        }
    }
    return digests;
}

// Whether `copy` holds what `original` held, by both tools.
bool SameContents(const std::map<std::string, std::string> expected[2], const std::string& copy) {
    return Digests(copy, "openssl") == expected[0] && Digests(copy, "sha256sum") == expected[1];
}

void Print(const char* what, const std::string& ours, const std::string& reference, double ratio, double target,
           const std::string& load) {
    std::printf("%-40s %12s  %-22s ratio %6.2f  target %5.2f %-4s load %s\n", what, ours.c_str(), reference.c_str(),
                ratio, target, ratio <= target ? "met" : "MISS", load.c_str());
    std::fflush(stdout);
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
}

// ---- the rows --------------------------------------------------------------------

void StartUp() {
    if (!Wanted("start-up")) return;
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        std::istringstream times(Run({BENCH_STARTUP, "--once", "Home:Five"}));
        double t = 0, last = 0;
        while (times >> t) last = t;
        if (last <= 0) {
            std::printf("start-up: the copy did not reach its drawer\n");
            return;
        }
        best = std::min(best, last);
    }
    Print("start-up to first drawer's rows (5)", Seconds(best), "target 0.250 s", best / 0.25, 1.0, LoadAverage());
}

// CPU of the program over kIdleSeconds, in per cent of a core.
double IdlePercent(const Program& program) {
    const double before = program.CpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
    return (program.CpuSeconds() - before) * 100.0 / kIdleSeconds;
}

// Waits until the program has used under 1 % of a core for two seconds
// running (types and versions filled in).
void WaitUntilQuiet(const Program& program) {
    const auto deadline = Clock::now() + std::chrono::minutes(10);
    for (int quiet = 0; quiet < 2 && Clock::now() < deadline;) {
        const double before = program.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        quiet = program.CpuSeconds() - before < 0.01 ? quiet + 1 : 0;
    }
}

void MakeLargeDrawer() {
    for (int i = 0; i < kLargeDrawer; ++i)
        std::ofstream(home + "/Large/f" + std::to_string(i) + (i % 3 ? ".txt" : ".dat")) << "entry " << i << "\n";
}

// One visit of the large drawer from the small one: the rows, the types and
// versions complete, and the slowest ARexx answer while they were read and filled.
struct Visit {
    double rows = 0;
    double complete = 0;
    double slowestAnswer = 0;
};

// The fill has ended once the program has been quiet (under a fifth of a
// core, no thread waiting for one) for a second: at the end of its last busy
// sample. Each sample is an
// ARexx round trip, whose time beyond rx's own is the answer's delay.
Visit VisitDrawer(const Program& program, const std::string& drawer, int entries) {
    Rexx({"CHANGEPATH PATH=Home:Five"});
    WaitUntilQuiet(program);
    const std::string count = "0 <" + std::to_string(entries) + ">";
    Visit visit;
    const auto start = Clock::now();
    // While the drawer is read, another script asks too, as a user's other
    // scripts and the window do: each of its answers counts.
    std::atomic<bool> rowsShown = false;
    std::thread other([&] {
        while (!rowsShown) {
            double asked = 0;
            Rexx({"GETCURRENTPATH"}, &asked, "other.rexx");
            visit.slowestAnswer = std::max(visit.slowestAnswer, asked - rxRoundTrip);
        }
    });
    std::string answer = Rexx({"CHANGEPATH PATH=" + drawer, "GETNUMENTRIES"});
    while (answer.find(count) == std::string::npos) answer = Rexx({"GETNUMENTRIES"});
    visit.rows = Since(start) - rxRoundTrip;
    rowsShown = true;
    other.join();
    visit.complete = visit.rows;
    double lastCpu = program.CpuSeconds(), lastSample = Since(start);
    while (lastSample - visit.complete < 1.0 && lastSample < 600) {
        double asked = 0;
        Rexx({"GETCURRENTPATH"}, &asked);
        visit.slowestAnswer = std::max(visit.slowestAnswer, asked - rxRoundTrip);
        const double now = Since(start), cpu = program.CpuSeconds();
        if (cpu - lastCpu > 0.2 * (now - lastSample) + 0.011 || program.Runnable()) visit.complete = now;  // a tick's slack
        lastCpu = cpu;
        lastSample = now;
    }
    return visit;
}

// The drawer opened through ARexx against `ls -l` of it, both warm, best of
// kRuns each; the slowest answer is the slowest of all runs.
void OpenLargeDrawer(const Program& program) {
    if (!Wanted(kOpenLarge)) return;
    Visit best{1e9, 1e9, 0};
    double ls = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        double t = 0;
        Run({"ls", "-l", home + "/Large"}, &t);
        ls = std::min(ls, t);
        const Visit visit = VisitDrawer(program, "Home:Large", kLargeDrawer);
        best.rows = std::min(best.rows, visit.rows);
        best.complete = std::min(best.complete, visit.complete);
        best.slowestAnswer = std::max(best.slowestAnswer, visit.slowestAnswer);
    }
    Print("open 100,000 files: rows shown", Seconds(best.rows), "ls -l " + Seconds(ls), best.rows / ls, 2.0,
          LoadAverage());
    Print("open 100,000 files: types, versions", Seconds(best.complete), "ls -l " + Seconds(ls), best.complete / ls, 5.0,
          LoadAverage());
    Print("slowest ARexx answer while filling", Seconds(best.slowestAnswer),
          "target 0.100 s (idle " + Seconds(idleSlowestAnswer) + ")", best.slowestAnswer / 0.1, 1.0, LoadAverage());
}

int HugeDrawerFiles() {
    const char* files = std::getenv("ORVANE_HUGE_DRAWER_FILES");
    return files && std::atoi(files) > 0 ? std::atoi(files) : kHugeDrawerDefault;
}

void MakeEmptyFiles(const std::string& dir, int files) {
    fs::create_directories(dir);
    char name[32];
    for (int i = 0; i < files; ++i) {
        std::snprintf(name, sizeof name, "/f%07d", i);
        const int fd = ::open((dir + name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) std::abort();
        ::close(fd);
    }
}

// A drawer of empty files (a million with ORVANE_HUGE_DRAWER_FILES; put
// ORVANE_TABLE_BENCH_DIR on a tmpfs) opened by a fresh copy, whose peak
// memory is then this drawer's: rows against `ls -l`, the slowest ARexx
// answer after, memory per entry against ls's, and what stays after leaving.
void OpenHugeDrawer() {
    if (!Wanted(kOpenHuge)) return;
    const int files = HugeDrawerFiles();
    MakeEmptyFiles(home + "/Huge", files);
    double ls = 1e9;
    long lsPeakKB = 0;
    for (int run = 0; run < kRuns; ++run) ls = std::min(ls, LsLongSeconds(home + "/Huge", &lsPeakKB));
    Program program("Home:Five");
    WaitFor("GETCURRENTPATH", "0 <Home:Five>", 120);
    WaitUntilQuiet(program);
    const std::string pid = std::to_string(program.pid);
    const long beforeKB = StatusKB("VmRSS", pid);
    const Visit visit = VisitDrawer(program, "Home:Huge", files);
    const long peakKB = StatusKB("VmHWM", pid);
    Rexx({"CHANGEPATH PATH=Home:Five"});
    WaitUntilQuiet(program);
    const long leftKB = StatusKB("VmRSS", pid) - beforeKB;
    const double perEntry = double(peakKB - beforeKB) * 1024.0 / files, lsPerEntry = double(lsPeakKB) * 1024.0 / files;
    const std::string title = "open " + std::to_string(files) + " empty files: ";
    Print((title + "rows").c_str(), Seconds(visit.rows), "ls -l " + Seconds(ls), visit.rows / ls, 2.0, LoadAverage());
    Print((title + "slowest answer").c_str(), Seconds(visit.slowestAnswer),
          "target 0.100 s (idle " + Seconds(idleSlowestAnswer) + ")", visit.slowestAnswer / 0.1, 1.0, LoadAverage());
    char ours[32], theirs[40];
    std::snprintf(ours, sizeof ours, "%.0f B", perEntry);
    std::snprintf(theirs, sizeof theirs, "ls -l %.0f B", lsPerEntry);
    Print((title + "memory an entry").c_str(), ours, theirs, perEntry / 1024.0, 1.0, LoadAverage());
    std::printf("%-40s %9ld KB over the copy before it opened the drawer\n", (title + "after leaving").c_str(), leftKB);
    fs::remove_all(home + "/Huge");
}

// 2,000 MP3 files and 500 JPEG pictures, each a copy of one made by cjpeg.
void MakeMediaDrawer() {
    const std::string media = home + "/Media";
    fs::create_directories(media);
    for (int i = 0; i < kMp3Files; ++i) {
        const std::vector<uint8_t> bytes = BenchMp3(i);
        std::ofstream(media + "/Track_" + std::to_string(i) + ".mp3", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    {
        std::ofstream ppm(root + "/picture.ppm", std::ios::binary);
        ppm << "P6\n640 480\n255\n";
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) ppm << char(x * 255 / 640) << char(y * 255 / 480) << char((x ^ y) & 0xFF);
    }
    Run({"cjpeg", "-quality", "85", "-outfile", root + "/picture.jpg", root + "/picture.ppm"});
    for (int i = 0; i < kJpegFiles; ++i)
        fs::copy_file(root + "/picture.jpg", media + "/Picture_" + std::to_string(i) + ".jpg");
}

// The references: mutagen reading every MP3's tag and stream facts, and
// exiftool -fast every picture's facts; each side's best of kRuns.
constexpr const char* kMutagenScript =
    "import glob, sys, mutagen\nfor f in sorted(glob.glob(sys.argv[1] + '/*.mp3')): mutagen.File(f)\n";

void OpenMediaDrawer(const Program& program) {
    if (!Wanted(kOpenMedia)) return;
    if (!fs::exists("/usr/bin/exiftool") || Run({"/usr/bin/python3", "-c", "import mutagen; print(1)"}).empty()) {
        std::printf("%s: needs /usr/bin/exiftool and python3's mutagen (python3-mutagen, libimage-exiftool-perl)\n",
                    kOpenMedia);
        return;
    }
    MakeMediaDrawer();
    Visit best{1e9, 1e9, 0};
    double mutagen = 1e9, exiftool = 1e9, ls = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        double t = 0;
        Run({"ls", "-l", home + "/Media"}, &t);
        ls = std::min(ls, t);
        Run({"/usr/bin/python3", "-c", kMutagenScript, home + "/Media"}, &t);
        mutagen = std::min(mutagen, t);
        Run({"exiftool", "-fast", "-q", "-ext", "jpg", home + "/Media"}, &t);
        exiftool = std::min(exiftool, t);
        const Visit visit = VisitDrawer(program, "Home:Media", kMp3Files + kJpegFiles);
        best.rows = std::min(best.rows, visit.rows);
        best.complete = std::min(best.complete, visit.complete);
        best.slowestAnswer = std::max(best.slowestAnswer, visit.slowestAnswer);
    }
    const double references = mutagen + exiftool;
    std::printf("   (references: mutagen %.3f s for the MP3 files, exiftool -fast %.3f s for the pictures)\n", mutagen,
                exiftool);
    Print("open media drawer: rows shown", Seconds(best.rows), "ls -l " + Seconds(ls), best.rows / ls, 2.0,
          LoadAverage());
    Print("open media drawer: all facts", Seconds(best.complete), "references " + Seconds(references),
          best.complete / references, 1.5, LoadAverage());
    Print("slowest ARexx answer while filling", Seconds(best.slowestAnswer),
          "target 0.100 s (idle " + Seconds(idleSlowestAnswer) + ")", best.slowestAnswer / 0.1, 1.0, LoadAverage());
    fs::remove_all(home + "/Media");
}

void Idle(const Program& program) {
    if (!Wanted("idle")) return;
    char text[32];
    WaitUntilQuiet(program);
    double percent = IdlePercent(program);
    std::snprintf(text, sizeof text, "%.2f %%", percent);
    Print("CPU idle 30 s, 5 files", text, "peer 0.17 %", percent / 0.17, 1.0, LoadAverage());
    Rexx({"CHANGEPATH PATH=Home:Large"});
    WaitFor("GETNUMENTRIES", "0 <" + std::to_string(kLargeDrawer) + ">", 600);
    WaitUntilQuiet(program);
    percent = IdlePercent(program);
    std::snprintf(text, sizeof text, "%.2f %%", percent);
    Print("CPU idle 30 s, 100,000 files", text, "peer 0.3 %", percent / 0.3, 1.0, LoadAverage());
    Rexx({"CHANGEPATH PATH=Home:Five"});
}

// The reference's side of a pair: the tool from its spawn to its exit, as a
// user runs it. The data is back where it was afterwards.
double TheirPaste(const std::string& name, bool cut) {
    const std::string src = home + "/Src", ref = home + "/Ref";
    fs::create_directories(ref);
    Run({"sync"});
    double theirs = 0;
    Run({cut ? "mv" : "cp", cut ? "-T" : "-a", src + "/" + name, ref + "/" + name}, &theirs);
    if (cut) Run({"mv", ref + "/" + name, src + "/"});
    fs::remove_all(ref);
    return theirs;
}

// How many files lie at or below `at` and their bytes together.
std::pair<size_t, uintmax_t> Extent(const std::string& at) {
    std::error_code error;
    if (fs::is_regular_file(at, error)) return {1, fs::file_size(at, error)};
    std::pair<size_t, uintmax_t> extent{0, 0};
    for (auto e = fs::recursive_directory_iterator(at, error); !error && e != fs::recursive_directory_iterator();
         e.increment(error))
        if (e->is_regular_file(error)) extent.first++, extent.second += e->file_size(error);
    return extent;
}

// Looks every 5 ms until `done`, as a user's script waits for its files;
// gives up after ten minutes. The moment the look that found them done
// began: a walk of a large tree takes a while of its own, not the paste's.
Clock::time_point WaitUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::minutes(10);
    for (;;) {
        const auto look = Clock::now();
        if (done() || look > deadline) return look;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The program's side as a user's script drives it: the clipboard filled,
// then an rx script sends PASTETO, and the time runs from rx's start until
// every file is whole at the destination. The data is back where it was
// afterwards.
double OurPaste(const std::string& name, bool drawer, bool cut, bool check,
                const std::map<std::string, std::string> expected[2]) {
    const std::string src = home + "/Src", dest = home + "/Dest";
    const auto whole = Extent(src + "/" + name);
    Rexx({"CHANGEPATH PATH=Home:Src", "SELECTNONE", std::string(drawer ? "SELECTDRAWER" : "SELECTFILE") + " NAME=" + name,
          cut ? "CUT" : "COPY"});
    Run({"sync"});
    const auto start = Clock::now();
    Rexx({"PASTETO PATH=Home:Dest"});
    const double ours = std::chrono::duration<double>(WaitUntil([&] {
                                                          return Extent(dest + "/" + name) == whole &&
                                                                 (!cut || !fs::exists(src + "/" + name));
                                                      }) - start).count();
    if (!fs::exists(dest + "/" + name) || (cut && fs::exists(src + "/" + name)) ||
        (check && !SameContents(expected, dest + "/" + name))) {
        std::printf("the pasted %s is not what its source was\n", name.c_str());
        std::exit(1);
    }
    if (cut) Run({"mv", dest + "/" + name, src + "/"});
    else fs::remove_all(dest + "/" + name);
    return ours;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Duration(double s) {
    if (s >= 1) return Seconds(s);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", s * 1000);
    return text;
}

// The line under a row of medians: how many pairs, each side's spread.
void PrintSpread(const std::vector<double>& ours, const std::string& tool, const std::vector<double>& theirs) {
    std::printf("    medians of %zu pairs; Orvane %s to %s, %s%s to %s\n", ours.size(),
                Duration(*std::min_element(ours.begin(), ours.end())).c_str(),
                Duration(*std::max_element(ours.begin(), ours.end())).c_str(), tool.c_str(),
                Duration(*std::min_element(theirs.begin(), theirs.end())).c_str(),
                Duration(*std::max_element(theirs.begin(), theirs.end())).c_str());
}

// `pairs` pairs on the same data, each side first in turn; each side's
// median, and their spread on a line of its own.
void Paste(const char* what, const std::string& name, bool drawer, bool cut, double target, int pairs) {
    if (!Wanted(what)) return;
    const std::string source = home + "/Src/" + name;
    const std::map<std::string, std::string> expected[2] = {Digests(source, "openssl"), Digests(source, "sha256sum")};
    if (expected[0] != expected[1]) {
        std::printf("openssl and sha256sum disagree on %s\n", name.c_str());
        std::exit(1);
    }
    std::vector<double> ours, theirs;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool oursFirst = pair % 2;
        if (oursFirst) ours.push_back(OurPaste(name, drawer, cut, false, expected));
        theirs.push_back(TheirPaste(name, cut));
        if (!oursFirst) ours.push_back(OurPaste(name, drawer, cut, pair == 0, expected));
    }
    const std::string tool = cut ? "mv " : "cp -a ";
    const double o = Median(ours), t = Median(theirs);
    Print(what, Duration(o), tool + Duration(t), o / t, target, LoadAverage());
    PrintSpread(ours, tool, theirs);
}

void Delete() {
    const char* what = "delete 10,000-file tree";
    if (!Wanted(what)) return;
    std::vector<double> ours, theirs;
    for (int run = 0; run < CopyPairs(); ++run) {
        // Two copies made alike and written out alike.
        Run({"cp", "-a", home + "/Src/tree", home + "/Src/theirs"});
        Run({"cp", "-a", home + "/Src/tree", home + "/Src/ours"});
        Run({"sync"});
        // Each side starts with the other's deletions written out (else the
        // second pays for the first's journal), and they take turns to go first.
        const auto reference = [&] {
            double t = 0;
            Run({"rm", "-r", home + "/Src/theirs"}, &t);
            theirs.push_back(t);
            Run({"sync"});
        };
        // As a user's script: from rx's start until the tree is gone.
        const auto program = [&] {
            Rexx({"CHANGEPATH PATH=Home:Src", "SELECTNONE", "SELECTDRAWER NAME=ours"});
            const auto start = Clock::now();
            Rexx({"DELETE"});
            ours.push_back(
                std::chrono::duration<double>(WaitUntil([&] { return !fs::exists(home + "/Src/ours"); }) - start)
                    .count());
            Run({"sync"});
        };
        if (run % 2) program(), reference();
        else reference(), program();
        if (fs::exists(home + "/Src/ours")) {
            std::printf("the program did not delete the tree\n");
            std::exit(1);
        }
    }
    const double o = Median(ours), t = Median(theirs);
    Print(what, Duration(o), "rm -r " + Duration(t), o / t, 1.2, LoadAverage());
    PrintSpread(ours, "rm -r ", theirs);
}

void SetEnvironment() {
    const char* base = std::getenv("ORVANE_TABLE_BENCH_DIR");
    std::string pattern = std::string(base ? base : "/tmp") + "/orvane-table-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    root = fs::canonical(pattern).string();
    home = root + "/home";
    for (const char* d : {"home/Five", "home/Large", "home/Src", "home/Dest", "system"}) fs::create_directories(root + "/" + d);
    for (int i = 0; i < 5; ++i) std::ofstream(home + "/Five/file" + std::to_string(i) + ".txt") << "entry " << i << "\n";
    std::ofstream(root + "/answers") << "";
    ::setenv("ORVANE_HOME", home.c_str(), 1);
    ::setenv("ORVANE_SYSTEM", (root + "/system").c_str(), 1);
    ::setenv("ORVANE_RUNTIME_DIR", (root + "/run").c_str(), 1);  // made private by the program
    ::setenv("ORVANE_PROGDIR", ORVANE_DRAWER, 1);
    ::setenv("ORVANE_COMMANDS", TOOLS_DRAWER, 1);
    ::setenv("ORVANE_ANSWERS", (root + "/answers").c_str(), 1);
    ::setenv("ORVANE_RX_TIMEOUT_MS", "600000", 1);
    if (!std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--busy") == 0) StartHogs();
        else only = argv[i];
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SetEnvironment();
    std::printf("%-40s %12s  %-22s\n", "measure (default preferences)", "Orvane", "reference");
    StartUp();  // before the copy below starts: a second copy would hand its drawer to it
    {
        Program program("Home:Five");
        WaitFor("GETCURRENTPATH", "0 <Home:Five>", 120);
        // The slowest of as many round trips as a fill's samples, the window
        // idle: what the machine alone adds to an answer.
        std::vector<double> trips;
        for (int run = 0; run < kIdleAnswers; ++run) {
            double t = 0;
            Rexx({"GETCURRENTPATH"}, &t);
            trips.push_back(t);
        }
        rxRoundTrip = *std::min_element(trips.begin(), trips.end());
        idleSlowestAnswer = *std::max_element(trips.begin(), trips.end()) - rxRoundTrip;
        std::printf("   (an rx round trip alone, %.3f s, is taken off the drawer figures below; the slowest of %d\n"
                    "    answers of the idle window was %.3f s later than that)\n",
                    rxRoundTrip, kIdleAnswers, idleSlowestAnswer);
        std::printf("   (copy, move and delete as a user's script: from the start of an rx script sending the command\n"
                    "    until every file is whole at the destination (or gone), the rx round trip included. cp -a, mv\n"
                    "    and rm -r: from their spawn to their exit. Both start after a sync. Pairs on the same data,\n"
                    "    each side first in turn; each side's median, its spread on the line below)\n");
        if (Wanted(kOpenLarge) || Wanted("idle")) MakeLargeDrawer();
        OpenLargeDrawer(program);
        OpenMediaDrawer(program);
        Idle(program);
        fs::remove_all(home + "/Large");
        MakeTree(home + "/Src/tree", kSmallFiles);
        if (Wanted(kCopyBig)) MakeBigFile(home + "/Src/big");  // whatever part of its description chose it
        Run({"cp", "-a", home + "/Src", root + "/warm-up"});  // neither side is the first to fill memory
        fs::remove_all(root + "/warm-up");
        Paste(kCopyBig, "big", false, false, 1.2, CopyPairs());
        Paste("copy 10,000-file tree, one file system", "tree", true, false, 1.5, CopyPairs());
        Paste("move 10,000-file tree, one file system", "tree", true, true, 1.5, kMovePairs);
        Delete();
    }
    OpenHugeDrawer();  // with a copy of its own, for its peak memory
    fs::remove_all(root);
    return 0;
}
