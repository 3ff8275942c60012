// "Edit": every selected file opened with the editor the preferences name
// for its datatype group, through WBRun and waited for, or started directly
// when the editor is marked as a command. Editor and file reach the command
// line quoted, so each stays one argument.
#include <string>

#include "app/app_services.h"
#include "listing/records.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "platform/dos/cmdline.h"
#include "prefs/group_editors.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr ULONG kErrorImage = 3;
constexpr LONG MSG_CANNOT_EXECUTE = 724;

bool FileLike(ULONG entryType) { return entryType == 1 || entryType == 3 || entryType == 5; }

// FALSE when the editor is not set or could not be started.
bool Open(const struct ContentNode& record) {
    const GroupEditor& group = kGroupEditors[record.cn_DTGroup];
    const char* editor = Prefs->*group.path;
    if (!*editor) return false;
    const std::string words = dos::QuoteArgument(editor) + " " + dos::QuoteArgument(ContentPath(&record));
    if (Prefs->*group.script) return Vek_SystemTags(words.c_str(), TRUE) == 0;
    return Vek_SystemTags(("WBRun " + words).c_str(), FALSE) == 0;
}

}  // namespace

void EditFile() {
    if (LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT) return;
    bool failed = false;
    for (exec::MinNode* n = exec::GetHead(&ContentList->gl_List); n; n = exec::GetSucc(n)) {
        const auto& record = *reinterpret_cast<const struct ContentNode*>(n);
        if (!record.cn_Selected || !FileLike(record.cn_EntryType) || record.cn_DTGroup >= kGroupEditors.size()) continue;
        if (!Open(record)) failed = true;
    }
    if (failed)
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(32),
                        Vek_LocaleString(MSG_CANNOT_EXECUTE));
}
