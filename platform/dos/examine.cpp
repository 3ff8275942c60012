#include "platform/dos/examine.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/dos/dir_context.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"
#include "platform/dos/locks.h"
#include "platform/dos/mount_points.h"
#include "platform/dos/namespace.h"
#include "platform/dos/objects.h"
#include "platform/dos/paths.h"

namespace dos {

using namespace detail;

namespace {

// A soft link's target as an Amiga path: relative targets keep their
// shape with "../" as "/", absolute ones go through the namespace.
std::string LinkTargetToAmiga(const std::string& target) {
    if (!target.empty() && target[0] == '/') {
        std::string amiga;
        if (HostToAmigaPath(target, amiga)) return amiga;
        return target;  // outside every volume: stays unresolved
    }
    std::string out;
    size_t i = 0;
    while (i <= target.size()) {
        size_t j = target.find('/', i);
        if (j == std::string::npos) j = target.size();
        std::string part = target.substr(i, j - i);
        if (part == "..") out += "/";
        else if (!part.empty() && part != ".") out += HostToAmigaName(part) + (j < target.size() ? "/" : "");
        i = j + 1;
    }
    return out;
}

std::string CommentOf(const std::string& host) {
    char buf[1024];
    ssize_t n = ::getxattr(host.c_str(), kCommentAttr, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

#if defined(__NR_listxattrat)
constexpr long kListXattrAt = __NR_listxattrat;
#elif defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__))
constexpr long kListXattrAt = 465;
#else
constexpr long kListXattrAt = -1;
#endif

// The names of the object's extended attributes, read relative to its drawer
// where the host can: a walk of the whole path for each entry of a large tree
// costs as much as the listing. Hosts without the call (or that filter it)
// answer by the path.
ssize_t ListAttributeNames(int dirFd, const char* name, const std::string& host, char* names, size_t size) {
    static std::atomic<bool> byPathOnly{kListXattrAt < 0};
    if (dirFd != AT_FDCWD && !byPathOnly.load(std::memory_order_relaxed)) {
        const long n = ::syscall(kListXattrAt, dirFd, name, 0u, names, size);
        if (n >= 0 || (errno != ENOSYS && errno != EPERM)) return n;
        byPathOnly.store(true, std::memory_order_relaxed);
    }
    return ::listxattr(host.c_str(), names, size);
}

// The marks kept in extended attributes: the stored protection bits and the
// filenote. Most objects have neither, so one listing of the attribute names
// spares them two failing reads.
void ReadStoredMarks(int dirFd, const char* name, const std::string& host, ULONG& stored, std::string& comment) {
    char names[1024];
    const ssize_t n = ListAttributeNames(dirFd, name, host, names, sizeof names);
    bool protection = true, note = true;  // a list too long to read: ask for both
    if (n >= 0) {
        protection = note = false;
        for (size_t i = 0; i < size_t(n);) {
            const size_t len = ::strnlen(names + i, size_t(n) - i);
            const std::string_view name(names + i, len);
            protection = protection || name == std::string_view(kProtectionAttr);
            note = note || name == std::string_view(kCommentAttr);
            i += len + 1;
        }
    } else if (errno != ERANGE && errno != E2BIG) {
        return;  // no attributes to be had here
    }
    if (protection) stored = StoredProtectionBits(host);
    if (note) comment = CommentOf(host);
}

constexpr ULONG kStatFields = EXF_SIZE | EXF_DATE | EXF_PROTECTION | EXF_OWNER;
constexpr ULONG kMarkFields = EXF_PROTECTION | EXF_COMMENT;

ULONG TypeOfMode(mode_t mode) {
    if (S_ISLNK(mode)) return FSO_TYPE_SOFTLINK | FSOF_LINK;
    if (S_ISDIR(mode)) return FSO_TYPE_DIRECTORY;
    if (S_ISFIFO(mode)) return FSO_TYPE_PIPE;
    if (S_ISSOCK(mode)) return FSO_TYPE_SOCKET;
    return FSO_TYPE_FILE;
}

// The type a drawer read tells (d_type); false where the file system does not say.
bool TypeOfEntry(unsigned char entryType, ULONG& type) {
    switch (entryType) {
        case DT_LNK: type = FSO_TYPE_SOFTLINK | FSOF_LINK; return true;
        case DT_DIR: type = FSO_TYPE_DIRECTORY; return true;
        case DT_FIFO: type = FSO_TYPE_PIPE; return true;
        case DT_SOCK: type = FSO_TYPE_SOCKET; return true;
        case DT_UNKNOWN: return false;
        default: type = FSO_TYPE_FILE; return true;
    }
}

void SetTextPointers(ExamineData& d) {
    d.Name = d.name_.data();
    d.NameSize = static_cast<ULONG>(d.name_.size() + 1);
    d.Comment = d.comment_.data();
    d.CommentSize = static_cast<ULONG>(d.comment_.size() + 1);
    d.Link = d.link_.data();
    d.LinkSize = static_cast<ULONG>(d.link_.size() + 1);
}

void SetStatusFacts(ExamineData& d, const struct stat& st) {
    d.FileSize = S_ISREG(st.st_mode) ? static_cast<QUAD>(st.st_size) : (S_ISLNK(st.st_mode) ? 0 : -1);
    d.Date = DateStampFromUnix(st.st_mtim);
    d.RefCount = static_cast<ULONG>(st.st_nlink);
    d.ObjectID = static_cast<UQUAD>(st.st_ino);
    d.OwnerUID = st.st_uid;
    d.OwnerGID = st.st_gid;
}

// Everything but the name of the object named by statName relative to dirFd
// (AT_FDCWD: a full path), whose full host path is host: the facts of
// fields, and those that come with them. entryType is the drawer read's
// type, DT_UNKNOWN where there is none. A status taken is left in read.
bool Describe(ExamineData& d, int dirFd, const char* statName, const std::string& host, ULONG fields,
              const Seen& seen = {}, unsigned char entryType = DT_UNKNOWN, Seen* read = nullptr) {
    ULONG type = 0;
    const bool typed = !seen.known && TypeOfEntry(entryType, type);
    const bool status = !typed || (fields & kStatFields);
    struct stat st {};
    if (seen.known) st = seen.st;
    else if (status && ::fstatat(dirFd, statName, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        FailErrno(errno, ERROR_READ_PROTECTED);
        return false;
    }
    if (read) {
        read->known = status;
        read->st = st;
    }
    static const ExamineData none;  // made once: an entry of a large drawer costs little more
    d.Type = status ? TypeOfMode(st.st_mode) : type;
    d.FileSize = none.FileSize;
    d.Date = none.Date;
    d.RefCount = 0;
    d.ObjectID = 0;
    d.Protection = 0;
    d.OwnerUID = d.OwnerGID = 0;
    d.comment_.clear();
    d.link_.clear();
    if ((d.Type & FSO_TYPE_MASK) == FSO_TYPE_SOFTLINK) {
        if (fields & EXF_LINK) {
            char buf[4096];
            const ssize_t n = ::readlinkat(dirFd, statName, buf, sizeof buf);
            d.link_ = LinkTargetToAmiga(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0));
        }
        struct stat target {};
        if ((fields & EXF_PROTECTION) && ::stat(host.c_str(), &target) == 0) d.Protection = ProtectionOf(host, target);
    } else if (fields & kMarkFields) {
        ULONG stored = 0;
        ReadStoredMarks(dirFd, statName, host, stored, d.comment_);
        if (!(fields & EXF_COMMENT)) d.comment_.clear();
        if (fields & EXF_PROTECTION) d.Protection = ProtectionFromMode(stored, st);
    }
    if (status) SetStatusFacts(d, st);
    SetTextPointers(d);
    return true;
}

// A host name as an Amiga name; most names are plain ASCII and stay as they are.
void SetAmigaName(std::string& out, std::string_view host) {
    const bool plain = std::all_of(host.begin(), host.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && c != ':';
    });
    if (plain) out.assign(host);
    else out = HostToAmigaName(host);
}

// The Amiga name of the object at host: its volume's name for a root.
std::string AmigaNameOf(const std::string& host) {
    {
        std::lock_guard guard(ListMutex());
        const Root* root = PortRoot(PortForHost(host));
        if (root && root->host == host) return root->volume;
    }
    return HostToAmigaName(host.substr(host.find_last_of('/') + 1));
}

// The host path named by the input tags (name, lock or file handle).
bool InputPath(const utility::TagItem* tags, std::string& host, bool followLastLink, Seen* seen = nullptr) {
    if (const utility::TagItem* t = utility::FindTagItem(EX_StringNameInput, tags)) {
        auto name = reinterpret_cast<CONST_STRPTR>(t->ti_Data);
        if (!name) return Fail(ERROR_REQUIRED_ARG_MISSING);
        std::lock_guard guard(ListMutex());
        EnsureInitialised();
        const bool asSpelt = utility::GetTagData(EX_NameAsSpelt, FALSE, tags);
        if (LONG err = Resolve(name, asSpelt ? Want::AsSpelt : Want::Existing, host, followLastLink ? nullptr : seen))
            return Fail(err);
        if (followLastLink) {
            char* real = ::realpath(host.c_str(), nullptr);
            if (!real) return FailErrno(errno, ERROR_READ_PROTECTED), false;
            host = real;
            ::free(real);
        }
        return true;
    }
    if (const utility::TagItem* t = utility::FindTagItem(EX_FileLockInput, tags)) {
        BPTR lock = static_cast<BPTR>(t->ti_Data);
        if (lock == ZERO) {
            host = CurrentDirHost();
            return true;
        }
        LockRec* rec = ToLock(lock);
        if (!rec) return Fail(ERROR_INVALID_LOCK);
        host = rec->host;
        return true;
    }
    if (const utility::TagItem* t = utility::FindTagItem(EX_FileHandleInput, tags)) {
        std::string h = FileHostPath(static_cast<BPTR>(t->ti_Data));
        if (h.empty()) return Fail(ERROR_INVALID_LOCK);
        host = h;
        return true;
    }
    return Fail(ERROR_REQUIRED_ARG_MISSING);
}

}  // namespace

ExamineData* ExamineObject(const utility::TagItem* tags) {
    if (std::string remote; FtpMountInput(tags, EX_StringNameInput, EX_FileLockInput, 0, remote))
        return FtpExamine(remote);
    if (const utility::TagItem* t = utility::FindTagItem(EX_FileHandleInput, tags)) {
        std::string remote;
        QUAD size = 0;
        if (RemoteFileOf(static_cast<BPTR>(t->ti_Data), remote, size)) return FtpExamineOpenFile(remote, size);
    }
    std::string host;
    Seen seen;
    if (!InputPath(tags, host, false, &seen)) return nullptr;
    auto* d = new ExamineData;
    d->name_ = AmigaNameOf(host);
    if (!Describe(*d, AT_FDCWD, host.c_str(), host, EXF_ALL, seen)) {
        delete d;
        return nullptr;
    }
    SetIoErr(0);
    return d;
}

ExamineData* ExamineObjectTags(std::initializer_list<utility::TagArg> tags) {
    return ExamineObject(utility::TagList(tags));
}

namespace {

// The status and attribute reads of each entry are nearly all of a large
// drawer's read, and most of it is waiting on the kernel: the entries of a
// batch are described on several threads at once, and given in order. The
// first batch is read by the caller, and kept small, as most drawers are;
// each batch after it is read on a thread while the one before is given.
constexpr size_t kFirstBatchEntries = 512;
constexpr size_t kBatchEntries = 4096;
constexpr size_t kEntriesPerThread = 512;
constexpr unsigned kMostThreads = 8;
// Entries a drawer read ahead has room for before it grows.
constexpr size_t kAheadRoom = 128;

thread_local ULONG namesReadHere = 0;

// The drawer's path and a '/': ctx.path itself changes as entries are given.
std::string DrawerPrefix(const DirContext& ctx) { return ctx.host == "/" ? ctx.host : ctx.host + "/"; }

void DescribeBatch(const DirContext& ctx, std::vector<BatchEntry>& batch, size_t from, size_t to) {
    std::string host = DrawerPrefix(ctx);
    const size_t prefix = host.size();
    for (size_t i = from; i < to; ++i) {
        BatchEntry& a = batch[i];
        host.replace(prefix, std::string::npos, a.name);
        const bool described =
            Describe(a.data, ctx.fd, a.name.c_str(), host, ctx.fields, {}, a.entryType, &a.status);
        a.error = described ? 0 : (IoErr() ? IoErr() : ERROR_OBJECT_NOT_FOUND);
    }
}

// Names and types come with the names: only status reads are worth threads.
unsigned ThreadsFor(const DirContext& ctx, size_t entries) {
    if ((ctx.fields & ~ULONG(EXF_NAME | EXF_TYPE)) == 0) return 1;
    return unsigned(std::min<size_t>({entries / kEntriesPerThread + 1, HostCores(), kMostThreads}));
}

// Up to most names into batch, described; the IoErr the drawer's read ends
// with once it has no more, else 0. Only one thread reads the drawer at a time.
LONG ReadBatch(const DirContext& ctx, std::vector<BatchEntry>& batch, size_t most) {
    LONG ended = 0;
    size_t count = 0;
    while (count < most) {
        errno = 0;
        const dirent* e = ::readdir(ctx.dir);
        if (!e) {
            ended = errno ? ErrorFromErrno(errno) : ERROR_NO_MORE_ENTRIES;
            break;
        }
        const std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        if (count == batch.size()) batch.emplace_back();  // grown as a drawer needs, kept for its next batch
        batch[count].name.assign(n);
        batch[count++].entryType = e->d_type;
    }
    namesReadHere += ULONG(count);
    batch.resize(count);
    const unsigned threads = ThreadsFor(ctx, count);
    std::vector<std::thread> helpers;
    const size_t slice = (count + threads - 1) / threads;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(DescribeBatch, std::cref(ctx), std::ref(batch), std::min(count, t * slice),
                             std::min(count, (t + 1) * slice));
    DescribeBatch(ctx, batch, 0, std::min(count, slice));
    for (std::thread& h : helpers) h.join();
    return ended;
}

void ReadNextAhead(DirContext& ctx) {
    ctx.readingNext =
        std::async(std::launch::async, [&ctx] { ctx.nextEnded = ReadBatch(ctx, ctx.nextBatch, kBatchEntries); });
}

// The next batch to give: the one read ahead, else (the first) read now;
// false (with the reason in batchEnded) when the drawer has no more.
bool TakeBatch(DirContext& ctx) {
    if (ctx.batchEnded) return false;
    ctx.batchGiven = 0;
    if (ctx.readingNext.valid()) {
        ctx.readingNext.get();
        std::swap(ctx.batch, ctx.nextBatch);
        ctx.batchEnded = ctx.nextEnded;
    } else {
        ctx.batchEnded = ReadBatch(ctx, ctx.batch, kFirstBatchEntries);
    }
    if (!ctx.batchEnded) ReadNextAhead(ctx);
    return !ctx.batch.empty();
}

DirContext* NewHostDirContext(DIR* dir, std::string host, ULONG fields, const struct stat& opened) {
    auto* ctx = new DirContext;
    ctx->device = opened.st_dev;
    ctx->inode = opened.st_ino;
    ctx->path = host == "/" ? host : host + "/";
    ctx->host = std::move(host);
    ctx->dir = dir;
    ctx->fd = ::dirfd(dir);
    ctx->fields = fields | EXF_NAME | EXF_TYPE;
    ctx->prefix = ctx->path.size();
    SetIoErr(0);
    return ctx;
}

// The name of the entry ExamineDir gave last, behind the drawer's path.
const char* CurrentName(const DirContext* ctx) { return ctx->path.c_str() + ctx->prefix; }

// The next entry read ahead, handed out as ExamineDir hands out one it reads.
ExamineData* NextAhead(DirContext* ctx) {
    AheadEntry& a = ctx->ahead[ctx->aheadNext++];
    ctx->path.replace(ctx->prefix, std::string::npos, a.hostName);
    ctx->status = {};
    SetTextPointers(a.data);  // the entries moved as the list grew
    ctx->currentAhead = &a;
    ctx->current = &a.data;
    return ctx->current;
}

// One entry of a read ahead; false at the end of the drawer, with the IoErr
// ExamineDir would end with.
bool ReadOneAhead(DirContext* ctx, const EntryNameTest& test, bool files) {
    for (;;) {
        errno = 0;
        dirent* e = ::readdir(ctx->dir);
        if (!e) return SetIoErr(errno ? ErrorFromErrno(errno) : ERROR_NO_MORE_ENTRIES), false;
        const std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        ctx->path.replace(ctx->prefix, std::string::npos, n);
        AheadEntry a;
        if (!Describe(a.data, ctx->fd, e->d_name, ctx->path, ctx->fields, {}, e->d_type)) {
            if (IoErr() != ERROR_OBJECT_NOT_FOUND) return false;
            continue;  // gone meanwhile
        }
        SetAmigaName(a.data.name_, n);
        a.hostName = n;
        // Where they cannot be read, ExamineDirFields tries again (and fails as it would have).
        if (test && test(a.data.name_.c_str()))
            a.allFacts = Describe(a.data, ctx->fd, e->d_name, ctx->path, EXF_ALL, {}, e->d_type);
        const ULONG type = a.data.Type & FSO_TYPE_MASK;
        if (type == FSO_TYPE_DIRECTORY || (files && type == FSO_TYPE_FILE)) {
            SetIoErr(0);
            a.mountPoint = IsMountPointAt(ctx->fd, e->d_name, ctx->path);
            a.mountError = IoErr();
            a.mountChecked = true;
        }
        ctx->ahead.push_back(std::move(a));
        return true;
    }
}

}  // namespace

namespace detail {

unsigned HostCores() {
    // The cores the program may run on: more threads than those only wait
    // for each other, and for the main thread's core.
    static const unsigned cores = [] {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return unsigned(std::max(1, CPU_COUNT(&allowed)));
        return std::max(1u, std::thread::hardware_concurrency());
    }();
    return cores;
}

DirContext* OpenDrawerAt(int dirFd, const char* name, const std::string& parentHost, ULONG fields) {
    const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOTDIR || errno == ELOOP) return SetIoErr(ERROR_OBJECT_WRONG_TYPE), nullptr;
        return FailErrno(errno, ERROR_READ_PROTECTED), nullptr;
    }
    struct stat st {};
    DIR* dir = nullptr;
    if (::fstat(fd, &st) != 0 || (dir = ::fdopendir(fd)) == nullptr)
        FailErrno(errno, ERROR_READ_PROTECTED);
    else if (IsReadProtected(st))
        SetIoErr(ERROR_READ_PROTECTED);
    else
        return NewHostDirContext(dir, parentHost == "/" ? "/" + std::string(name) : parentHost + "/" + name, fields, st);
    if (dir) ::closedir(dir);
    else ::close(fd);
    return nullptr;
}

void ReadDirAhead(DirContext* ctx, size_t most, const EntryNameTest& test, bool files) {
    if (!ctx || !ctx->dir || !ctx->batch.empty()) return;  // readdir has gone on past what it would read
    // Room for a drawer of common size at once: growing entry by entry moved
    // every entry read so far again and again, holding the one heap the
    // walk's own thread waits for.
    ctx->ahead.reserve(std::min(most, kAheadRoom));
    while (ctx->ahead.size() < most) {
        if (ReadOneAhead(ctx, test, files)) continue;
        ctx->aheadToEnd = true;
        ctx->aheadEnd = IoErr();
        break;
    }
}

}  // namespace detail

