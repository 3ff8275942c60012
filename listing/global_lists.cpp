// Making and freeing the program copy's global lists, in their fixed order.
#include "listing/lists_setup.h"

#include <iterator>

#include "browse/bookmark_records.h"
#include "listing/current_records.h"
#include "listing/discovery.h"
#include "listing/list_release.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/listbrowser.h"
#include "preview/filmstrip_list.h"
#include "support/catalog.h"
#include "support/label_lists.h"
#include "window/window_services.h"

// These start null so that a shutdown after a part-finished set-up can tell the lists that were
// made from those that were not.
GenericList* MasterDevicesList = nullptr;
GenericList* MasterAssignsList = nullptr;
GenericList* DiscDupeFileList = nullptr;
GenericList* NavDevicesList = nullptr;
GenericList* RemovedDevicesList = nullptr;
GenericList* DOSList = nullptr;
GenericList* ClipboardList = nullptr;
GenericList* ExamineSingleList = nullptr;
GenericList* SearchLocationsList = nullptr;
GenericList* CommandLineTabsList = nullptr;
GenericList* TabsList = nullptr;
GenericList* ARexxList = nullptr;
GenericList* NewDrawerList = nullptr;
GenericList* MultiAssignList = nullptr;
GenericList* TagsList = nullptr;
GenericList* AnimList = nullptr;
GenericList* MusicBrainzList = nullptr;
GenericList* ToolTypeEditorList = nullptr;
GenericList* SetDrawerDateList = nullptr;

// Plain exec lists, made by SetUpOtherLists and freed by FreeOtherLists.
exec::List* BookmarksSpeedBarList = nullptr;
exec::List* ToolbarSpeedBarList = nullptr;
exec::List* UserButtonsSpeedBarList = nullptr;
exec::List* lblist1 = nullptr;
exec::List* FilmstripList = nullptr;
exec::List* PreviewComputerInfoList = nullptr;
exec::List* PreviewDeviceInfoList = nullptr;
exec::List* PreviewAssignInfoList = nullptr;
exec::List* PreviewDrawerFileInfoList = nullptr;
exec::List* PreviewTextList = nullptr;
exec::List* PreviewSoundTagsList = nullptr;
exec::List* PreviewEXIFDataList = nullptr;
exec::List* MultiAssignLBList = nullptr;

// The chooser lists have a set-up and a release of their own. ExecuteScriptChooserList is not
// filled by SetUpChooserLists, yet FreeChooserLists releases it with the others.
exec::List* SelectByTypeChooserList = nullptr;
exec::List* ArchiveChooserList = nullptr;
exec::List* ViewStyleChooserList = nullptr;
exec::List* LayoutChooserList = nullptr;
exec::List* ExecuteScriptChooserList = nullptr;

