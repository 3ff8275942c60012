#include "listing/content_fill.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "browse/browse_services.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/file_contents.h"
#include "listing/file_types.h"
#include "listing/special_rows.h"
#include "platform/datatypes/identify.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/namespace.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/background_release.h"
#include "support/bounded_copy.h"
#include "support/parallel_jobs.h"
#include "support/generic_list.h"
#include "support/heap_trim.h"
#include "support/pointer_index.h"
#include "window/window_services.h"

LONG ContentFillSignal = -1;

namespace {

using Clock = std::chrono::steady_clock;

// A turn applies results for about this long, then lets input in.
constexpr auto kTurn = std::chrono::milliseconds(15);
// Results found but not yet applied, at most: the worker waits beyond. A
// turn applies no more than these either, however fast the machine.
constexpr size_t kMostWaiting = 512;
// A fill of at least this many files gives its pages back as it ends.
constexpr size_t kTrimAfter = 1024;
// The index of a fill of at least this many records is made on a thread of
// its own: the kernel's pages for a million slots took a tenth of a second.
constexpr size_t kIndexAsideFrom = 65536;
// A name's bytes, its NUL among them, that the text block is made ready for.
constexpr size_t kNameBytesGuess = 24;
// A moment's wait for that index in a turn that takes records.
constexpr auto kIndexWait = std::chrono::milliseconds(1);

// Where a job's path and name start in the fill's one text block: a
// hundred thousand small strings would cost their frees at the end. A file
// of the drawer read keeps its name alone: its path is the drawer's and it.
struct Job {
    size_t path;  // kInDrawerRead for the drawer read's prefix and the name
    size_t name;
};
constexpr size_t kInDrawerRead = ~size_t(0);

struct Found {
    size_t job = 0;
    struct ContentNode record {};
};

// What the worker and the main thread share, behind the mutex.
struct Shared {
    std::mutex mutex;
    std::condition_variable room;
    std::deque<std::unique_ptr<Found>> found;
    size_t next = 0;  // position in order of the next job to take
    bool stop = false;
};

struct Fill {
    KnownIcons icons;
    FileContentsOptions options{};
    struct ContentNode seed {};  // the scan's texts of a plain file, which identification starts from
    std::vector<Job> jobs;
    std::string texts;  // the jobs' paths and names, each ended by a NUL
    std::vector<uint32_t> order;               // job numbers, rows on show first
    std::vector<uint32_t> positionOf;          // per job, its place in order
    std::vector<struct ContentNode*> records;  // per job; nullptr once applied or freed
    PointerIndex waiting;  // record to job, while its facts are still to come
    std::future<void> waitingMade;  // the index made aside; no record is in it before
    exec::Task* mainTask = nullptr;
    Shared shared;
    std::vector<std::thread> workers;
    GenericList* list = nullptr;
    // Search results show their types in rows made once: those rows are
    // made again for the records applied, and only while they are shown.
    bool resultRows = false;
    // The drawer read, found once: its files are looked for by their host
    // names there, with no look-up of the drawer per file.
    std::string drawerPrefix;  // the Amiga path its files' paths begin with
    std::string hostDrawer;    // its host path and a '/'
    std::unordered_set<const struct ContentNode*> applied;
    // Records given sound facts since the last repaint: their rows' cells
    // showed the empty facts until now.
    std::unordered_set<const struct ContentNode*> gainedSound;
    // The records are taken a part at a time (TakeContentFillRecords): the
    // next one to look at, and whether all have been.
    exec::MinNode* nextToTake = nullptr;
    bool taken = false;
};

std::unique_ptr<Fill> gFill;
bool TakeAllRecords();
std::atomic<std::thread::id> gMainThread;
size_t appliedLastTurn = 0;
std::atomic<size_t> readByWorkers{0};
size_t slotsMadeHere = 0;

std::string PathOf(const Fill& fill, const Job& j) {
    const char* name = fill.texts.c_str() + j.name;
    return j.path == kInDrawerRead ? fill.drawerPrefix + name : std::string(fill.texts.c_str() + j.path);
}

bool StillThere(const Fill& fill, const Job& j) {
    if (j.path != kInDrawerRead || fill.hostDrawer.empty()) return dos::ExistsAsSpelt(PathOf(fill, j).c_str());
    struct stat st {};
    return ::lstat((fill.hostDrawer + dos::AmigaToHostName(fill.texts.c_str() + j.name)).c_str(), &st) == 0 ||
           errno != ENOENT;
}

// The worker sees only the jobs' own copies of path and name and the seed,
// never the records, which the main thread may free at any time.
void Identify(const Fill& fill, size_t job, Found& into) {
    const Job& j = fill.jobs[job];
    into.job = job;
    ReleaseContentNode(&into.record);  // the scratch record may hold the facts of the one before
    CopyFileContentsFields(&into.record, &fill.seed, kAllFileContents);
    SetContentPath(&into.record, PathOf(fill, j).c_str());
    SetContentName(&into.record, fill.texts.c_str() + j.name);
    into.record.cn_EntryType = ET_FILE;
    // A file gone since the read keeps the scan's texts until the next read
    // drops its row. Identifying it would look for it in every case, and
    // while the drawer keeps changing (files deleted by another program)
    // each such look reads the whole drawer again.
    if (!StillThere(fill, j)) return;
    IdentifyFileContents(&into.record, fill.options);
}

// The next job in order, or false when none is left or the fill stops.
bool TakeJob(Fill& fill, size_t& job, bool waitForRoom) {
    std::unique_lock lock(fill.shared.mutex);
    if (waitForRoom)
        fill.shared.room.wait(lock, [&] { return fill.shared.stop || fill.shared.found.size() < kMostWaiting; });
    if (fill.shared.stop || fill.shared.next >= fill.order.size()) return false;
    job = fill.order[fill.shared.next++];
    return true;
}

// The workers keep the program's priority: lowered, they starved beside a
// busy machine's other work (the facts took five times as long) and the
// window answered no sooner, since the fill's turns then lasted longer.
void Work(Fill* fill, ULONG signal) {
    size_t job = 0;
    while (TakeJob(*fill, job, true)) {
        auto found = std::make_unique<Found>();
        Identify(*fill, job, *found);
        bool first = false;
        {
            std::lock_guard lock(fill->shared.mutex);
            first = fill->shared.found.empty();
            fill->shared.found.push_back(std::move(found));
        }
        if (first) exec::Signal(fill->mainTask, signal);
        ++readByWorkers;
    }
    // What only several workers needed goes with the last of them, off the
    // main thread: closing a type database takes a while.
    datatypes::ReleaseSpareIdentifiers();
}

// Records are freed on the main thread only; other threads free other nodes.
void Forget(GenericNode* node) {
    if (std::this_thread::get_id() != gMainThread.load() || !gFill) return;
    // Still linked here: the records not taken yet go on from the one after.
    auto* link = reinterpret_cast<exec::MinNode*>(node);
    if (!gFill->taken && link == gFill->nextToTake && link->mln_Succ) gFill->nextToTake = link->mln_Succ;
    if (gFill->waitingMade.valid()) return;
    auto* record = static_cast<struct ContentNode*>(node);
    gFill->applied.erase(record);
    gFill->gainedSound.erase(record);
    const uint32_t job = gFill->waiting.Find(record);
    if (job == PointerIndex::kNone) return;
    gFill->records[job] = nullptr;
    gFill->waiting.Remove(record);
}

void Apply(Fill& fill, const Found& found) {
    struct ContentNode* r = fill.records[found.job];
    if (!r) return;
    const bool hadSound = r->cn_Audio != nullptr;
    CopyFileContentsFields(r, &found.record, fill.options);
    if (!hadSound && r->cn_Audio) fill.gainedSound.insert(r);
    if (fill.resultRows) fill.applied.insert(r);
    fill.records[found.job] = nullptr;
    fill.waiting.Remove(r);
}

bool Shown(const Fill& fill) {
    return fill.list == ContentList && LBLocation == (fill.resultRows ? LBL_SEARCH : LBL_CONTENT);
}

void Repaint(bool widthsToo) {
    if (!gFill || !Shown(*gFill)) return;
    if (!gFill->resultRows) {
        ShowSoundFactsOf(gFill->gainedSound);
        gFill->gainedSound.clear();
    }
    if (gFill->resultRows) {
        if (gFill->applied.empty()) return;
        RefreshResultRows(gFill->applied);
        gFill->applied.clear();
    }
    // Only auto-fit widths follow the texts; measuring them walks every row.
    gadgets::ListBrowserTextsChanged(Objects[OID_CONTENT], widthsToo && Prefs && Prefs->AutoFitColumns ? TRUE : FALSE);
}

void JoinWorkers(Fill& fill) {
    for (std::thread& worker : fill.workers) worker.join();
    fill.workers.clear();
}

// The workers end and the fill's tables go on a thread of their own: the
// workers' last step (closing their type databases) and a large drawer's
// tables would hold the main thread for a turn.
void Finish() {
    if (!gFill) return;
    {
        std::lock_guard lock(gFill->shared.mutex);
        gFill->shared.stop = true;
    }
    gFill->shared.room.notify_all();
    Vek_WatchNodeRelease(nullptr);
    // A large drawer left while it filled: its list was freed (and the heap
    // trimmed) before the fill's own tables and the results still waiting.
    // A fill that ended whole freed its results turn by turn, for reuse.
    const bool left = gFill->jobs.size() >= kTrimAfter && !gFill->waiting.Empty();
    ReleaseInBackground([fill = std::shared_ptr<Fill>(std::move(gFill)), left]() mutable {
        JoinWorkers(*fill);
        fill.reset();
        if (left) GiveFreeHeapBack();
    });
}

// The results the worker left, taken in one go.
std::deque<std::unique_ptr<Found>> TakeFound(Fill& fill, size_t most) {
    std::deque<std::unique_ptr<Found>> taken;
    {
        std::lock_guard lock(fill.shared.mutex);
        while (!fill.shared.found.empty() && taken.size() < most) {
            taken.push_back(std::move(fill.shared.found.front()));
            fill.shared.found.pop_front();
        }
    }
    fill.shared.room.notify_all();
    return taken;
}

// Files are read in parallel where cores are free for it; one core stays
// for the window. Identification is nearly all computing (the type
// database's tests), so every further core shortens a large fill. Each
// further worker costs a copy of the type database (about 20 ms to load and
// 8 MB, given back as the fill ends), which only a larger drawer repays.
unsigned Workers(size_t jobs) {
    constexpr size_t kJobsPerWorker = 256;
    constexpr unsigned kMostWorkers = 8;
    return std::max(1u, WorkersFor(jobs + kJobsPerWorker, kJobsPerWorker, kMostWorkers));
}

void RaiseSignal() {
    if (ContentFillSignal >= 0) exec::Signal(exec::FindTask(nullptr), 1u << ContentFillSignal);
}

void StartWorkers(Fill& fill) {
    fill.mainTask = exec::FindTask(nullptr);
    const unsigned workers = Workers(fill.jobs.size());
    for (unsigned i = 0; i < workers; ++i) fill.workers.emplace_back(Work, &fill, 1u << ContentFillSignal);
}

}  // namespace

