/*
 * Keeps the rows behind the file requester, either one drawer's entries or the list of volumes and
 * assigns. What is read collects in all_, and shown_ holds the part of it that passes Shows, both
 * in ComesBefore order; row numbers passed in count in shown_. Moving to a drawer checks it at
 * once and then starts a DrawerRead, whose entries come in only when TakeArrived or FinishRead is
 * called. Starting another listing drops the read before it, and error_ tells why the current
 * drawer could not be entered or read whole.
 */
#include "platform/asl/file_requester_model.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/doslist.h"
#include "platform/dos/errors.h"
#include "platform/dos/examine.h"
#include "platform/dos/locks.h"
#include "platform/dos/paths.h"
#include "platform/dos/patterns.h"
#include "platform/utility/strings.h"

namespace asl::detail {

namespace {

constexpr size_t kLockNameSize = 1024;
constexpr const char* kFtpMount = "FTPMount:";

std::string NameOfLock(BPTR lock) {
    char name[kLockNameSize];
    return lock && dos::NameFromLock(lock, name, sizeof name) ? std::string(name) : std::string();
}

std::string CurrentDrawerName() {
    const BPTR here = dos::GetCurrentDir();
    // No current directory stands for the system's root.
    return here ? NameOfLock(here) : std::string("SYS:");
}

// The name a drawer is known by: an assign that stands for exactly it
// ("SYS:" above "REXX:"), else its volume form.
std::string NameOfDrawer(BPTR lock) {
    // The loop tests assign before it steps on, so the first match wins. An assign with further
    // drawers in dol_AssignList is passed over, as it stands for more than this one.
    std::string assign;
    const dos::DosList* entry = dos::LockDosList(dos::LDF_ASSIGNS | dos::LDF_READ);
    while (assign.empty() && (entry = dos::NextDosEntry(entry, dos::LDF_ASSIGNS))) {
        if (entry->dol_Type == dos::DLT_DIRECTORY && entry->dol_AssignList.empty() && entry->dol_Lock &&
            dos::SameLock(entry->dol_Lock, lock) == dos::LOCK_SAME)
            assign = entry->dol_Name + ":";
    }
    dos::UnLockDosList(dos::LDF_ASSIGNS | dos::LDF_READ);
    return assign.empty() ? NameOfLock(lock) : assign;
}

// "Work:a/" -> "Work:a": a drawer typed with its closing slash.
std::string WithoutClosingSlash(std::string path) {
    // Only a slash that closes a name goes. In "Work:/" or "Work:a//" the last slash climbs to the
    // parent, so taking it away would name another drawer.
    if (path.size() > 1 && path.back() == '/' && path[path.size() - 2] != '/' && path[path.size() - 2] != ':')
        path.pop_back();
    return path;
}

bool EndsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && utility::Stricmp(text.c_str() + text.size() - n, tail) == 0;
}

}  // namespace

FileRequesterModel::FileRequesterModel(const Settings& settings) : settings_(settings) {
    // The pattern comes before any listing so that the first rows are already filtered by it.
    // drawer_ is set next because Enter joins an initial drawer without a colon to it.
    if (settings.doPatterns) SetPattern(settings.pattern.empty() ? "#?" : settings.pattern);
    drawer_ = CurrentDrawerName();
    if (settings.showVolumes) {
        ShowVolumes();
    } else if (!settings.initialDrawer.empty()) {
        Enter(settings.initialDrawer);
    } else if (drawer_.empty()) {
        ShowVolumes();
    } else {
        ListDrawer();
    }
}

bool FileRequesterModel::SetPattern(const std::string& pattern) {
    // Parsing can lengthen a pattern, so the buffer has two bytes for each character and two more:
    // "#?" gets 6. A pattern that does not parse leaves the former one and its rows in force.
    std::string parsed(pattern.size() * 2 + 2, '\0');
    if (dos::ParsePatternNoCase(pattern.c_str(), parsed.data(), static_cast<LONG>(parsed.size())) < 0) return false;
    parsed.resize(std::strlen(parsed.c_str()));
    pattern_ = pattern;
    // An empty parsed_ means no filtering to Shows, so an empty pattern lets every name through
    // instead of matching only an empty one.
    parsed_ = pattern.empty() ? std::string() : parsed;
    Filter();
    return true;
}

