/*
 * Works out what kind of storage a device record describes and picks the disk icon for a kind.
 * IdentifyDevice looks at the exec device name first; other devices go through the handler's
 * version string, then the device name and block count, where a later match overwrites the kind
 * and text of an earlier one. With media present, the volume's details are read last, because that
 * step depends on the kind found. Matches are reported through the global IdentifiedDevice, so
 * devices have to be handled one at a time.
 */
#include "listing/device_kinds.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "online/online_services.h"
#include "platform/dos/diskinfo.h"
#include "platform/dos/doslist.h"
#include "platform/locale/locale.h"
#include "platform/utility/strings.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/strings.h"

UWORD IdentifiedDevice;
UWORD FoundFTPHandler;
char ImageBuffer[1024];

namespace {

constexpr char DOS_TYPE_UNREADABLE[] = "DOS\\00";

// Kind and text change together here, so a later rule replaces both. The flag keeps IdentifyDevice
// from falling back to DK_UNKNOWN.
void SetKind(struct DevicesNode* d, ULONG kind, LONG message) {
    d->dn_DeviceKind = kind;
    BoundedCopy(d->dn_KindText, Vek_LocaleString(message), sizeof d->dn_KindText);
    IdentifiedDevice = TRUE;
}

bool NameIs(CONST_STRPTR a, CONST_STRPTR b) { return utility::Stricmp(a, b) == 0; }

// The characters before the second blank; the whole text when it has fewer.
std::string UpToSecondBlank(const std::string& text) {
    size_t first = text.find(' ');
    if (first == std::string::npos) return text;
    // The search resumes one past the first blank. In "smbfs 1.74 beta" the blanks are at 5 and
    // 10, so the first ten characters, "smbfs 1.74", are returned.
    size_t second = text.find(' ', first + 1);
    return second == std::string::npos ? text : text.substr(0, second);
}

struct HandlerFacts {
    bool found = false;
    std::string version;  // version string of the handler's code
    std::string command;  // the command line its process was started with
};

// The handler serving a name (devices, volumes and assigns).
HandlerFacts HandlerOf(CONST_STRPTR name) {
    HandlerFacts facts;
    const ULONG flags = dos::LDF_ALL | dos::LDF_READ;
    dos::DosList* head = dos::LockDosList(flags);
    if (dos::DosList* e = dos::FindDosEntry(head, name, flags)) {
        facts.found = true;
        // Both texts are taken while the list is locked, since the entry may go away once it is
        // released. A name without an entry leaves found false and the texts empty.
        facts.version = e->dol_HandlerVersion;
        facts.command = e->dol_HandlerCommand;
    }
    dos::UnLockDosList(flags);
    return facts;
}

// The share of an smbfs handler from its command line: the command without
// "smbfs " and "smbfs174 " and without quotes.
void SharePathOf(const std::string& command, STRPTR share, size_t size) {
    char text[1024];
    BoundedCopy(text, command.c_str(), sizeof text);
    // Each prefix is cut out at its first occurrence by sliding the rest of the text, terminator
    // included, left over it; the ranges overlap, hence memmove. "smbfs //host/share" becomes
    // "//host/share".
    for (CONST_STRPTR prefix : {"smbfs ", "smbfs174 "})
        if (STRPTR at = Vek_strcasestr(text, prefix)) std::memmove(at, at + std::strlen(prefix), std::strlen(at + std::strlen(prefix)) + 1);
    Vek_RemoveAllOccurences(text, "'");
    BoundedCopy(share, text, size);
}

// With stops set, the name alone settles the kind. Otherwise the geometry rules may still replace
// it: DF0: first gets DK_FLOPPY, but with 1439 blocks it ends as DK_PCFLOPPY.
struct NameRule {
    std::vector<CONST_STRPTR> names;
    ULONG kind;
    LONG message;
    bool stops;
};

const std::vector<NameRule>& NameRules() {
    static const std::vector<NameRule> rules = {
        {{"RAM:"}, DK_RAMDISK, 340, true},
        {{"DF0:", "DF1:", "DF2:", "DF3:"}, DK_FLOPPY, 342, false},
        {{"CD0:", "CD1:", "CD2:", "CD3:", "CD4:", "CD5:", "CD6:", "CD0_0:", "CD1_0:", "CD2_0:", "CD3_0:", "CD1_4:",
          "CD1_5:", "CD2_6:"},
         DK_CD, 345, true},
        {{"RAD:", "RAD0:", "RAD1:", "RAD2:", "RAD3:", "RD0:", "RD1:", "RD2:", "RD3:", "RAM_0:", "RAM_1:", "RAM_2:",
          "RAM_3:", "VD0:", "VD1:", "VD2:", "VD3:"},
         DK_RAD, 348, true},
        {{"ZIP:", "ZIP0:", "ZIP1:", "ZIP2:", "ZIP3:", "ZP0:", "ZP1:", "ZP2:", "ZP3:", "ZIP0C:", "ZIC:"}, DK_ZIP, 349,
         false},
        {{"JAZ:", "JAZ0:", "JAZ1:", "JAZ2:", "JAZ3:", "JZ0:", "JZ1:", "JZ2:", "JZ3:", "JAZ0C:"}, DK_JAZ, 353, false},
        {{"PC0:", "PC1:", "PC2:", "PC3:", "MS0:", "MS1:", "MS2:", "MS3:"}, DK_PCFLOPPY, 356, false},
        {{"MAC:", "MAC0:", "MAC1:", "MAC2:", "MAC3:"}, DK_MACFLOPPY, 359, false},
        {{"CF0:", "CF1:", "CF2:", "CF3:", "CF4:", "CF5:", "CF6:"}, DK_COMPACTFLASH, 362, true},
        {{"ONEDRIVE:"}, DK_ONEDRIVE, 365, true},
        {{"AMICLOUD:"}, DK_AMICLOUD, 366, true},
    };
    return rules;
}

// No block count stands in two rules, so at most one matches a device. If a count were repeated,
// the later rule would win, because the search goes on after a match.
struct GeometryRule {
    UQUAD bytesPerBlock;  // 0: any
    std::vector<UQUAD> blocks;
    ULONG kind;
    LONG message;
};

const std::vector<GeometryRule>& GeometryRules() {
    static const std::vector<GeometryRule> rules = {
        {2048, {2298496, 2295104, 4171712, 4173824, 4596992, 4590208, 8343424}, DK_DVD, 346},
        {2048, {12219392, 24438784, 48878592, 62500864, 3804288, 7608576}, DK_BLURAY, 347},
        {0, {1758}, DK_FLOPPY, 343},
        {0, {3518}, DK_FLOPPY, 344},
        {0, {187913}, DK_ZIP, 350},
        {0, {196586}, DK_ZIP, 351},
        {0, {596586}, DK_ZIP, 352},
        {0, {2091048}, DK_JAZ, 354},
        {0, {3913518}, DK_JAZ, 355},
        {0, {1439}, DK_PCFLOPPY, 357},
        {0, {2880}, DK_PCFLOPPY, 358},
    };
    return rules;
}

bool IsOneOf(CONST_STRPTR name, const std::vector<CONST_STRPTR>& names) {
    for (CONST_STRPTR n : names)
        if (NameIs(name, n)) return true;
    return false;
}

// The volume's creation date by the preferences' date template.
void VolumeDateText(struct DevicesNode* d) {
    const ULONG flags = dos::LDF_VOLUMES | dos::LDF_READ;
    dos::DosList* head = dos::LockDosList(flags);
    for (dos::DosList* e = dos::NextDosEntry(head, flags); e; e = dos::NextDosEntry(e, flags)) {
        // The list names get a colon before the comparison, so dn_Volume has to carry its own:
        // "Work:", not "Work".
        std::string name = e->dol_Name + ":";
        if (!NameIs(name.c_str(), d->dn_Volume)) continue;
        struct dos::DateStamp date = e->dol_VolumeDate;
        // Position and text are reset first so that the date does not follow on from an earlier
        // formatting.
        LocaleFormatBufferPos = 0;
        LocaleFormatBuffer[0] = '\0';
        locale::FormatDate(Locale, Prefs ? Prefs->ActiveDateFormat : "%d-%b-%y %T", &date, &putCharHook);
        BoundedCopyN(d->dn_DateText, sizeof d->dn_DateText, LocaleFormatBuffer, sizeof LocaleFormatBuffer);
        break;
    }
    dos::UnLockDosList(flags);
}

}  // namespace

