// MPS_SetUp: the table of set-up steps in their order, with the message
// each failure shows.
#include <cstdio>
#include <cctype>
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "app/hooks.h"
#include "app/setup.h"
#include "listing/content_fill.h"
#include "browse/browse_services.h"
#include "fileops/fileops_services.h"
#include "listing/column_sets.h"
#include "listing/lists_setup.h"
#include "online/online_services.h"
#include "platform/asl/asl.h"
#include "platform/dos/dos.h"
#include "platform/exec/runtime_dir.h"
#include "prefs/prefs_file.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/input.h"
#include "support/memory.h"
#include "support/network.h"
#include "support/notify.h"
#include "support/requesters.h"
#include "support/short_date.h"
#include "support/timer.h"
#include "tools/tools_services.h"
#include "app/program_paths.h"

// Runs the set-up of a copy as a walk through a constant table, where each entry pairs a function
// without parameters with the catalog message for its failure. MPS_SetUp hands the table to
// RunSetUpSteps, which stops at the first FALSE and undoes nothing, since MPS_ShutDown releases
// whatever was made. The steps leave their results in globals, among them the ports and requesters
// defined here, which start as nullptr so that a step not reached can be told from one that ran.
// Small wrappers give calls without a result, or with arguments, the signature the table needs.
char VERSION_STRING[10] = "";
char DATE_STRING[15] = "";
exec::MsgPort* UserPort = nullptr;
exec::MsgPort* AppIconPort = nullptr;
exec::MsgPort* ScrNotPort = nullptr;
APTR FileReq = nullptr;
APTR FontReq = nullptr;
APTR ScreenModeReq = nullptr;

namespace {

constexpr ULONG kVersion = 2, kRevision = 4;
constexpr const char* kBuildDate = "2026-12-01";
constexpr const char* kDefaultPrefsFile = "ENVARC:Orvane/Orvane.xml";

BOOL MakeVersionString() {
    // Gives "2.4" for version 2, revision 4. The buffer takes nine characters and the terminator;
    // the casts match %lu whatever the width of ULONG.
    std::snprintf(VERSION_STRING, sizeof VERSION_STRING, "%lu.%lu", static_cast<unsigned long>(kVersion),
                  static_cast<unsigned long>(kRevision));
    return TRUE;
}

// The build date in the locale's short date format, or "???".
BOOL MakeDateString() {
    // The temporary string lives until the whole call ends, so its c_str() stays valid while
    // snprintf copies it.
    std::snprintf(DATE_STRING, sizeof DATE_STRING, "%s", Locale ? ShortDateOfYearMonthDay(kBuildDate).c_str() : "???");
    return TRUE;
}

BOOL SetUpdaterVariable() {
    SetAmiUpdateENVVariable("Orvane");
    return TRUE;
}

BOOL ChoosePrefsFile() {
    // Cleared first, so that a name found after LoadWhichPrefs can only come from that call.
    ProgramPrefsFile[0] = '\0';
    LoadWhichPrefs();
    // A chosen file that does not exist counts as no choice. The default is not checked in turn,
    // because on a first run it does not exist yet.
    if (!ProgramPrefsFile[0] || !Vek_FileExists(ProgramPrefsFile)) {
        std::snprintf(ProgramPrefsFile, sizeof ProgramPrefsFile, "%s", kDefaultPrefsFile);
    }
    return TRUE;
}

BOOL ApplicationPrefs() {
    LoadApplicationPrefs();
    return TRUE;
}

BOOL MemoryPool() { return Vek_MemorySetup(3720, 93000); }

BOOL NoteClipboardContents() {
    ClipExists = Vek_FileExists(ClipPath) || Vek_DrawerExists(ClipPathEP);
    return TRUE;
}

// The second group of lists is tried only when the first was made; a failure of either shows the
// same message.
BOOL GlobalLists() { return SetUpGenericLists() && SetUpOtherLists(); }

// Takes the pointer by reference so that the global itself is set. The three wrappers below exist
// because a table entry can pass no argument.
BOOL MakePort(exec::MsgPort*& port) {
    port = exec::CreateMsgPort();
    return port != nullptr;
}
BOOL MakeUserPort() { return MakePort(UserPort); }
BOOL MakeAppIconPort() { return MakePort(AppIconPort); }
BOOL MakeScrNotPort() { return MakePort(ScrNotPort); }

// The platform option left to the host (ASL_Dummy + 142) is set.
BOOL MakeFileRequester() {
    // Allocated once and kept for the whole run; MPS_ShutDown frees it.
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, asl::ASLFR_SleepWindow, TRUE, asl::ASLFR_RejectIcons, TRUE,
                                       asl::ASLFR_PositiveText, Vek_LocaleString(26), asl::ASLFR_NegativeText,
                                       Vek_LocaleString(30), asl::ASL_Option142, TRUE);
    return FileReq != nullptr;
}
BOOL MakeFontRequester() {
    FontReq = asl::AllocAslRequestTags(asl::ASL_FontRequest, asl::ASLFO_SleepWindow, TRUE, asl::ASLFO_PositiveText,
                                       Vek_LocaleString(26), asl::ASLFO_NegativeText, Vek_LocaleString(30),
                                       asl::ASL_Option142, TRUE);
    return FontReq != nullptr;
}
BOOL MakeScreenModeRequester() {
    ScreenModeReq = asl::AllocAslRequestTags(asl::ASL_ScreenModeRequest, asl::ASLFR_SleepWindow, TRUE,
                                             asl::ASLFR_PositiveText, Vek_LocaleString(26), asl::ASLFR_NegativeText,
                                             Vek_LocaleString(30), asl::ASL_Option142, TRUE);
    return ScreenModeReq != nullptr;
}

