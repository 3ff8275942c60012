// Which picture a drawer row shows, by view style and entry.
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "listing/content_row_parts.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/file_types.h"
#include "listing/shared_row_pictures.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/images.h"
#include "support/paths.h"
#include "support/shared_temp_files.h"
#include "support/strings.h"
#include "window/window_services.h"

namespace {

// Slots of the window's image table.
enum : LONG {
    // Chooses the picture in a row's first column from the view style, the kind of entry and
    // whether the entry has an icon of its own. ChooseRowPicture describes the entry once, tries
    // the WHDLoad case, then passes the description to the function for the style. Pictures are
    // either shared between rows (Copy, LoadShared) or loaded for one entry (Load), and ghosting
    // generally marks an entry without its own icon. Thumbnails that need the entry's file read
    // are only flagged here; MakeThumbnailNow makes them later.
    IMG_LIST_DRAWER = 49,
    // The first of four slots ordered by size: TilesPicture adds the result of SizeSlot, so 50 to
    // 53 serve 32, 64, 128 and 256 pixels. The other three 32 entries are bases in the same way,
    // so the slots after them must keep this order.
    IMG_DRAWER_32 = 50,
    IMG_LIST_DRAWER_GHOST = 54,
    IMG_DRAWER_32_GHOST = 55,
    IMG_LIST_DRAWERLINK = 59,
    IMG_LIST_FILE = 61,
    IMG_FILE_32 = 62,
    IMG_LIST_FILE_GHOST = 66,
    IMG_FILE_32_GHOST = 67,
    IMG_LIST_FILELINK = 71,
};

constexpr char kDefDrawer[] = "ENVARC:Sys/def_drawer.info";
constexpr char kDefFile[] = "ENVARC:Sys/def_file.info";
constexpr char kListDrawer[] = "PROGDIR:Images/TBImages/list_drawer";
constexpr char kListFile[] = "PROGDIR:Images/TBImages/list_file";
constexpr char kWHDLoadPreview[] = "T:OVx_WHDLoad";

// The result is a shared picture, so ask for it only when a row will show it.
intuition::Object* Copy(LONG slot) { return SharedRowPicture(slot); }

// An entry's own picture: no other row shows it.
intuition::Object* Load(CONST_STRPTR file, ULONG width, ULONG height, bool ghosted) {
    return Vek_LoadImage(file, width, height, FALSE, TRUE, ghosted ? TRUE : FALSE);
}

// A default picture, one for every row that shows it.
intuition::Object* LoadShared(CONST_STRPTR file, ULONG width, ULONG height, bool ghosted) {
    return SharedLoadedPicture(file, width, height, ghosted);
}

// The picture of the first maker that gives one; the later ones are not
// asked: a shared picture made but shown by no row counted a row that never
// released it, and it outlived the rows.
template <typename... Makers>
intuition::Object* FirstOf(Makers... makers) {
    // The fold stops at the first maker that returns a picture. When all of them fail, the last
    // null is what the caller gets.
    intuition::Object* image = nullptr;
    ((image = makers()) || ...);
    return image;
}

bool EndsWithNoCase(CONST_STRPTR text, CONST_STRPTR tail) {
    // The length test comes first, or a short text would put the search start before its
    // beginning. For "game.slave" and ".slave" the lengths are 10 and 6, so the search starts at
    // index 4, and a match at 0 there is the whole tail.
    const size_t n = std::strlen(text), m = std::strlen(tail);
    return n >= m && Vek_Find(text + n - m, LONG(m), tail, 0) == 0;
}

bool Contains(CONST_STRPTR text, CONST_STRPTR part) { return Vek_Find(text, LONG(std::strlen(text)), part, 0) >= 0; }

// An entry with the names of its own and its default icon; the texts are
// made only when a picture is loaded from them.
struct Entry {
    struct ContentNode* record;
    bool drawerLike;
    bool ownIsPath;  // the entry is an icon file itself
    bool hasOwn;
    // "Work:Tool" gives "Work:Tool.info", while an entry that is itself "Work:Tool.info" gives its
    // own path unchanged.
    std::string OwnIcon() const { return std::string(ContentPath(record)) + (ownIsPath ? "" : ".info"); }
    std::string DefaultIcon() const { return std::string("ENVARC:Sys/") + record->cn_IconName.c_str(); }
};

// Whether an icon exists is answered from the gathered paths, not from the disk. The path set
// therefore has to be complete, which is why BuildSomeContentRows makes no row before it is.
Entry Describe(struct ContentNode* r, const RowBuild& build) {
    Entry e{r, IsDrawerLike(r->cn_EntryType), false, false};
    const bool listLike = build.style == VIEWSTYLE_LIST || build.style == VIEWSTYLE_DETAILS;
    // A drawer whose name ends in ".info" is treated as a drawer, not as an icon file, except in
    // the List and Details styles with actual icons on.
    const bool plainDrawerRule = e.drawerLike && !(listLike && Prefs->ShowActualIcons);
    e.ownIsPath = !plainDrawerRule && EndsWithNoCase(EntryName(r), ".info");
    // An icon file is its own icon (its path is among the listing's).
    e.hasOwn = e.ownIsPath || build.paths.Contains(ContentPath(r), ".info");
    return e;
}

// A WHDLoad slave shows its game's icon, and leaves the full picture for the preview.
intuition::Object* WHDLoadPicture(const Entry& e, ULONG width, ULONG height) {
    std::string icon = ContentPath(e.record);
    // The caller has checked the ".slave" ending, so cutting six characters cannot run past the
    // start: "Games/X.slave" becomes "Games/X.info".
    icon.replace(icon.size() - std::strlen(".slave"), std::string::npos, ".info");
    // The icon is loaded twice, first at its own size for the preview file and then at the row's
    // size. If the first load fails, null sends the caller on to the style's usual picture.
    intuition::Object* full = Load(icon.c_str(), VEK_OWN_SIZE, VEK_OWN_SIZE, false);
    if (!full) return nullptr;
    WriteSharedTempFile(kWHDLoadPreview, [full](CONST_STRPTR work) { return Vek_SaveBitMap(full, work); });
    // No row receives the full picture, so it is disposed of here, once it has been saved.
    DisposeImage(full);
    return Load(icon.c_str(), width, height, false);
}

intuition::Object* ListPicture(const Entry& e) {
    const ULONG type = e.record->cn_EntryType;
    // Links are settled first: in the list styles they show the link picture whatever icons exist
    // and whatever the icon preference says.
    if (type == ET_SOFTLINK_DRAWER || type == ET_HARDLINK_DRAWER) return Copy(IMG_LIST_DRAWERLINK);
    if (type == ET_SOFTLINK_FILE || type == ET_HARDLINK_FILE) return Copy(IMG_LIST_FILELINK);
    const bool drawer = type == ET_DRAWER;
    if (!Prefs->ShowActualIcons)
        return Copy(drawer ? (e.hasOwn ? IMG_LIST_DRAWER : IMG_LIST_DRAWER_GHOST)
                           : (e.hasOwn ? IMG_LIST_FILE : IMG_LIST_FILE_GHOST));
    if (drawer) {
        // An icon that is listed may still fail to load, so the stock picture stands behind it.
        if (e.hasOwn) return FirstOf([&] { return Load(e.OwnIcon().c_str(), 20, 18, false); },
                                     [&] { return Copy(IMG_LIST_DRAWER); });
        return FirstOf([&] { return LoadShared(kListDrawer, 16, 16, true); }, [&] { return Copy(IMG_LIST_DRAWER); });
    }
    if (e.hasOwn) return FirstOf([&] { return Load(e.OwnIcon().c_str(), 20, 18, false); },
                                 [&] { return Copy(IMG_LIST_FILE); });
    return FirstOf([&] { return LoadShared(e.DefaultIcon().c_str(), 20, 18, true); },
                   [&] { return LoadShared(kListFile, 16, 16, true); });
}

LONG SizeSlot(ULONG size) {
    switch (size) {
    case 32: return 0;
    case 64: return 1;
    case 128: return 2;
    case 256: return 3;
    default: return -1;
    }
}

intuition::Object* TilesPicture(const Entry& e) {
    const ULONG t = ULONG(Prefs->TilesIconSize);
    if (!Prefs->ShowActualIcons) {
        // The stock pictures exist in four sizes; with another tile size the small list pictures
        // are used. A file without its own icon at 128 pixels gets k = 2 and so slot 67 + 2 = 69.
        const LONG k = SizeSlot(t);
        if (k < 0)
            return Copy(e.drawerLike ? (e.hasOwn ? IMG_LIST_DRAWER : IMG_LIST_DRAWER_GHOST)
                                     : (e.hasOwn ? IMG_LIST_FILE : IMG_LIST_FILE_GHOST));
        return Copy(e.drawerLike ? (e.hasOwn ? IMG_DRAWER_32 : IMG_DRAWER_32_GHOST) + k
                                 : (e.hasOwn ? IMG_FILE_32 : IMG_FILE_32_GHOST) + k);
    }
    if (e.hasOwn) return FirstOf([&] { return Load(e.OwnIcon().c_str(), t, t, false); },
                                 [&] { return LoadShared(e.drawerLike ? kDefDrawer : kDefFile, t, t, false); });
    if (e.drawerLike) return LoadShared(kDefDrawer, t, t, true);
    return FirstOf([&] { return LoadShared(e.DefaultIcon().c_str(), t, t, true); },
                   [&] { return LoadShared(kDefFile, t, t, true); });
}

intuition::Object* ContentPicture(const Entry& e) {
    if (!Prefs->ShowActualIcons)
        return Copy(e.drawerLike ? (e.hasOwn ? IMG_DRAWER_32 : IMG_DRAWER_32_GHOST)
                                 : (e.hasOwn ? IMG_FILE_32 : IMG_FILE_32_GHOST));
    if (e.drawerLike) return e.hasOwn ? Load(e.OwnIcon().c_str(), 32, 32, false) : LoadShared(kDefDrawer, 32, 32, true);
    // The defaults standing in for an own icon that fails to load are not ghosted, because the
    // entry does have an icon. The ghosted ones below are for entries without one.
    if (e.hasOwn)
        return FirstOf([&] { return Load(e.OwnIcon().c_str(), 32, 32, false); },
                       [&] { return LoadShared(e.DefaultIcon().c_str(), 32, 32, false); },
                       [&] { return LoadShared(kDefFile, 32, 32, false); });
    return FirstOf([&] { return LoadShared(e.DefaultIcon().c_str(), 32, 32, true); },
                   [&] { return LoadShared(kDefFile, 32, 32, true); });
}

// These are the two types for which MakeThumbnailNow has a cover reader.
bool HasCoverType(const struct ContentNode* r) {
    return Contains(r->cn_TypeText, "MP3") || Contains(r->cn_TypeText, "FLAC");
}

// Thumbnails read from the entry's own file: made when the row shows.
bool MadeFromTheFile(const struct ContentNode* r) {
    if (r->cn_DTGroup == DTG_SOUND) return HasCoverType(r);
    // An icon file is left out even when its data counts as a picture, so it goes through the icon
    // rules instead.
    return r->cn_DTGroup == DTG_PICTURE && !Vek_IsInfoFile(ContentPath(r));
}

intuition::Object* ThumbnailPicture(const Entry& e, ULONG w, ULONG h) {
    struct ContentNode* r = e.record;
    if (e.drawerLike) {
        if (!Prefs->ShowActualIcons) return LoadShared(kDefDrawer, w, h, !e.hasOwn);
        return e.hasOwn ? Load(e.OwnIcon().c_str(), w, h, false) : LoadShared(kDefDrawer, w, h, true);
    }
    // A sound of another type gets no picture at all, and the row is made with a null image.
    if (r->cn_DTGroup == DTG_SOUND && !HasCoverType(r)) return nullptr;
    if (MadeFromTheFile(r)) {
        // The flag says the real thumbnail is still to be made; the ghosted default fills the
        // place until then.
        r->cn_ThumbnailWaiting = 1;
        return FirstOf([&] { return LoadShared(e.DefaultIcon().c_str(), w, h, true); },
                       [&] { return LoadShared(kDefFile, w, h, true); });
    }
    if (!Prefs->ShowActualIcons) return LoadShared(kDefFile, w, h, !e.hasOwn);
    return e.hasOwn ? Load(e.OwnIcon().c_str(), w, h, false) : LoadShared(e.DefaultIcon().c_str(), w, h, true);
}

}  // namespace

