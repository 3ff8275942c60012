/*
 * Turns an entry's contents and name into a datatype group, a type text and a default icon.
 * Identification settles the group first; the icon is then sought from the narrowest name to the
 * broadest: extension, type name, group. Each probe goes through the shared cache when one is
 * given, otherwise straight to the file system.
 */
#include "listing/entry_names.h"
#include "listing/file_types.h"

#include <cstdio>
#include <cstring>

#include "platform/datatypes/datatypes.h"
#include "platform/datatypes/dtobject.h"
#include "platform/datatypes/picture.h"
#include "listing/bounded_format.h"
#include "listing/file_look.h"
#include "support/bounded_copy.h"
#include "support/datatype_services.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/strings.h"

namespace {

bool IconFileExists(CONST_STRPTR iconName) {
    char path[VEK_PATH_SIZE];
    BoundedFormat(path, sizeof path, "ENVARC:Sys/%s", iconName);
    return Vek_FileExists(path);
}

// A GIF picture with more than one frame is an animation.
bool IsAnimatedGif(CONST_STRPTR path, FileLook* look) {
    // The text test comes first, so that other pictures' headers are not read here; it also rules
    // out an icon such as a.gif.info.
    if (!std::strstr(path, ".gif") || std::strstr(path, ".info")) return false;
    PictureSize size;
    BOOL several = FALSE;
    return PictureHeaderOf(path, look, &size, &several) && several;
}

void TypeText(struct ContentNode* e, CONST_STRPTR first) {
    BoundedFormat(e->cn_TypeText, sizeof e->cn_TypeText, "%s %s", first, e->cn_GroupName.c_str());
}

}  // namespace

bool KnownIcons::Exists(CONST_STRPTR iconName) {
    {
        std::lock_guard lock(mutex_);
        auto at = exists_.find(iconName);
        if (at != exists_.end()) return at->second;
    }
    // Asked without the lock, so that a slow disk holds up no other thread. Two threads may ask
    // for one name at once; emplace then keeps the first answer.
    const bool exists = IconFileExists(iconName);
    std::lock_guard lock(mutex_);
    exists_.emplace(iconName, exists);
    return exists;
}

void GetFileType(struct ContentNode* e, KnownIcons* icons, FileLook* look) {
    auto IconExists = [icons](CONST_STRPTR name) { return icons ? icons->Exists(name) : IconFileExists(name); };
    IdentifiedType type;
    Vek_IdentifyInto(ContentPath(e), &type, look ? &look->head : nullptr);
    e->cn_DTGroup = type.groupValue;
    // Must be set before any TypeText call, which appends it.
    e->cn_GroupName = type.groupID;
    BoundedCopy(e->cn_TypeText, type.name, sizeof e->cn_TypeText);
    // Only the number changes: cn_GroupName keeps the name identification gave.
    if (e->cn_DTGroup == DTG_PICTURE && IsAnimatedGif(ContentPath(e), look)) e->cn_DTGroup = DTG_ANIMATION;

    char icon[decltype(e->cn_IconName)::kWidth];
    char extension[VEK_NAME_SIZE];
    if (Vek_GetFileExtension(EntryName(e), extension) && extension[1]) {
        char bare[VEK_PATH_SIZE];
        BoundedCopy(bare, extension + 1, sizeof bare);
        // For photo.jpg, "jpg" becomes "jpeg", so the icon sought is def_jpeg.info and the type
        // text starts with JPEG.
        Vek_FindAndReplace(bare, "jpg", "jpeg", 0, FALSE);
        BoundedFormat(icon, sizeof icon, "def_%s.info", bare);
        if (IconExists(icon)) {
            e->cn_IconName = icon;
            TypeText(e, Vek_StringToUpper(bare));
            return;
        }
    }
    BoundedFormat(icon, sizeof icon, "def_%s.info", type.name);
    if (IconExists(icon)) {
        e->cn_IconName = icon;
        TypeText(e, type.name);
        return;
    }
    CONST_STRPTR fallback = "def_project.info";
    switch (e->cn_DTGroup) {
    case DTG_SYSTEM: fallback = "def_system.info"; break;
    case DTG_SOUND: fallback = "def_sound.info"; break;
    case DTG_PICTURE: fallback = "def_picture.info"; break;
    case DTG_ANIMATION: fallback = "def_anim.info"; break;
    default: fallback = std::strstr(type.name, "BINARY") ? "def_tool.info" : "def_project.info"; break;
    }
    // def_project.info is the last resort and is set even when it was not found.
    e->cn_IconName = IconExists(fallback) ? fallback : "def_project.info";
    TypeText(e, type.name);
}