DirContext* ObtainDirContext(const utility::TagItem* tags) {
    const auto fields = static_cast<ULONG>(utility::GetTagData(EX_DataFields, EXF_ALL, tags));
    if (std::string remote; FtpMountInput(tags, EX_StringNameInput, EX_FileLockInput, 0, remote)) {
        auto ctx = std::make_unique<DirContext>();
        if (!FtpReadDrawer(remote, ctx->remote)) return nullptr;
        return ctx.release();
    }
    std::string host;
    if (!InputPath(tags, host, true)) return nullptr;
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) {
        FailErrno(errno, ERROR_READ_PROTECTED);
        return nullptr;
    }
    if (!S_ISDIR(st.st_mode)) {
        SetIoErr(ERROR_OBJECT_WRONG_TYPE);
        return nullptr;
    }
    if (IsReadProtected(st)) {
        SetIoErr(ERROR_READ_PROTECTED);
        return nullptr;
    }
    DIR* dir = ::opendir(host.c_str());
    if (!dir) {
        FailErrno(errno, ERROR_READ_PROTECTED);
        return nullptr;
    }
    return NewHostDirContext(dir, std::move(host), fields, st);
}

DirContext* ObtainDirContextTags(std::initializer_list<utility::TagArg> tags) {
    return ObtainDirContext(utility::TagList(tags));
}

