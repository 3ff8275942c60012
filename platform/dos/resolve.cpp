// Amiga path -> host path. Each component is looked up exactly first and
// then without regard to case (but a name to be made or replaced only as
// spelt); '/' with nothing before it steps to the parent.
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "platform/dos/errors.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/locks.h"

namespace dos::detail {

namespace {

bool IsVolumeRoot(const std::string& host) {
    for (const Root& r : State().ports)
        if (r.host == host && !r.volume.empty()) return true;
    return false;
}

std::string Join(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// Finds name in dir only as spelt (the file system may still take another
// spelling as the same name, where it folds case itself).
int LookUpAsSpelt(const std::string& dir, const std::string& amigaName, std::string& hostName) {
    hostName = AmigaToHostName(amigaName);
    struct stat st {};
    return ::lstat(Join(dir, hostName).c_str(), &st) == 0 ? 0 : errno;
}

// Finds name in dir: exact spelling first, else the first match in any case
// (the lowest host name, so the choice does not depend on directory order).
// Returns 0 and the host name, ENOENT, or another errno.
int LookUp(const std::string& dir, const std::string& amigaName, std::string& hostName) {
    if (int err = LookUpAsSpelt(dir, amigaName, hostName); err != ENOENT) return err;
    struct stat dirStat {};
    if (::stat(dir.c_str(), &dirStat) != 0) return errno;
    return LookUpFolded(dir, dirStat, amigaName, hostName);
}

// Most names reach us spelt as the host spells them. When every component
// is, the kernel's own walk of the joined path gives what the walk below
// would (each component exists exactly and the ones before the last are
// drawers), so one lstat settles it; a missing last component costs a stat
// of its drawer and a look in the drawer's index. kSlowWalk when the name
// needs the walk (another case, "/" steps, a missing drawer, any error).
constexpr LONG kSlowWalk = -1;

LONG QuickWalk(const std::string& base, const std::string& rest, Want want, std::string& out, Seen* seen) {
    if (rest.empty()) {
        out = base;
        return 0;
    }
    if (rest.front() == '/' || rest.back() == '/' || rest.find("//") != std::string::npos) return kSlowWalk;
    std::string host = base;
    size_t lastStart = 0;
    for (size_t start = 0; start <= rest.size();) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        const std::string_view token(rest.data() + start, end - start);
        if (token == "." || token == "..") return kSlowWalk;
        const std::string hostName = AmigaToHostName(token);
        if (hostName.size() > NAME_MAX) return kSlowWalk;
        if (host != "/") host += '/';
        lastStart = host.size();
        host += hostName;
        start = end + 1;
    }
    std::string dir = host.substr(0, lastStart == 1 ? 1 : lastStart - 1);
    const std::string lastName = rest.substr(rest.find_last_of('/') + 1);
    struct stat dirStat {};
    bool dirStatted = false;
    auto missing = [&]() -> LONG {
        if (want == Want::Existing) return ERROR_OBJECT_NOT_FOUND;
        if (seen) {
            seen->drawerKnown = true;
            seen->drawer = dirStat;
        }
        out = std::move(host);
        return 0;
    };
    // A name to be made is mostly new, which a current index of its drawer
    // tells without a look for the name itself (each file of a copied tree).
    if (want != Want::Existing) {
        dirStatted = ::stat(dir.c_str(), &dirStat) == 0 && S_ISDIR(dirStat.st_mode);
        std::string kept;
        if (dirStatted && LookUpKept(dir, dirStat, lastName, kept) == ENOENT) return missing();
    }
    struct stat st {};
    if (::lstat(host.c_str(), &st) == 0) {
        if (seen) *seen = {true, st};
        out = std::move(host);
        return 0;
    }
    if (errno != ENOENT) return kSlowWalk;
    if (!dirStatted && (::stat(dir.c_str(), &dirStat) != 0 || !S_ISDIR(dirStat.st_mode))) return kSlowWalk;
    if (want == Want::AsSpelt) return missing();
    std::string found;
    if (int err = LookUpFolded(dir, dirStat, lastName, found)) {
        if (err != ENOENT) return FailErrno(err, ERROR_READ_PROTECTED);
        return missing();
    }
    out = Join(dir, found);
    return 0;
}

LONG Walk(const std::string& base, const std::string& rest, Want want, std::string& out, Seen* seen = nullptr) {
    if (seen) *seen = {};
    if (LONG quick = QuickWalk(base, rest, want, out, seen); quick != kSlowWalk) return quick;
    std::string cur = base;
    std::string token;
    auto descend = [&](bool last) -> LONG {
        if (token == "." || token == "..") return ERROR_INVALID_COMPONENT_NAME;
        if (AmigaToHostName(token).size() > NAME_MAX) return ERROR_PATH_TOO_LONG;  // no host name is that long
        std::string hostName;
        int err = last && want == Want::AsSpelt ? LookUpAsSpelt(cur, token, hostName) : LookUp(cur, token, hostName);
        if (err == ENOENT) {
            if (!last) return ERROR_DIR_NOT_FOUND;
            if (want == Want::Existing) return ERROR_OBJECT_NOT_FOUND;
            hostName = AmigaToHostName(token);
        } else if (err) {
            return FailErrno(err, ERROR_READ_PROTECTED);
        }
        cur = Join(cur, hostName);
        if (!last) {
            struct stat st {};
            if (::stat(cur.c_str(), &st) != 0) return ERROR_DIR_NOT_FOUND;
            if (!S_ISDIR(st.st_mode)) return ERROR_OBJECT_WRONG_TYPE;
        }
        return 0;
    };
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '/') {
            token += rest[i];
            continue;
        }
        if (token.empty()) {
            if (IsVolumeRoot(cur) || cur == "/") return ERROR_OBJECT_NOT_FOUND;
            size_t slash = cur.find_last_of('/');
            cur = slash == 0 ? "/" : cur.substr(0, slash);
        } else {
            if (LONG err = descend(false)) return err;
            token.clear();
        }
    }
    if (!token.empty())
        if (LONG err = descend(true)) return err;
    out = cur;
    return 0;
}

