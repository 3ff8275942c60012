// The copies of the master device records: the Computer view's records in
// ContentList and the navigation tree's NavDevicesList.
#include "app/app_services.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/lists_setup.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

// Fills two lists from MasterDevicesList: full device records for ContentList, and short entries
// for NavDevicesList covering devices with media. Both walks append at the tail, so the master
// order is kept. Neither empties its target first, so calling one again on a filled list doubles
// the entries.
struct NavDevicesNode* NavDevicesNode;

namespace {

constexpr LONG MSG_NO_LIST_NODE = 43;
constexpr LONG MSG_CONTINUE = 32;

// Everything the Computer view shows; the selection and the row objects
// belong to the copy.
void CopyDeviceRecord(struct DevicesNode* to, const struct DevicesNode* from) {
    // The whole-record assignment also overwrites the list links in the node header. Without
    // saving and restoring them, the copy would carry the links of the master's neighbours.
    const exec::Node header = *to;
    *to = *from;
    static_cast<exec::Node&>(*to) = header;
    to->dn_Selected = 0;
    // Sharing these pointers would make two records hold the same row objects.
    to->dn_Image = nullptr;
    to->dn_Gauge = nullptr;
    for (auto& label : to->dn_Labels) label = nullptr;
    to->dn_TileText1[0] = '\0';
    to->dn_TileText2[0] = '\0';
}

}  // namespace

void CopyFromMasterDevicesList() {
    // Runs before the walk because the copies do not follow later changes to the master records.
    GetAllDeviceUsage();
    for (auto* n = Vek_FirstGenericListNode(MasterDevicesList); n; n = Vek_NextGenericListNode(MasterDevicesList)) {
        auto* copy = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), nullptr));
        if (!copy) return;
        CopyDeviceRecord(copy, static_cast<struct DevicesNode*>(n));
        Vek_AddGenericListNode(ContentList, copy, GL_ADD_TAIL);
    }
}

void CopyDevicesToNavDevices() {
    for (auto* n = Vek_FirstGenericListNode(MasterDevicesList); n; n = Vek_NextGenericListNode(MasterDevicesList)) {
        auto* d = static_cast<struct DevicesNode*>(n);
        if (!d->dn_HasMedia) continue;
        auto* nav = static_cast<struct NavDevicesNode*>(Vek_CreateGenericListNode(sizeof(struct NavDevicesNode), nullptr));
        if (!nav) {
            // Entries added before the failure stay in the list.
            ProgramRequest(Vek_LocaleString(MSG_NO_LIST_NODE), Vek_LocaleString(MSG_CONTINUE));
            return;
        }
        BoundedCopy(nav->nd_Device, d->dn_Device, sizeof nav->nd_Device);
        BoundedCopy(nav->nd_Volume, d->dn_Volume, sizeof nav->nd_Volume);
        BoundedCopy(nav->nd_Label, d->dn_Label, sizeof nav->nd_Label);
        BoundedCopy(nav->nd_Key, d->dn_Key, sizeof nav->nd_Key);
        nav->nd_DeviceKind = d->dn_DeviceKind;
        Vek_AddGenericListNode(NavDevicesList, nav, GL_ADD_TAIL);
        // Ends on the last entry added, and is unchanged when no device has media.
        NavDevicesNode = nav;
    }
}
