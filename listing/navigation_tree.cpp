/*
 * Fills lblist1 with the rows of the navigation pane and then hands the list to the gadget.
 * BuildNavigationList passes one Tree through the section builders, which append rows in display
 * order; it carries the row number that picks the stripe and the flag that ends all adding after a
 * failed row. The nesting comes from order and generation alone: generation 2 rows belong to the
 * generation 1 row above them. Icons and labels are stored in the records or in the global label
 * pointers, and a build overwrites those pointers, so the earlier objects must have been released
 * before.
 */
#include "listing/navigation_tree.h"

#include <cstring>

#include "browse/bookmark_records.h"
#include "listing/bounded_format.h"
#include "listing/content_gadget.h"
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/navigation_labels.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/utility/strings.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/images.h"
#include "window/window_services.h"

using namespace gadgets;
using intuition::Object;

namespace {

// Indexes into ImgObjects, to be kept in step with that table. IMG_HARDDISK is the slot that
// DeviceKindImageSlot gives for DK_HARDDISK.
enum : LONG {
    IMG_FAVOURITE = 37,
    IMG_COMPUTER = 39,
    IMG_ASSIGN = 40,
    IMG_FTP = 41,
    IMG_OS4DEPOT = 42,
    IMG_AMINET = 43,
    IMG_HARDDISK = 44,
    IMG_DRAWER = 49,
    IMG_ASSIGN_SMALL = 72,
};

constexpr LONG MSG_FAVORITES = 236;
constexpr LONG MSG_COMPUTER = 238;
constexpr LONG MSG_ASSIGNS = 239;
constexpr LONG MSG_FTPSITES = 241;
constexpr LONG MSG_OS4DEPOT_RECENT = 680;
constexpr LONG MSG_OS4DEPOT_FULL = 681;
constexpr LONG MSG_AMINET_RECENT = 691;
constexpr LONG MSG_AMINET_FULL = 692;

// All separators share this key, so a lookup by key cannot tell one from another.
constexpr char KEY_BLANK[] = "[blank]";

// The rows are made in order; the stripe follows the row number.
struct Tree {
    LONG row = 0;
    bool full = false;  // a row could not be made: nothing more is added

