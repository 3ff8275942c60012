// The FTP page: the drawer that downloads are saved into, typed or picked.
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_SELECT_DOWNLOAD_PATH = 995;
constexpr LONG kDrawerChars = 1020;  // the terminator included

// The drawer is shown as the requester gives it; OK drops a trailing '/'.
void PickDownloadDrawer() {
    if (PickPrefsDrawer(MSG_SELECT_DOWNLOAD_PATH, true, PrefsParts.downloadPath, PrefsParts.downloadPath,
                        sizeof PrefsParts.downloadPath))
        SetControlText(PGID_DOWNLOAD_PATH, PrefsParts.downloadPath);
}

const PageHandler kFtpHandlers[] = {{PGID_DOWNLOAD_REQUESTER, PickDownloadDrawer}};

}  // namespace

Object* FtpPage() {
    BeginPage(PAGE_FTP);
    return PageColumn({Group(994, {Row({TextField(PGID_DOWNLOAD_PATH, PrefsParts.downloadPath, kDrawerChars),
                                        ImageButton(PGID_DOWNLOAD_REQUESTER, IMG_POP_DRAWER)})})});
}

std::span<const PageHandler> FtpHandlers() { return kFtpHandlers; }