bool FileRequesterModel::Enter(const std::string& path) {
    // With drawer_ "Work:a", "b" becomes "Work:a/b", while "SYS:b" is taken as it is. When the
    // join fails, the drawer and its rows stay as they were and only error_ changes.
    const std::string target = path.find(':') == std::string::npos ? JoinedPath(drawer_, path) : path;
    if (target.empty()) {
        error_ = dos::ERROR_PATH_TOO_LONG;
        return false;
    }
    drawer_ = WithoutClosingSlash(target);
    volumes_ = false;
    ListDrawer();
    // True means only that the drawer could be opened for listing; a fault during the read shows
    // up later, through TakeArrived.
    return error_ == 0;
}

bool FileRequesterModel::Open(size_t row) {
    if (row >= shown_.size() || shown_[row].kind == EntryKind::File) return false;
    const RequesterEntry entry = shown_[row];
    // Volume and assign names already carry their colon and are whole paths, so they are not
    // joined to drawer_.
    return Enter(volumes_ ? entry.name : JoinedPath(drawer_, entry.name));
}

void FileRequesterModel::Parent() {
    if (volumes_) return;
    const char* path = drawer_.c_str();
    if (*dos::FilePart(path) && drawer_.find(':') != std::string::npos && drawer_.find("//") == std::string::npos) {
        // "Work:a/b" -> "Work:a": the names the user went through stay.
        Enter(std::string(path, static_cast<size_t>(dos::PathPart(path) - path)));
        return;
    }
    // A root ("Work:", "REXX:") or a path that climbs: the lock's parent.
    const BPTR lock = dos::Lock(path, dos::SHARED_LOCK);
    // The parent is taken while the lock is still held. A root has none, and like a path that
    // cannot be locked it leads to the volume list.
    const BPTR parent = lock ? dos::ParentDir(lock) : ZERO;
    dos::UnLock(lock);
    const std::string above = parent ? NameOfDrawer(parent) : std::string();
    dos::UnLock(parent);
    if (above.empty()) {
        ShowVolumes();
    } else {
        Enter(above);
    }
}

void FileRequesterModel::ShowVolumes() {
    // drawer_ is left alone, so Answer can still fall back on it while the volumes show.
    volumes_ = true;
    error_ = 0;
    ListVolumes();
}

void FileRequesterModel::Reread() {
    if (volumes_) {
        ListVolumes();
    } else {
        ListDrawer();
    }
}

void FileRequesterModel::ListDrawer() {
    // The old read goes first, so none of its entries can turn up among the new drawer's rows.
    // Filter then runs on the emptied all_, which clears shown_ too.
    read_.reset();
    all_.clear();
    error_ = FaultOfDrawer(drawer_);
    Filter();
    if (!error_) read_ = std::make_unique<DrawerRead>(drawer_);
}

bool FileRequesterModel::TakeArrived() {
    if (!read_) return false;
    std::vector<RequesterEntry> arrived;
    LONG error = 0;
    const bool done = read_->Take(arrived, error);
    const bool more = !arrived.empty();
    Merge(arrived);
    if (done) {
        // The last batch is merged before the read is dropped, and entries read before a fault
        // stay listed. An empty drawer still returns true once, so the caller learns that reading
        // ended.
        error_ = error;
        read_.reset();
    }
    return done || more;
}

void FileRequesterModel::FinishRead() {
    if (!read_) return;
    // Wait moves no entries. Once it returns, a single TakeArrived gets all that is left and drops
    // the read.
    read_->Wait();
    TakeArrived();
}

// The rows stay in order as entries arrive (in order themselves): each batch
// is merged in.
void FileRequesterModel::Merge(std::vector<RequesterEntry>& arrived) {
    if (arrived.empty()) return;
    std::vector<RequesterEntry> shown;
    // The shown entries are copied out first, because mergeInto moves the names out of arrived.
    for (const RequesterEntry& e : arrived) {
        if (Shows(e)) shown.push_back(e);
    }
    const auto mergeInto = [](std::vector<RequesterEntry>& rows, std::vector<RequesterEntry>& more) {
        const auto middle = rows.insert(rows.end(), std::make_move_iterator(more.begin()),
                                        std::make_move_iterator(more.end()));
        // Both halves must already be in order: rows a, d and a batch b, c give a, b, c, d.
        std::inplace_merge(rows.begin(), middle, rows.end(), ComesBefore);
    };
    mergeInto(all_, arrived);
    mergeInto(shown_, shown);
}