    // Row 0 takes the first pen, row 1 the second. Hidden rows count as well: after a header in
    // row 0 with three hidden entries, the separator is row 4 and takes the first pen again.
    LONG Stripe() const { return row % 2 == 0 ? Prefs->NavBackground1Pen : Prefs->NavBackground2Pen; }
};

// Each row gets a copy of its own because the release disposes the image of every row; handing out
// the table's image would destroy it for all other users. An empty slot gives nullptr.
Object* CopySlot(LONG slot) { return ImgObjects[slot] ? Vek_CopyImage(ImgObjects[slot]) : nullptr; }

// The icon file named by format and name, fitted into a row; nullptr when
// ShowActualIcons is off or it cannot be had.
Object* ActualIcon(CONST_STRPTR format, CONST_STRPTR name) {
    if (!Prefs->ShowActualIcons) return nullptr;
    // ImageBuffer is shared and overwritten by each call, so its text is good only until the next
    // icon is looked for.
    BoundedFormat(ImageBuffer, sizeof ImageBuffer, format, name);
    if (!Vek_FileExists(ImageBuffer)) return nullptr;
    return Vek_LoadImage(ImageBuffer, 20, 18, FALSE, TRUE, FALSE);
}

// The icon followed by a blank and the text; the text in pen unless pen is -1.
Object* MakeRowLabel(Object* icon, CONST_STRPTR text, LONG pen) {
    if (!::LabelClass) return nullptr;
    const bool colour = pen != -1;
    // With no colour wanted the pen tag becomes TAG_IGNORE, which skips its value too, so -1 is
    // never used as a pen. LABEL_Underscore is set to a value that is no character, so that an
    // underscore in a name is shown as it is and not taken for a shortcut mark.
    return intuition::NewObject(::LabelClass, nullptr, LABEL_Image, icon, LABEL_Underscore, ~IPTR(0), LABEL_Text, " ",
                                LABEL_Underscore, ~IPTR(0), colour ? intuition::IA_FGPen : utility::TAG_IGNORE,
                                pen, LABEL_Text, text, utility::TAG_END);
}

// The row keeps the key pointer as its user data, so the key has to live as long as the row; the
// callers pass literals or fields of list records. If the row cannot be made, the label stays with
// the pointer that owns it and is disposed from there.
void AddRow(Tree& tree, LONG generation, ULONG flags, Object* label, CONST_STRPTR key) {
    if (tree.full) return;
    exec::Node* node = AllocListBrowserNode(1, LBNA_Generation, generation, LBNA_Flags, LBFLG_CUSTOMPENS | flags,
                                            LBNA_Column, 0, LBNCA_BGPen, tree.Stripe(), LBNCA_Image, label,
                                            LBNA_UserData, key, utility::TAG_END);
    if (!node) {
        tree.full = true;
        return;
    }
    exec::AddTail(lblist1, node);
    ++tree.row;
}

void AddSeparator(Tree& tree) {
    if (tree.full) return;
    // Text and fill use the same pen as the background, so the row shows nothing but its stripe.
    // Being generation 1, it also ends the entries of the section above.
    const LONG pen = tree.Stripe();
    exec::Node* node = AllocListBrowserNode(1, LBNA_Flags, LBFLG_CUSTOMPENS, LBNA_Generation, 1, LBNA_Column, 0,
                                            LBNCA_BGPen, pen, LBNCA_FGPen, pen, LBNCA_FillPen, pen, LBNCA_Text, "",
                                            LBNA_UserData, KEY_BLANK, utility::TAG_END);
    if (!node) {
        tree.full = true;
        return;
    }
    exec::AddTail(lblist1, node);
    ++tree.row;
}

void AddHeader(Tree& tree, Object*& image, Object*& label, LONG slot, LONG message, CONST_STRPTR key, BOOL hidden) {
    if (tree.full) return;
    image = CopySlot(slot);
    label = MakeRowLabel(image, Vek_LocaleString(message), -1);
    // The header is open when the section is not hidden. The entries below must be given the same
    // hidden value, or the arrow and the rows would disagree.
    AddRow(tree, 1, LBFLG_HASCHILDREN | (hidden ? 0 : LBFLG_SHOWCHILDREN), label, key);
}

// An entry row whose icon and label the caller keeps.
void AddEntry(Tree& tree, Object*& image, Object*& label, Object* icon, CONST_STRPTR text, LONG pen, CONST_STRPTR key,
              BOOL hidden) {
    // The icon was already made when the caller built the arguments, and no record has taken it
    // yet, so it would be lost if it were not disposed here.
    if (tree.full) {
        DisposeImage(icon);
        return;
    }
    image = icon;
    label = MakeRowLabel(icon, text, Prefs->ColorsInNavPane ? pen : -1);
    AddRow(tree, 2, hidden ? LBFLG_HIDDEN : 0, label, key);
}

// Picks the icon by the form of the path. "Work:" ends in a colon and, unless it is an assign, is
// tried as "Work:Disk.info" and falls back to the hard disk picture; "Work:Tools" is tried as
// "Work:Tools.info" and falls back to the drawer picture.
Object* FavoriteIcon(const struct FavoritesNode* f) {
    const size_t length = std::strlen(f->fn_Path);
    const bool root = length > 0 && f->fn_Path[length - 1] == ':';
    // ENV: is matched by name, so it gets the assign picture even when the list of assigns does
    // not hold it.
    if (utility::Stricmp(f->fn_Path, "ENV:") == 0 || (root && FindMasterAssignsNode(f->fn_Path)))
        return CopySlot(IMG_ASSIGN_SMALL);
    if (root) {
        Object* own = ActualIcon("%sDisk.info", f->fn_Path);
        return own ? own : CopySlot(IMG_HARDDISK);
    }
    Object* own = ActualIcon("%s.info", f->fn_Path);
    return own ? own : CopySlot(IMG_DRAWER);
}

void AddFavorites(Tree& tree) {
    const BOOL hidden = Prefs->FavoritesHidden;
    AddHeader(tree, FavoritesLabelImage, FavoritesLabel, IMG_FAVOURITE, MSG_FAVORITES, "Favorites", hidden);
    for (auto* n = MasterFavoritesList->gl_List.mlh_Head; n->mln_Succ && !tree.full; n = n->mln_Succ) {
        auto* f = reinterpret_cast<struct FavoritesNode*>(n);
        AddEntry(tree, f->fn_NavImage, f->fn_NavLabel, FavoriteIcon(f), f->fn_Name, Prefs->DrawersPen, f->fn_Key,
                 hidden);
    }
    // Favorites ends with a separator while the FTP section starts with one. Computer needs none
    // of its own, and leaving out either neighbour leaves no stray separator.
    AddSeparator(tree);
}

void AddComputer(Tree& tree) {
    const BOOL hidden = Prefs->ComputerHidden;
    AddHeader(tree, ComputerLabelImage, ComputerLabel, IMG_COMPUTER, MSG_COMPUTER, "Computer", hidden);
    for (auto* n = NavDevicesList->gl_List.mlh_Head; n->mln_Succ && !tree.full; n = n->mln_Succ) {
        auto* d = reinterpret_cast<struct NavDevicesNode*>(n);
        Object* icon = ActualIcon("%sDisk.info", d->nd_Device);
        if (!icon) icon = CopySlot(DeviceKindImageSlot(d->nd_DeviceKind));
        AddEntry(tree, d->nd_Image, d->nd_Row, icon, d->nd_Volume, Prefs->DevicesPen, d->nd_Key, hidden);
    }
    // Assigns is an ordinary entry of the Computer section, placed after the last device, yet its
    // objects live in the global pointers and not in a record.
    if (!tree.full)
        AddEntry(tree, AssignsLabelImage, AssignsLabel, CopySlot(IMG_ASSIGN), Vek_LocaleString(MSG_ASSIGNS),
                 Prefs->AssignsPen, "Assigns", hidden);
}

void AddFTPSites(Tree& tree) {
    const BOOL hidden = Prefs->FTPSitesHidden;
    AddSeparator(tree);
    AddHeader(tree, FTPSitesLabelImage, FTPSitesLabel, IMG_FTP, MSG_FTPSITES, "FTPSites", hidden);
    // Holds the addresses of the global pointers, so that the loop below can store each new image
    // and label where the release finds them.
    struct Repository {
        BOOL shown;
        Object** image;
        Object** label;
        LONG slot;
        LONG message;
        CONST_STRPTR key;
    };
    const Repository repositories[] = {
        {Prefs->ShowOS4DepotRecent, &OS4DepotRecentLabelImage, &OS4DepotRecentLabel, IMG_OS4DEPOT, MSG_OS4DEPOT_RECENT,
         "OS4DepotRecent"},
        {Prefs->ShowOS4DepotFull, &OS4DepotFullLabelImage, &OS4DepotFullLabel, IMG_OS4DEPOT, MSG_OS4DEPOT_FULL,
         "OS4DepotFull"},
        {Prefs->ShowAminetRecent, &AminetRecentLabelImage, &AminetRecentLabel, IMG_AMINET, MSG_AMINET_RECENT,
         "AminetRecent"},
        {Prefs->ShowAminetFull, &AminetFullLabelImage, &AminetFullLabel, IMG_AMINET, MSG_AMINET_FULL, "AminetFull"},
    };
    for (const Repository& r : repositories) {
        // The full test comes before the icon is copied, so nothing is made that no row could
        // show.
        if (!r.shown || tree.full) continue;
        // Repository rows never take a text pen.
        Object* icon = CopySlot(r.slot);
        *r.image = icon;
        *r.label = MakeRowLabel(icon, Vek_LocaleString(r.message), -1);
        AddRow(tree, 2, hidden ? LBFLG_HIDDEN : 0, *r.label, r.key);
    }
    // The repository rows above do not depend on the FTP mount; the user's own sites need both the
    // mount and the preference.
    if (!FoundFTPMount || !Prefs->ShowUserSites) return;
    for (auto* n = FTPSitesList->gl_List.mlh_Head; n->mln_Succ && !tree.full; n = n->mln_Succ) {
        auto* s = reinterpret_cast<struct FTPSitesNode*>(n);
        AddEntry(tree, s->fs_NavImage, s->fs_NavLabel, CopySlot(IMG_FTP), s->fs_Name, Prefs->DrawersPen, s->fs_Key,
                 hidden);
    }
}

}  // namespace