BOOL SetUpContentFill() {
    if (ContentFillSignal < 0) ContentFillSignal = exec::AllocSignal(-1);
    return TRUE;  // without a signal, each fill runs at once as a drawer is read
}

void EndContentFill() {
    Finish();
    WaitForBackgroundReleases();  // the workers end before the program does
    if (ContentFillSignal >= 0) exec::FreeSignal(BYTE(ContentFillSignal));
    ContentFillSignal = -1;
}

void StopContentFill() {
    TakeAllRecords();
    // Another tab's records stay and are shown again later: they get all
    // their types now rather than keep the scan's texts for good.
    if (gFill && gFill->list != ContentList && !gFill->resultRows)
        FillContentsNow();
    else
        Finish();
}

void MoveContentFill(GenericList* from, GenericList* to) {
    if (gFill && gFill->list == from) gFill->list = to;
}

void DropContentFillOf(GenericList* list) {
    if (gFill && gFill->list == list) Finish();
}

BOOL ContentFillRunning() { return gFill && (!gFill->taken || !gFill->waiting.Empty()) ? TRUE : FALSE; }
size_t ContentFillAppliedLastTurn() { return appliedLastTurn; }
size_t ContentFillReadByWorkers() { return readByWorkers; }
size_t ContentFillIndexSlotsMadeHere() { return slotsMadeHere; }

