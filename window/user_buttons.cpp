// Running a user button: its command once per selected entry or once for
// all of them, with an optional output console, then the drawer refreshed.
#include "listing/entry_names.h"
#include "window/user_buttons.h"

#include <cstdio>
#include <functional>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "platform/dos/files.h"
#include "platform/dos/locks.h"
#include "platform/dos/system_tags.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/generic_list.h"
#include "support/output_console.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_CONTINUE = 32, MSG_NO_LOCK = 73, MSG_PRESS_ENTER = 549, MSG_NO_EXECUTE = 724;

// What one press of a button carries from command to command. HandleUserButtons fills it, TakeHome
// adds the lock, and Finish gives the lock back.
struct ButtonRun {
    const UserButtonsNode* button = nullptr;
    char console[100] = "";
    BPTR home = ZERO;       // the started commands' directory, or ZERO
    bool refused = false;   // a command was too long: the run stops
};

void ShowMessage(CONST_STRPTR text, CONST_STRPTR more = "") {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s%s", Vek_LocaleString(MSG_CONTINUE), text,
                    more);
}

// Starts the line with the user's shell (and the button's console); FALSE
// when the console could not be opened, so nothing was run.
bool Execute(const ButtonRun& run, const std::string& line) {
    const UserButtonsNode& b = *run.button;
    BPTR console = ZERO;
    if (b.ub_ShowOutput) {
        // Opened anew for each command, so three entries with one command each open three consoles
        // in turn.
        console = dos::Open(run.console, dos::MODE_NEWFILE);
        if (!console) return false;
    }
    // The prompt keeps the output readable, so it is needed only when the console is shown and the
    // preferences do not ask for it to be closed.
    const bool prompt = b.ub_ShowOutput && !Prefs->CloseOutputWindow;
    // An asynchronous command closes the console when it ends, unless the
    // prompt below still needs it.
    const bool commandCloses = b.ub_Asynchronous && !prompt;
    // The started command takes over this process's current directory, so the directory is changed
    // just for the start.
    BPTR previous = run.home ? dos::CurrentDir(run.home) : ZERO;
    // With a console as input and ZERO as output, the system sends the output to that same
    // console.
    const LONG started = dos::SystemTags(line.c_str(), dos::SYS_Input, console, dos::SYS_Output, ZERO, dos::SYS_Asynch,
                                         b.ub_Asynchronous ? TRUE : FALSE, dos::SYS_UserShell, TRUE,
                                         dos::NP_CloseInput, commandCloses ? TRUE : FALSE, utility::TAG_END);
    // The old directory must be back before Finish unlocks run.home, since a lock may not be freed
    // while it is the current directory.
    if (run.home) dos::CurrentDir(previous);
    if (prompt) {
        dos::FPuts(console, Vek_LocaleString(MSG_PRESS_ENTER));
        // FPuts is buffered; without the flush the prompt might not be visible while FGetC waits.
        dos::Flush(console);
        dos::FGetC(console);
    }
    // A synchronous command or a shown prompt leaves the closing to this line. An asynchronous
    // command without a prompt has its console closed by the system, except when the start failed
    // with -1: then the handle still belongs to this function.
    if (console && (!commandCloses || started == -1)) dos::Close(console);
    return true;
}

// True for an .info file while ProcessInfoFiles is set; such an entry gets no command of its own
// and is left out of a joint one.
bool Skipped(const struct ContentNode* entry) { return Prefs->ProcessInfoFiles && Vek_IsInfoFile(EntryName(entry)); }

std::string EntryValue(const struct ContentNode* entry, const EntryPlaceholder& p) {
    return p.fullPath ? ContentPath(entry) : EntryName(entry);
}

// Expands for the values and runs; false when the command was too long.
bool ExpandAndExecute(ButtonRun& run, const EntryPlaceholder* entry, std::vector<std::string> values) {
    UserButtonExpansion expansion;
    // Each call starts from the button's own template, so with one command per entry a "{Rs}" is
    // asked again for the next entry.
    expansion.commandTemplate = run.button->ub_Command;
    expansion.entry = entry;
    expansion.values = std::move(values);
    expansion.currentPath = CurrentPath;
    expansion.ask = AskUserButtonRequester;
    ExpandedCommand command = ExpandUserButtonCommand(expansion);
    if (command.tooLong) {
        char limit[80];
        std::snprintf(limit, sizeof limit, "\n\nThe command is longer than %zu characters.", USERBUTTON_COMMAND_MAX);
        ShowMessage(Vek_LocaleString(MSG_NO_EXECUTE), limit);
        // Callers need this flag besides the result, because false is also returned when the
        // console could not be opened, and that does not stop a run over several entries.
        run.refused = true;
        return false;
    }
    return Execute(run, command.line);
}

