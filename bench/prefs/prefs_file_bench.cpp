// Reading and writing a preferences file of about 10 MB, in two shapes a
// user has met: 160,000 distinct keys this version does not know (a damaged
// or hostile file) and 100,000 bookmarks. Each read is shown beside
// `xmllint --noout` on the same file (skipped when it is not installed) and
// beside Python's XML parser (skipped without python3). Prints the ratios
// and fails (exit code 1) when a read takes more than 3 times xmllint.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_ram_system.h"
#include "bench/bench_reporter.h"
#include "platform/application/prefsobjects.h"
#include "platform/dos/commands.h"
#include "platform/dos/namespace.h"

extern char** environ;

namespace {

struct Shape {
    const char* name;
    const char* amigaPath;
    std::string (*entries)();
};

std::string UnknownKeys() {
    std::string text;
    for (int i = 0; i < 160000; ++i)
        text += "<key>LaterSetting" + std::to_string(i) + "</key><string>value " + std::to_string(i) + "</string>\n";
    return text;
}

std::string Bookmarks() {
    std::string text = "<key>Bookmarks</key><array>\n";
    for (int i = 0; i < 100000; ++i)
        text += "<array><integer>13</integer><string>Bookmark " + std::to_string(i) +
                "</string><string>Work:Projects/" + std::to_string(i) + "</string></array>\n";
    return text + "</array>\n";
}

const Shape kShapes[] = {{"unknown keys", "RAM:unknown-keys.xml", UnknownKeys},
                         {"bookmarks", "RAM:bookmarks.xml", Bookmarks}};
std::map<std::string, std::string> hostPaths;

bool Run(std::vector<const char*> args) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, const_cast<char* const*>(args.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Read(const Shape& s) {
    application::PrefsObject* dict = application::PrefsDictionary();
    const bool ok = application::ReadPrefs(dict, s.amigaPath) == 0 && application::DictCount(dict) > 0;
    application::PrefsRelease(dict);
    return ok;
}

bool ReadAndWrite(const Shape& s) {
    application::PrefsObject* dict = application::PrefsDictionary();
    const bool ok = application::ReadPrefs(dict, s.amigaPath) == 0 &&
                    application::WritePrefs(dict, (std::string(s.amigaPath) + ".saved").c_str()) == 0;
    application::PrefsRelease(dict);
    return ok;
}

void Register(const std::string& name, std::function<bool()> run) {
    benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) {
        for (auto _ : state)
            if (!run()) state.SkipWithError("failed");
    })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

bool SetUpSystem(const std::string& tmp) {
    std::string ram;
    if (!StartRamBenchSystem(tmp, ram)) return false;
    for (const Shape& s : kShapes) {
        const std::string host = ram + "/" + (std::string(s.amigaPath).substr(4));
        std::ofstream(host) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pobjects version=\"1.0\"><dict>\n"
                            << s.entries() << "</dict></pobjects>\n";
        hostPaths[s.name] = host;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvane-prefs-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) return 2;
    const std::string tmp = pattern;
    int result = 2;
    if (SetUpSystem(tmp)) {
        const bool xmllint = !dos::FindOnHostPath("xmllint").empty();
        const bool python = !dos::FindOnHostPath("python3").empty();
        for (const Shape& s : kShapes) {
            const std::string host = hostPaths[s.name];
            std::printf("%s: %.1f MB\n", s.name, double(std::filesystem::file_size(host)) / 1e6);
            Register(std::string("read (ours), ") + s.name, [&s] { return Read(s); });
            Register(std::string("read and write (ours), ") + s.name, [&s] { return ReadAndWrite(s); });
            if (xmllint)
                Register(std::string("xmllint --noout, ") + s.name,
                         [host] { return Run({"xmllint", "--noout", host.c_str()}); });
            if (python)
                Register(std::string("python3 ElementTree, ") + s.name, [host] {
                    return Run({"python3", "-c", "import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])",
                                host.c_str()});
                });
        }
        SecondsReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        result = 0;
        for (const Shape& s : kShapes) {
            const double ours = reporter.seconds[std::string("read (ours), ") + s.name];
            const double lint = reporter.seconds[std::string("xmllint --noout, ") + s.name];
            if (lint <= 0) continue;
            std::printf("%s: read %.0f ms, xmllint %.0f ms, ratio %.2f (at most 3)\n", s.name, ours * 1e3,
                        lint * 1e3, ours / lint);
            if (ours > 3 * lint) result = 1;
        }
    }
    std::filesystem::remove_all(tmp);
    return result;
}