namespace {

void FindDrawerRead(Fill& fill) {
    std::string host;
    struct stat st {};
    const size_t length = std::strlen(CurrentPath);
    if (length == 0 || !dos::AmigaToHostPath(CurrentPath, host) || ::stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;
    fill.drawerPrefix = CurrentPath;
    if (CurrentPath[length - 1] != ':' && CurrentPath[length - 1] != '/') fill.drawerPrefix += '/';
    fill.hostDrawer = host == "/" ? host : host + "/";
}

// A large drawer's index is made at its size at once, not grown, and aside.
void MakeIndex(Fill& fill, size_t entries) {
    if (entries >= kIndexAsideFrom) {
        try {
            fill.waitingMade = std::async(std::launch::async, [index = &fill.waiting, entries] { index->Reserve(entries); });
            return;
        } catch (const std::system_error&) {
        }  // no thread to be had: here
    }
    fill.waiting.Reserve(entries);
    slotsMadeHere += entries;
}

void Start(const FileContentsOptions& options, bool resultRows) {
    Finish();
    readByWorkers = 0;
    if (!ContentList || !ReadsContents(options)) return;
    auto fill = std::make_unique<Fill>();
    fill->resultRows = resultRows;
    fill->options = options;
    fill->options.icons = &fill->icons;
    fill->list = ContentList;
    if (!resultRows) FindDrawerRead(*fill);
    // A large drawer's tables are made at their size at once, not grown.
    const auto entries = size_t(std::max(0L, long(Vek_GenericListCount(ContentList))));
    MakeIndex(*fill, entries);
    fill->records.reserve(entries);
    fill->jobs.reserve(entries);
    fill->order.reserve(entries);
    fill->positionOf.reserve(entries);
    // Room for most drawers' names: grown in doublings, a million names
    // were copied whole twice, with the pages of each new block, in one step.
    fill->texts.reserve(entries * kNameBytesGuess);
    fill->nextToTake = ContentList->gl_List.mlh_Head;
    gFill = std::move(fill);
    gMainThread.store(std::this_thread::get_id());
    Vek_WatchNodeRelease(&Forget);
}

// Whether the index is there for records to be taken, waiting up to `wait`.
bool IndexMade(Fill& fill, std::chrono::milliseconds wait) {
    if (!fill.waitingMade.valid()) return true;
    if (fill.waitingMade.wait_for(wait) != std::future_status::ready) return false;
    fill.waitingMade.get();
    return true;
}

// Whether a record's path is the drawer read's prefix and its name.
bool InDrawerRead(const Fill& fill, const struct ContentNode* r) {
    const std::string_view path = ContentPath(r), prefix = fill.drawerPrefix;
    return !prefix.empty() && path.starts_with(prefix) && path.substr(prefix.size()) == r->cn_Name;
}

// The plain files among the next `most` records become jobs, in the order
// of the list; once the last is taken, the fill ends if it has none.
size_t TakeRecords(Fill& fill, size_t most) {
    IndexMade(fill, std::chrono::hours(1));
    size_t looked = 0;
    auto*& n = fill.nextToTake;
    for (; n->mln_Succ && looked < most; n = n->mln_Succ, ++looked) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (r->cn_EntryType != ET_FILE) continue;
        fill.order.push_back(uint32_t(fill.jobs.size()));
        fill.positionOf.push_back(uint32_t(fill.jobs.size()));
        fill.waiting.Add(r, uint32_t(fill.jobs.size()));
        fill.records.push_back(r);
        size_t path = kInDrawerRead;
        if (!InDrawerRead(fill, r)) {
            path = fill.texts.size();
            fill.texts.append(ContentPath(r)).push_back('\0');
        }
        const size_t name = fill.texts.size();
        fill.texts.append(r->cn_Name).push_back('\0');
        fill.jobs.push_back({path, name});
    }
    if (n->mln_Succ) return looked;
    fill.taken = true;
    if (fill.jobs.empty()) {
        Finish();
        return looked;
    }
    CopyFileContentsFields(&fill.seed, fill.records.front(), kAllFileContents);
    return looked;
}

// What needs the whole fill takes the records not taken yet first; FALSE
// when no fill is left.
bool TakeAllRecords() {
    if (gFill && !gFill->taken) TakeRecords(*gFill, ~size_t(0));
    return gFill != nullptr;
}

}  // namespace

