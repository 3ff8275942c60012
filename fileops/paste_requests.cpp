// The paste engine's error and question requesters (paste_internal.h). Names
// reach them only as arguments, never as the format.
#include "fileops/fileops_messages.h"
#include "fileops/paste_internal.h"
#include "fileops/progress_window.h"
#include "platform/dos/errors.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "app/app_services.h"
#include "window/window_services.h"

namespace paste {

namespace {
constexpr ULONG kQuestionImage = 4;
}

// A question stands over the entry it is about: the progress texts and
// gauges still waiting their turn are shown first.
LONG DosErrorRequest(LONG error, LONG buttons) {
    ProgressWindowShowNow();
    return ProgramIOError(error, Vek_LocaleString(MSG_FO_DOS_ERROR), Vek_LocaleString(buttons));
}

LONG CopyFailureRequest(CONST_STRPTR name, LONG error, LONG reason, LONG buttons) {
    ProgressWindowShowNow();
    char fault[256];
    dos::Fault(error, nullptr, fault, sizeof fault);
    return Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kQuestionImage, 0, "%s\n\n%s\n\n%s\n\n%s",
                           Vek_LocaleString(buttons), Vek_LocaleString(MSG_FO_DOS_ERROR), name, fault,
                           Vek_LocaleString(reason));
}

}  // namespace paste
