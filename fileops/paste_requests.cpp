// The paste engine's error and question requesters (paste_internal.h). Names
// reach them only as arguments, never as the format.
#include <string>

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

namespace {

// Enough of a path to know it by, cut between characters.
constexpr size_t kShownBytes = 80;

std::string Beginning(const std::string& path) {
    if (path.size() <= kShownBytes) return path;
    size_t end = kShownBytes;
    while (end > 0 && (static_cast<unsigned char>(path[end]) & 0xC0) == 0x80) --end;
    return path.substr(0, end) + "...";
}

}  // namespace

LONG PathTooLongRequest(const std::string& path) {
    char length[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(length, QUAD(path.size()));
    const std::string named = Beginning(path) + " (" + length + " " + Vek_LocaleString(MSG_FO_BYTE_UNIT) + ")";
    return CopyFailureRequest(named.c_str(), dos::ERROR_PATH_TOO_LONG, MSG_FO_NO_DESTINATION, MSG_FO_CONTINUE_ABORT);
}

}  // namespace paste