void StartContentFill() { Start(CurrentFileContentsOptions(), false); }

BOOL TakeContentFillRecords(ULONG most, ULONG* looked) {
    const size_t seen = gFill && !gFill->taken && IndexMade(*gFill, kIndexWait) ? TakeRecords(*gFill, most) : 0;
    if (looked) *looked = ULONG(seen);
    return !gFill || gFill->taken ? TRUE : FALSE;
}

void StartResultsContentFill() {
    Start(SearchResultContentsOptions(), true);
    TakeAllRecords();
}

void ResumeContentFill() {
    if (!TakeAllRecords() || !Shown(*gFill)) return;
    if (ContentFillSignal < 0)
        FillContentsNow();  // no signal to be told by, as in RunContentFill
    else
        RaiseSignal();
}

void RunContentFill(ULONG firstShown, ULONG rows) {
    if (!TakeAllRecords() || gFill->list != ContentList || !gFill->workers.empty()) return;
    std::vector<size_t> shown;
    ULONG row = 0;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ && row < firstShown + rows; n = n->mln_Succ, ++row) {
        if (row < firstShown) continue;
        const uint32_t job = gFill->waiting.Find(n);
        if (job != PointerIndex::kNone) shown.push_back(job);
    }
    size_t to = 0;  // nothing is taken before the workers start
    for (size_t job : shown) {
        const size_t from = gFill->positionOf[job];
        if (from < to) continue;  // taken already
        const size_t other = gFill->order[to];
        std::swap(gFill->order[from], gFill->order[to]);
        gFill->positionOf[job] = uint32_t(to);
        gFill->positionOf[other] = uint32_t(from);
        ++to;
    }
    if (ContentFillSignal < 0) {
        FillContentsNow();  // no signal to be told by: the old way, all at once
        return;
    }
    StartWorkers(*gFill);
}

