/*
 * Acts on the device that DevicesNode points to, and does nothing unless the Computer list is
 * shown. CheckFormatVersion has to run before FormatDisk, because it sets EnhancerFormat, from
 * which FormatCommandLine picks one of two command forms. FormatDisk runs that line and shows
 * whatever the tool reports on failure. RelabelDisk edits the volume name in the shared
 * AslReqDrawer buffer and, after a successful rename, has the lists that show it built again.
 */
#include "fileops/format_relabel.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/fileops_services.h"
#include "fileops/selection_walk.h"
#include "listing/computer_rows.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/list_refresh.h"
#include "listing/navigation_tree.h"
#include "listing/records.h"
#include "listing/sorting.h"
#include "platform/dos/dos.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/file_facts.h"
#include "support/requesters.h"
#include "support/version_strings.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

UWORD EnhancerFormat = 0;

namespace {

constexpr LONG MSG_RELABEL_TITLE = 406, MSG_NAME = 408, MSG_RELABEL_FAILED = 529, MSG_CANNOT_FORMAT = 530,
               MSG_COULD_NOT_EXECUTE = 724;
constexpr ULONG kErrorImage = 3;
constexpr CONST_STRPTR kFormatTool = "SYS:System/Format";
constexpr CONST_STRPTR kRelabelPicture = "PROGDIR:Images/Req_Relabel.png";

// Works in place: the write position never passes the read position, so no second buffer is
// needed. "Work:" becomes "Work".
void RemoveColons(STRPTR text) {
    STRPTR out = text;
    for (CONST_STRPTR in = text; *in; ++in)
        if (*in != ':') *out++ = *in;
    *out = '\0';
}

// The device lists, the navigation pane and a shown Computer list read again.
void ShowNewVolumeName() {
    // The master device list is refreshed first, since the shown Computer list is copied from it
    // further down.
    UpdateDevicesList();
    BuildNavigationList();
    SetRescanAllTabsComputer();
    if (LBLocation != LBL_COMPUTER) return;
    CopyFromMasterDevicesList();
    SortDevicesList(static_cast<WORD>(Prefs ? Prefs->ComputerSortDirection : 0));
    BuildComputerList();
}

}  // namespace

void CheckFormatVersion() {
    // Cleared first, so a missing tool or an unmatched version comment leaves the plain command
    // form in use.
    EnhancerFormat = 0;
    if (!Vek_FileExists(kFormatTool)) return;
    Vek_GetVersion(kFormatTool);
    if (Vek_GetVersionFull[0] && std::strstr(Vek_GetVersionComment, "A-EON Technology Ltd")) EnhancerFormat = 1;
}

// For "DH0" the plain form is "run SYS:System/Format device=DH0 req"; the enhanced form leaves the
// device out.
std::string FormatCommandLine(CONST_STRPTR deviceWithoutColon) {
    if (EnhancerFormat) return std::string("wbrun ") + kFormatTool;
    return std::string("run ") + kFormatTool + " device=" + deviceWithoutColon + " req";
}

void FormatDisk() {
    if (LBLocation != LBL_COMPUTER || !DevicesNode) return;
    // The system's own device is refused before a command is built, whatever the case of its name.
    if (!strcasecmp(DevicesNode->dn_Device, SYSDevice)) {
        TellUser(kErrorImage, Vek_LocaleString(MSG_CANNOT_FORMAT));
        return;
    }
    char device[128];
    BoundedCopy(device, DevicesNode->dn_Device, sizeof device);
    // The count strlen(colon) takes in the terminating zero: for "DH0:" one byte moves, the zero,
    // leaving "DH0".
    if (char* colon = std::strchr(device, ':')) std::memmove(colon, colon + 1, std::strlen(colon));
    // The host's Format tool formats nothing and ends at once, so it is
    // waited for rather than started on its own: its refusal reaches the user.
    std::string line = FormatCommandLine(device);
    // Only the plain form loses its first four characters; "wbrun ..." does not start with "run "
    // and stays whole.
    if (line.starts_with("run ")) line.erase(0, 4);
    std::string messages;
    const std::string scratch = "T:OV" + std::to_string(PortNumber) + "_Format";
    if (Vek_SystemTagsMessages(line.c_str(), scratch.c_str(), messages) != 0)
        TellUser(kErrorImage, messages.empty() ? Vek_LocaleString(MSG_COULD_NOT_EXECUTE) : messages.c_str());
}

void RelabelDisk() {
    if (LBLocation != LBL_COMPUTER || !DevicesNode) return;
    SetPreviewPanePause();
    AslReqFile[0] = '\0';
    BoundedCopy(AslReqDrawer, DevicesNode->dn_Volume, sizeof AslReqDrawer);
    RemoveColons(AslReqDrawer);
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    if (EditNodeNoDrawer(Vek_LocaleString(MSG_RELABEL_TITLE), kRelabelPicture, Vek_LocaleString(MSG_NAME), 0, 0, 0) == 1) {
        // Colons are taken out again because the user may have typed one: "Data:" is passed on as
        // "Data".
        RemoveColons(AslReqDrawer);
        // A "/" would make the volume's name a path; it is refused, not cut.
        if (std::strchr(AslReqDrawer, '/') || !dos::Relabel(DevicesNode->dn_Device, AslReqDrawer))
            TellUser(kErrorImage, Vek_LocaleString(MSG_RELABEL_FAILED));
        else
            ShowNewVolumeName();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
