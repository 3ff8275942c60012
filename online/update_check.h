// The update check: when the automatic check is due, the check itself with
// its answer, the change log and the download of the release archive.
// CheckForUpdates and CheckLatestVersion are declared in online_services.h.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace online {
struct LatestRelease;
}

extern BOOL DidFakeCheck;  // the connection probe was made in this run

constexpr const char* kLastUpdateCheckFile = "ENVARC:Orvane/lastupdatecheck";
constexpr const char* kVersionFile = "T:OVx_Ver";
constexpr const char* kChangeLogFile = "T:OVx_ChangeLog";

// One day, one week or 30.5 days for UpdateFrequency 0, 1 and anything else.
ULONG UpdateIntervalSeconds(LONG frequency);
// lastLine is the record's first line, nullptr when there is none.
BOOL UpdateIsDue(ULONG now, CONST_STRPTR lastLine, LONG frequency);

// Downloads the release archive into the download drawer and reports its
// MD5 against the version file's; nothing downloaded is ever run.
void DownloadLatestRelease(const online::LatestRelease& release);