intuition::Object* MakeThumbnailNow(struct ContentNode* r, ULONG w, ULONG h) {
    if (r->cn_DTGroup != DTG_SOUND) return Load(ContentPath(r), w, h, false);
    // Only MP3 and FLAC sounds are flagged as waiting, so what is not MP3 is read as FLAC. The
    // cover is then loaded from OV_MP3Pic, one path for all sounds, so it must be loaded before
    // another sound's cover is read.
    const BOOL cover = Contains(r->cn_TypeText, "MP3") ? GetTagsID3_APIC(r) : GetTagsFLAC_Picture(r);
    return cover ? Load(OV_MP3Pic, w, h, false) : LoadShared(kDefFile, w, h, true);
}

intuition::Object* ChooseRowPicture(struct ContentNode* r, const RowBuild& build) {
    // Cleared on each call, since the record may have been flagged by rows of an earlier style;
    // only ThumbnailPicture sets it again.
    r->cn_ThumbnailWaiting = 0;
    const Entry e = Describe(r, build);
    const bool listLike = build.style == VIEWSTYLE_LIST || build.style == VIEWSTYLE_DETAILS;
    // In the list styles only a plain file qualifies, so a link to a slave keeps its link picture
    // there; the other styles accept any entry with the ending.
    if (AtWHDLoadGamesRootDrawer && (!listLike || r->cn_EntryType == ET_FILE) &&
        EndsWithNoCase(EntryName(r), ".slave")) {
        ULONG w = 20, h = 18;
        if (build.style == VIEWSTYLE_TILES) w = h = ULONG(Prefs->TilesIconSize);
        if (build.style == VIEWSTYLE_CONTENT) w = h = 32;
        if (build.style == VIEWSTYLE_THUMBNAIL || build.style == VIEWSTYLE_THUMBNAIL_DETAILS) {
            w = build.thumb.width;
            h = build.thumb.height;
        }
        // Without a usable game icon the slave is treated like any other entry below.
        if (intuition::Object* picture = WHDLoadPicture(e, w, h)) return picture;
    }
    switch (build.style) {
    case VIEWSTYLE_LIST:
    case VIEWSTYLE_DETAILS: return ListPicture(e);
    case VIEWSTYLE_TILES: return TilesPicture(e);
    case VIEWSTYLE_CONTENT: return ContentPicture(e);
    case VIEWSTYLE_THUMBNAIL:
    case VIEWSTYLE_THUMBNAIL_DETAILS: return ThumbnailPicture(e, build.thumb.width, build.thumb.height);
    default: return nullptr;
    }
}
