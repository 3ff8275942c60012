/*
 * Finds, reads, writes and deletes icons by name, and turns records into file bytes and back. A
 * read takes the whole file and lets its content choose the PNG or the classic parser; a write
 * lets the holder's form choose the writer and stores the file only after the bytes are complete.
 * Default icons stored by name take the same path under another name. Records that come from a
 * holder must go back through FreeDiskObject.
 */
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/dos/ftpmount.h"
#include "platform/icon/files.h"
#include "platform/icon/internal.h"

namespace icon {

// The word becomes the end of a default icon's name: WBGARBAGE gives "trashcan", which
// PutDefDiskObject stores under "ENVARC:Sys/def_trashcan". A type that gives nullptr is refused
// there.
const char* detail::KindName(LONG type) {
    switch (type) {
        case WBDISK: return "disk";
        case WBDRAWER: return "drawer";
        case WBTOOL: return "tool";
        case WBPROJECT: return "project";
        case WBGARBAGE: return "trashcan";
        case WBDEVICE: return "device";
        case WBKICK: return "kick";
        case WBAPPICON: return "appicon";
        default: return nullptr;
    }
}

using namespace detail;

namespace {

DiskObject* ReadNamed(const std::string& name) {
    std::vector<UBYTE> data;
    if (!ReadIconFile(name, &data)) return nullptr;
    return ReadDiskObjectFromMemory(data.data(), data.size());
}

// The first matching tag wins; def comes back when the list is null or lacks the tag.
IPTR TagData(const utility::TagItem* tags, utility::Tag tag, IPTR def, bool* found = nullptr) {
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        if (t->ti_Tag == utility::TAG_MORE) {
            t = reinterpret_cast<const utility::TagItem*>(t->ti_Data);
            if (!t) break;
            // Steps back one so that the loop's own increment lands on the first tag of the
            // continued list.
            --t;
            continue;
        }
        if (t->ti_Tag == tag) {
            if (found) *found = true;
            return t->ti_Data;
        }
    }
    return def;
}

// The caller must keep the returned vector alive while the tags are in use, as only its data
// pointer is passed on.
std::vector<utility::TagItem> Terminated(std::initializer_list<utility::TagItem> tags) {
    std::vector<utility::TagItem> list(tags);
    list.push_back({utility::TAG_END, 0});
    return list;
}

}  // namespace

DiskObject* ReadDiskObjectFromMemory(const UBYTE* data, size_t size) {
    if (!data) {
        SetError(205);
        return nullptr;
    }
    if (IsPng(data, size)) {
        if (Holder* h = ReadPngIcon(data, size)) return h;
        SetError(212);  // object wrong type: a damaged icon
        return nullptr;
    }
    size_t end = 0;
    Holder* h = ReadClassic(data, size, &end);
    if (!h) {
        SetError(212);
        return nullptr;
    }
    // A damaged colour form, or one without images, leaves the classic
    // images in place; its bytes are kept with the rest after the data.
    const UBYTE* rest = data + end;
    size_t left = size - end;
    // An IFF form header takes 12 bytes, so a shorter rest is not examined as a form. With 1000
    // bytes, classic data ending at 700 and a form of 200, the form is parsed and the last 100
    // bytes become the trailer; if the form is rejected, all 300 do.
    const size_t form = left >= 12 ? ColorFormLength(rest, left) : 0;
    if (form && ReadColorForm(rest, form, h)) {
        h->colorFormBytes.assign(rest, rest + form);
        rest += form;
        left -= form;
    }
    h->trailer.assign(rest, rest + left);
    return h;
}

BOOL WriteDiskObjectToMemory(const DiskObject* obj, std::vector<UBYTE>& out) {
    out.clear();
    if (!obj) return FALSE;
    const Holder* h = AsHolder(obj);
    // A fresh holder has the classic form, no kept bytes and no trailer, so a caller's record
    // takes the default branch below.
    Holder empty;
    if (!h) h = &empty;  // a record the caller built: its planar images only
    bool ok = false;
    switch (h->form) {
        case ICONFORM_PNG: ok = WritePngIcon(obj, h, out); break;
        case ICONFORM_COLOR:
            ok = WriteClassic(obj, h, out);
            // Kept bytes are copied out unchanged; the form is built from the images only when
            // there are none, as after ForgetImageBytes. Code that changes the images must
            // therefore call that first, or the old pictures are written.
            if (ok && h->colorFormBytes.empty()) ok = WriteColorForm(h, out);
            else if (ok) out.insert(out.end(), h->colorFormBytes.begin(), h->colorFormBytes.end());
            break;
        default: ok = WriteClassic(obj, h, out); break;
    }
    if (ok) out.insert(out.end(), h->trailer.begin(), h->trailer.end());
    // Clears what a writer may have appended before it failed, so the caller gets a whole icon or
    // nothing.
    if (!ok) {
        out.clear();
        SetError(207);  // object too large (or an image the form cannot hold)
    }
    return ok ? TRUE : FALSE;
}

DiskObject* GetDiskObject(CONST_STRPTR name) {
    if (!name) return nullptr;
    return ReadNamed(name);
}

namespace {

// The FTPMount handler of dos reads its host icons through this; it sits
// beside GetDiskObject so that every program reading icons has it.
bool HostIconToolTypes(const std::string& path, std::vector<std::string>& toolTypes) {
    DiskObject* icon = GetDiskObject(path.c_str());
    if (!icon) return false;
    // Each text is copied, because the icon that owns the originals is freed next.
    for (STRPTR* t = icon->do_ToolTypes; t && *t; ++t) toolTypes.emplace_back(*t);
    FreeDiskObject(icon);
    return true;
}

// The comma expression registers the reader during static initialisation, so no start-up call is
// needed.
[[maybe_unused]] const bool kHostIconReader = (dos::SetFTPMountIconReader(HostIconToolTypes), true);

}  // namespace

