// The paste engine and delete against the host's own tools on the same
// data: a 1 GiB file and a tree of 10,000 small files copied and moved
// between two drawers of one file system, and between two file systems when
// /dev/shm is one; the tree deleted. Prints each pair of wall times and
// their ratio (target at most 1.2), and a smart rename of 20,000 files beside
// as many rename calls. An argument runs only the cases whose
// description holds it ("tree", "move", "GiB" ...).
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "bench/bench_machine.h"
#include "bench/bench_program.h"
#include "browse/browse_services.h"
#include "fileops/clipboard.h"
#include "fileops/delete_files.h"
#include "fileops/fileops_services.h"
#include "fileops/fileops_globals.h"
#include "fileops/paste.h"
#include "fileops/progress_window.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "platform/dos/dos.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/infodata_class.h"
#include "support/memory.h"
#include "window/window_services.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSmallFiles = 10000;
constexpr size_t kBigFile = size_t(1) << 30;

std::string tmp, root;
bool otherFileSystem = false;

// Two volumes: "data:" and "Home:", in one host directory (one file system),
// and "shm:" on /dev/shm when that is a file system of its own.
void MakeMachine() {
    const BenchMachine machine = MakeBenchDrawers("fileopsbench", std::getenv("ORVANE_FILEOPS_BENCH_DIR"), nullptr, {"shm"});
    tmp = machine.tmp;
    root = machine.root;
    struct stat a {}, b {};
    std::string shm = "/dev/shm/orvane-fileopsbench-" + std::to_string(::getpid());
    if (::stat("/dev/shm", &b) == 0 && ::stat(tmp.c_str(), &a) == 0 && a.st_dev != b.st_dev &&
        fs::create_directories(shm)) {
        fs::remove(root + "/shm");
        fs::create_directory_symlink(shm, root + "/shm");
        otherFileSystem = true;
    }
    StartBenchNamespace(machine, "48 28 0:9 / /shm rw - ext4 /dev/sdb1 rw\n");
}

void SetUpProgram() {
    SetUpBenchProgram([] { Prefs->ProcessInfoFiles = FALSE; });
    InfoData_Init();
    CCP_CreateClipboard();
    ProgressCloseDelayMs = 0;
    intuition::EnableScriptedAnswers(true);  // nothing may ask
}

void MakeSmallTree(const std::string& host) {
    for (int i = 0; i < kSmallFiles; ++i) {
        const std::string dir = host + "/d" + std::to_string(i % 100);
        if (i < 100) fs::create_directories(dir);
        std::ofstream(dir + "/f" + std::to_string(i)) << std::string(size_t(i % 4096), 'x');
    }
}

