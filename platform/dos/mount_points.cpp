/*
 * Tells whether an object is the place where a file system is mounted, and whether a mount lies
 * below a drawer. The first question goes to statx, which answers by the mount-root attribute or
 * else by mount ids; when it reports neither, device numbers and then the mount table decide. The
 * second compares the drawer's resolved path with the points from AllMountPoints. Nothing is kept
 * between calls.
 */
#include "platform/dos/mount_points.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/internal.h"

namespace dos {

using namespace detail;

namespace {

// Strictly below: dir itself does not count. The slash test keeps "/a/bc" out of "/a/b"; "/" needs
// its own case because it already ends in the slash.
bool IsInsideDir(const std::string& path, const std::string& dir) {
    return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && (dir == "/" || path[dir.size()] == '/');
}

std::string HostParentOf(const std::string& host) {
    const size_t slash = host.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : host.substr(0, slash);
}

enum class Answer { Yes, No, Unknown };

constexpr int kNoFollow = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
constexpr unsigned kIdentity = STATX_TYPE | STATX_MNT_ID;

// From the object's statx: the mount-root attribute, else the mount ids of
// the object and of its drawer (parent relative to parentFd).
Answer ByMountIdentity(const struct statx& sx, int parentFd, const char* parent, int parentFlags) {
    // The mask says whether the kernel reports this attribute at all. A clear attribute bit means
    // No only when the mask bit is set.
    if (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        return (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) ? Answer::Yes : Answer::No;
    struct statx drawer {};
    if (!(sx.stx_mask & STATX_MNT_ID) || ::statx(parentFd, parent, parentFlags | AT_NO_AUTOMOUNT, kIdentity, &drawer) != 0 ||
        !(drawer.stx_mask & STATX_MNT_ID))
        return Answer::Unknown;
    return sx.stx_mnt_id != drawer.stx_mnt_id ? Answer::Yes : Answer::No;
}

Answer ByMountIdentity(const std::string& host) {
    struct statx sx {};
    if (::statx(AT_FDCWD, host.c_str(), kNoFollow, kIdentity, &sx) != 0) return Answer::Unknown;
    return ByMountIdentity(sx, AT_FDCWD, HostParentOf(host).c_str(), 0);
}

// Older kernels: another device than the drawer's, or a point of the mount table.
bool ByDeviceOrTable(const std::string& host) {
    struct stat st {}, parent {};
    if (::lstat(host.c_str(), &st) == 0 && ::stat(HostParentOf(host).c_str(), &parent) == 0 && st.st_dev != parent.st_dev)
        return true;
    // Only the drawer is resolved and the last name is put back as given, since the mount table
    // lists resolved paths.
    char* real = ::realpath(HostParentOf(host).c_str(), nullptr);
    if (!real) return false;
    std::string path = real;
    std::free(real);
    path += (path == "/" ? "" : "/") + host.substr(host.find_last_of('/') + 1);
    std::vector<std::string> points;
    AllMountPoints(points);
    return std::find(points.begin(), points.end(), path) != points.end();
}

}  // namespace

BOOL IsMountPoint(CONST_STRPTR name) {
    std::string host;
    Seen seen;
    if (!ResolveName(name, Want::Existing, host, &seen)) return FALSE;
    struct stat st {};
    if (!LinkStat(host, seen, st)) return FailErrno(errno, ERROR_OBJECT_NOT_FOUND), FALSE;
    if (S_ISLNK(st.st_mode)) return FALSE;
    switch (ByMountIdentity(host)) {
        case Answer::Yes: return TRUE;
        case Answer::No: return FALSE;
        case Answer::Unknown: break;
    }
    return ByDeviceOrTable(host) ? TRUE : FALSE;
}

BOOL MountPointInside(CONST_STRPTR name) {
    std::string host;
    // TRUE on each failure here: a caller about to rename must take "cannot be told" as "a mount
    // is inside".
    if (!ResolveName(name, Want::Existing, host)) return TRUE;
    char* real = ::realpath(host.c_str(), nullptr);
    if (!real) return FailErrno(errno, ERROR_READ_PROTECTED), TRUE;
    const std::string dir = real;
    std::free(real);
    // The configured table names the volumes; the kernel's own shows every mount of this process.
    std::vector<std::string> points;
    if (!AllMountPoints(points)) return Fail(ERROR_OBJECT_NOT_FOUND), TRUE;
    for (const std::string& point : points)
        if (IsInsideDir(point, dir)) return TRUE;
    return FALSE;
}

namespace detail {

BOOL IsMountPointAt(int dirFd, const char* name, const std::string& host) {
    struct statx sx {};
    if (::statx(dirFd, name, kNoFollow, kIdentity, &sx) != 0) return FailErrno(errno, ERROR_OBJECT_NOT_FOUND), FALSE;
    if (S_ISLNK(sx.stx_mode)) return FALSE;
    // The empty name with AT_EMPTY_PATH makes statx describe dirFd itself, so the object is
    // compared with the open drawer and no path is walked again. host serves only the fallback.
    switch (ByMountIdentity(sx, dirFd, "", AT_EMPTY_PATH)) {
        case Answer::Yes: return TRUE;
        case Answer::No: return FALSE;
        case Answer::Unknown: break;
    }
    return ByDeviceOrTable(host) ? TRUE : FALSE;
}

}  // namespace detail

}  // namespace dos
