// The Archives page: the archive manager program, the options handed to LhA
// when making and extracting, and where and how archives are extracted.
#include "prefs/prefs_record.h"
#include "prefswindow/page_parts.h"
#include "prefswindow/pages.h"
#include "prefswindow/prefs_controls.h"
#include "prefswindow/prefs_window_state.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_SELECT_ARCHIVE_MANAGER = 960, MSG_SELECT_EXTRACT_PATH = 962;
constexpr LONG kPathChars = 1020, kOptionChars = 50;  // the terminator included

void PickArchiveManager() {
    if (PickPrefsProgram(MSG_SELECT_ARCHIVE_MANAGER, PrefsParts.archiveManager, sizeof PrefsParts.archiveManager))
        SetControlText(PGID_ARCHIVE_MANAGER, PrefsParts.archiveManager);
}

// The drawer is taken as the requester gives it.
void PickExtractPath() {
    if (PickPrefsDrawer(MSG_SELECT_EXTRACT_PATH, true, PrefsParts.extractPath, PrefsParts.extractPath,
                        sizeof PrefsParts.extractPath))
        SetControlText(PGID_EXTRACT_PATH, PrefsParts.extractPath);
}

// A label standing above its field, at its own width.
Object* Titled(LONG message, Object* field) { return Column({Label(message, LabelWidth(message)), field}); }

const PageHandler kArchivesHandlers[] = {
    {PGID_ARCHIVE_MANAGER_REQUESTER, PickArchiveManager},
    {PGID_EXTRACT_PATH_REQUESTER, PickExtractPath},
};

}  // namespace

Object* ArchivesPage() {
    BeginPage(PAGE_ARCHIVES);
    const PrefsRecord& p = *Prefs;
    Object* manager = Group(953, {Row({TextField(PGID_ARCHIVE_MANAGER, PrefsParts.archiveManager, kPathChars),
                                       ImageButton(PGID_ARCHIVE_MANAGER_REQUESTER, IMG_POP_DRAWER)})});
    Object* creation = Group(954, {Titled(955, TextField(PGID_LHA_ADD_OPTIONS, PrefsParts.lhaAddOptions, kOptionChars))});
    Object* extraction = Group(
        956, {Titled(957, Row({TextField(PGID_EXTRACT_PATH, PrefsParts.extractPath, kPathChars),
                               ImageButton(PGID_EXTRACT_PATH_REQUESTER, IMG_POP_DRAWER)})),
              Titled(958, TextField(PGID_EXTRACT_OPTIONS, PrefsParts.extractOptions, kOptionChars)), Spacer(4),
              CheckBox(PGID_USE_LHA_TO_EXTRACT, 1137, p.UseLhAToExtractLhA), Spacer(4),
              CheckBox(PGID_OPEN_EXTRACTION_PATH, 1138, p.OpenExtractionPath)});
    Object* other = Group(807, {CheckBox(PGID_SHOW_ARCHIVE_OUTPUT, 959, p.ShowArchiveOutputWindow)});
    return PageColumn({manager, creation, extraction, other});
}

std::span<const PageHandler> ArchivesHandlers() { return kArchivesHandlers; }
