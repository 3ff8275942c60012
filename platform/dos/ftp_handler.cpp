// The dos calls on FTPMount paths. A file opened for reading is fetched into
// a private temporary while it is read, so reading and seeking are those of
// a local file; one opened for writing is written locally and sent at Close
// (a replacement while it is written), under a temporary name that is
// renamed into place only once it is whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/locks.h"

namespace dos::detail {

namespace {

// A named object: its path, the site's login (not for the device root) and,
// once looked up, what the server lists for it.
struct Target {
    FtpPath path;
    FtpSite site;
    RemoteEntry entry;
};

LONG Fails(LONG error) {
    SetIoErr(error);
    return error;
}

LONG ParseTarget(std::string_view name, Target& t) {
    if (LONG error = ParseFtpPath(name, t.path)) return Fails(error);
    if (!t.path.DeviceRoot())
        if (LONG error = SiteOf(t.path.siteText, t.site)) return Fails(error);
    return 0;
}

std::string RemoteParentOf(const std::string& remote) {
    size_t slash = remote.find_last_of('/');
    return slash == std::string::npos ? std::string() : remote.substr(0, slash);
}

LONG LookUp(Target& t);

// A name missing from a kept listing may have come since (from another
// client, or from this program by another way than this handler): the
// server is asked for it alone, or for the drawer anew when it cannot tell
// of one object.
LONG LookUpMissing(Target& t) {
    RemoteEntry entry;
    const LONG error = FtpLookUpOne(t.site, t.path.remote, entry);
    if (error && error != ERROR_ACTION_NOT_KNOWN) return Fails(error);
    ForgetListings(t.site, t.path.remote);
    if (error) return LookUp(t);
    t.entry = entry;
    SetIoErr(0);
    return 0;
}

// Finds the object on the server; a site root is a drawer once the server
// lets the login list it. 0 or the error (205 when it is not there).
LONG LookUp(Target& t) {
    t.entry = RemoteEntry{};
    t.entry.drawer = true;
    t.entry.name = t.path.Name();
    if (t.path.DeviceRoot()) return 0;
    std::vector<RemoteEntry> entries;
    bool kept = false;
    if (LONG error = FtpListKept(t.site, RemoteParentOf(t.path.remote), entries, &kept)) {
        // A site's root is always there: a refused listing is a refused right.
        if (t.path.remote.empty() && error == ERROR_OBJECT_NOT_FOUND) return Fails(ERROR_READ_PROTECTED);
        return error;
    }
    if (t.path.remote.empty()) return 0;
    const std::string name = t.path.Name();
    const RemoteEntry* folded = nullptr;
    for (const RemoteEntry& e : entries) {
        if (e.name == name) {
            t.entry = e;
            return 0;
        }
        if (!folded && NameEqualsNoCase(e.name, name)) folded = &e;
    }
    if (!folded) return kept ? LookUpMissing(t) : Fails(ERROR_OBJECT_NOT_FOUND);
    t.entry = *folded;
    t.path.remote = (RemoteParentOf(t.path.remote).empty() ? "" : RemoteParentOf(t.path.remote) + "/") + folded->name;
    return 0;
}

std::unique_ptr<ExamineData> DataOf(const RemoteEntry& e, const std::string& fullName) {
    auto d = std::make_unique<ExamineData>();
    d->name_ = e.name;
    d->Type = e.drawer ? FSO_TYPE_DIRECTORY : FSO_TYPE_FILE;
    d->FileSize = e.drawer ? -1 : e.size;
    d->Protection = e.protection;
    d->Date = DateStampFromUnix(timespec{e.modified, 0});
    d->RefCount = 1;
    d->ObjectID = std::hash<std::string>{}(fullName);
    d->Name = d->name_.data();
    d->NameSize = static_cast<ULONG>(d->name_.size() + 1);
    d->Comment = d->comment_.data();
    d->CommentSize = 1;
    d->Link = d->link_.data();
    d->LinkSize = 1;
    return d;
}

// The Unix mode for protection bits, as on the host's own volumes; a server
// that gave no mode is taken to have the usual one.
LONG ModeFor(const RemoteEntry& e, ULONG protection) {
    const mode_t given = e.mode >= 0 ? static_cast<mode_t>(e.mode) : (e.drawer ? 0755 : 0644);
    return static_cast<LONG>(ModeForProtection(given, protection));
}

// A private file with no name, in T:.
int AnonymousTemporary() {
    std::string drawer;
    if (!ResolveName("T:", Want::Existing, drawer)) return -1;
    int fd = ::open(drawer.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
        if (fd < 0) FailErrno(errno, ERROR_WRITE_PROTECTED);
        return fd;
    }
    std::string name = drawer + "/.ftpmount-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return FailErrno(errno, ERROR_WRITE_PROTECTED), -1;
    ::unlink(name.c_str());
    return fd;
}

// What a store did to the kept listings: the file is in its drawer's
// listing, or, when it failed, the listings it may have touched are dropped.
LONG NoteStore(const FtpSite& site, const std::string& remote, int fd, LONG error) {
    struct stat stored {};
    if (error || ::fstat(fd, &stored) != 0) ForgetListings(site, remote);
    else NoteStored(site, remote, stored.st_size);
    if (error) SetIoErr(error);
    return error;
}

LONG StoreAndNote(const FtpSite& site, const std::string& remote, int fd) {
    return NoteStore(site, remote, fd, FtpStore(site, remote, fd));
}

// Commands changing remote; the kept listings they touch are dropped
// whatever the outcome.
LONG Change(const Target& t, const std::vector<std::string>& commands, LONG failed) {
    const LONG error = FtpCommands(t.site, commands, failed);
    ForgetListings(t.site, t.path.remote);
    if (error) SetIoErr(error);
    return error;
}

bool SameSite(const FtpSite& a, const FtpSite& b) {
    return NameEqualsNoCase(a.host, b.host) && a.port == b.port && a.user == b.user;
}

// A handle reading a private copy of the file.
BPTR RegisterCopy(int fd, bool writable) {
    struct stat opened {};
    ::fstat(fd, &opened);
    opened.st_ino = 0;  // nothing on the host for locks to clash with
    return RegisterHostFile(fd, std::string(), opened, writable, nullptr);
}

LONG Fetch(const Target& t, int fd) {
    const RetrieveSink toFile = [fd](const char* data, size_t length, QUAD) { return WriteWhole(fd, data, length); };
    if (LONG error = FtpRetrieve(t.site, t.path.remote, toFile)) return error;
    if (::lseek(fd, 0, SEEK_SET) < 0) return FailErrno(errno, ERROR_SEEK_ERROR);
    return 0;
}

std::shared_ptr<HandleTransfer> StartReading(Target& t, int fd, LONG& error) {
    return StartDownload(t.site, t.path.remote, fd, [&t] { return LookUp(t) ? QUAD(-1) : t.entry.size; }, error);
}

// Read while it arrives; only a refusal is looked into (a drawer, a missing
// file, or a name the server spells in another case).
BPTR OpenToRead(Target& t) {
    const int fd = AnonymousTemporary();
    if (fd < 0) return ZERO;
    LONG error = 0;
    std::shared_ptr<HandleTransfer> download = StartReading(t, fd, error);
    if (error == ERROR_READ_PROTECTED) {
        const std::string asked = t.path.remote;
        if (LONG missing = LookUp(t)) error = missing;
        else if (t.entry.drawer) error = ERROR_OBJECT_WRONG_TYPE;
        else if (t.path.remote != asked) download = StartReading(t, fd, error);
    }
    if (error) {
        download.reset();
        ::close(fd);
        SetIoErr(error);
        return ZERO;
    }
    SetIoErr(0);
    const BPTR file = RegisterCopy(fd, false);
    SetRemoteName(file, t.path.Amiga());
    SetHandleTransfer(file, std::move(download));
    return file;
}

// Upload temporaries that processes since ended on this machine left in the
// drawer listed: taken away as it is read (a refusal leaves them hidden).
void RemoveLeftoverWorkFiles(const Target& t, const std::vector<RemoteEntry>& listed) {
    std::vector<std::string> commands;
    const std::string drawer = t.path.remote.empty() ? "" : t.path.remote + "/";
    for (const RemoteEntry& e : listed)
        if (!e.drawer && IsLeftoverWorkFile(e.name)) commands.push_back("*DELE " + Absolute(drawer + e.name));
    if (commands.empty()) return;
    FtpCommands(t.site, commands, 0);
    ForgetListings(t.site, t.path.remote);
}

}  // namespace

BPTR FtpLock(std::string_view name, LONG access) {
    Target t;
    if (ParseTarget(name, t) || LookUp(t)) return ZERO;
    SetIoErr(0);
    return MakeRemoteLock(t.path.Amiga(), access);
}

ExamineData* FtpExamine(std::string_view name) {
    Target t;
    if (ParseTarget(name, t) || LookUp(t)) return nullptr;
    SetIoErr(0);
    return DataOf(t.entry, t.path.Amiga()).release();
}

bool FtpReadDrawer(std::string_view name, std::vector<std::unique_ptr<ExamineData>>& entries) {
    Target t;
    if (ParseTarget(name, t)) return false;
    std::vector<RemoteEntry> listed;
    if (t.path.DeviceRoot()) {
        for (std::string& host : HostIconNames()) {
            RemoteEntry e;
            e.name = std::move(host);
            e.drawer = true;
            listed.push_back(std::move(e));
        }
    } else if (LONG error = FtpListKept(t.site, t.path.remote, listed)) {
        // A drawer the server shows but will not list is one the login may not read.
        if (error == ERROR_OBJECT_NOT_FOUND && !LookUp(t) && t.entry.drawer) SetIoErr(ERROR_READ_PROTECTED);
        return false;
    }
    if (!t.path.DeviceRoot()) RemoveLeftoverWorkFiles(t, listed);
    const std::string prefix = t.path.Amiga() + (t.path.DeviceRoot() ? "" : "/");
    for (const RemoteEntry& e : listed)
        if (t.path.DeviceRoot() || !IsWorkFileName(e.name)) entries.push_back(DataOf(e, prefix + e.name));
    SetIoErr(0);
    return true;
}

BPTR FtpOpen(std::string_view name, LONG mode) {
    Target t;
    if (ParseTarget(name, t)) return ZERO;
    if (t.path.remote.empty()) return SetIoErr(ERROR_OBJECT_WRONG_TYPE), ZERO;
    if (mode == MODE_OLDFILE) return OpenToRead(t);
    const LONG missing = LookUp(t);
    if (missing && (missing != ERROR_OBJECT_NOT_FOUND || mode == MODE_OLDFILE)) return ZERO;
    if (!missing && t.entry.drawer) return SetIoErr(ERROR_OBJECT_WRONG_TYPE), ZERO;
    const int fd = AnonymousTemporary();
    if (fd < 0) return ZERO;
    if (!missing && mode != MODE_NEWFILE) {
        if (const LONG error = Fetch(t, fd)) {
            ::close(fd);
            SetIoErr(error);
            return ZERO;
        }
    }
    BPTR file = RegisterCopy(fd, true);
    SetRemoteName(file, t.path.Amiga());
    const FtpSite site = t.site;
    const std::string remote = t.path.remote;
    SetCloseAction(file, [site, remote](int data) { return StoreAndNote(site, remote, data); });
    SetIoErr(0);
    return file;
}

BPTR FtpOpenReplacement(std::string_view name, BOOL mayReplace, BOOL* replacing) {
    Target t;
    if (ParseTarget(name, t)) return ZERO;
    if (t.path.remote.empty()) return SetIoErr(ERROR_OBJECT_WRONG_TYPE), ZERO;
    const LONG missing = LookUp(t);
    if (missing && missing != ERROR_OBJECT_NOT_FOUND) return ZERO;
    if (!missing && !mayReplace) return SetIoErr(ERROR_OBJECT_EXISTS), ZERO;
    if (!missing && (t.entry.drawer || t.entry.link)) return SetIoErr(ERROR_OBJECT_WRONG_TYPE), ZERO;
    const int fd = AnonymousTemporary();
    if (fd < 0) return ZERO;
    BPTR file = RegisterCopy(fd, true);
    SetRemoteName(file, t.path.Amiga());
    std::function<LONG(int)> send;
    SetHandleTransfer(file, StartUpload(t.site, t.path.remote, fd, send));
    SetCommitAction(file, [site = t.site, remote = t.path.remote, send](int data) {
        return NoteStore(site, remote, data, send(data));
    });
    if (replacing) *replacing = missing ? FALSE : TRUE;
    SetIoErr(0);
    return file;
}

BOOL FtpDelete(std::string_view name) {
    Target t;
    if (ParseTarget(name, t)) return FALSE;
    if (t.path.remote.empty()) return Fail(ERROR_DELETE_PROTECTED);
    if (LookUp(t)) return FALSE;
    if (t.entry.drawer) {
        std::vector<RemoteEntry> inside;
        if (FtpList(t.site, t.path.remote, inside)) return FALSE;
        if (!inside.empty()) return Fail(ERROR_DIRECTORY_NOT_EMPTY);
    }
    const std::string command = (t.entry.drawer ? "RMD " : "DELE ") + Absolute(t.path.remote);
    return Change(t, {command}, ERROR_DELETE_PROTECTED) ? FALSE : TRUE;
}

BOOL FtpRename(std::string_view from, std::string_view to) {
    Target a, b;
    if (!IsFtpMountName(from) || !IsFtpMountName(to)) return Fail(ERROR_RENAME_ACROSS_DEVICES);
    if (ParseTarget(from, a) || ParseTarget(to, b)) return FALSE;
    if (a.path.remote.empty() || b.path.remote.empty()) return Fail(ERROR_OBJECT_WRONG_TYPE);
    if (!SameSite(a.site, b.site)) return Fail(ERROR_RENAME_ACROSS_DEVICES);
    if (LookUp(a)) return FALSE;
    const std::string wanted = b.path.remote;
    const LONG missing = LookUp(b);
    if (!missing && !NameEqualsNoCase(a.path.remote, b.path.remote)) return Fail(ERROR_OBJECT_EXISTS);
    if (missing && missing != ERROR_OBJECT_NOT_FOUND) return FALSE;
    if (wanted == a.path.remote) return SetIoErr(0), TRUE;
    ForgetListings(b.site, wanted);
    return Change(a, {"RNFR " + Absolute(a.path.remote), "RNTO " + Absolute(wanted)}, ERROR_WRITE_PROTECTED)
               ? FALSE
               : TRUE;
}

BPTR FtpCreateDir(std::string_view name) {
    Target t;
    if (ParseTarget(name, t)) return ZERO;
    if (t.path.remote.empty()) return SetIoErr(ERROR_OBJECT_EXISTS), ZERO;
    const std::string wanted = t.path.remote;
    const LONG missing = LookUp(t);
    if (!missing) return SetIoErr(ERROR_OBJECT_EXISTS), ZERO;
    if (missing != ERROR_OBJECT_NOT_FOUND) return ZERO;
    t.path.remote = wanted;
    if (Change(t, {"MKD " + Absolute(wanted)}, ERROR_WRITE_PROTECTED)) return ZERO;
    return MakeRemoteLock(t.path.Amiga(), EXCLUSIVE_LOCK);
}

BOOL FtpSetDate(std::string_view name, const struct DateStamp& date) {
    Target t;
    if (ParseTarget(name, t)) return FALSE;
    if (t.path.remote.empty()) return Fail(ERROR_OBJECT_WRONG_TYPE);
    if (LookUp(t)) return FALSE;
    const time_t when = UnixFromDateStamp(date).tv_sec;
    struct tm utc {};
    ::gmtime_r(&when, &utc);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return Change(t, {"MFMT " + std::string(stamp) + " " + Absolute(t.path.remote)}, ERROR_NOT_IMPLEMENTED)
               ? FALSE
               : TRUE;
}

BOOL FtpSetProtection(std::string_view name, ULONG protection) {
    Target t;
    if (ParseTarget(name, t)) return FALSE;
    if (t.path.remote.empty()) return Fail(ERROR_OBJECT_WRONG_TYPE);
    if (LookUp(t)) return FALSE;
    char mode[8];
    std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(ModeFor(t.entry, protection)));
    const LONG error = FtpSiteCommand(t.site, "SITE CHMOD " + std::string(mode) + " " + Absolute(t.path.remote),
                                      ERROR_WRITE_PROTECTED, ERROR_ACTION_NOT_KNOWN);
    ForgetListings(t.site, t.path.remote);
    return error ? FALSE : TRUE;
}