// Kinds without a case get slot 99, so every device has a slot number. A disk image shares the
// picture of the medium it stands for.
LONG DeviceKindImageSlot(ULONG deviceKind) {
    switch (deviceKind) {
    case DK_RAMDISK: return 82;
    case DK_HARDDISK: return 44;
    case DK_FLOPPY:
    case DK_DISKIMAGE_FLOPPY: return 83;
    case DK_CD:
    case DK_DISKIMAGE_CD: return 84;
    case DK_RAD: return 85;
    case DK_ZIP: return 86;
    case DK_JAZ: return 87;
    case DK_PCFLOPPY: return 88;
    case DK_MACFLOPPY: return 89;
    case DK_GOOGLEDRIVE: return 90;
    case DK_DROPBOX: return 91;
    case DK_ONEDRIVE: return 92;
    case DK_AMICLOUD: return 93;
    case DK_DVD:
    case DK_BLURAY: return 94;  // the window has no BluRay list image: the nearest disc picture
    case DK_NETWORKSHARE: return 96;
    case DK_USB: return 97;
    case DK_FTPMOUNT: return 98;
    default: return 99;
    }
}

void BuildNavigationList() {
    if (!Prefs || !Prefs->NavigationPane || !lblist1) return;
    Tree tree;
    if (Prefs->ShowFavorites) AddFavorites(tree);
    AddComputer(tree);
    if (Prefs->ShowFTPSites) AddFTPSites(tree);
    // The list is attached once, after all rows are in, so the gadget never sees it half built. A
    // build cut short by a failed row still shows the rows made up to then.
    SetNavigationListAttrs(LISTBROWSER_Labels, lblist1, utility::TAG_END);
}