// False only when the names differ in their first ASCII letter: every path
// looks for its root among all names of the namespace, most of them at once
// told apart so.
bool MayEqualNoCase(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return a.empty() == b.empty();
    const auto x = static_cast<unsigned char>(a[0]), y = static_cast<unsigned char>(b[0]);
    if ((x | y) >= 0x80) return true;
    return (x | ((x >= 'A' && x <= 'Z') ? 0x20 : 0)) == (y | ((y >= 'A' && y <= 'Z') ? 0x20 : 0));
}

// The volume root that holds host.
std::string RootOf(const std::string& host) {
    const Root* r = PortRoot(PortForHost(host));
    return r ? r->host : std::string("/");
}

}  // namespace

LONG RootDirs(const std::string& rootName, std::vector<std::string>& dirs) {
    NamespaceState& st = State();
    if (NameEqualsNoCase(rootName, "PROGDIR")) {
        BPTR home = GetProgramDir();
        if (LockRec* rec = ToLock(home)) dirs.push_back(rec->host);
        else if (!st.config.progDir.empty()) dirs.push_back(st.config.progDir);
        return dirs.empty() ? ERROR_DEVICE_NOT_MOUNTED : 0;
    }
    for (auto& e : st.entries) {
        if (!MayEqualNoCase(e->dol_Name, rootName) || !NameEqualsNoCase(e->dol_Name, rootName)) continue;
        switch (e->dol_Type) {
            case DLT_DEVICE:
                if (!e->dol_IsFileSystem) return ERROR_OBJECT_WRONG_TYPE;
                if (e->dol_HostPath.empty()) return ERROR_NO_DISK;
                [[fallthrough]];
            case DLT_VOLUME:
                dirs.push_back(e->dol_HostPath);
                return 0;
            case DLT_DIRECTORY:
                for (BPTR l : {e->dol_Lock})
                    if (LockRec* rec = ToLock(l)) dirs.push_back(rec->host);
                for (BPTR l : e->dol_AssignList)
                    if (LockRec* rec = ToLock(l)) dirs.push_back(rec->host);
                return dirs.empty() ? ERROR_DIR_NOT_FOUND : 0;
            case DLT_LATE: {
                // Binds on first use: from then on it is a directory assign.
                std::string host;
                if (LONG err = Resolve(e->dol_AssignName, Want::Existing, host)) return err;
                BPTR lock = MakeLock(host, SHARED_LOCK);
                if (!lock) return IoErr();
                e->dol_Type = DLT_DIRECTORY;
                e->dol_Lock = lock;
                dirs.push_back(host);
                return 0;
            }
            case DLT_NONBINDING: {
                std::string host;
                if (LONG err = Resolve(e->dol_AssignName, Want::Existing, host)) return err;
                dirs.push_back(host);
                return 0;
            }
        }
    }
    return ERROR_DEVICE_NOT_MOUNTED;
}

LONG Resolve(const std::string& amiga, Want want, std::string& host, Seen* seen) {
    if (seen) *seen = {};
    if (amiga.size() > MAX_PATH_BYTES) return ERROR_PATH_TOO_LONG;
    if (amiga.find('\0') != std::string::npos) return ERROR_INVALID_COMPONENT_NAME;
    std::vector<std::string> bases;
    std::string rest = amiga;
    size_t colon = amiga.find(':');
    if (colon == std::string::npos) {
        bases.push_back(CurrentDirHost());
    } else {
        std::string name = amiga.substr(0, colon);
        rest = amiga.substr(colon + 1);
        if (name.empty()) {
            bases.push_back(RootOf(CurrentDirHost()));
        } else if (LONG err = RootDirs(name, bases)) {
            return err;
        }
    }
    // One drawer: the walk for a name to make finds an existing one too.
    if (bases.size() == 1) return Walk(bases.front(), rest, want, host, seen);
    LONG firstErr = 0;
    for (const std::string& base : bases) {
        std::string out;
        // A name as spelt is taken where it is, not where another case of it is.
        LONG err = Walk(base, rest, want == Want::AsSpelt ? want : Want::Existing, out);
        struct stat st {};
        if (!err && want == Want::AsSpelt && ::lstat(out.c_str(), &st) != 0) err = ERROR_OBJECT_NOT_FOUND;
        if (!err) {
            host = out;
            return 0;
        }
        if (!firstErr) firstErr = err;
    }
    if (want != Want::Existing) return Walk(bases.front(), rest, want, host);
    return firstErr;
}

bool LinkStat(const std::string& host, const Seen& seen, struct stat& st) {
    if (seen.known) {
        st = seen.st;
        return true;
    }
    return ::lstat(host.c_str(), &st) == 0;
}

bool FollowedStat(const std::string& host, const Seen& seen, struct stat& st) {
    if (seen.known && !S_ISLNK(seen.st.st_mode)) {
        st = seen.st;
        return true;
    }
    return ::stat(host.c_str(), &st) == 0;
}

}  // namespace dos::detail