void MakeBigFile(const std::string& host) {
    const int fd = ::open(host.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    std::vector<char> block(1 << 20, 'b');
    for (size_t done = 0; done < kBigFile; done += block.size())
        if (::write(fd, block.data(), block.size()) != ssize_t(block.size())) std::abort();
    ::close(fd);
}

double Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One record of the clipboard: the entry `name` of the Amiga drawer.
void Clip(const std::string& drawer, const std::string& name, bool drawerEntry, bool cut) {
    CCP_EmptyClipboardList();
    struct ClipboardNode* r = CCP_NewClipboardNode();
    r->cl_Action = cut ? 1 : 0;
    r->cl_Type = drawerEntry ? ET_DRAWER : ET_FILE;
    BoundedCopy(r->cl_Name, name.c_str(), sizeof r->cl_Name);
    std::snprintf(r->cl_Path, sizeof r->cl_Path, "%s%s[:]%s", drawer.c_str(), drawer.back() == ':' ? "" : "/",
                  name.c_str());
    ClipCount = 1;
    if (!CCP_OpenClipboard() || !CCP_WriteClipboard()) std::abort();
    CCP_CloseClipboard();
    CCP_EmptyClipboardList();
}

double PasteSeconds(const std::string& into) {
    LBLocation = LBL_CONTENT;
    BoundedCopy(CurrentPath, "Home:", sizeof CurrentPath);
    Code = 999;
    BoundedCopy(Misc4Buffer, into.c_str(), sizeof Misc4Buffer);
    const auto start = Clock::now();
    PasteTo();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double DeleteSeconds(const std::string& drawer, const std::string& name) {
    BoundedCopy(CurrentPath, drawer.c_str(), sizeof CurrentPath);
    if (!ScanDrawer()) std::abort();
    for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ) {
        auto* record = reinterpret_cast<struct ContentNode*>(RowRecord(row));
        gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, name == record->cn_Name, utility::TAG_END);
    }
    const auto start = Clock::now();
    DeleteFiles(FALSE);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Print(const char* what, double ours, const char* tool, double theirs) {
    std::printf("%-44s %8.3f s   %-10s %8.3f s   ratio %5.2f%s\n", what, ours, tool, theirs, ours / theirs,
                ours / theirs <= 1.2 ? "" : "  (over 1.2)");
}

// The cases whose description holds this text (all when empty).
std::string only;

// Both sides once; the pair of wall times (ours, theirs). The data is back
// where it was afterwards.
std::pair<double, double> TimeBoth(const std::string& fromVolume, const std::string& fromHost,
                                   const std::string& toVolume, const std::string& toHost, const std::string& name,
                                   bool drawer, bool cut) {
    const std::string theirsTarget = toHost + "/ref";
    fs::create_directories(theirsTarget);
    // Each run starts with nothing left to write out: else the second pays
    // for writing out what the first left in memory.
    Run({"sync"});
    const double theirs = cut ? Run({"mv", fromHost + "/" + name, theirsTarget + "/"})
                              : Run({"cp", "-a", fromHost + "/" + name, theirsTarget + "/"});
    if (cut) Run({"mv", theirsTarget + "/" + name, fromHost + "/"});  // back for our run
    // Their copy goes before our run, so that ours gets back the memory
    // theirs took: on a virtual machine, memory the guest has not used yet
    // costs many times more to fill.
    fs::remove_all(theirsTarget);
    Clip(fromVolume, name, drawer, cut);
    Run({"sync"});
    const double ours = PasteSeconds(toVolume);
    if (cut) Run({"mv", toHost + "/" + name, fromHost + "/"});  // the data back for the next case
    else fs::remove_all(toHost + "/" + name);
    return {ours, theirs};
}

void Compare(const char* what, const std::string& fromVolume, const std::string& fromHost, const std::string& toVolume,
             const std::string& toHost, const std::string& name, bool drawer, bool cut) {
    if (std::string(what).find(only) == std::string::npos) return;
    auto [ours, theirs] = TimeBoth(fromVolume, fromHost, toVolume, toHost, name, drawer, cut);
    // On a shared machine one run says little: the best of three runs of
    // each side is compared, of five for a case done in milliseconds.
    for (int run = 1; run < (theirs < 0.05 ? 5 : 3); ++run) {
        const auto [o, t] = TimeBoth(fromVolume, fromHost, toVolume, toHost, name, drawer, cut);
        ours = std::min(ours, o);
        theirs = std::min(theirs, t);
    }
    Print(what, ours, cut ? "mv" : "cp -a", theirs);
}

// A batch rename of 20,000 files selected with an icon among them, shown as
// its own entry, beside as many rename calls in a loop: a look-up of each
// icon through the whole list once made the batch stand for 23 s first.
void CompareSmartRename(const std::string& data) {
    const char* what = "smart rename of 20,000 files, icons shown";
    if (std::string(what).find(only) == std::string::npos) return;
    constexpr int kFiles = 2 * kSmallFiles;
    const std::string drawer = data + "/renames";
    fs::create_directories(drawer);
    for (int i = 0; i < kFiles; ++i) std::ofstream(drawer + "/f" + std::to_string(100000 + i));
    std::ofstream(drawer + "/f100000.info") << "icon";
    Prefs->ProcessInfoFiles = TRUE;
    BoundedCopy(CurrentPath, "data:renames", sizeof CurrentPath);
    if (!ScanDrawer()) std::abort();
    for (exec::Node* row = lblist2->lh_Head; row->ln_Succ; row = row->ln_Succ)
        gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    constexpr LONG kRenameOk = 24;  // the window's OK button
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{kRenameOk, "16=4;17=2"});  // numbered from 2
    Run({"sync"});
    auto start = Clock::now();
    SmartRenameFiles();
    const double ours = std::chrono::duration<double>(Clock::now() - start).count();
    Prefs->ProcessInfoFiles = FALSE;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(drawer)) names.push_back(e.path().filename().string());
    Run({"sync"});
    start = Clock::now();
    for (size_t i = 0; i < names.size(); ++i)
        if (::rename((drawer + "/" + names[i]).c_str(), (drawer + "/g" + std::to_string(i)).c_str()) != 0) std::abort();
    const double theirs = std::chrono::duration<double>(Clock::now() - start).count();
    Print(what, ours, "rename(2)", theirs);
    fs::remove_all(drawer);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) only = argv[1];
    MakeMachine();
    SetUpProgram();
    const std::string data = root + "/data", home = root + "/home/user", shm = root + "/shm";
    MakeSmallTree(data + "/tree");
    if (only.empty() || only.find("GiB") != std::string::npos) MakeBigFile(data + "/big");
    // One copy made and thrown away first, so that neither side is the first
    // to fill memory the machine has not used yet.
    Run({"cp", "-a", data, root + "/warm-up"});
    fs::remove_all(root + "/warm-up");
    std::printf("tree of %d files, file of %zu bytes; a moved file is on disk (fsync) before its source goes\n",
                kSmallFiles, kBigFile);
    Compare("copy 1 GiB file, one file system", "data:", data, "Home:", home, "big", false, false);
    Compare("copy 10,000-file tree, one file system", "data:", data, "Home:", home, "tree", true, false);
    Compare("move 10,000-file tree, one volume", "data:", data, "data:moved", data + "/moved", "tree", true, true);
    Compare("move 10,000-file tree, two volumes", "data:", data, "Home:", home, "tree", true, true);
    if (otherFileSystem) {
        Compare("copy 1 GiB file, two file systems", "data:", data, "shm:", shm, "big", false, false);
        Compare("copy 10,000-file tree, two file systems", "data:", data, "shm:", shm, "tree", true, false);
        Compare("move 10,000-file tree, two file systems", "data:", data, "shm:", shm, "tree", true, true);
    } else {
        std::printf("(no second file system: /dev/shm is missing or on the same one)\n");
    }
    if (std::string("delete 10,000-file tree").find(only) != std::string::npos) {
        // Two copies made alike and written out alike: a tree still only in
        // memory goes faster than one on the disk, whoever deletes it.
        Run({"cp", "-a", data + "/tree", data + "/theirs"});
        Run({"cp", "-a", data + "/tree", data + "/ours"});
        Run({"sync"});
        const double theirs = Run({"rm", "-r", data + "/theirs"});
        const double ours = DeleteSeconds("data:", "ours");
        Print("delete 10,000-file tree", ours, "rm -r", theirs);
    }
    CompareSmartRename(data);
    fs::remove_all(tmp);
    if (otherFileSystem) fs::remove_all("/dev/shm/orvane-fileopsbench-" + std::to_string(::getpid()));
    return 0;
}
