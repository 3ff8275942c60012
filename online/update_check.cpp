// The update check's answer and its change log (declared in online/online_services.h).
#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "app/setup.h"
#include "online/download_target.h"
#include "online/http_get.h"
#include "online/online_messages.h"
#include "online/online_services.h"
#include "online/service_hosts.h"
#include "online/update_check.h"
#include "online/version_file.h"
#include "platform/dos/files.h"
#include "platform/dos/objects.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/network.h"
#include "support/requesters.h"
#include "support/short_date.h"
#include "window/window_services.h"

// Asks the update server for the latest release and tells the user how it compares with this
// program. CheckLatestVersion runs the steps in order: the connection probe, the fetch of the
// version file, reading it into a LatestRelease, the comparison with the version constants and
// BuildNum, then the answer. A newer release leads to AskAboutNewer and, if the user agrees, to
// DownloadLatestRelease. The fetched texts pass through files in T: under fixed names.
extern LONG BuildNum;  // this build's number, set with the about window

BOOL DidFakeCheck = FALSE;

namespace {

constexpr ULONG kInfoImage = 1;
constexpr long kOwnMajor = 2, kOwnMinor = 4;
constexpr LONG kVersionFileMax = 4096;

struct StatusRow {
    online::UpdateStatus status;
    LONG messageId;
};
constexpr StatusRow kStatusTexts[] = {
    {online::UpdateStatus::Older, MSG_ON_OWN_IS_NEWER},
    {online::UpdateStatus::Same, MSG_ON_OWN_IS_LATEST},
    {online::UpdateStatus::Newer, MSG_ON_NEWER_AVAILABLE},
};

LONG StatusMessage(online::UpdateStatus status) {
    for (const StatusRow& row : kStatusTexts)
        if (row.status == status) return row.messageId;
    return MSG_ON_OWN_IS_LATEST;
}

// The probe is made once per run, at the first check that finds the computer online.
void ProbeConnection() {
    if (DidFakeCheck) return;
    if (!Vek_IsComputerOnline()) return;
    // The result is not looked at, and the flag is set whether or not the fetch worked; while
    // offline it stays FALSE, so a later check tries again.
    HTTPGet(online::ServiceUrl(online::Service::Probe, "/fake.txt").c_str(), "T:fake.txt", FALSE, 1);
    DidFakeCheck = TRUE;
}

// False stands for a file that cannot be opened or read as well as for one that does not parse; an
// empty file fails in the parser for want of lines.
bool ReadVersionFile(online::LatestRelease& release) {
    BPTR file = dos::Open(kVersionFile, dos::MODE_OLDFILE);
    if (!file) return false;
    std::string text(kVersionFileMax, '\0');
    const LONG got = dos::Read(file, text.data(), kVersionFileMax);
    dos::Close(file);
    if (got < 0) return false;
    // Cut to what was read, so the zero bytes that filled the buffer do not become part of the
    // last line.
    text.resize(std::size_t(got));
    return online::ParseVersionFile(text, release);
}

// Text beyond 127 bytes is cut off by snprintf, which still closes it with a zero.
std::string VersionText(long major, long minor, long build, const std::string& date) {
    char text[128];
    std::snprintf(text, sizeof text, "%ld.%ld %s %ld (%s)", major, minor, Vek_LocaleString(MSG_ON_BUILD), build,
                  date.c_str());
    return text;
}

// The change log is only ever shown as text, never started.
void ShowChangeLog() {
    dos::DeleteFile(kChangeLogFile);
    if (HTTPGet(online::ServiceUrl(online::Service::Update, "/downloads/orvane/ChangeLog").c_str(), kChangeLogFile,
                FALSE, 2) != 0) {
        ShowHttpFailure(MSG_ON_CHANGE_LOG_FAILED);
        return;
    }
    PreviewText(kChangeLogFile, TRUE);
}

enum class Choice { Update, Cancel };

// Asks until Update or Cancel; Change Log shows the log and asks again.
Choice AskAboutNewer(const std::string& body) {
    // The order of the labels goes with the answers read below: 1 is Update, 2 is Change Log.
    const std::string buttons = std::string(Vek_LocaleString(MSG_ON_UPDATE)) + "|" +
                                Vek_LocaleString(MSG_ON_CHANGE_LOG) + "|" + Vek_LocaleString(MSG_ON_CANCEL);
    for (;;) {
        const LONG answer = Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kInfoImage, 0, "%s",
                                            buttons.c_str(), body.c_str());
        if (answer == 1) return Choice::Update;
        if (answer != 2) return Choice::Cancel;
        ShowChangeLog();
    }
}

}  // namespace

void CheckLatestVersion(LONG mode) {
    SetPreviewPanePause();
    ProbeConnection();
    if (!Vek_ComputerOnline) {
        ShowOnlineError(MSG_ON_OFFLINE);
        return;
    }
    // Blocked after the offline return, so that path has nothing to undo. The branches below run
    // on to the last call; a return among them would skip it.
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    online::LatestRelease release;
    if (HTTPGet(online::ServiceUrl(online::Service::Update, "/downloads/orvane/latestversion").c_str(), kVersionFile,
                FALSE, 1) != 0) {
        ShowHttpFailure(MSG_ON_CHECK_FAILED);
    } else if (!ReadVersionFile(release)) {
        ShowOnlineError(MSG_ON_NO_VERSION_INFO);
    } else {
        // Major, minor and build count in that order: against our 2.4 a 2.5 is Newer whatever its
        // build.
        const online::UpdateStatus status = online::CompareRelease(release, kOwnMajor, kOwnMinor, BuildNum);
        const std::string body =
            std::string(Vek_LocaleString(MSG_ON_YOUR_VERSION)) + " " +
            VersionText(kOwnMajor, kOwnMinor, BuildNum, DATE_STRING) + "\n" + Vek_LocaleString(MSG_ON_LATEST_VERSION) +
            " " + VersionText(release.major, release.minor, release.build, ShortDateOfYearMonthDay(release.date)) + "\n" +
            Vek_LocaleString(MSG_ON_STATUS) + " " + Vek_LocaleString(StatusMessage(status));
        if (status == online::UpdateStatus::Newer) {
            if (AskAboutNewer(body) == Choice::Update) DownloadLatestRelease(release);
        } else if (mode == 0) {
            // In another mode, such as the 1 from CheckForUpdates, an older or equal release is
            // passed over in silence; errors are shown in either case.
            Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kInfoImage, 0, "%s",
                            Vek_LocaleString(MSG_ON_CONTINUE), body.c_str());
        }
    }
    Vek_BlockWindow(Objects[OID_WINDOW], -1);
}
