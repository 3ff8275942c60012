// The edits of the FTP Sites page (ftp_site_editor.h).
#include "prefswindow/ftp_site_editor.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "prefswindow/bookmark_editor_records.h"
#include "support/bounded_copy.h"

namespace {

// Edits FTP site records inside the caller's list, finding them by row and answering nullptr or
// false when there is none. The key is derived from the name, so names are changed through
// RenameFtpSite to keep the two in step. Passwords are cleared here through a volatile pointer,
// because plain writes just before the node is freed could be optimised away.
void WipePassword(FTPSitesNode& site) {
    volatile char* p = site.fs_Password;
    for (size_t i = 0; i < sizeof site.fs_Password; ++i) p[i] = 0;
}

}  // namespace

FTPSitesNode* FtpSiteAt(GenericList* sites, LONG row) {
    return sites && row >= 0 ? static_cast<FTPSitesNode*>(Vek_GetGenericListNode(sites, row)) : nullptr;
}

FTPSitesNode* AddFtpSite(GenericList* sites, CONST_STRPTR name) {
    auto* site = sites ? static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), "")) : nullptr;
    if (!site) return nullptr;
    RenameFtpSite(*site, name);
    site->fs_Port = kFtpDefaultPort;
    site->fs_Timeout = kFtpDefaultTimeout;
    // Linked last, once the name, key and defaults are filled in.
    Vek_AddGenericListNode(sites, site, GL_ADD_TAIL);
    return site;
}

bool DeleteFtpSite(GenericList* sites, LONG row) {
    FTPSitesNode* site = FtpSiteAt(sites, row);
    if (!site) return false;
    // The wipe has to precede the delete, which ends the node's life.
    WipePassword(*site);
    Vek_DeleteGenericListNode(sites, site);
    return true;
}

bool MoveFtpSite(GenericList* sites, LONG row, LONG step) {
    return SwapRecordWithNeighbour(sites, row, step, sizeof(struct FTPSitesNode));
}

void RenameFtpSite(FTPSitesNode& site, CONST_STRPTR name) {
    BoundedCopy(site.fs_Name, name ? name : "", sizeof site.fs_Name);
    // Built from the stored name, so a name cut to fit gives a key with the same cut.
    const std::string key = std::string("[FTP]") + site.fs_Name;
    BoundedCopy(site.fs_Key, key.c_str(), sizeof site.fs_Key);
}

void SetFtpSiteAnonymous(FTPSitesNode& site, bool anonymous) {
    site.fs_Anonymous = anonymous ? TRUE : FALSE;
    // Switching anonymous off restores nothing; the old login is gone.
    if (!anonymous) return;
    site.fs_User[0] = '\0';
    WipePassword(site);
}

LONG FtpPortWithinRange(LONG port) { return std::clamp(port, kFtpLowestPort, kFtpHighestPort); }
