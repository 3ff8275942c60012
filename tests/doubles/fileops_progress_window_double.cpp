// Stand-in for the progress window: never opens, and Cancel is whatever a
// test puts into ProgDone. Its request fails when a test names it failing.
#include "doubles/doubles.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"

WORD ProgDone = 0;
LONG ProgTotal = 0;
LONG ProgComplete = 0;

LONG ProgressWindowReq(CONST_STRPTR line1, CONST_STRPTR line2, CONST_STRPTR line3, CONST_STRPTR title, BOOL, BOOL) {
    doubles::LastArguments()["ProgressWindowReq"] = std::string(line1 ? line1 : "") + "|" + (line2 ? line2 : "") +
                                                     "|" + (line3 ? line3 : "") + "|" + (title ? title : "");
    return doubles::Succeeds("ProgressWindowReq") ? 1 : 0;
}
bool ProgressWindowOpen() { return false; }
void ProgressWindowCheckCancel() {}
bool ProgressWindowCancelledMeanwhile() { return false; }
void ProgressWindowClose() { doubles::Record("ProgressWindowClose"); }
// Nothing stays open, so no close is ever pending.
ULONG ProgressCloseSignal() { return 0; }
void ServeProgressClose() {}
void PostNoteWhenServed(std::function<void()> note) { note(); }
void PostWaitingNote() {}
void CloseFinishedProgressWindow() {}
