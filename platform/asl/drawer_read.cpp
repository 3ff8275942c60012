#include "platform/asl/drawer_read.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "platform/dos/errors.h"
#include "platform/dos/examine.h"
#include "platform/dos/leftover_replacements.h"
#include "platform/dos/locks.h"
#include "platform/dos/paths.h"
#include "platform/utility/strings.h"

namespace asl::detail {

struct DrawerRead::State {
    std::mutex lock;
    std::condition_variable finished;
    std::vector<RequesterEntry> arrived;
    bool done = false;
    LONG error = 0;
    std::atomic<bool> cancelled{false};
};

namespace {

using Clock = std::chrono::steady_clock;
// Often enough that the rows appear as they are read, seldom enough that
// handing them over costs nothing worth counting.
constexpr auto kHandOverEvery = std::chrono::milliseconds(20);
constexpr size_t kJoinedPathSize = 1024;

EntryKind KindOf(const dos::ExamineData& d, const std::string& drawer) {
    switch (d.Type & dos::FSO_TYPE_MASK) {
    case dos::FSO_TYPE_DIRECTORY: return EntryKind::Drawer;
    // A link shows as what it leads to.
    case dos::FSO_TYPE_SOFTLINK: return IsDrawer(JoinedPath(drawer, d.Name)) ? EntryKind::Drawer : EntryKind::File;
    default: return EntryKind::File;
    }
}

// The batch is put in order here, off the requester's thread, which then
// only merges it in.
void HandOver(DrawerRead::State& state, std::vector<RequesterEntry>& batch) {
    std::sort(batch.begin(), batch.end(), ComesBefore);
    std::lock_guard hold(state.lock);
    if (state.arrived.empty()) {
        state.arrived.swap(batch);
    } else {
        const auto middle = state.arrived.insert(state.arrived.end(), std::make_move_iterator(batch.begin()),
                                                 std::make_move_iterator(batch.end()));
        std::inplace_merge(state.arrived.begin(), middle, state.arrived.end(), ComesBefore);
    }
    batch.clear();
}

LONG ReadEntries(DrawerRead::State& state, const std::string& drawer) {
    dos::DirContext* context = dos::ObtainDirContextTags(
        {{dos::EX_StringNameInput, drawer.c_str()},
         {dos::EX_DataFields, dos::EXF_NAME | dos::EXF_TYPE | dos::EXF_SIZE | dos::EXF_DATE}});
    if (!context) return dos::IoErr();
    std::vector<RequesterEntry> batch;
    Clock::time_point handed = Clock::now();
    LONG error = 0;
    while (!state.cancelled.load(std::memory_order_relaxed)) {
        const dos::ExamineData* d = dos::ExamineDir(context);
        if (!d) {
            if (dos::IoErr() != dos::ERROR_NO_MORE_ENTRIES) error = dos::IoErr();
            break;
        }
        // The program's own half-written files and work are no one's to pick.
        if (dos::IsOwnReplacement(drawer.c_str(), d) || dos::IsOwnWorkDrawer(drawer.c_str(), d)) continue;
        batch.push_back({d->Name, KindOf(*d, drawer), d->FileSize, d->Date});
        if (Clock::now() - handed >= kHandOverEvery) {
            HandOver(state, batch);
            handed = Clock::now();
        }
    }
    dos::ReleaseDirContext(context);
    HandOver(state, batch);
    return error;
}

// Reads stopped before they ended go on until their current call returns;
// the program's end waits for them, since they use the dos layer, whose
// state goes with the program's.
struct StoppedReads {
    std::mutex lock;
    std::vector<std::pair<std::shared_ptr<DrawerRead::State>, std::thread>> reads;
    bool endHooked = false;
};

StoppedReads& Stopped() {
    static auto* stopped = new StoppedReads;  // never destroyed: the end's hook may run after statics go
    return *stopped;
}

bool Finished(DrawerRead::State& state) {
    std::lock_guard hold(state.lock);
    return state.done;
}

void Leave(std::shared_ptr<DrawerRead::State> state, std::thread worker) {
    StoppedReads& stopped = Stopped();
    std::lock_guard hold(stopped.lock);
    // Those that ended since are let go of here, so they do not pile up.
    auto ended = std::remove_if(stopped.reads.begin(), stopped.reads.end(), [](auto& read) {
        if (!Finished(*read.first)) return false;
        read.second.join();
        return true;
    });
    stopped.reads.erase(ended, stopped.reads.end());
    stopped.reads.emplace_back(std::move(state), std::move(worker));
    // Hooked once the program has used the dos layer, so it runs before
    // the dos layer's own state is destroyed.
    if (!stopped.endHooked) stopped.endHooked = std::atexit(EndStoppedDrawerReads) == 0;
}

}  // namespace

void EndStoppedDrawerReads() {
    std::vector<std::pair<std::shared_ptr<DrawerRead::State>, std::thread>> reads;
    {
        std::lock_guard hold(Stopped().lock);
        reads.swap(Stopped().reads);
    }
    for (auto& read : reads) read.second.join();
}

bool ComesBefore(const RequesterEntry& a, const RequesterEntry& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    const LONG order = utility::Stricmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.name < b.name;
}

LONG FaultOfDrawer(const std::string& path) {
    const BPTR lock = dos::Lock(path.c_str(), dos::SHARED_LOCK);
    if (!lock) return dos::IoErr();
    LONG fault = 0;
    if (dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_FileLockInput, lock}})) {
        if ((d->Type & dos::FSO_TYPE_MASK) != dos::FSO_TYPE_DIRECTORY) fault = dos::ERROR_OBJECT_WRONG_TYPE;
        dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    }
    dos::UnLock(lock);
    return fault;
}

bool IsDrawer(const std::string& path) { return FaultOfDrawer(path) == 0; }

std::string JoinedPath(const std::string& drawer, const std::string& name) {
    char path[kJoinedPathSize];
    if (drawer.size() >= sizeof path) return {};
    drawer.copy(path, drawer.size());
    path[drawer.size()] = '\0';
    return dos::AddPart(path, name.c_str(), sizeof path) ? std::string(path) : std::string();
}

DrawerRead::DrawerRead(const std::string& drawer) : state_(std::make_shared<State>()) {
    worker_ = std::thread([state = state_, drawer] {
        const LONG error = ReadEntries(*state, drawer);
        std::lock_guard hold(state->lock);
        state->error = error;
        state->done = true;
        state->finished.notify_all();
    });
}

DrawerRead::~DrawerRead() {
    state_->cancelled = true;
    if (Finished(*state_))
        worker_.join();
    else
        Leave(state_, std::move(worker_));
}

bool DrawerRead::Take(std::vector<RequesterEntry>& into, LONG& error) {
    std::lock_guard hold(state_->lock);
    into.insert(into.end(), std::make_move_iterator(state_->arrived.begin()),
                std::make_move_iterator(state_->arrived.end()));
    state_->arrived.clear();
    error = state_->error;
    return state_->done;
}

void DrawerRead::Wait() {
    std::unique_lock hold(state_->lock);
    state_->finished.wait(hold, [this] { return state_->done; });
}

}  // namespace asl::detail