namespace {

// Holds the addresses of the variables, not the lists, so that set-up can store into them and
// shutdown can clear them. Both walk this table in the same order, and a list missing from it is
// neither made nor freed here.
GenericList** const kGenericLists[] = {
    &MasterBookmarksList, &MasterFavoritesList, &MasterDevicesList,   &MasterAssignsList,
    &DiscDupeFileList,    &NavDevicesList,      &RemovedDevicesList,  &DOSList,
    &ClipboardList,       &ExamineSingleList,   &SearchLocationsList, &CommandLineTabsList,
    &StartupTabsList,     &TabsList,            &ToolbarList,         &ARexxList,
    &FTPSitesList,        &NewDrawerList,       &ShowComputerColumnsList, &ShowArchiveColumnsList,
    &ShowDetailsColumnsList, &MultiAssignList,  &TagsList,            &AnimList,
    &UserButtonsList,     &MusicBrainzList,     &ToolTypeEditorList,  &LocationsList,
    &SetDrawerDateList,
};
// Stops the build when a slot is added or dropped without this count being changed too.
static_assert(std::size(kGenericLists) == 29);

// Serves set-up only. FreeOtherLists names its lists itself, since they need different handling,
// so a list added here must be added there as well.
exec::List** const kExecLists[] = {
    &BookmarksSpeedBarList,   &ToolbarSpeedBarList,     &UserButtonsSpeedBarList,
    &lblist1,                 &FilmstripList,           &PreviewComputerInfoList,
    &PreviewDeviceInfoList,   &PreviewAssignInfoList,   &PreviewDrawerFileInfoList,
    &PreviewTextList,         &PreviewSoundTagsList,    &PreviewEXIFDataList,
    &MultiAssignLBList,
};
static_assert(std::size(kExecLists) == 13);

// The nine datatype group names, in DatatypeGroup order.
constexpr LONG kGroupNameMessages[] = {575, 576, 577, 578, 579, 580, 581, 582, 583};
// The archive commands; 0 is a separator.
constexpr LONG kArchiveMessages[] = {532, 0, 533, 534, 535, 0, 536, 537, 1134, 0, 538, 539};

// Frees the list header alone. Nodes still on it need a call of their own first, as the speed bars
// and preview lists get below.
void FreeExecList(exec::List* list) { exec::FreeSysObject(exec::ASOT_LIST, list); }

// An entry whose node cannot be allocated is left out, and the ones after it are still added.
void AddChooserText(exec::List* list, LONG message) {
    exec::Node* node = message ? gadgets::AllocChooserNode(gadgets::CNA_Text, Vek_LocaleString(message), utility::TAG_END)
                               : gadgets::AllocChooserNode(gadgets::CNA_Separator, TRUE, utility::TAG_END);
    if (node) exec::AddTail(list, node);
}

// Gives null only when the label list itself cannot be made; the caller owns the result.
exec::List* MakeChooserList(const LONG* messages, size_t count) {
    exec::List* list = Vek_ChooserLabelsA(nullptr);
    if (!list) return nullptr;
    for (size_t i = 0; i < count; ++i) AddChooserText(list, messages[i]);
    return list;
}

// The cursor is a reference because some callers pass the program's global record pointers, such
// as DevicesNode. The loop ends with it null, so those globals do not point at a record of a list
// about to be deleted.
template <typename Record, typename Release>
void ReleaseRecords(GenericList* list, Record*& cursor, Release release) {
    for (cursor = reinterpret_cast<Record*>(Vek_FirstGenericListNode(list)); cursor;
         cursor = reinterpret_cast<Record*>(Vek_NextGenericListNode(list)))
        release(cursor);
}

// Disposes what the records of the lists that own objects hold.
void ReleaseOwnedObjects(GenericList** slot) {
    // The slot's address, not the list's contents, tells which record type to cast to. A list with
    // no branch here goes to its deletion without this step, so a record type that gains an image
    // or another object needs a branch.
    GenericList* list = *slot;
    if (slot == &MasterBookmarksList) {
        struct BookmarksNode* b = nullptr;
        ReleaseRecords(list, b, [](struct BookmarksNode* r) { DisposeImage(r->bn_Image); r->bn_Image = nullptr; });
    } else if (slot == &MasterFavoritesList) {
        struct FavoritesNode* f = nullptr;
        ReleaseRecords(list, f, [](struct FavoritesNode* r) { DisposeImage(r->fn_Image); r->fn_Image = nullptr; });
    } else if (slot == &MasterDevicesList) {
        ReleaseRecords(list, DevicesNode, [](struct DevicesNode* r) {
            DisposeImage(r->dn_Image);
            r->dn_Image = nullptr;
            DisposeImage(r->dn_Gauge);
            r->dn_Gauge = nullptr;
            // Labels may be missing one by one, so each is tested. Clearing the pointer afterwards
            // keeps the record from naming a disposed object.
            for (Object*& label : r->dn_Labels) {
                if (label) intuition::DisposeObject(label);
                label = nullptr;
            }
        });
    } else if (slot == &MasterAssignsList) {
        ReleaseRecords(list, AssignsNode, [](struct AssignsNode* r) { DisposeImage(r->an_Image); r->an_Image = nullptr; });
    } else if (slot == &ExamineSingleList) {
        // ContentNode2 is the cursor here, so it too ends null.
        ReleaseRecords(list, ContentNode2, [](struct ContentNode* r) { FreeContentNode(r, TRUE); });
    } else if (slot == &UserButtonsList) {
        UserButtonsNode* u = nullptr;
        ReleaseRecords(list, u, [](UserButtonsNode* r) { DisposeImage(r->ub_Image); r->ub_Image = nullptr; });
    }
}

}  // namespace

