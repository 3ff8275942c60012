// The user's ARexx scripts: found at start-up in the program's ARexx drawer
// (and REXX:), offered in the ARexx menu and the script chooser, and run
// with rx (declared in app/app_services.h).
#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "app/arexx_node.h"
#include "app/program_paths.h"
#include "app/setup.h"
#include "listing/lists_setup.h"
#include "listing/sorting.h"
#include "platform/asl/asl.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/errors.h"
#include "platform/dos/examine.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/chooser.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/label_lists.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/open_main_window.h"

namespace {

constexpr LONG MSG_CONTINUE = 32;
constexpr LONG MSG_NO_LIST_NODE = 43;
constexpr LONG MSG_EXECUTE_SCRIPT = 196;
constexpr LONG MSG_SCANNING_FAILED = 622;
constexpr LONG MSG_SELECT_SCRIPT = 623;
constexpr ULONG REQIMAGE_ERROR = 3;

enum class ScanResult { Complete, Failed, OutOfMemory };

void ShowError(LONG message) {
    Vek_EasyRequest(MainWindow, OpenMainWindow(), RequesterTitle, REQIMAGE_ERROR, 0, "%s",
                    Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(message));
}

// Appends one record per plain file of the drawer to ARexxList.
ScanResult ScanScriptDrawer(CONST_STRPTR drawer) {
    dos::DirContext* context =
        dos::ObtainDirContextTags({{dos::EX_StringNameInput, drawer}, {dos::EX_DataFields, dos::EXF_ALL}});
    if (!context) {
        ShowError(MSG_SCANNING_FAILED);
        return ScanResult::Failed;
    }
    while (dos::ExamineData* entry = dos::ExamineDir(context)) {
        if (entry->Type != dos::FSO_TYPE_FILE) continue;  // drawers, links and the like are no scripts
        char path[VEK_PATH_SIZE];
        if (!Vek_JoinFilename(path, drawer, entry->Name)) continue;  // a path cut short would run nothing
        auto* node = reinterpret_cast<ARexxNode*>(Vek_CreateGenericListNode(sizeof(ARexxNode), ""));
        if (!node) {
            dos::ReleaseDirContext(context);
            ShowError(MSG_NO_LIST_NODE);
            return ScanResult::OutOfMemory;
        }
        Vek_AddGenericListNode(ARexxList, node, GL_ADD_TAIL);
        std::snprintf(node->an_Name, sizeof node->an_Name, "%s", entry->Name);
        std::snprintf(node->an_Path, sizeof node->an_Path, "%s", path);
    }
    const bool complete = dos::IoErr() == dos::ERROR_NO_MORE_ENTRIES;
    dos::ReleaseDirContext(context);
    if (complete) return ScanResult::Complete;
    ShowError(MSG_SCANNING_FAILED);
    return ScanResult::Failed;
}

void AddChooserLabel(exec::List* list, CONST_STRPTR text) {
    if (exec::Node* node = gadgets::AllocChooserNode(gadgets::CNA_Text, text, utility::TAG_END))
        exec::AddTail(list, node);
}

void AddChooserSeparator(exec::List* list) {
    if (exec::Node* node = gadgets::AllocChooserNode(gadgets::CNA_Separator, TRUE, utility::TAG_END))
        exec::AddTail(list, node);
}

// "Execute script...", a separator, then the scripts in list order.
void BuildScriptChooserList() {
    Vek_FreeChooserLabels(ExecuteScriptChooserList);
    ExecuteScriptChooserList = Vek_ChooserLabelsA(nullptr);
    if (!ExecuteScriptChooserList) return;
    AddChooserLabel(ExecuteScriptChooserList, Vek_LocaleString(MSG_EXECUTE_SCRIPT));
    AddChooserSeparator(ExecuteScriptChooserList);
    for (auto* n = reinterpret_cast<ARexxNode*>(Vek_FirstGenericListNode(ARexxList)); n;
         n = reinterpret_cast<ARexxNode*>(Vek_NextGenericListNode(ARexxList)))
        AddChooserLabel(ExecuteScriptChooserList, n->an_Name);
}

}  // namespace

BOOL DiscoverARexxScripts() {
    char drawer[VEK_PATH_SIZE];
    bool success = Vek_JoinFilename(drawer, ProgramDir, "ARexx");
    ScanResult result = success ? ScanScriptDrawer(drawer) : ScanResult::Failed;
    if (result == ScanResult::OutOfMemory) return FALSE;
    success = result == ScanResult::Complete;
    if (Prefs && Prefs->IncludeREXX) {
        result = ScanScriptDrawer("REXX:");
        if (result == ScanResult::OutOfMemory) return FALSE;
        if (result == ScanResult::Complete) success = true;
    }
    SortARexxList();
    BuildScriptChooserList();
    return success;
}

void ExecuteARexxScript(CONST_STRPTR scriptPath) {
    if (!scriptPath || !*scriptPath) return;
    // The path is one quoted argument of rx, whatever characters its name holds.
    const std::string line = "rx " + dos::QuoteArgument(scriptPath);
    Vek_SystemTags(line.c_str(), TRUE);
}

// The requester starts where the system keeps its scripts, not in whatever
// drawer the process happens to run in.
constexpr char kScriptsDrawer[] = "REXX:";

void ExecuteARexxScriptSelect() {
    auto* request = static_cast<asl::FileRequester*>(FileReq);
    if (!request) return;
    if (!asl::AslRequestTags(FileReq, asl::ASLFR_Window, OpenMainWindow(), asl::ASLFR_TitleText,
                             Vek_LocaleString(MSG_SELECT_SCRIPT), asl::ASLFR_DoSaveMode, FALSE,
                             asl::ASLFR_DrawersOnly, FALSE, asl::ASLFR_InitialDrawer, kScriptsDrawer,
                             asl::ASLFR_InitialFile, "", utility::TAG_END))
        return;
    char path[VEK_PATH_SIZE];
    if (!Vek_JoinFilename(path, request->fr_Drawer, request->fr_File)) return;
    ExecuteARexxScript(path);
}
