// Writing an archive's listing file: when it is opened, after members
// were deleted from it, and for the preview.
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "fileops/selection_walk.h"
#include "listing/records.h"
#include "online/archive_messages.h"
#include "online/archive_tools.h"
#include "online/online_services.h"
#include "platform/dos/objects.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

// The listing of archive into outputFile; FALSE after the error requester.
BOOL writeListing(CONST_STRPTR archive, CONST_STRPTR outputFile) {
    dos::DeleteFile(outputFile);
    if (Vek_SystemTags(XadunfileInfoCommand(archive, outputFile, true).c_str(), FALSE) == 0) return TRUE;
    TellUser(AR_IMAGE_ERROR, Vek_LocaleString(MSG_AR_CANNOT_READ));
    return FALSE;
}

// The tab is part of the name: two tabs may show archives of one name
// from different drawers.
void nameListingFile(CONST_STRPTR file) {
    const long tab = TabsNode ? long(TabsNode->TabID) : 0;
    const std::string name = "T:OV" + std::to_string(long(PortNumber)) + "_" + std::to_string(tab) + "_" + file;
    BoundedCopy(OV_ArchiveName, name.c_str(), sizeof OV_ArchiveName);  // cut to 127 characters
}

// The location and the browsed archive as they stood: an archive that
// cannot be listed is not shown, so the list shown before stays current.
struct BrowseState {
    std::string current, complete, name, browse, listing;
    static BrowseState Now() {
        return {CurrentPath, ArchiveCompletePath, ArchiveName, ArchiveBrowsePath, OV_ArchiveName};
    }
    void PutBack() const {
        SetCurrentPath(current.c_str());
        BoundedCopy(ArchiveCompletePath, complete.c_str(), sizeof ArchiveCompletePath);
        BoundedCopy(ArchiveName, name.c_str(), sizeof ArchiveName);
        BoundedCopy(ArchiveBrowsePath, browse.c_str(), sizeof ArchiveBrowsePath);
        BoundedCopy(OV_ArchiveName, listing.c_str(), sizeof OV_ArchiveName);
    }
};

}  // namespace

BOOL ArchiveListFiles(CONST_STRPTR path) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    const BrowseState before = BrowseState::Now();
    char drawer[VEK_PATH_SIZE];
    char file[VEK_NAME_SIZE];
    Vek_SplitFilename(path, drawer, file);
    nameListingFile(file);
    BoundedCopy(CurrentPath, path, sizeof CurrentPath);
    SetCurrentPath(CurrentPath);
    BoundedCopy(ArchiveCompletePath, path, sizeof ArchiveCompletePath);
    BoundedCopy(ArchiveName, file, sizeof ArchiveName);
    ArchiveBrowsePath[0] = '\0';
    const BOOL written = writeListing(path, OV_ArchiveName);
    if (written) AddHistoryNode(ArchiveName, ArchiveCompletePath, LBL_ARCHIVE);
    else before.PutBack();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    return written;
}

BOOL ArchiveRefreshFiles(CONST_STRPTR path) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    const BOOL written = writeListing(path, OV_ArchiveName);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    return written;
}

void ArchiveListFilesPreview(CONST_STRPTR path) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    writeListing(path, OV_ArchivePreview);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