BOOL ApplyContentFill() {
    appliedLastTurn = 0;
    // Hidden result rows could not be made again: their fill waits; one
    // still taking its records has nothing found yet.
    if (!gFill || !gFill->taken || (gFill->resultRows && !Shown(*gFill))) return FALSE;
    const auto end = Clock::now() + kTurn;
    for (;;) {
        auto taken = TakeFound(*gFill, std::min<size_t>(64, kMostWaiting - appliedLastTurn));
        for (auto& found : taken) Apply(*gFill, *found);
        appliedLastTurn += taken.size();
        if (taken.empty() || appliedLastTurn == kMostWaiting || Clock::now() >= end) break;
    }
    const bool applied = appliedLastTurn > 0;
    if (gFill->waiting.Empty()) {
        Repaint(true);
        Finish();
        return applied ? TRUE : FALSE;
    }
    Repaint(false);
    bool more = false;
    {
        std::lock_guard lock(gFill->shared.mutex);
        more = !gFill->shared.found.empty();
    }
    if (more) RaiseSignal();
    return applied ? TRUE : FALSE;
}

void FillContentsNow() {
    if (!TakeAllRecords() || (gFill->resultRows && !Shown(*gFill))) return;
    // The main thread takes jobs as the workers do, so all work at once; a
    // sort that waits for the fill before the rows show starts them itself.
    if (gFill->workers.empty() && ContentFillSignal >= 0) StartWorkers(*gFill);
    size_t job = 0;
    auto scratch = std::make_unique<Found>();
    while (TakeJob(*gFill, job, false)) {
        Identify(*gFill, job, *scratch);
        Apply(*gFill, *scratch);
        for (auto& found : TakeFound(*gFill, kMostWaiting)) Apply(*gFill, *found);
    }
    // What the worker still had in hand.
    {
        std::lock_guard lock(gFill->shared.mutex);
        gFill->shared.stop = true;
    }
    gFill->shared.room.notify_all();
    JoinWorkers(*gFill);
    for (auto& found : TakeFound(*gFill, ~size_t(0))) Apply(*gFill, *found);
    Repaint(true);
    Finish();
}

void FillEntryNow(const struct ContentNode* record) {
    if (!record || !TakeAllRecords()) return;
    const uint32_t job = gFill->waiting.Find(record);
    if (job == PointerIndex::kNone) return;
    // The worker may identify it too: its result then finds nothing waiting.
    auto found = std::make_unique<Found>();
    Identify(*gFill, job, *found);
    Apply(*gFill, *found);
    if (gFill->resultRows || !gFill->gainedSound.empty()) Repaint(false);
}
