// Release of the navigation rows and of the objects they show.
#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "listing/content_gadget.h"
#include "listing/devices.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/navigation_labels.h"
#include "online/ftp_sites_node.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "window/window_services.h"

// These pointers own their objects, and nullptr means that none is held. They are set while the
// tree is built and put back to nullptr by DropSection.
intuition::Object *FavoritesLabelImage = nullptr, *FavoritesLabel = nullptr;
intuition::Object *ComputerLabelImage = nullptr, *ComputerLabel = nullptr;
intuition::Object *AssignsLabelImage = nullptr, *AssignsLabel = nullptr;
intuition::Object *FTPSitesLabelImage = nullptr, *FTPSitesLabel = nullptr;
intuition::Object *OS4DepotLabelImage = nullptr, *OS4DepotLabel = nullptr;
intuition::Object *OS4DepotRecentLabelImage = nullptr, *OS4DepotRecentLabel = nullptr;
intuition::Object *OS4DepotFullLabelImage = nullptr, *OS4DepotFullLabel = nullptr;
intuition::Object *AminetLabelImage = nullptr, *AminetLabel = nullptr;
intuition::Object *AminetRecentLabelImage = nullptr, *AminetRecentLabel = nullptr;
intuition::Object *AminetFullLabelImage = nullptr, *AminetFullLabel = nullptr;

namespace {

// The walk ends at the node without a successor, which is the list's end mark and no record. The
// release function may change the record but must not unlink or free it, since the link to the
// next one is read afterwards. The cast needs the node links to be at the start of Record.
template <typename Record, typename Release>
void ForEach(GenericList* list, Release release) {
    if (!list) return;
    for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) release(reinterpret_cast<Record*>(n));
}

// Takes the pointer by reference, so that the record or global that owns the image is cleared and
// keeps no pointer to a disposed object.
void DropImage(intuition::Object*& image) {
    DisposeImage(image);
    image = nullptr;
}
void DropLabel(intuition::Object*& label) {
    if (label) intuition::DisposeObject(label);
    label = nullptr;
}
void DropSection(intuition::Object*& image, intuition::Object*& label) {
    DropImage(image);
    DropLabel(label);
}

}  // namespace

// Only the objects shown in the tree go; the favorites themselves stay in their list and can get
// new objects at the next build.
void FreeNavFavoritesListObjects() {
    ForEach<struct FavoritesNode>(MasterFavoritesList, [](auto* r) { DropSection(r->fn_NavImage, r->fn_NavLabel); });
}

void FreeNavDevicesListObjects() {
    // nd_Row holds the label object of the device's row, not the row itself.
    ForEach<struct NavDevicesNode>(NavDevicesList, [](auto* r) { DropSection(r->nd_Image, r->nd_Row); });
}

void FreeNavFTPSitesListObjects() {
    ForEach<struct FTPSitesNode>(FTPSitesList, [](auto* r) { DropSection(r->fs_NavImage, r->fs_NavLabel); });
}

// Leaves lblist1 alone, so rows that still show these labels have to be freed before this is
// called.
void FreeNavigationListObjects() {
    FreeNavFavoritesListObjects();
    DropSection(FavoritesLabelImage, FavoritesLabel);
    FreeNavDevicesListObjects();
    DropSection(ComputerLabelImage, ComputerLabel);
    DropSection(AssignsLabelImage, AssignsLabel);
    DropSection(FTPSitesLabelImage, FTPSitesLabel);
    DropSection(OS4DepotLabelImage, OS4DepotLabel);
    DropSection(OS4DepotRecentLabelImage, OS4DepotRecentLabel);
    DropSection(OS4DepotFullLabelImage, OS4DepotFullLabel);
    DropSection(AminetLabelImage, AminetLabel);
    DropSection(AminetRecentLabelImage, AminetRecentLabel);
    DropSection(AminetFullLabelImage, AminetFullLabel);
    FreeNavFTPSitesListObjects();
}

void FreeNavigationList() {
    if (!Prefs || !Prefs->NavigationPane || !lblist1 || exec::IsListEmpty(lblist1)) return;
    // The gadget must let go of the rows before they are freed, or it could draw from released
    // memory. While iconified the gadget is not touched.
    if (!Iconified) SetNavigationListAttrs(gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
    // Rows first, then the labels and images they point at.
    gadgets::FreeListBrowserList(lblist1);
    FreeNavigationListObjects();
}