// Stops at the first list that cannot be made. The earlier ones stay in their slots and are left
// for FreeGenericLists, which skips the empty slots.
BOOL SetUpGenericLists() {
    for (GenericList** slot : kGenericLists) {
        *slot = Vek_CreateGenericList();
        if (!*slot) return FALSE;
    }
    return TRUE;
}

BOOL SetUpOtherLists() {
    for (exec::List** slot : kExecLists) {
        // No tags are needed: the system hands back an initialised, empty list.
        const utility::TagItem none[] = {{utility::TAG_END, 0}};
        *slot = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
        // As with the generic lists, those already made stay in place for FreeOtherLists.
        if (!*slot) return FALSE;
    }
    return TRUE;
}

// Answers TRUE in every case, so a chooser list that could not be made stays null and does not
// stop the start. The view style and layout lists get no entries here.
BOOL SetUpChooserLists() {
    SelectByTypeChooserList = MakeChooserList(kGroupNameMessages, std::size(kGroupNameMessages));
    ArchiveChooserList = MakeChooserList(kArchiveMessages, std::size(kArchiveMessages));
    ViewStyleChooserList = Vek_ChooserLabelsA(nullptr);
    LayoutChooserList = Vek_ChooserLabelsA(nullptr);
    return TRUE;
}

void FreeGenericLists() {
    // Runs before the loop, while none of the lists has been deleted yet.
    DiscoverFreeKeptRecords();
    for (GenericList** slot : kGenericLists) {
        if (!*slot) continue;
        // Must precede the deletion, because the objects are reached by walking the list's
        // records.
        ReleaseOwnedObjects(slot);
        Vek_DeleteGenericList(*slot);
        *slot = nullptr;
    }
}

// The pointers are cleared as well, so that a second shutdown pass frees nothing twice.
void FreeOtherLists() {
    // A speed bar's nodes go first, then the header that leads to them.
    for (exec::List** bar : {&BookmarksSpeedBarList, &ToolbarSpeedBarList, &UserButtonsSpeedBarList}) {
        if (!*bar) continue;
        Vek_FreeSpeedBarList(*bar);
        FreeExecList(*bar);
        *bar = nullptr;
    }
    if (lblist1) FreeExecList(lblist1);
    lblist1 = nullptr;
    if (FilmstripList) {
        // Takes no argument, so it is called while FilmstripList still points to the list.
        FreeFilmstripList();
        FreeExecList(FilmstripList);
        FilmstripList = nullptr;
    }
    for (exec::List** list : {&PreviewComputerInfoList, &PreviewDeviceInfoList, &PreviewAssignInfoList,
                              &PreviewDrawerFileInfoList, &PreviewTextList, &PreviewSoundTagsList,
                              &PreviewEXIFDataList, &MultiAssignLBList}) {
        // The rows still in them (the last picture's facts among them) go too.
        if (*list) {
            // Frees the rows but leaves the header, which is why FreeExecList follows. The other
            // order would lose the way to the rows.
            gadgets::FreeListBrowserList(*list);
            FreeExecList(*list);
        }
        *list = nullptr;
    }
}

// Each slot is cleared after its release, so none is left pointing at freed labels.
void FreeChooserLists() {
    for (exec::List** list : {&SelectByTypeChooserList, &ArchiveChooserList, &ExecuteScriptChooserList,
                              &ViewStyleChooserList, &LayoutChooserList}) {
        Vek_FreeChooserLabels(*list);
        *list = nullptr;
    }
}