DiskObject* GetDiskObjectNew(CONST_STRPTR name) {
    return GetIconTags(name, {{ICONGETA_FailIfUnavailable, FALSE}});
}

// A default name takes precedence over a default type, and either one over the icon's own name,
// which is then not read at all.
DiskObject* GetIconTags(CONST_STRPTR name, const utility::TagItem* tags) {
    auto* isDefault = reinterpret_cast<LONG*>(TagData(tags, ICONGETA_IsDefaultIcon, 0));
    // Cleared first, so the caller's flag is defined on the failing paths too.
    if (isDefault) *isDefault = FALSE;
    LONG defType = LONG(TagData(tags, ICONGETA_GetDefaultType, 0));
    auto defName = reinterpret_cast<CONST_STRPTR>(TagData(tags, ICONGETA_GetDefaultName, 0));
    DiskObject* result = nullptr;
    if (defName) {
        result = ReadNamed(DefaultIconName(defName));
        if (!result && defType) result = GetDefDiskObject(defType);
        if (result && isDefault) *isDefault = TRUE;
        return result;
    }
    if (defType) {
        result = GetDefDiskObject(defType);
        if (result && isDefault) *isDefault = TRUE;
        return result;
    }
    if (!name) {
        SetError(205);
        return nullptr;
    }
    result = ReadNamed(name);
    // Any failed read gets past this when the tag is FALSE, so a damaged icon is replaced by a
    // default just as an absent one is. An executable without a readable icon ends up with the
    // WBTOOL default.
    if (result || TagData(tags, ICONGETA_FailIfUnavailable, TRUE)) return result;
    LONG type = 0;
    switch (KindOf(name)) {
        case ObjectKind::Volume: type = WBDISK; break;
        case ObjectKind::Drawer: type = WBDRAWER; break;
        case ObjectKind::Executable: type = WBTOOL; break;
        case ObjectKind::File: type = WBPROJECT; break;
        case ObjectKind::Missing: return nullptr;
    }
    result = GetDefDiskObject(type);
    if (result && isDefault) *isDefault = TRUE;
    return result;
}

DiskObject* GetIconTags(CONST_STRPTR name, std::initializer_list<utility::TagItem> tags) {
    auto list = Terminated(tags);
    return GetIconTags(name, list.data());
}

BOOL PutDiskObject(CONST_STRPTR name, const DiskObject* obj) { return PutIconTags(name, obj, nullptr); }

BOOL PutIconTags(CONST_STRPTR name, const DiskObject* obj, const utility::TagItem* tags) {
    if (!name || !obj) return FALSE;
    const DiskObject* toWrite = obj;
    DiskObject* merged = nullptr;
    if (TagData(tags, ICONPUTA_OnlyUpdatePosition, FALSE)) {
        // Keep everything of the stored icon but its position.
        merged = ReadNamed(name);
        // Without a readable stored icon there is nothing to update, and no new file is made.
        if (!merged) return FALSE;
        merged->do_CurrentX = obj->do_CurrentX;
        merged->do_CurrentY = obj->do_CurrentY;
        toWrite = merged;
    }
    std::vector<UBYTE> data;
    // The file is touched only if serialising succeeded.
    BOOL ok = WriteDiskObjectToMemory(toWrite, data) && WriteIconFile(name, data);
    // Frees just the copy read here; merged is null for a plain write, and obj remains the
    // caller's.
    FreeDiskObject(merged);
    return ok;
}

BOOL PutIconTags(CONST_STRPTR name, const DiskObject* obj, std::initializer_list<utility::TagItem> tags) {
    auto list = Terminated(tags);
    return PutIconTags(name, obj, list.data());
}

BOOL PutDefDiskObject(const DiskObject* obj) {
    const char* kind = obj ? KindName(obj->do_Type) : nullptr;
    if (!kind) {
        SetError(212);
        return FALSE;
    }
    return PutDiskObject(DefaultIconName(kind).c_str(), obj);
}

BOOL DeleteDiskObject(CONST_STRPTR name) { return name && DeleteIconFile(name) ? TRUE : FALSE; }

// A null pointer or a record that is not in the holder set is ignored.
void FreeDiskObject(DiskObject* obj) { DeleteHolder(AsHolder(obj)); }

STRPTR FindToolType(const STRPTR* toolTypes, CONST_STRPTR typeName) {
    if (!toolTypes || !typeName) return nullptr;
    size_t len = std::strlen(typeName);
    for (const STRPTR* t = toolTypes; *t; ++t) {
        if (strncasecmp(*t, typeName, len) != 0) continue;
        // A prefix match counts only if the name ends here: looking for "TOOL" in "TOOLPRI=5"
        // finds 'P' at index 4 and goes on. The result points into the tool type itself, so it
        // lasts no longer than that string.
        if ((*t)[len] == '=') return *t + len + 1;
        if ((*t)[len] == '\0') return *t + len;
    }
    return nullptr;
}

BOOL MatchToolValue(CONST_STRPTR typeString, CONST_STRPTR value) {
    if (!typeString || !value) return FALSE;
    size_t len = std::strlen(value);
    const char* p = typeString;
    for (;;) {
        const char* bar = std::strchr(p, '|');
        size_t word = bar ? size_t(bar - p) : std::strlen(p);
        // Lengths must agree, so "qui" does not match "info|quiet". For "quiet" the first word has
        // length 4 and is passed over, then the second has length 5 and matches. An empty value
        // matches an empty word, as in "a||b".
        if (word == len && strncasecmp(p, value, len) == 0) return TRUE;
        if (!bar) return FALSE;
        p = bar + 1;
    }
}

}  // namespace icon
