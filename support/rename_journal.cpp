/*
 * Saves the plan of a batch of renames to disk and later completes or undoes the batch from it.
 * WriteRenameJournal must run before the first rename, because it looks up the identity of each
 * file under its old name. SettleRenameJournal reads a journal back, lets Settle compare it with
 * the drawer as it now stands, and deletes it once that succeeds. RecoverRenameJournals does the
 * same for journals whose process is gone. Files are matched by name and object ID together, so
 * another file that happens to bear a name from the plan is left alone.
 */
#include "support/rename_journal.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/safe_replace.h"
#include "support/paths.h"
#include "support/rename_journal_text.h"

namespace {

// 64 MiB; ReadWhole stops there and fails if bytes are still left.
constexpr LONG kMaxJournalBytes = 64L << 20;

// When the process began, in clock ticks since boot; 0 when it cannot be told.
unsigned long long ProcessStartTime(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name stands in parentheses and may itself hold spaces or a ')', so counting
    // starts after the last one. An unreadable file gives an empty string and ends here too.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    const char* p = stat.c_str() + close + 1;
    // Nineteen rounds skip fields 3 to 21 and leave p on the blank before field 22, which strtoull
    // passes over.
    for (int field = 3; field < 22 && *p; ++field) {  // the start time is field 22
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p;
    }
    return std::strtoull(p, nullptr, 10);
}

// A process that may still be renaming: alive (and not a later one with its
// number), or not ours to ask.
bool ProcessMayLive(long pid, unsigned long long started) {
    if (pid == ::getpid()) return true;
    // Signal 0 sends nothing and only tests for the process; EPERM means it exists but belongs to
    // another user.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    const unsigned long long now = ProcessStartTime(pid);
    // An unknown start time on either side counts as alive, so a journal is left alone in doubt.
    // With a recorded 1000 and 9000 now, the number has been reused and the writer is gone.
    return !started || !now || now == started;
}

// An empty result means that the joined path could not be made.
std::string PathIn(const std::string& drawer, const std::string& name) {
    char path[1024];
    return Vek_JoinFilename(path, drawer.c_str(), name.c_str()) ? path : "";
}

// An ID of 0 is also the answer for a missing object, so callers that must tell the two apart pass
// found.
UQUAD ObjectID(const std::string& path, bool* found = nullptr) {
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, path.c_str()}});
    if (found) *found = d != nullptr;
    const UQUAD id = d ? d->ObjectID : 0;
    if (d) dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    return id;
}

bool MakeJournalDrawer() {
    const std::string drawer = RENAME_JOURNAL_DRAWER;
    const std::string parent = drawer.substr(0, drawer.rfind('/'));
    // The parent, "ENVARC:Orvane", comes first, since a drawer can only be made inside an existing
    // one.
    for (const std::string& d : {parent, drawer}) {
        bool found = false;
        ObjectID(d, &found);
        if (found) continue;
        BPTR lock = dos::CreateDir(d.c_str());
        if (!lock) return false;
        dos::UnLock(lock);
    }
    return true;
}

bool WriteWhole(const std::string& path, const std::string& text) {
    BPTR file = dos::Open(path.c_str(), dos::MODE_NEWFILE);
    if (!file) return false;
    bool ok = dos::Write(file, text.data(), LONG(text.size())) == LONG(text.size()) && dos::SyncFile(file);
    // Close stands on the left of && so that it runs even after a failed write, and its own
    // failure still counts.
    ok = dos::Close(file) && ok;
    // Syncing the file secures its contents; the new name in the drawer needs a sync of its own.
    return ok && dos::SyncDrawer(RENAME_JOURNAL_DRAWER);
}

bool ReadWhole(const std::string& path, std::string& text) {
    BPTR file = dos::Open(path.c_str(), dos::MODE_OLDFILE);
    if (!file) return false;
    char buffer[65536];
    LONG n;
    while ((n = dos::Read(file, buffer, sizeof buffer)) > 0 && text.size() < size_t(kMaxJournalBytes))
        text.append(buffer, size_t(n));
    dos::Close(file);
    // Only an end of file gives 0 here; a read error or a text over the limit leaves n nonzero.
    return n == 0;
}

// Names in the drawer with the object each stands for.
std::map<std::string, UQUAD> NamesIn(const std::string& drawer) {
    std::map<std::string, UQUAD> names;
    dos::DirContext* context =
        dos::ObtainDirContextTags({{dos::EX_StringNameInput, drawer.c_str()}, {dos::EX_DataFields, dos::EXF_ALL}});
    if (!context) return names;
    while (dos::ExamineData* entry = dos::ExamineDir(context)) names[entry->Name] = entry->ObjectID;
    dos::ReleaseDirContext(context);
    return names;
}

bool Holds(const std::map<std::string, UQUAD>& names, const std::string& name, UQUAD id) {
    auto it = names.find(name);
    return it != names.end() && it->second == id;
}

// The drawer of a journal as an Amiga path; empty when it is not mounted
// or is no longer the drawer the journal was written for.
std::string DrawerOf(const RenameJournal& j) {
    std::string amiga;
    if (!dos::HostToAmigaPath(j.drawerHost, amiga)) return "";
    bool found = false;
    const UQUAD id = ObjectID(amiga, &found);
    return found && id == j.drawerID ? amiga : "";
}

