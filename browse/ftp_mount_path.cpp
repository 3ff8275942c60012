/*
 * Builds the path under which an FTP site is opened and registers the login for it.
 * BuildFTPSitePath takes the fields from a site record, lets BuildFTPMountPath check and join
 * them, and hands over the login only after that succeeds.
 */
#include "browse/ftp_mount_path.h"

#include <cstdio>
#include <cstring>

#include "online/ftp_sites_node.h"
#include "platform/dos/ftpmount.h"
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
    // User "ann", host "h" and port 21 give "FTPMount:ann@h,21"; anonymous access gives
    // "FTPMount:h,21", and an empty user "FTPMount:@h,21".
    if (anonymous)
        length = std::snprintf(base, sizeof base, "FTPMount:%s,%lu", host, portNumber);
    else if (user[0] || hasPassword)
        length = std::snprintf(base, sizeof base, "FTPMount:%s@%s,%lu", user, host, portNumber);
    else
        length = std::snprintf(base, sizeof base, "FTPMount:@%s,%lu", host, portNumber);
    // snprintf returns the length the full text needs, so 1024 or more means it was cut.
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

BOOL BuildFTPSitePath(STRPTR path, const struct FTPSitesNode* site) {
    if (!BuildFTPMountPath(path, site->fs_Anonymous, site->fs_User, site->fs_Password[0] != '\0', site->fs_Host,
                           site->fs_Port, site->fs_RemoteDrawer))
        return FALSE;
    // Anonymous sites and sites without a user name register no login.
    if (!site->fs_Anonymous && site->fs_User[0])
        dos::SetFTPMountLogin({site->fs_User, site->fs_Host, static_cast<ULONG>(site->fs_Port), site->fs_Password,
                               site->fs_Timeout, site->fs_Name});
    return TRUE;
}