void DiskTypeText(ULONG diskType, STRPTR text) {
    const unsigned b3 = (diskType >> 24) & 0xFF, b2 = (diskType >> 16) & 0xFF, b1 = (diskType >> 8) & 0xFF,
                   b0 = diskType & 0xFF;
    // The last byte is printed as a character only above 32, otherwise as two hex digits.
    // 0x444F5303 ends in 3 and gives "DOS\03"; 0x4E474653 ends in 0x53 and gives "NGFS". The hex
    // form needs seven bytes with its terminator.
    if (b0 > 32) std::snprintf(text, 10, "%c%c%c%c", b3, b2, b1, b0);
    else std::snprintf(text, 10, "%c%c%c\\%02x", b3, b2, b1, b0);
}

void GetHandlerType(struct DevicesNode* d) {
    HandlerFacts handler = HandlerOf(d->dn_Volume);
    // Without an entry or a version the record stays as it was, and the name and geometry rules
    // decide.
    if (!handler.found || handler.version.empty()) return;
    std::string versionText = handler.version;
    // Only the text for display loses its marker and is cut to 59 characters. The tests below
    // search the full version string, so a name beyond that length still counts.
    if (size_t at = versionText.find("$VER: "); at != std::string::npos) versionText.erase(at, 6);
    if (versionText.size() > 59) versionText.resize(59);
    const std::string& v = handler.version;
    auto set = [&](ULONG kind, LONG message, const std::string& fileSystem) {
        SetKind(d, kind, message);
        BoundedCopy(d->dn_DOSTypeText, DOS_TYPE_UNREADABLE, sizeof d->dn_DOSTypeText);
        BoundedCopy(d->dn_FileSystem, fileSystem.c_str(), sizeof d->dn_FileSystem);
    };
    // These tests do not exclude one another: if several names occur in one version string, the
    // last one tested sets the kind and texts.
    if (v.find("google-drive-handler") != std::string::npos) set(DK_GOOGLEDRIVE, 363, versionText);
    if (v.find("dropbox-handler") != std::string::npos) set(DK_DROPBOX, 364, versionText);
    if (v.find("smbfs") != std::string::npos) {
        // The share of this volume's own handler: another share's path
        // would name the wrong server.
        if (!handler.command.empty()) SharePathOf(handler.command, d->dn_Share, sizeof d->dn_Share);
        set(DK_NETWORKSHARE, 367, UpToSecondBlank(versionText));
    }
    if (v.find("FTPMount") != std::string::npos) {
        set(DK_FTPMOUNT, 369, UpToSecondBlank(versionText));
        FoundFTPMount = FoundFTPHandler = TRUE;
    }
}

