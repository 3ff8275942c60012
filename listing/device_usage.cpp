// Usage figures of devices, free space of a volume, and the machine's memory.
#include <algorithm>
#include <cstring>

#include "app/app_services.h"
#include "listing/byte_units.h"
#include "listing/bounded_format.h"
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/lists_setup.h"
#include "platform/dos/diskinfo.h"
#include "platform/dos/doslist.h"
#include "platform/exec/exec.h"
#include "platform/exec/memory.h"
#include "platform/utility/strings.h"
#include "support/catalog.h"

// Turns block counts from DOS and byte counts from exec into stored numbers and short display
// texts. Device figures go into the record passed in, while free space and memory figures go into
// the globals below. Every scaled text passes through the one shared BTUBuffer, so each
// BytesToUnit call needs its CopyText before the next call overwrites the result.
UQUAD DevFreeBytes;
char DevFreeBytesBuffer[15];
UQUAD totalRAM, freeRAM, usedRAM, percentRAM;
char totalRAMBuffer[15], freeRAMBuffer[15], usedRAMBuffer[15];

namespace {

constexpr LONG MSG_BYTES_B = 277;

void ClearUsage(struct DevicesNode* d, CONST_STRPTR text) {
    d->dn_WriteProtected = 0;
    d->dn_BlocksUsed = d->dn_BlocksFree = d->dn_BlocksTotal = d->dn_BytesPerBlock = 0;
    d->dn_FreeBytes = d->dn_TotalBytes = 0;
    d->dn_PercentUsed = 0;
    BoundedCopy(d->dn_UsedText, text, sizeof d->dn_UsedText);
    BoundedCopy(d->dn_FreeText, text, sizeof d->dn_FreeText);
    BoundedCopy(d->dn_TotalText, text, sizeof d->dn_TotalText);
}

bool ReadDiskInfo(CONST_STRPTR name, dos::InfoData& info) {
    return dos::GetDiskInfoTags({{dos::GDI_StringNameInput, name}, {dos::GDI_InfoData, &info}});
}

// Taking the array by reference keeps sizeof dest at 15; a plain pointer parameter would give the
// size of a pointer.
void CopyText(char (&dest)[15]) { BoundedCopy(dest, BTUBuffer, sizeof dest); }

}  // namespace

// TRUE does not promise new figures: when the disk information cannot be read, the record keeps
// the values it had.
BOOL GetDeviceUsage(struct DevicesNode* d) {
    if (!d || !d->dn_HasMedia) return FALSE;
    if (d->dn_DeviceKind == DK_UNKNOWN) {
        char zero[16];
        BoundedFormat(zero, sizeof zero, "0 %s", Vek_LocaleString(MSG_BYTES_B));
        ClearUsage(d, zero);
        return FALSE;
    }
    if (d->dn_DeviceKind == DK_FTPMOUNT) {
        ClearUsage(d, "");
        return TRUE;
    }
    if (!dos::IsFileSystem(d->dn_Volume)) return FALSE;
    dos::InfoData info;
    if (!ReadDiskInfo(d->dn_Volume, info)) return TRUE;
    // Any other disk state leaves the flag as it was.
    if (info.id_DiskState == dos::ID_WRITE_PROTECTED) d->dn_WriteProtected = 1;
    else if (info.id_DiskState == dos::ID_VALIDATED) d->dn_WriteProtected = 0;
    d->dn_BlocksUsed = info.id_NumBlocksUsed;
    d->dn_BlocksTotal = info.id_NumBlocks;
    d->dn_BytesPerBlock = info.id_BytesPerBlock;
    // With 1000 blocks of 512 bytes and 250 used, 750 are free: 384000 free bytes of 512000, and
    // 25 percent used.
    d->dn_BlocksFree = d->dn_BlocksTotal - d->dn_BlocksUsed;
    d->dn_FreeBytes = d->dn_BlocksFree * d->dn_BytesPerBlock;
    d->dn_TotalBytes = d->dn_BlocksTotal * d->dn_BytesPerBlock;
    BytesToUnit(d->dn_BlocksUsed * d->dn_BytesPerBlock);
    CopyText(d->dn_UsedText);
    BytesToUnit(d->dn_FreeBytes);
    CopyText(d->dn_FreeText);
    BytesToUnit(d->dn_TotalBytes);
    CopyText(d->dn_TotalText);
    // A volume that reports no blocks counts as full, which also keeps the division below from
    // dividing by zero.
    if (d->dn_BlocksTotal == 0) {
        d->dn_PercentUsed = 100;
    } else {
        // The 128-bit product cannot overflow on large volumes. The division rounds down, so 999
        // of 1000 blocks gives 99.
        unsigned __int128 percent = static_cast<unsigned __int128>(d->dn_BlocksUsed) * 100 / d->dn_BlocksTotal;
        d->dn_PercentUsed = static_cast<LONG>(std::min<unsigned __int128>(percent, 100));
    }
    return TRUE;
}

void GetAllDeviceUsage() {
    DisableRequesters();
    for (auto* n = Vek_FirstGenericListNode(MasterDevicesList); n; n = Vek_NextGenericListNode(MasterDevicesList))
        GetDeviceUsage(static_cast<struct DevicesNode*>(n));
    EnableRequesters();
}

BOOL GetDeviceFreeSpace(CONST_STRPTR path) {
    if (!path) return FALSE;
    // The whole string is compared, ignoring case, so a path below the RAM disk takes the file
    // system branch.
    if (utility::Stricmp(path, "RAM Disk:") == 0) {
        DevFreeBytes = exec::AvailMem(exec::MEMF_ANY);
    } else {
        if (!dos::IsFileSystem(path)) return FALSE;
        dos::InfoData info;
        if (!ReadDiskInfo(path, info)) return TRUE;
        DevFreeBytes = (info.id_NumBlocks - info.id_NumBlocksUsed) * info.id_BytesPerBlock;
    }
    BytesToUnit(DevFreeBytes);
    CopyText(DevFreeBytesBuffer);
    return TRUE;
}

void GetRAMUsage() {
    totalRAM = exec::AvailMem(exec::MEMF_ANY | exec::MEMF_TOTAL);
    // The two amounts are read one after the other; the cap keeps the unsigned subtraction below
    // from wrapping.
    freeRAM = std::min(exec::AvailMem(exec::MEMF_ANY), totalRAM);
    usedRAM = totalRAM - freeRAM;
    BytesToUnit(totalRAM);
    CopyText(totalRAMBuffer);
    BytesToUnit(freeRAM);
    CopyText(freeRAMBuffer);
    BytesToUnit(usedRAM);
    CopyText(usedRAMBuffer);
    // A total under 100 bytes would divide by zero.
    const UQUAD hundredth = totalRAM / 100;
    percentRAM = hundredth ? usedRAM / hundredth : (totalRAM ? usedRAM * 100 / totalRAM : 0);
    // Rounding the hundredth down can push the quotient past 100: 150 used of 199 gives 150 / 1.
    if (percentRAM > 100) percentRAM = 100;
}
