// Opening one of the user's FTP sites: its record becomes an FTPMount path
// shown here, in a new tab or in a new window.
#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "browse/ftp_mount_path.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/records.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/window_services.h"

char FTPMountSiteName[128] = "";

namespace {

constexpr UWORD QUALIFIER_ALT = 0x30, QUALIFIER_CTRL = 0x08;
constexpr LONG MSG_NO_FTP_SITE = 292, MSG_CONTINUE = 32;
constexpr ULONG kInfoImage = 1;

void ShowInNewTab(CONST_STRPTR host, CONST_STRPTR path) {
    OpenNewTab(TRUE);
    PopulateContent2(host, path);
    SetMenuState();
    SetToolbarState();
}

// A drawer that cannot be read leaves the previous location shown; the
// drawer reading has told the user why.
void ShowHere(CONST_STRPTR siteName, CONST_STRPTR path) {
    SetPreviewPaneNone();
    SetCurrentPath(path);
    AddHistoryNode(siteName, path, LBL_CONTENT);
    if (ScanDrawer()) {
        DetailsPane2();
        return;
    }
    HistoryNode = HistoryBack();
    HistoryNode = DeleteLastHistoryRefreshList();
    HandleHistory();
}

}  // namespace

void HandleFTPSites(LONG index) {
    auto* site = index >= 0 && FTPSitesList
                     ? static_cast<struct FTPSitesNode*>(Vek_GetGenericListNode(FTPSitesList, index))
                     : nullptr;
    if (!site) return;
    FTPSitesNode = site;
    BoundedCopy(FTPMountSiteName, site->fs_Name, sizeof FTPMountSiteName);
    char host[128], name[128], path[1024];
    BoundedCopy(host, site->fs_Host, sizeof host);
    BoundedCopy(name, site->fs_Name, sizeof name);
    if (!BuildFTPSitePath(path, site)) {
        // A user or host naming another place is refused, never opened.
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kInfoImage, 0, "%s",
                        Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_NO_FTP_SITE));
        return;
    }
    if (Qualifier & QUALIFIER_ALT) OpenNewOrvaneWindow(path);
    else if (Qualifier & QUALIFIER_CTRL) ShowInNewTab(host, path);
    else ShowHere(name, path);
}