// The batch first moves all files to temporary names, then on to the new ones. Take a swap of a
// and b: if a has its temporary name and b is still at b, the direction is back and a returns to
// a. If both are at temporary names, or one already has its new name, the direction is forward.
bool Settle(const RenameJournal& j) {
    const std::string drawer = DrawerOf(j);
    if (drawer.empty()) return false;
    const std::map<std::string, UQUAD> names = NamesIn(drawer);
    // Past the first half every file has left its old name: go on to the
    // new names; before, go back.
    bool forward = true;
    // One file still at its old name is enough to turn the whole batch back, so this must be
    // decided before anything is renamed.
    for (size_t i = 0; i < j.steps.size(); ++i)
        if (!Holds(names, j.steps[i].temporary, j.ids[i]) && Holds(names, j.steps[i].from, j.ids[i])) forward = false;
    bool settled = true;
    for (size_t i = 0; i < j.steps.size(); ++i) {
        const JournalStep& s = j.steps[i];
        // Such a file was either never moved or has already reached its new name.
        if (!Holds(names, s.temporary, j.ids[i])) continue;
        const std::string temporary = PathIn(drawer, s.temporary);
        const std::string first = PathIn(drawer, forward ? s.to : s.from);
        const std::string second = PathIn(drawer, forward ? s.from : s.to);
        if (!dos::Rename(temporary.c_str(), first.c_str()) && !dos::Rename(temporary.c_str(), second.c_str()))
            settled = false;
    }
    // The renames must be on disk before the caller deletes the journal that could repeat them.
    return settled && dos::SyncDrawer(drawer.c_str());
}

std::string HostOf(const std::string& amiga) {
    std::string host;
    // Trailing slashes go because RecoverRenameJournals compares host paths as plain strings; the
    // root "/" stays.
    if (!dos::AmigaToHostPath(amiga.c_str(), host)) return "";
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    return host;
}

bool Remove(const std::string& journal) { return dos::DeleteFile(journal.c_str()) && dos::SyncDrawer(RENAME_JOURNAL_DRAWER); }

// The process number a journal's name begins with; 0 for another name.
long PidOfName(const char* name) {
    // "1234-2" gives 1234, while "notes", "1234" and "-5-1" all give 0.
    char* end = nullptr;
    const long pid = std::strtol(name, &end, 10);
    return pid > 0 && end && *end == '-' ? pid : 0;
}

}  // namespace

std::string TemporaryRenameName(size_t n) {
    return ".smartrename-" + std::to_string(::getpid()) + "-" + std::to_string(n);
}

std::string WriteRenameJournal(const std::string& drawer, const std::vector<JournalStep>& steps) {
    // Keeps the journals of one process apart: 1234-1, then 1234-2.
    static unsigned serial = 0;
    RenameJournal j;
    j.pid = ::getpid();
    j.started = ProcessStartTime(j.pid);
    j.drawerHost = HostOf(drawer);
    bool found = !j.drawerHost.empty();
    if (found) j.drawerID = ObjectID(drawer, &found);
    if (!found || !MakeJournalDrawer()) return "";
    j.steps = steps;
    for (const JournalStep& s : steps) {
        j.ids.push_back(ObjectID(PathIn(drawer, s.from), &found));
        if (!found) return "";
    }
    const std::string journal = PathIn(RENAME_JOURNAL_DRAWER, std::to_string(j.pid) + "-" + std::to_string(++serial));
    if (WriteWhole(journal, RenameJournalText(j))) return journal;
    // Takes away whatever part was written, as the caller is told that no journal exists.
    dos::DeleteFile(journal.c_str());
    return "";
}

// Does not ask whether the writing process still runs; RecoverRenameJournals does so before it
// calls.
BOOL SettleRenameJournal(const std::string& journal) {
    std::string text;
    RenameJournal j;
    if (!ReadWhole(journal, text)) return FALSE;
    // A journal cut short was never finished, so no rename had begun.
    if (ParseRenameJournal(text, j) && !Settle(j)) return FALSE;
    return Remove(journal) ? TRUE : FALSE;
}

LONG RecoverRenameJournals(CONST_STRPTR drawer) {
    const std::string host = drawer ? HostOf(drawer) : "";
    if (drawer && host.empty()) return 0;
    // The names are gathered first because settling deletes entries from the very drawer being
    // listed.
    std::vector<std::string> journals;
    dos::DirContext* context = dos::ObtainDirContextTags({{dos::EX_StringNameInput, RENAME_JOURNAL_DRAWER}});
    if (!context) return 0;
    while (dos::ExamineData* entry = dos::ExamineDir(context))
        if (PidOfName(entry->Name)) journals.push_back(entry->Name);
    dos::ReleaseDirContext(context);
    LONG settled = 0;
    for (const std::string& name : journals) {
        const std::string journal = PathIn(RENAME_JOURNAL_DRAWER, name);
        std::string text;
        RenameJournal j;
        if (!ReadWhole(journal, text)) continue;
        const bool whole = ParseRenameJournal(text, j);
        // A journal cut short has only the number in its name to go by; with a start time of 0,
        // any living process with that number keeps it.
        if (ProcessMayLive(whole ? j.pid : PidOfName(name.c_str()), whole ? j.started : 0)) continue;
        // A journal cut short was killed before its first rename: it names
        // no drawer, so any read may take it away.
        if (drawer && whole && j.drawerHost != host) continue;
        if (SettleRenameJournal(journal)) ++settled;
    }
    return settled;
}