// The record and its row no longer selected.
void Unselect(struct ContentNode* entry) {
    entry->cn_Selected = FALSE;
    // The list is taken off the gadget while a row changes and attached again afterwards. An entry
    // without a row in lblist2 just has its record changed.
    SetContentListAttrs(gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
    if (exec::Node* row = FindListNodeByRecord(entry, lblist2))
        gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, FALSE, utility::TAG_END);
    SetContentListAttrs(gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
}

void ForEachSelected(const std::function<void(struct ContentNode*)>& visit) {
    if (!ContentList) return;
    // The end of the list is a marker node whose successor is null, hence the test of mln_Succ.
    // The successor is read after the visit, so a visitor must not remove or free the entry.
    for (exec::MinNode* n = ContentList->gl_List.mlh_Head; n && n->mln_Succ; n = n->mln_Succ) {
        auto* entry = static_cast<struct ContentNode*>(reinterpret_cast<GenericNode*>(n));
        if (entry->cn_Selected) visit(entry);
    }
}

void RunOnePerEntry(ButtonRun& run, const EntryPlaceholder& p) {
    auto first = [] { return static_cast<struct ContentNode*>(FindFirstSelectedContentNode()); };
    if (!run.button->ub_AllSelected) {
        struct ContentNode* entry = first();
        // Only the first selected entry counts here: if it is skipped, the next one is not tried
        // and nothing runs.
        if (!entry || Skipped(entry)) return;
        ExpandAndExecute(run, &p, {EntryValue(entry, p)});
        if (p.unselects && !run.refused) Unselect(entry);
        return;
    }
    if (p.unselects) {
        // Each entry leaves the selection after its turn, run or not.
        while (struct ContentNode* entry = first()) {
            if (Skipped(entry)) {
                // Without this the loop would find the same entry first again and never end.
                entry->cn_Selected = FALSE;
                continue;
            }
            ExpandAndExecute(run, &p, {EntryValue(entry, p)});
            // Leaves before Unselect: if the second of three entries is refused, the first is
            // unselected and the other two stay selected.
            if (run.refused) return;
            Unselect(entry);
        }
        return;
    }
    // The selection does not shrink in this case, so asking for the first selected entry would
    // return the same one each time. The records must stay in place until the loop ends; the
    // reload waits for Finish.
    std::vector<struct ContentNode*> entries;
    ForEachSelected([&](struct ContentNode* e) { entries.push_back(e); });
    for (struct ContentNode* entry : entries) {
        if (Skipped(entry)) continue;
        ExpandAndExecute(run, &p, {EntryValue(entry, p)});
        if (run.refused) return;
    }
}

// One command for the whole selection, in list order. "Copy {F} RAM:" with Work:a and Work:b
// selected becomes: Copy "Work:a" "Work:b" RAM:
void RunAllEntries(ButtonRun& run, const EntryPlaceholder& p) {
    std::vector<std::string> values;
    ForEachSelected([&](struct ContentNode* e) {
        if (!Skipped(e)) values.push_back(EntryValue(e, p));
    });
    // After a refused command or a console that did not open, the selection is kept.
    if (ExpandAndExecute(run, &p, std::move(values)) && p.unselects) SelectNone();
}

// Gives the run the shown drawer as its commands' directory; FALSE after
// the message when the drawer cannot be locked.
bool TakeHome(ButtonRun& run) {
    // run.home stays ZERO here, and Execute then leaves the current directory alone.
    if (!run.button->ub_SetHome) return true;
    run.home = dos::Lock(CurrentPath, dos::SHARED_LOCK);
    if (run.home) return true;
    ShowMessage(Vek_LocaleString(MSG_NO_LOCK));
    return false;
}

// Follows each run that got past TakeHome, a refused one included. The window is released last,
// after the list has been reloaded or redrawn.
void Finish(ButtonRun& run) {
    if (run.home) dos::UnLock(run.home);
    if (run.button->ub_Reload) {
        Changes = TRUE;
        ReloadDrawer();
    } else {
        HighlightContentListItems(lblist2);
        SetContentListAttrs(gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
        RefreshBytes();
        DetailsPane3();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], -1);
}

}  // namespace

void HandleUserButtons(UWORD n) {
    if (LBLocation != LBL_CONTENT) return;
    SetPreviewPanePause();
    if (NumSelected == 0) return;
    auto* button = static_cast<const UserButtonsNode*>(Vek_GetGenericListNode(UserButtonsList, n));
    if (!button || !Prefs) return;
    ButtonRun run;
    run.button = button;
    BoundedCopy(run.console,
                OutputConsoleName(Prefs->OutputWindowX, Prefs->OutputWindowY, Prefs->OutputWindowWidth,
                                  Prefs->OutputWindowHeight)
                    .c_str(),
                sizeof run.console);
    // Comes before the window is blocked, so a failed lock can return without Finish.
    if (!TakeHome(run)) return;
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // The table's order decides, not the template's: a command with both "{F}" and "{f}" gets the
    // "{f}" entry and so runs once per entry. With no entry placeholder the command runs once,
    // however many entries are selected.
    const EntryPlaceholder* p = ChooseEntryPlaceholder(button->ub_Command);
    if (!p)
        ExpandAndExecute(run, nullptr, {});
    else if (p->allInOneRun)
        RunAllEntries(run, *p);
    else
        RunOnePerEntry(run, *p);
    Finish(run);
}