ExamineData* ExamineDir(DirContext* ctx) {
    if (!ctx) {
        SetIoErr(ERROR_REQUIRED_ARG_MISSING);
        return nullptr;
    }
    ctx->current = nullptr;
    ctx->currentAhead = nullptr;
    if (ctx->aheadNext < ctx->ahead.size()) return NextAhead(ctx);
    if (ctx->aheadToEnd) return SetIoErr(ctx->aheadEnd), nullptr;
    if (!ctx->dir) {
        if (ctx->next >= ctx->remote.size()) return SetIoErr(ERROR_NO_MORE_ENTRIES), nullptr;
        ctx->current = ctx->remote[ctx->next++].get();
        return ctx->current;
    }
    for (;;) {
        if (ctx->batchGiven == ctx->batch.size() && !TakeBatch(*ctx)) {
            SetIoErr(ctx->batchEnded);
            return nullptr;
        }
        BatchEntry& a = ctx->batch[ctx->batchGiven++];
        ctx->path.replace(ctx->prefix, std::string::npos, a.name);
        if (a.error == 0) {
            std::swap(ctx->entry, a.data);
            ctx->status = a.status;
            SetAmigaName(ctx->entry.name_, a.name);
            SetTextPointers(ctx->entry);
            ctx->current = &ctx->entry;
            return ctx->current;
        }
        SetIoErr(a.error);
        if (a.error != ERROR_OBJECT_NOT_FOUND) return nullptr;  // gone meanwhile: go on
    }
}

