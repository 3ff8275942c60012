// A new name for one FTP site record, asked for in the edit requester.
#include <cstdio>

#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {
// Lets the user edit a site's name and then stores the name and the key made from it. AslReqDrawer
// carries the text both into the edit requester and back out.
constexpr LONG MSG_EDIT_FTP_SITE = 405, MSG_NAME = 408;
constexpr CONST_STRPTR kSitesPicture = "PROGDIR:Images/Img_FTPSites.png";
}  // namespace

BOOL RenameFTPSites(struct FTPSitesNode* record) {
    if (!record) return FALSE;
    BoundedCopy(AslReqDrawer, record->fs_Name, sizeof AslReqDrawer);
    SetPreviewPaneNone();
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    const LONG answer = EditNodeNoDrawer(Vek_LocaleString(MSG_EDIT_FTP_SITE), kSitesPicture,
                                         Vek_LocaleString(MSG_NAME), 0, 1, 0);
    // Unblocked before the answer is tested, so that Cancel does not leave the window blocked.
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    if (answer != 1) return FALSE;
    BoundedCopy(record->fs_Name, AslReqDrawer, sizeof record->fs_Name);
    // The key must follow each change of name. It fits: 5 bytes of "[FTP]", at most 127 of name
    // and the final zero make 133 of 135.
    std::snprintf(record->fs_Key, sizeof record->fs_Key, "[FTP]%s", record->fs_Name);
    return TRUE;
}