void GetDevicesType(struct DevicesNode* d) {
    for (const NameRule& rule : NameRules()) {
        if (!IsOneOf(d->dn_Device, rule.names)) continue;
        SetKind(d, rule.kind, rule.message);
        // Returning here keeps the block count from recasting a settled name: RAD: with 1758
        // blocks stays DK_RAD instead of becoming a floppy.
        if (rule.stops) return;
    }
    for (const GeometryRule& rule : GeometryRules()) {
        if (rule.bytesPerBlock && d->dn_BytesPerBlock != rule.bytesPerBlock) continue;
        for (UQUAD blocks : rule.blocks)
            if (d->dn_BlocksTotal == blocks) {
                SetKind(d, rule.kind, rule.message);
                break;
            }
    }
}

BOOL GetVolumeInfo(struct DevicesNode* d) {
    // The texts GetHandlerType set for an FTP mount are kept; no disk info or date is asked for.
    if (d->dn_DeviceKind == DK_FTPMOUNT) return TRUE;
    // A network share is left out because its file system text already came from its handler's
    // version.
    if (d->dn_DeviceKind != DK_NETWORKSHARE && dos::IsFileSystem(d->dn_Volume)) {
        char version[128] = "";
        if (dos::FileSystemAttrTags({{dos::FSA_StringNameInput, d->dn_Volume},
                                     {dos::FSA_VersionStringR, version},
                                     {dos::FSA_VersionStringR_BufSize, sizeof version}})) {
            BoundedCopy(d->dn_FileSystem, UpToSecondBlank(version).c_str(), sizeof d->dn_FileSystem);
            // A file system that reports its version counts as identified even when no rule
            // matched, so the record keeps the kind it came in with instead of DK_UNKNOWN.
            IdentifiedDevice = TRUE;
        } else {
            BoundedCopy(d->dn_FileSystem, "Unknown", sizeof d->dn_FileSystem);
        }
    }
    // A share path that is no DOS name would be read relative to the
    // current drawer and describe some unrelated disk.
    CONST_STRPTR infoName = d->dn_DeviceKind == DK_NETWORKSHARE && std::strchr(d->dn_Share, ':') ? d->dn_Share
                                                                                                  : d->dn_Volume;
    dos::InfoData info;
    if (dos::GetDiskInfoTags({{dos::GDI_StringNameInput, infoName}, {dos::GDI_InfoData, &info}}))
        DiskTypeText(info.id_DiskType, d->dn_DOSTypeText);
    else
        BoundedCopy(d->dn_DOSTypeText, DOS_TYPE_UNREADABLE, sizeof d->dn_DOSTypeText);
    VolumeDateText(d);
    return TRUE;
}

