// The FTP Sites list shows copies of the persistent site records; a rename or
// delete in it is written back as a whole new list.
#include "listing/current_records.h"
#include "listing/global_lists.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "support/bounded_copy.h"

namespace {

template <size_t N>
void CopyText(char (&dest)[N], const char (&source)[N]) {
    BoundedCopy(dest, source, N);
}

// Every field but the row objects, which belong to the list the source
// record is shown from.
void CopySite(const struct FTPSitesNode& from, struct FTPSitesNode& to) {
    to.fs_Reserved = from.fs_Reserved;
    to.fs_Selected = from.fs_Selected;
    to.fs_NavImage = to.fs_NavLabel = to.fs_Image = to.fs_Label = nullptr;
    CopyText(to.fs_Name, from.fs_Name);
    CopyText(to.fs_Key, from.fs_Key);
    CopyText(to.fs_Host, from.fs_Host);
    to.fs_Port = from.fs_Port;
    to.fs_Timeout = from.fs_Timeout;
    to.fs_Anonymous = from.fs_Anonymous;
    CopyText(to.fs_User, from.fs_User);
    CopyText(to.fs_Password, from.fs_Password);
    CopyText(to.fs_RemoteDrawer, from.fs_RemoteDrawer);
}

// Appends copies of from's records to to, in order; stops at the first that
// cannot be made, keeping those already copied.
void AppendCopies(GenericList* from, GenericList* to) {
    if (!from || !to) return;
    for (auto* n = from->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* copy = static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), ""));
        if (!copy) return;
        CopySite(*reinterpret_cast<const struct FTPSitesNode*>(n), *copy);
        Vek_AddGenericListNode(to, copy, GL_ADD_TAIL);
    }
}

}  // namespace

void CopyFromFTPSitesList() { AppendCopies(FTPSitesList, ContentList); }

void CopyToFTPSitesList() {
    if (!FTPSitesList) return;
    Vek_ClearGenericList(FTPSitesList);
    AppendCopies(ContentList, FTPSitesList);
}
