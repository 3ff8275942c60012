/*
 * Deletes the selected members of the browsed archive level by running one LhA command for each.
 * DeleteArchiveMembers walks ContentList, and LhaDeleteCommand builds the command line whose
 * return code decides whether the walk goes on. RefreshArchiveAfterDelete frees the records that
 * the walk reads, so it must run after the walk has ended.
 */
#include "fileops/delete_members.h"

#include <cstring>

#include "app/app_services.h"
#include "fileops/fileops_messages.h"
#include "fileops/progress_window.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "online/online_services.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/patterns.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/paths.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_CANNOT_READ_ARCHIVE = 531;
constexpr ULONG kErrorImage = 3;

}  // namespace

std::string LhaDeleteCommand(CONST_STRPTR archive, CONST_STRPTR memberPath, bool drawer) {
    // The member is a pattern to LhA: its own characters are escaped, and a
    // drawer takes everything below it.
    std::string pattern = dos::EscapePattern(memberPath);
    // The wildcard goes on after the escaping, or it would be escaped too: drawer Docs/Old gives
    // Docs/Old/#?.
    if (drawer) pattern += "/#?";
    return "APPDIR:LhA d " + dos::QuoteArgument(archive) + " " + dos::QuoteArgument(pattern);
}

LONG DeleteArchiveMembers(bool& failed) {
    LONG deleted = 0;
    failed = false;
    // A set ProgDone ends the walk without setting failed.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ && !ProgDone; n = n->mln_Succ) {
        auto* member = reinterpret_cast<struct ArchiveNode*>(n);
        if (!member->ar_Selected) continue;
        char memberPath[1024];
        // When the join fails, no command runs and the same failure branch is taken as for a
        // nonzero return code.
        if (!Vek_JoinFilename(memberPath, ArchiveBrowsePath, member->ar_Name) ||
            Vek_SystemTags(LhaDeleteCommand(ArchiveCompletePath, memberPath, member->ar_EntryType == ET_DRAWER).c_str(),
                           FALSE) != 0) {
            TellUser(kErrorImage, Vek_LocaleString(MSG_CANNOT_READ_ARCHIVE));
            failed = true;
            break;
        }
        ++deleted;
        Changes = 1;
        CountProgress();
    }
    return deleted;
}

bool RefreshArchiveAfterDelete() {
    FreeContentList(TRUE);
    ArchiveNode = nullptr;
    if (!ArchiveRefreshFiles(ArchiveCompletePath)) return false;
    const size_t length = std::strlen(ArchiveBrowsePath);
    // Docs becomes Docs/, Docs/ stays as it is, and an empty path stays empty.
    if (length && ArchiveBrowsePath[length - 1] != '/') BoundedAppend(ArchiveBrowsePath, "/", sizeof ArchiveBrowsePath);
    ArchiveBrowser(ArchiveBrowsePath);
    DetailsPaneArchive2();
    return true;
}