void IdentifyDevice(struct DevicesNode* d) {
    // The early return skips the handler, name and geometry rules, so a USB disk whose block count
    // equals that of a ZIP disk stays DK_USB.
    if (NameIs(d->dn_ExecDevice, "usbdisk.device")) {
        SetKind(d, DK_USB, 368);
        if (d->dn_HasMedia) GetVolumeInfo(d);
        IdentifiedDevice = TRUE;
        return;
    }
    if (NameIs(d->dn_ExecDevice, "diskimage.device")) {
        // Other unit names get no kind here and keep the one already in the record.
        if (IsOneOf(d->dn_Device, {"IDF0:", "IDF1:", "IDF2:", "IDF3:"})) SetKind(d, DK_DISKIMAGE_FLOPPY, 370);
        else if (IsOneOf(d->dn_Device, {"ICD0:", "ICD1:"})) SetKind(d, DK_DISKIMAGE_CD, 371);
        if (d->dn_HasMedia) GetVolumeInfo(d);
        IdentifiedDevice = TRUE;
        return;
    }
    // GetVolumeInfo has to come last: it reads dn_DeviceKind and dn_Share, which the two calls
    // before it may set, to choose what to query.
    GetHandlerType(d);
    GetDevicesType(d);
    if (d->dn_HasMedia) GetVolumeInfo(d);
    // The flag is not reset in this function, so a TRUE left over from the previous device would
    // hide an unknown one.
    if (!IdentifiedDevice) {
        d->dn_DeviceKind = DK_UNKNOWN;
        BoundedCopy(d->dn_KindText, Vek_LocaleString(MSG_KIND_UNKNOWN), sizeof d->dn_KindText);
    }
}

// The path is left in ImageBuffer, which the next call overwrites. A kind without a case, such as
// DK_UNKNOWN, keeps the initial picture.
void GetDeviceType2(CONST_STRPTR deviceName, ULONG deviceKind) {
    CONST_STRPTR icon = "PROGDIR:Images/Img_DeviceUnknown.png";
    switch (deviceKind) {
    case DK_RAMDISK: icon = "ENVARC:Sys/def_ram.info"; break;
    case DK_HARDDISK:
        icon = "ENVARC:Sys/def_disk.info";
        // The system disk gets its own icon only when that file exists. A null deviceName is
        // allowed and leaves the plain disk icon.
        if (deviceName && NameIs(deviceName, SYSDevice) && Vek_FileExists("ENVARC:Sys/def_sys.info"))
            icon = "ENVARC:Sys/def_sys.info";
        break;
    case DK_FLOPPY: icon = "ENVARC:Sys/def_df0.info"; break;
    case DK_CD: icon = "ENVARC:Sys/def_cd0.info"; break;
    case DK_RAD: icon = "ENVARC:Sys/def_rad.info"; break;
    case DK_ZIP: icon = "ENVARC:Sys/def_zipdisk.info"; break;
    case DK_JAZ: icon = "ENVARC:Sys/def_jazdisk.info"; break;
    case DK_PCFLOPPY: icon = "ENVARC:Sys/def_pc0.info"; break;
    case DK_MACFLOPPY: icon = "ENVARC:Sys/def_crossdos.info"; break;
    case DK_GOOGLEDRIVE: icon = "ENVARC:Sys/def_googledrive.info"; break;
    case DK_DROPBOX: icon = "ENVARC:Sys/def_dropbox.info"; break;
    case DK_ONEDRIVE: icon = "ENVARC:Sys/def_onedrive.info"; break;
    case DK_AMICLOUD: icon = "ENVARC:Sys/def_amicloud.info"; break;
    case DK_DVD: icon = "ENVARC:Sys/def_dvd.info"; break;
    case DK_BLURAY: icon = "ENVARC:Sys/def_bluray.info"; break;
    case DK_NETWORKSHARE: icon = "PROGDIR:Images/Img_NetworkShare.png"; break;
    case DK_USB: icon = "PROGDIR:Images/Img_USBDevice.png"; break;
    case DK_FTPMOUNT: icon = "ENVARC:Sys/def_ftp.info"; break;
    case DK_DISKIMAGE_FLOPPY: icon = "ENVARC:Sys/def_df0.info"; break;
    case DK_DISKIMAGE_CD: icon = "ENVARC:Sys/def_cd0.info"; break;
    default: break;
    }
    BoundedCopy(ImageBuffer, icon, sizeof ImageBuffer);
}

void GetDeviceType(struct DevicesNode* d) { GetDeviceType2(d->dn_Device, d->dn_DeviceKind); }
