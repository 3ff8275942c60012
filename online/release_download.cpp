// The release archive's download and its MD5 (declared in online/update_check.h).
#include <cstdio>
#include <string>
#include <strings.h>

#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "fileops/progress_window.h"
#include "online/download_target.h"
#include "online/http_answer.h"
#include "online/http_get.h"
#include "online/online_messages.h"
#include "online/service_hosts.h"
#include "online/update_check.h"
#include "online/version_file.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/hashes.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

// Downloads a release archive under the progress window and then compares its MD5 with the one the
// release names. Each failure on the way returns early, so ReportHashes runs only after HTTPGet
// has returned 0. ProgDone carries the user's Cancel into the download, and Vek_MD5Hash carries
// the computed hash into the final message.
constexpr ULONG kInfoImage = 1, kErrorImage = 3;

// The MD5 only shows the file arrived whole: it comes over the same plain
// connection as the file, so it proves nothing about where the file came from.
void ReportHashes(const std::string& target, const std::string& expected) {
    if (!Vek_GetFileMD5(target.c_str())) {
        ShowOnlineError(MSG_ON_NO_MD5);
        return;
    }
    // Hex digits may be written in either case, so the comparison ignores it.
    const bool match = strcasecmp(Vek_MD5Hash, expected.c_str()) == 0;
    // The catalog text is the format, so its placeholders must follow the order of the strings
    // after the button text: file, expected hash, computed hash, then the verdict between two
    // escape codes that make it bold when the hashes differ.
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, match ? kInfoImage : kErrorImage, 0,
                    Vek_LocaleString(MSG_ON_LATEST_DOWNLOADED), Vek_LocaleString(MSG_ON_CONTINUE), target.c_str(),
                    expected.c_str(), Vek_MD5Hash, match ? "" : "\033b",
                    Vek_LocaleString(match ? MSG_ON_HASHES_MATCH : MSG_ON_HASHES_DIFFER), match ? "" : "\033n");
}

}  // namespace

void DownloadLatestRelease(const online::LatestRelease& release) {
    std::string target;
    if (!ChooseDownloadTarget(Prefs ? Prefs->DownloadPath : "RAM:", release.archive.c_str(),
                              MSG_ON_NO_VERSION_INFO, target))
        return;
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // HTTPGet takes a set ProgDone as Cancel, so a value left by an earlier window would stop this
    // download at its first block.
    ProgDone = 0;
    if (ProgressWindowReq(Vek_LocaleString(MSG_ON_DOWNLOADING_LATEST), nullptr, "", "", FALSE, FALSE) != 1) return;
    const std::string url = online::ServiceUrl(online::Service::Update, "/downloads/orvane/" + online::EncodeUrlPath(release.archive));
    const LONG code = HTTPGet(url.c_str(), target.c_str(), TRUE, 1);
    // Cancel is the user's own choice and closes the window without an error message.
    if (code == 99) {
        ProgressWindowClose();
        return;
    }
    if (code != 0) {
        ProgressWindowClose();
        ShowHttpFailure(MSG_ON_DOWNLOAD_FAILED);
        return;
    }
    // When the server announced no length the gauge has stayed at 0, so it is filled here.
    ProgressWindowLevel(1, 100);
    ProgressWindowClose();
    RinghioMessage(RequesterTitle, "%s", "FRONT", RinghioImageBuffer, "", Vek_LocaleString(MSG_ON_DOWNLOAD_COMPLETE));
    ReportHashes(target, release.md5);
}
