// A drawer of 2,000 MP3 files opened with the default preferences, once with
// the audio columns hidden and once with them shown (each file's ID3 tag and
// MPEG facts read as its type is), side by side in one run: rows shown and
// every file's facts complete, best of 3 rounds each, and the ratio.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_machine.h"
#include "bench/bench_media.h"
#include "bench/bench_program.h"
#include "browse/browse_services.h"
#include "common/prefs_defaults.h"
#include "listing/column_sets.h"
#include "listing/content_fill.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "window/image_table.h"
#include "window/window_services.h"

// The sound page's bar lives with the window's images, which a drawer does not need.
intuition::Object* SoundProgressImage = nullptr;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 2000;

std::string MakeMachine() {
    const BenchMachine machine = MakeBenchDrawers("mp3bench", nullptr, nullptr, {"data/music"});
    StartBenchNamespace(machine);
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = machine.root + "/data/music/Track_" + std::to_string(i) + ".mp3";
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd < 0) std::abort();
        const std::vector<uint8_t> bytes = BenchMp3(i);
        (void)!::write(fd, bytes.data(), bytes.size());
        ::close(fd);
    }
    return machine.tmp;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Opening {
    double rows = 1e9;      // ScanDrawer: rows shown
    double complete = 1e9;  // every type (and tag) in
};

// Opens the drawer and applies the fill's turns as the main loop does.
Opening Open() {
    const auto start = Clock::now();
    BoundedCopy(CurrentPath, "data:music", sizeof CurrentPath);
    if (!ScanDrawer()) std::abort();
    Opening o{Since(start), 0};
    while (ContentFillRunning()) {
        exec::Wait(1u << ContentFillSignal);
        ApplyContentFill();
    }
    o.complete = Since(start);
    return o;
}

Opening Best(bool audioColumns) {
    ColInfo_GetMP3 = audioColumns ? TRUE : FALSE;
    Opening best;
    for (int round = 0; round < 3; ++round) {
        const Opening o = Open();
        best.rows = std::min(best.rows, o.rows);
        best.complete = std::min(best.complete, o.complete);
    }
    return best;
}

// How many of the shown records have a title and a duration: with the audio
// columns every one, else none.
int WithTags() {
    int n = 0;
    for (exec::MinNode* node = exec::GetHead(&ContentList->gl_List); node; node = exec::GetSucc(node)) {
        const auto* r = reinterpret_cast<const struct ContentNode*>(node);
        n += AudioOf(r).cn_Title[0] && AudioOf(r).cn_DurationText[0];
    }
    return n;
}

}  // namespace

int main() {
    const std::string tmp = MakeMachine();
    SetUpBenchProgram(ApplyPrefsDefaults);
    SetUpContentFill();
    LsLongSeconds(tmp + "/root/data/music");  // warm the page cache
    const Opening without = Best(false);
    const int taggedWithout = WithTags();
    const Opening with = Best(true);
    const int taggedWith = WithTags();
    std::printf("drawer of %d MP3 files, default preferences, best of 3 rounds\n", kFiles);
    std::printf("%-36s %9s %9s %7s\n", "", "without", "with", "ratio");
    std::printf("%-36s %9.3f %9.3f %7.2f\n", "rows shown (s)", without.rows, with.rows, with.rows / without.rows);
    std::printf("%-36s %9.3f %9.3f %7.2f   (target <= 1.5)\n", "types and audio facts complete (s)",
                without.complete, with.complete, with.complete / without.complete);
    std::printf("%-36s %9d %9d\n", "files with title and duration", taggedWithout, taggedWith);
    EndContentFill();
    FreeContentList(TRUE);
    fs::remove_all(tmp);
    return 0;
}