BOOL FtpSetComment(std::string_view name, std::string_view comment) {
    Target t;
    if (ParseTarget(name, t) || LookUp(t)) return FALSE;
    // A server keeps no comments: having none is all it can do.
    if (!comment.empty()) return Fail(ERROR_ACTION_NOT_KNOWN);
    SetIoErr(0);
    return TRUE;
}

ExamineData* FtpExamineOpenFile(std::string_view name, QUAD size) {
    Target t;
    if (ParseTarget(name, t)) return nullptr;
    const LONG missing = LookUp(t);
    if (missing && missing != ERROR_OBJECT_NOT_FOUND) return nullptr;
    if (missing) {  // being written, not on the server yet
        t.entry = RemoteEntry{};
        t.entry.name = t.path.Name();
        t.entry.modified = ::time(nullptr);
    }
    t.entry.size = size;
    SetIoErr(0);
    return DataOf(t.entry, t.path.Amiga()).release();
}

BOOL FtpInfo(std::string_view name, InfoData* info) {
    if (!info) return Fail(ERROR_REQUIRED_ARG_MISSING);
    Target t;
    if (ParseTarget(name, t)) return FALSE;
    if (!t.path.DeviceRoot() && LookUp(t)) return FALSE;
    // FTP tells nothing of sizes or free space: no blocks, but a block size
    // that leaves sums over blocks sound.
    *info = InfoData{};
    info->id_BytesPerBlock = 1024;
    info->id_DiskType = MakeDiskType('F', 'T', 'P', 0);
    info->id_DiskState = t.path.DeviceRoot() ? ID_WRITE_PROTECTED : ID_VALIDATED;
    SetIoErr(0);
    return TRUE;
}

}  // namespace dos::detail
