// Reading the DOS list into MasterDevicesList: one record per volume and,
// when asked, one per drive without media.
#include <cstring>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "listing/bounded_format.h"
#include "listing/current_records.h"
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/lists_setup.h"
#include "listing/sorting.h"
#include "platform/dos/diskinfo.h"
#include "platform/dos/doslist.h"
#include "platform/dos/locks.h"
#include "platform/utility/strings.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/lock_names.h"

namespace {

// Fills MasterDevicesList from the DOS list in two passes, first mounted volumes, then, if the
// preferences ask for them, drives that cannot be locked. Both passes copy the names first and
// then look each one up again under a fresh lock, since an entry may have gone in between. Records
// join the list before they are filled, and the global DevicesNode follows the one in work.
// GetDevices keeps requesters off through both passes and sorts at the end.
constexpr LONG MSG_NO_LIST_NODE = 43;  // "Could not create Exec list node."
constexpr LONG MSG_CONTINUE = 32;

// The names are copied into strings because the entries are only good while the list is locked.
// The unlock takes the same flags as the lock.
std::vector<std::string> DosNames(ULONG kind) {
    std::vector<std::string> names;
    const ULONG flags = kind | dos::LDF_READ;
    dos::DosList* head = dos::LockDosList(flags);
    for (dos::DosList* e = dos::NextDosEntry(head, flags); e; e = dos::NextDosEntry(e, flags))
        names.push_back(e->dol_Name);
    dos::UnLockDosList(flags);
    return names;
}

// The list holds the record from here on, so dropping it later means deleting it through the list.
// On nullptr the user has already been told.
struct DevicesNode* NewMasterRecord() {
    auto* d = reinterpret_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), nullptr));
    if (!d) {
        ProgramRequest(Vek_LocaleString(MSG_NO_LIST_NODE), Vek_LocaleString(MSG_CONTINUE));
        return nullptr;
    }
    Vek_AddGenericListNode(MasterDevicesList, d, GL_ADD_TAIL);
    DefaultDeviceNode(d);
    return d;
}

void SetKindText(struct DevicesNode* d, ULONG kind, LONG message) {
    d->dn_DeviceKind = kind;
    BoundedCopy(d->dn_KindText, Vek_LocaleString(message), sizeof d->dn_KindText);
    // The doubled backslash makes this the six visible characters DOS\00, not a string with a zero
    // byte inside.
    BoundedCopy(d->dn_DOSTypeText, "DOS\\00", sizeof d->dn_DOSTypeText);
}

void ReadFileSystemData(struct DevicesNode* d, CONST_STRPTR name) {
    // Without file system data the record keeps its defaults. The device name is copied before the
    // data that holds it is freed.
    if (dos::FileSystemData* fsd = dos::GetDiskFileSystemData(name)) {
        BoundedCopy(d->dn_ExecDevice, fsd->fsd_DeviceName, sizeof d->dn_ExecDevice);
        d->dn_Unit = fsd->fsd_DeviceUnit;
        dos::FreeDiskFileSystemData(fsd);
    }
}

void MakeLabel(struct DevicesNode* d) {
    // For volume "Work:" on "DH0:", 1 gives "Work:", 2 gives "DH0: (Work:)", 3 gives "DH0:", and
    // any other value, or no preferences, gives "Work: (DH0:)".
    switch (Prefs ? Prefs->ShowVolumeLabelAs : 0) {
    case 1: BoundedCopy(d->dn_Label, d->dn_Volume, sizeof d->dn_Label); break;
    case 2: BoundedFormat(d->dn_Label, sizeof d->dn_Label, "%s (%s)", d->dn_Device, d->dn_Volume); break;
    case 3: BoundedCopy(d->dn_Label, d->dn_Device, sizeof d->dn_Label); break;
    default: BoundedFormat(d->dn_Label, sizeof d->dn_Label, "%s (%s)", d->dn_Volume, d->dn_Device); break;
    }
}

// Device name, key and label from the volume's lock; all empty when it
// cannot be locked or named.
void NameFromVolume(struct DevicesNode* d) {
    BPTR lock = dos::Lock(d->dn_Volume, dos::SHARED_LOCK);
    if (!lock) return;
    char name[128];
    // The test for an empty name must come first, as the next line would otherwise write before
    // the start of the buffer.
    if (Vek_SaferNameFromLockDeviceFromVolume(lock, name, sizeof name) && name[0]) {
        name[std::strlen(name) - 1] = '\0';
        // The last character was cut above and a colon is put in its place, so "DH0:" comes out as
        // "DH0:" again.
        BoundedFormat(d->dn_Device, sizeof d->dn_Device, "%s:", name);
        BoundedFormat(d->dn_Key, sizeof d->dn_Key, "%s%s", KEY_DEVICES, d->dn_Device);
        MakeLabel(d);
    }
    dos::UnLock(lock);
}

