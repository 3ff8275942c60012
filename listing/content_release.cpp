// Release of the content rows and of the objects of the shown records.
#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "listing/content_fill.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_turns.h"
#include "listing/list_release.h"
#include "listing/special_rows.h"
#include "online/ftp_sites_node.h"
#include "platform/gadgets/listbrowser.h"
#include "support/heap_trim.h"
#include "window/window_services.h"

namespace {

template <typename Record, typename Release>
void ForEachRecord(Release release) {
    if (!ContentList) return;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        release(reinterpret_cast<Record*>(n));
}

void DropImage(Object*& image) {
    DisposeImage(image);
    image = nullptr;
}
void DropLabel(Object*& label) {
    if (label) intuition::DisposeObject(label);
    label = nullptr;
}

// Drawer contents, and anything shown under a kind without objects of its own.
bool IsContentKind(LONG kind) {
    return kind == LBL_CONTENT || kind < LBL_BOOKMARKS || kind > LBL_ARCHIVE;
}

void ReleaseObjectsOfShownKind(BOOL clear) {
    switch (LBLocation) {
    case LBL_BOOKMARKS: FreeBookmarksListObjects(); break;
    case LBL_FAVORITES: FreeFavoritesListObjects(); break;
    case LBL_WORKBENCH: FreeWorkbenchListObjects(); break;
    case LBL_COMPUTER: FreeDevicesListObjects(); break;
    case LBL_ASSIGNS: FreeAssignsListObjects(); break;
    case LBL_FTPSITES: FreeFTPSitesListObjects(); break;
    case LBL_OS4DEPOT: FreeOS4DepotListObjects(); break;
    case LBL_AMINET: FreeAminetListObjects(); break;
    case LBL_SEARCH: FreeSearchListObjects(clear); break;
    case LBL_DUPLICATES: FreeDuplicateFileListObjects(clear); break;
    case LBL_ARCHIVE: FreeAcrhiveListObjects(); break;
    default: FreeContentListObjects(clear); break;
    }
}

}  // namespace

void FreeBookmarksListObjects() {
    ForEachRecord<struct BookmarksNode>([](auto* r) { DropImage(r->bn_Image); });
}
void FreeFavoritesListObjects() {
    ForEachRecord<struct FavoritesNode>([](auto* r) { DropImage(r->fn_Image); });
}
void FreeWorkbenchListObjects() {
    ForEachRecord<struct ContentNode>([](auto* r) { DropImage(r->cn_Image); });
}
void FreeDevicesListObjects() {
    ForEachRecord<struct DevicesNode>([](auto* r) {
        DropImage(r->dn_Image);
        DropImage(r->dn_Gauge);
        for (Object*& label : r->dn_Labels) DropLabel(label);
    });
}
void FreeAssignsListObjects() {
    ForEachRecord<struct AssignsNode>([](auto* r) { DropImage(r->an_Image); });
}
void FreeFTPSitesListObjects() {
    ForEachRecord<struct FTPSitesNode>([](auto* r) {
        DropImage(r->fs_Image);
        DropLabel(r->fs_Label);
    });
}
void FreeOS4DepotListObjects() {
    ForEachRecord<struct OS4DepotNode>([](auto* r) {
        DropImage(r->rn_Image);
        DropLabel(r->rn_Label1);
        DropLabel(r->rn_Label2);
    });
}
void FreeAminetListObjects() {
    ForEachRecord<struct AminetNode>([](auto* r) {
        DropImage(r->rn_Image);
        DropLabel(r->rn_Label1);
        DropLabel(r->rn_Label2);
    });
}
void FreeSearchListObjects(BOOL clear) {
    ForEachRecord<struct ContentNode>([clear](auto* r) { FreeContentNode(r, clear); });
}
void FreeDuplicateFileListObjects(BOOL clear) { FreeSearchListObjects(clear); }
void FreeAcrhiveListObjects() {
    ForEachRecord<struct ArchiveNode>([](auto* r) {
        DropImage(r->ar_Image);
        DropLabel(r->ar_Label1);
        DropLabel(r->ar_Label2);
    });
}
void FreeArchiveListObjects() { FreeAcrhiveListObjects(); }
void FreeContentListObjects(BOOL clear) {
    ForEachRecord<struct ContentNode>([clear](auto* r) { FreeContentNode(r, clear); });
}

void FreeContentList(BOOL clear) {
    // Another list takes the place: a drawer still being built is not shown.
    if (clear) CancelDrawerBuild();
    if (lblist2 && !exec::IsListEmpty(lblist2)) {
        // A parked tab's rows are not on show: the shown tab's stay attached.
        if (!Iconified && ContentListShows(lblist2))
            SetContentListAttrs(gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
        ReleaseObjectsOfShownKind(clear);
        gadgets::FreeListBrowserList(lblist2);
        FreeEmptyResultLabel();  // the "nothing found" row's label has no record
    }
    if (!clear) return;
    // Records without rows (all hidden) still own their comments.
    if (IsContentKind(LBLocation) || LBLocation == LBL_SEARCH || LBLocation == LBL_DUPLICATES)
        FreeContentListObjects(TRUE);
    if (LinksList) Vek_ClearGenericList(LinksList);
    if (!ContentList) return;
    // The cursors may be records of this list (the entry last clicked, a
    // device of the Computer list): freed with it, they are forgotten, or a
    // later look at the selection reads freed memory.
    for (auto* n = ContentList->gl_List.mlh_Head; (DevicesNode || ContentNode) && n->mln_Succ; n = n->mln_Succ) {
        if (reinterpret_cast<struct DevicesNode*>(n) == DevicesNode) DevicesNode = nullptr;
        if (reinterpret_cast<struct ContentNode*>(n) == ContentNode) ContentNode = nullptr;
    }
    DropContentFillOf(ContentList);  // its records go: a fill has nothing left to do
    Vek_ClearGenericList(ContentList);
    // malloc keeps the pages freed between live blocks; every drawer read
    // left more of them (the heap grew with each reload while the live
    // memory did not), and a large drawer's stay at the top. They go back.
    GiveFreeHeapBack();
}
