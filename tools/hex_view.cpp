// The hex view: the dump of the selected file, or of a given file, in the
// text page of the preview pane.
#include <cstdio>

#include "app/app_services.h"
#include "app/copy_identity.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/selected_file.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/requesters.h"
#include "tools/hex_dump.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Dumps one file to a text file in T: and shows that in the preview pane. HexView settles the
// path, checks that the file exists and opens, has WriteHexDump write the dump while the window is
// blocked, then brings up the pane and loads the text. Each check that fails ends the run with its
// own message.
constexpr LONG MSG_ONLY_FILES = 652, MSG_NO_FILE = 62, MSG_CANNOT_OPEN = 63, MSG_DOS_ERROR = 64,
               MSG_READ_WRITE = 437, MSG_CONTINUE = 32;
constexpr ULONG kErrorImage = 3;

bool ShowsFiles(LONG kind) {
    return kind == LBL_WORKBENCH || kind == LBL_SEARCH || kind == LBL_DUPLICATES || kind == LBL_CONTENT;
}

void Tell(LONG message) {
    ProgramRequest(Vek_LocaleString(message), Vek_LocaleString(MSG_CONTINUE));
}

bool Readable(CONST_STRPTR path) {
    // Opened and closed at once, only to learn whether reading is possible before a dump file is
    // created.
    BPTR file = dos::Open(path, dos::MODE_OLDFILE);
    if (!file) return false;
    dos::Close(file);
    return true;
}

void TellDumpFailed(CONST_STRPTR path, LONG error) {
    char errorText[256] = "";
    dos::Fault(error, nullptr, errorText, sizeof errorText);
    Vek_EasyRequest(nullptr, nullptr, RequesterTitle, kErrorImage, 0, "%s\n\n%s\n\n%s\n\n%s",
                    Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_DOS_ERROR), path, errorText,
                    Vek_LocaleString(MSG_READ_WRITE));
}

void ShowPreviewPane() {
    // A pane already shown needs no layout change, and without preferences nothing is chosen.
    if (!Prefs || Prefs->PreviewPane) return;
    ChooserSelected = Prefs->PreviewStyle == 0 ? 4 : 5;
    ChangeLayout();
}

}  // namespace

// PortNumber keeps the names apart: 2 gives T:OV2_Hex.
void HexDumpName(char* name, size_t size) { std::snprintf(name, size, "T:OV%ld_Hex", static_cast<long>(PortNumber)); }

void HexView(CONST_STRPTR path) {
    if (!ShowsFiles(LBLocation)) return;
    SetPreviewPaneNone();
    // A null or empty path means the selected file of the shown list.
    if (!path || !path[0]) {
        const struct ContentNode* current = SelectedFileOfShownList();
        if (!current) return Tell(MSG_ONLY_FILES);
        path = ContentPath(current);
    }
    BoundedCopy(Misc4Buffer, path, sizeof Misc4Buffer);
    if (!Vek_FileExists(Misc4Buffer)) return Tell(MSG_NO_FILE);
    if (!Readable(Misc4Buffer)) return Tell(MSG_CANNOT_OPEN);
    char dump[64];
    HexDumpName(dump, sizeof dump);
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    const LONG error = WriteHexDump(Misc4Buffer, dump, kHexDumpLimit);
    // The window is freed before the error is looked at, so the failure path leaves it usable too.
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    if (error) return TellDumpFailed(Misc4Buffer, error);
    // The pane is brought up first, so that PreviewText has a place to show the dump.
    ShowPreviewPane();
    PreviewText(dump, TRUE);
}