// Probes that only set flags; their failure never stops the set-up.
BOOL Probes() {
    CheckForFTPMount();
    GetShellTooltypes();
    CheckFormatVersion();
    CheckSoundDatatypeVersion();
    return TRUE;
}

BOOL NetworkFacts() {
    Vek_GetNetworkInformation();
    return TRUE;
}

// Without a runtime directory T:, RAM: and the ports have nowhere safe to
// live; the later step that first needs one would fail with a message that
// says nothing of the cause.
BOOL RuntimeDirectoryUsable() {
    std::string refusal;
    const std::string dir = exec::RuntimeDirFromEnvironment(&refusal);
    // A directory that was found still has to pass this check, whose answer replaces the earlier
    // text. From here on an empty refusal means success.
    if (!dir.empty()) refusal = exec::RuntimeDirRefusal(dir);
    if (refusal.empty()) return TRUE;
    // The text is known not to be empty here, so its first character exists. The cast keeps
    // toupper defined for bytes above 127.
    refusal[0] = char(std::toupper(static_cast<unsigned char>(refusal[0])));
    Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(31), (refusal + ".").c_str());
    return FALSE;
}

// As the last step it is not reached when an earlier one fails.
BOOL AutoLockWindow() {
    Vek_AutoLockWindow = TRUE;
    return TRUE;
}

// Entries run from top to bottom, so moving one changes what exists when it runs. Message 0 shows
// no requester but a FALSE still ends the set-up: the runtime directory step uses it because it
// has already shown its own text. Ids can repeat, as 12 does for two ports and 42 for three list
// steps, so the message alone does not identify the step.
const SetUpStep kSteps[] = {
    {"runtime directory", RuntimeDirectoryUsable, 0},
    {"timer", Vek_CreateTimeRequest, 59},
    {"version string", MakeVersionString, 0},
    {"date string", MakeDateString, 0},
    {"updater variable", SetUpdaterVariable, 0},
    {"input device", Vek_OpenInputDevice, 6},
    {"preferences file", ChoosePrefsFile, 0},
    {"application preferences", ApplicationPrefs, 0},
    {"registration", RegisterApp, 656},
    {"child processes", SetUpProcesses, 17},
    {"memory pool", MemoryPool, 9},
    {"clipboard", CCP_CreateClipboard, 11},
    {"clipboard contents", NoteClipboardContents, 0},
    {"global lists", GlobalLists, 42},
    {"hooks", SetUpHooks, 16},
    {"preview columns", CreateColumnInfoPreview, 47},
    {"user port", MakeUserPort, 12},
    {"iconify port", MakeAppIconPort, 13},
    {"ARexx host", SetUpARexx, 15},
    {"chooser lists", SetUpChooserLists, 42},
    {"file requester", MakeFileRequester, 56},
    {"font requester", MakeFontRequester, 57},
    {"screen mode requester", MakeScreenModeRequester, 58},
    {"drawer notification", Vek_SetUpNotify, 60},
    {"content fill", SetUpContentFill, 0},
    {"screen notification port", MakeScrNotPort, 12},
    {"xadunfile", CheckxadUnFileVersion, 18},
    {"jhead", CheckForjhead, 1145},
    {"jpegtran", CheckForjpegtran, 1330},
    {"probes", Probes, 0},
    {"network lists", Vek_SetupNetworkInformation, 42},
    {"network facts", NetworkFacts, 0},
    {"requesters lock the window", AutoLockWindow, 0},
};

}  // namespace

void ShowStartUpFailure(LONG messageId) {
    Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(31), Vek_LocaleString(messageId));
}

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const SetUpStep> SetUpSteps() { return kSteps; }

// An empty span answers TRUE. If the font requester fails, for example, message 57 is shown,
// FileReq stays allocated for MPS_ShutDown, and ScreenModeReq is still nullptr.
BOOL RunSetUpSteps(std::span<const SetUpStep> steps) {
    for (const SetUpStep& step : steps) {
        if (step.run()) continue;
        if (step.failureMessage) ShowStartUpFailure(step.failureMessage);
        return FALSE;
    }
    return TRUE;
}

BOOL MPS_SetUp() { return RunSetUpSteps(SetUpSteps()); }