BOOL ExamineDirWouldWait(DirContext* ctx, ULONG waitMillis) {
    if (!ctx || !ctx->readingNext.valid() || ctx->batchGiven < ctx->batch.size()) return FALSE;
    return ctx->readingNext.wait_for(std::chrono::milliseconds(waitMillis)) != std::future_status::ready;
}

ULONG DirNamesReadHere() { return namesReadHere; }

ExamineData* ExamineDirFields(DirContext* ctx, ULONG fields) {
    if (!ctx || !ctx->current) {
        SetIoErr(ERROR_REQUIRED_ARG_MISSING);
        return nullptr;
    }
    if (!ctx->dir || (fields & ~ctx->fields) == 0) return ctx->current;
    if (ctx->currentAhead && ctx->currentAhead->allFacts) return ctx->current;
    // A status the drawer read took is used again: one entry, one status read.
    if (!Describe(*ctx->current, ctx->fd, CurrentName(ctx), ctx->path, ctx->fields | fields, ctx->status)) return nullptr;
    SetTextPointers(*ctx->current);
    return ctx->current;
}

BPTR OpenDirEntry(DirContext* ctx) {
    if (!ctx || !ctx->current) return SetIoErr(ERROR_REQUIRED_ARG_MISSING), ZERO;
    if (!ctx->dir) return SetIoErr(ERROR_ACTION_NOT_KNOWN), ZERO;
    // Non-blocking, in case a pipe took the file's place since the read.
    const int fd = ::openat(ctx->fd, CurrentName(ctx), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return FailErrno(errno, ERROR_READ_PROTECTED), ZERO;
    struct stat opened {};
    const LONG refused = ::fstat(fd, &opened) != 0              ? FailErrno(errno, ERROR_READ_PROTECTED)
                         : !S_ISREG(opened.st_mode)              ? ERROR_OBJECT_WRONG_TYPE
                         : IsReadProtected(opened)               ? ERROR_READ_PROTECTED
                         : !HoldObject(opened.st_dev, opened.st_ino) ? ERROR_OBJECT_IN_USE
                                                                 : 0;
    if (refused) {
        ::close(fd);
        return SetIoErr(refused), ZERO;
    }
    SetIoErr(0);
    return RegisterHostFile(fd, ctx->path, opened, false, nullptr);
}

DirContext* ObtainDirEntryContext(DirContext* ctx, ULONG fields) {
    if (!ctx || !ctx->current) return SetIoErr(ERROR_REQUIRED_ARG_MISSING), nullptr;
    if (!ctx->dir) return SetIoErr(ERROR_ACTION_NOT_KNOWN), nullptr;
    return OpenDrawerAt(ctx->fd, CurrentName(ctx), ctx->host, fields);
}

BOOL IsDirEntryMountPoint(DirContext* ctx) {
    if (!ctx || !ctx->current) return Fail(ERROR_REQUIRED_ARG_MISSING);
    if (!ctx->dir) return Fail(ERROR_ACTION_NOT_KNOWN);
    if (const AheadEntry* a = ctx->currentAhead; a && a->mountChecked) {
        if (a->mountError) SetIoErr(a->mountError);
        return a->mountPoint;
    }
    return IsMountPointAt(ctx->fd, CurrentName(ctx), ctx->path);
}

BOOL DirContextIdentity(const DirContext* ctx, UQUAD* device, UQUAD* inode) {
    if (!ctx || !ctx->dir) return FALSE;
    *device = UQUAD(ctx->device);
    *inode = UQUAD(ctx->inode);
    return TRUE;
}

void ReleaseDirContext(DirContext* ctx) {
    if (!ctx) return;
    if (ctx->readingNext.valid()) ctx->readingNext.wait();  // it reads the drawer about to close
    if (ctx->dir) ::closedir(ctx->dir);
    delete ctx;
}

void FreeDosObject(ULONG type, APTR object) {
    if (type == DOS_EXAMINEDATA) delete static_cast<ExamineData*>(object);
}

}  // namespace dos