void FileRequesterModel::ListVolumes() {
    read_.reset();
    all_.clear();
    constexpr ULONG kinds = dos::LDF_VOLUMES | dos::LDF_ASSIGNS;
    const dos::DosList* entry = dos::LockDosList(kinds | dos::LDF_READ);
    while ((entry = dos::NextDosEntry(entry, kinds))) {
        RequesterEntry e{entry->dol_Name + ":", EntryKind::Assign, -1, {}};
        if (entry->dol_Type == dos::DLT_VOLUME) {
            e.kind = EntryKind::Volume;
            e.date = entry->dol_VolumeDate;
        }
        all_.push_back(e);
    }
    dos::UnLockDosList(kinds | dos::LDF_READ);
    // The FTP handler has no volume of its own, yet when it runs its root
    // is a drawer as a volume's is: offered with them.
    const bool listed = std::any_of(all_.begin(), all_.end(), [](const RequesterEntry& e) {
        return utility::Stricmp(e.name.c_str(), kFtpMount) == 0;
    });
    if (!listed && IsDrawer(kFtpMount)) all_.push_back({kFtpMount, EntryKind::Volume, -1, {}});
    std::sort(all_.begin(), all_.end(), ComesBefore);
    Filter();
}

bool FileRequesterModel::Shows(const RequesterEntry& e) const {
    // Drawers, volumes and assigns pass whatever the pattern, so the user can still move through
    // them.
    if (e.kind != EntryKind::File) return true;
    if (settings_.drawersOnly) return false;
    if (settings_.rejectIcons && EndsWith(e.name, ".info")) return false;
    return parsed_.empty() || dos::MatchPatternNoCase(parsed_.c_str(), e.name.c_str());
}

void FileRequesterModel::Filter() {
    shown_.clear();
    for (const RequesterEntry& e : all_) {
        if (Shows(e)) shown_.push_back(e);
    }
}

std::string FileRequesterModel::DrawerTypedAsFile(const std::string& fileText) const {
    if (fileText.empty() || settings_.drawersOnly) return {};
    const std::string path = JoinedPath(drawer_, fileText);
    if (path.empty()) return {};
    const char last = fileText.back();
    // A closing colon or slash marks a drawer without looking on disk; Enter reports it if it is
    // missing. When saving, a bare name stays a file name even if a drawer has it.
    if (last == ':' || last == '/') return path;
    return !settings_.saveMode && IsDrawer(path) ? path : std::string();
}

// The drawer field is the answer's drawer, also while the volume list shows
// (as the field still names it); a row chosen in that list answers itself.
bool FileRequesterModel::Answer(const std::string& fileText, const std::vector<size_t>& selectedRows,
                                FileChoice& out) const {
    out = {};
    std::vector<const RequesterEntry*> chosen;
    for (size_t row : selectedRows) {
        if (row < shown_.size()) chosen.push_back(&shown_[row]);
    }
    if (settings_.drawersOnly) {
        const bool rowChosen = chosen.size() == 1 && chosen.front()->kind != EntryKind::File;
        out.drawer = !rowChosen ? drawer_ : volumes_ ? chosen.front()->name : JoinedPath(drawer_, chosen.front()->name);
        return !out.drawer.empty();
    }
    // Files chosen in the list win over the File field. With only drawers chosen, the field
    // decides.
    if (settings_.multiSelect && !volumes_) {
        for (const RequesterEntry* e : chosen) {
            if (e->kind == EntryKind::File) out.files.push_back(e->name);
        }
        if (!out.files.empty()) {
            out.drawer = drawer_;
            return true;
        }
    }
    // A path typed into the file field ("Sub/x", "SYS:x") brings its own drawer.
    const std::string path = fileText.empty() ? drawer_ : JoinedPath(drawer_, fileText);
    if (path.empty()) return false;
    std::string file;
    // Without a file name the drawer is kept whole; splitting "Work:a" would answer drawer "Work:"
    // and file "a". With "Sub/x" typed in "Work:a", the split gives "Work:a/Sub" and "x".
    if (fileText.empty()) {
        out.drawer = drawer_;
    } else {
        SplitAmigaPath(path, out.drawer, file);
    }
    if (!file.empty()) out.files.push_back(file);
    return !out.drawer.empty();
}

}  // namespace asl::detail
