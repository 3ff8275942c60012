/*
 * Chooses a picture file for the thumbnail from an entry's path and kind, and shows it. The
 * setters build candidate names in order of preference, and ShowThumbnail copies each into the
 * shared ThumbnailImageBuffer until SetThumbnailImage accepts one. Favorites, bookmarks and
 * Workbench items first go through LocationPicture; when it returns empty text, each setter
 * applies its own default. Devices are tried in two rounds, the first of which must not blank the
 * thumbnail.
 */
#include "window/thumbnail_rules.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "listing/device_kinds.h"
#include "listing/lookup.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "window/window_services.h"

char ThumbnailImageBuffer[1024] = "";

namespace {

constexpr const char* ASSIGNS_PICTURE = "PROGDIR:Images/Img_Assigns.png";
constexpr const char* DEFAULT_DRAWER = "ENVARC:Sys/def_drawer.info";

// "<path><suffix>", as the buffer holds it (cut to fit).
std::string WithSuffix(CONST_STRPTR path, const char* suffix) {
    char joined[2048];
    std::snprintf(joined, sizeof joined, "%s%s", path, suffix);
    return joined;
}

// "DH0:" is a root, "DH0:Work" is not; the length test keeps an empty path from reading before its
// start.
bool IsRoot(CONST_STRPTR path) {
    size_t n = std::strlen(path);
    return n > 0 && path[n - 1] == ':';
}

// The location picture of a favorite, bookmark or Workbench item by rules
// 1 to 4; nullopt-like empty text when none applies.
std::string LocationPicture(CONST_STRPTR path) {
    // The entry's own icon wins over every other rule: "DH0:Work" looks for "DH0:Work.info".
    std::string own = WithSuffix(path, ".info");
    if (Vek_FileExists(own.c_str())) return own;
    if (strcasecmp(path, "ENV:") == 0) return ASSIGNS_PICTURE;
    if (!IsRoot(path)) return "";
    // Asked before disk.info, so an assign gets the assigns picture even if the drawer behind it
    // holds a disk.info.
    if (FindMasterAssignsNode(path)) return ASSIGNS_PICTURE;
    std::string disk = WithSuffix(path, "disk.info");
    if (Vek_FileExists(disk.c_str())) return disk;
    // Only DH0:, in either case, can get the system disk picture. The general disk picture below
    // is returned without a file check; if it cannot be shown, ShowThumbnail blanks the thumbnail.
    if (strcasecmp(path, "DH0:") == 0 && Vek_FileExists("ENVARC:Sys/def_sys.info")) return "ENVARC:Sys/def_sys.info";
    return "ENVARC:Sys/def_disk.info";
}

}  // namespace

BOOL ShowThumbnail(std::initializer_list<CONST_STRPTR> candidates, BOOL blankOnFailure) {
    for (CONST_STRPTR candidate : candidates) {
        // Null and empty candidates are passed over, so callers may hand in a name that turned out
        // empty.
        if (!candidate || !*candidate) continue;
        BoundedCopy(ThumbnailImageBuffer, candidate, sizeof ThumbnailImageBuffer);
        if (SetThumbnailImage(ThumbnailImageBuffer)) return TRUE;
    }
    if (blankOnFailure) SetThumbnailImageBlank();
    return FALSE;
}

// The temporary string lives until the end of this full expression, which covers the call. Keeping
// the list in a variable first would leave its pointer dangling.
void SetContentImage(CONST_STRPTR path) { ShowThumbnail({WithSuffix(path, ".info").c_str(), DEFAULT_DRAWER}); }
void SetAminetImage(BOOL isFile) { ShowThumbnail({isFile ? "ENVARC:Sys/def_archive.info" : DEFAULT_DRAWER}); }
void SetOS4DepotImage(BOOL isFile) { ShowThumbnail({isFile ? "ENVARC:Sys/def_lha.info" : DEFAULT_DRAWER}); }
void SetFTPSitesImage() { ShowThumbnail({"PROGDIR:Images/Img_FTPSites.png"}); }
void SetAssignsImage() { ShowThumbnail({ASSIGNS_PICTURE, DEFAULT_DRAWER}); }

void SetDevicesImage(CONST_STRPTR deviceName, LONG deviceKind) {
    static const struct {
        LONG kind;
        const char* file;
    } fixed[] = {
        {9, "ENVARC:sys/def_googledrive.info"},      {10, "ENVARC:sys/def_dropbox.info"},
        {11, "ENVARC:sys/def_onedrive.info"},        {15, "PROGDIR:Images/Img_NetworkShare.png"},
        {16, "PROGDIR:Images/Img_USBDevice.png"},    {17, "ENVARC:sys/def_ftp.info"},
        {18, "ENVARC:sys/def_df0.info"},             {19, "ENVARC:sys/def_cd0.info"},
    };
    std::string candidate = WithSuffix(deviceName, "Disk.info");
    // A kind in the table overrides the device's own icon: kind 18 gives def_df0.info even if the
    // device has a Disk.info, while a kind not listed keeps "<device>Disk.info".
    for (const auto& f : fixed)
        if (f.kind == deviceKind) candidate = f.file;
    // FALSE leaves the thumbnail as it was, because a second attempt follows; that one blanks it
    // on failure.
    if (ShowThumbnail({candidate.c_str()}, FALSE)) return;
    GetDeviceType2(deviceName, ULONG(deviceKind));
    ShowThumbnail({ImageBuffer});
}

void SetFavoritesImage(CONST_STRPTR path) {
    std::string picture = LocationPicture(path);
    ShowThumbnail({picture.empty() ? DEFAULT_DRAWER : picture.c_str()});
}

void SetBookmarksImage(CONST_STRPTR path) { SetFavoritesImage(path); }

void SetWorkbenchImage(CONST_STRPTR path, LONG type, CONST_STRPTR defaultIconName) {
    std::string picture = LocationPicture(path);
    if (!picture.empty()) {
        ShowThumbnail({picture.c_str()});
        return;
    }
    // Reached only for a path that is no root and has no icon of its own, so the type decides.
    switch (type) {
    case 1: ShowThumbnail({WithSuffix(path, ".info").c_str()}); break;  // missing: blank
    case 2: ShowThumbnail({DEFAULT_DRAWER}); break;
    case 3:
    case 4: {
        // A path that is itself an icon file is used as it stands; any other gets ".info" added.
        // LocationPicture has already found no such icon for the latter, so in practice
        // def_file.info goes to icon files and the default icon name to the rest.
        std::string icon = Vek_IsInfoFile(path) ? path : WithSuffix(path, ".info");
        std::string shown = Vek_FileExists(icon.c_str()) ? "ENVARC:Sys/def_file.info"
                                                          : WithSuffix("ENVARC:Sys/", defaultIconName);
        ShowThumbnail({shown.c_str()});
        break;
    }
    default: SetThumbnailImageBlank(); break;
    }
}
