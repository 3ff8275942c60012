/*
 * Runs a tool's command line and waits for it, with its streams on NIL: or in a console window.
 * RunArchiveTool builds the ToolEnvironment first and keeps it until the run is over, then lets
 * the preference choose between runInConsole and runQuietly. Both hand keepAnswering to the system
 * call, so the progress window is served during the wait.
 */
#include "online/archive_tool_run.h"

#include <string.h>

#include "fileops/progress_window.h"
#include "platform/dos/files.h"
#include "platform/dos/objects.h"
#include "platform/dos/system_tags.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/output_console.h"

namespace {

constexpr LONG MSG_PRESS_ENTER = 549;
constexpr char kPasswordVariable[] = "XADUNFILE_PASSWORD=";

// The entries added to the tool's environment: the password, wiped when it
// is no longer needed, and the unpacker's list of left-out members.
class ToolEnvironment {
public:
    // list_ points into the text of secret_ and leftOut_, so neither string may change after this.
    ToolEnvironment(const std::string& password, const std::string& leftOutEntry) : leftOut_(leftOutEntry) {
        if (!password.empty()) secret_ = std::string(kPasswordVariable) + password;
        size_t n = 0;
        // Entries are packed to the front: with no password the left-out entry becomes list_[0].
        // At most two are stored, so the third slot stays null and ends the list.
        for (const std::string* entry : {&secret_, &leftOut_})
            if (!entry->empty()) list_[n++] = entry->c_str();
    }
    // explicit_bzero is used because a compiler may drop a plain memset on memory that is about to
    // be freed.
    ~ToolEnvironment() { explicit_bzero(secret_.data(), secret_.size()); }
    // A copy's list_ would still point into the strings of the object it was copied from.
    ToolEnvironment(const ToolEnvironment&) = delete;
    ToolEnvironment& operator=(const ToolEnvironment&) = delete;
    const char* const* List() const { return list_[0] ? list_ : nullptr; }

private:
    std::string secret_, leftOut_;
    const char* list_[3] = {nullptr, nullptr, nullptr};
};

// A large member takes seconds to unpack: meanwhile the windows are drawn,
// the progress window shows the entry and gauge given before the run, and a
// Cancel there is taken, to stop after this run.
void keepAnswering() {
    ProgressWindowShowNow();
    ProgressWindowCheckCancel();
}

LONG runQuietly(const std::string& command, const ToolEnvironment& environment) {
    const BPTR in = dos::Open("NIL:", dos::MODE_OLDFILE);
    // One handle serves both output and errors, hence the single Close for it below.
    const BPTR out = dos::Open("NIL:", dos::MODE_OLDFILE);
    const LONG rc = dos::SystemTags(command.c_str(), dos::SYS_Input, in, dos::SYS_Output, out, dos::SYS_Error, out,
                                    dos::SYS_HostEnvironment, environment.List(), dos::SYS_HostWhileWaiting,
                                    &keepAnswering, utility::TAG_END);
    // A handle that failed to open is null and is not closed.
    for (BPTR file : {in, out})
        if (file) dos::Close(file);
    return rc;
}

LONG runInConsole(const std::string& command, const ToolEnvironment& environment) {
    const BPTR console = dos::Open(ArchiveConsoleName().c_str(), dos::MODE_NEWFILE);
    if (!console) {
        // Ends the walk in RunOverItems after this item, so the next one does not fail on the same
        // console.
        ProgDone = 1;
        return ARCHIVE_NO_CONSOLE;
    }
    const LONG rc = dos::SystemTags(command.c_str(), dos::SYS_Input, console, dos::SYS_Output, ZERO,
                                    dos::SYS_UserShell, TRUE, dos::SYS_HostEnvironment, environment.List(),
                                    dos::SYS_HostWhileWaiting, &keepAnswering, utility::TAG_END);
    if (!Prefs->CloseOutputWindow) {
        dos::FPuts(console, Vek_LocaleString(MSG_PRESS_ENTER));
        // The prompt is buffered; without the flush the tool's window could wait for a key without
        // showing why.
        dos::Flush(console);
        dos::FGetC(console);
    }
    dos::Close(console);
    return rc;
}

}  // namespace

// runInConsole reads Prefs without a test of its own and relies on RunArchiveTool calling it only
// after this returned true.
bool ArchiveConsoleWanted() { return Prefs && Prefs->ShowArchiveOutputWindow; }

std::string ArchiveConsoleName() {
    return OutputConsoleName(Prefs->OutputWindowX, Prefs->OutputWindowY, Prefs->OutputWindowWidth,
                             Prefs->OutputWindowHeight);
}

// The temporary environment lives until the call has returned, so its list is valid for the whole
// run.
LONG RunArchiveToolQuietly(const std::string& command) { return runQuietly(command, ToolEnvironment({}, {})); }

LONG RunArchiveTool(const std::string& command, const std::string& password, const std::string& leftOutEntry) {
    const ToolEnvironment environment(password, leftOutEntry);
    return ArchiveConsoleWanted() ? runInConsole(command, environment) : runQuietly(command, environment);
}
