#include "browse/ftp_mount_path.h"

#include <cstdio>
#include <cstring>

#include "support/paths.h"

namespace {
bool NamesAnotherPlace(CONST_STRPTR text) { return std::strpbrk(text, ":/") != nullptr; }
}  // namespace

BOOL BuildFTPMountPath(STRPTR path, BOOL anonymous, CONST_STRPTR user, BOOL hasPassword, CONST_STRPTR host,
                       LONG port, CONST_STRPTR remoteDrawer) {
    path[0] = '\0';
    if (NamesAnotherPlace(host) || (!anonymous && NamesAnotherPlace(user))) return FALSE;
    char base[1024];
    int length;
    unsigned long portNumber = static_cast<unsigned long>(port);
    if (anonymous)
        length = std::snprintf(base, sizeof base, "FTPMount:%s,%lu", host, portNumber);
    else if (user[0] || hasPassword)
        length = std::snprintf(base, sizeof base, "FTPMount:%s@%s,%lu", user, host, portNumber);
    else
        length = std::snprintf(base, sizeof base, "FTPMount:@%s,%lu", host, portNumber);
    if (length < 0 || length >= int(sizeof base)) return FALSE;
    if (!remoteDrawer[0]) {
        std::memcpy(path, base, size_t(length) + 1);
        return TRUE;
    }
    if (!Vek_JoinFilename(path, base, remoteDrawer)) {
        path[0] = '\0';
        return FALSE;
    }
    return TRUE;
}