// A drive counts as empty when a shared lock on its root fails. The entry must still be protected
// by the caller's DOS list lock, and requesters should be off, as the lock attempt is expected to
// fail here.
bool IsEmptyDrive(const dos::DosList* e) {
    if (!e->dol_IsFileSystem) return false;
    std::string name = e->dol_Name + ":";
    if (utility::Stricmp(name.c_str(), "APPDIR:") == 0 || utility::Stricmp(name.c_str(), "ENV:") == 0) return false;
    BPTR lock = dos::Lock(name.c_str(), dos::SHARED_LOCK);
    if (!lock) return true;
    dos::UnLock(lock);
    return false;
}

}  // namespace

// A failed record ends the volume pass but not the function: empty drives are still tried,
// requesters come back on and the partial list is sorted.
BOOL GetDevices() {
    DisableRequesters();
    BOOL made = TRUE;
    const ULONG flags = dos::LDF_VOLUMES | dos::LDF_READ;
    for (const std::string& name : DosNames(dos::LDF_VOLUMES)) {
        dos::DosList* head = dos::LockDosList(flags);
        // The volume may have been removed since the names were copied; it is then passed over.
        if (!dos::FindDosEntry(head, name.c_str(), flags)) {
            dos::UnLockDosList(flags);
            continue;
        }
        struct DevicesNode* d = NewMasterRecord();
        if (!d) {
            dos::UnLockDosList(flags);
            made = FALSE;
            break;
        }
        DevicesNode = d;
        d->dn_HasMedia = 1;
        SetKindText(d, DK_HARDDISK, MSG_KIND_HARDDISK);
        BoundedFormat(d->dn_Volume, sizeof d->dn_Volume, "%s:", name.c_str());
        NameFromVolume(d);
        // Needs the media flag, kind and volume name set above: without the flag it returns at
        // once, and it asks DOS by dn_Volume.
        GetDeviceUsage(d);
        ReadFileSystemData(d, d->dn_Volume);
        // Cleared for each record, so that a value left by the previous one does not carry over.
        IdentifiedDevice = FALSE;
        IdentifyDevice(d);
        // The FTPMount handler's own volume is never listed.
        if (utility::Stricmp(d->dn_Volume, "FTPMount:") == 0) {
            Vek_DeleteGenericListNode(MasterDevicesList, d);
            // The cursor would otherwise point at the record just deleted.
            DevicesNode = nullptr;
        }
        dos::UnLockDosList(flags);
    }
    if (Prefs && Prefs->ShowEmptyDevices && !GetEmptyDevices()) made = FALSE;
    EnableRequesters();
    SortMasterDevicesList();
    return made;
}

// Returns FALSE at the first record that cannot be made; those added before it stay in the list.
BOOL GetEmptyDevices() {
    const ULONG flags = dos::LDF_DEVICES | dos::LDF_READ;
    for (const std::string& name : DosNames(dos::LDF_DEVICES)) {
        dos::DosList* head = dos::LockDosList(flags);
        dos::DosList* e = dos::FindDosEntry(head, name.c_str(), flags);
        bool take = e && IsEmptyDrive(e);
        // The entry is not used after this point; the rest works from the copied name.
        dos::UnLockDosList(flags);
        if (!take) continue;
        struct DevicesNode* d = NewMasterRecord();
        if (!d) return FALSE;
        DevicesNode = d;
        d->dn_HasMedia = 0;
        BoundedFormat(d->dn_Device, sizeof d->dn_Device, "%s:", name.c_str());
        // With no volume to name, the device name stands in, so dn_Volume is not left empty.
        BoundedCopy(d->dn_Volume, d->dn_Device, sizeof d->dn_Volume);
        BoundedFormat(d->dn_Label, sizeof d->dn_Label, "%s   %s", d->dn_Device, Vek_LocaleString(MSG_NO_MEDIA));
        BoundedFormat(d->dn_Key, sizeof d->dn_Key, "%s%s", KEY_DEVICES, d->dn_Device);
        SetKindText(d, DK_FLOPPY, MSG_KIND_FLOPPY);
        ReadFileSystemData(d, d->dn_Device);
        IdentifiedDevice = FALSE;
        IdentifyDevice(d);
    }
    return TRUE;
}
