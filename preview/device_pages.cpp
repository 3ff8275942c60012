// The device and assign pages: one volume with its usage, one assign with
// the directories it stands for (declared in preview/preview_services.h).
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "listing/assigns.h"
#include "listing/content_gadget.h"
#include "listing/device_kinds.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "preview/info_texts.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/generic_list.h"
#include "support/progress_bar_class.h"
#include "support/requesters.h"
#include "window/gadget_ids.h"
#include "window/image_table.h"
#include "window/window_services.h"

namespace {

// Fills the device page and the assign page of the preview. Each entry point switches to its page
// first, stops there when it has no record, then shows a picture and adds label and value rows to
// the page's list, which is attached to its gadget last. Device rows come from texts already in
// the record, while assign rows need the directories looked up. Some helpers leave their result in
// globals such as ImageBuffer and MultiAssignList, so these are read right after the call that
// fills them.
constexpr LONG MSG_NAME = 249, MSG_TYPE = 252, MSG_BYTES_SHORT = 277, MSG_ASSIGN = 376, MSG_VOLUME = 595,
               MSG_DEVICE = 596, MSG_SHARE = 597, MSG_DRIVER = 598, MSG_UNIT = 599, MSG_HANDLER = 600,
               MSG_CREATED = 601, MSG_USED = 602, MSG_FREE = 603, MSG_TOTAL = 604, MSG_BLOCKS = 605,
               MSG_BLOCK_SIZE = 606, MSG_STATE = 607, MSG_READ_ONLY = 608, MSG_READ_WRITE = 609,
               MSG_MULTI_ASSIGN = 1449, MSG_ACTUAL_PATH = 1450;
constexpr ULONG KIND_RAM_DISK = 0, KIND_NETWORK_SHARE = 15;
constexpr const char* kMultiAssignPicture = "PROGDIR:Images/Img_MultiAssigns.png";
constexpr const char* kAssignPicture = "PROGDIR:Images/Img_Assigns.png";

std::string Grouped(UQUAD value) { return GroupedNumber(static_cast<QUAD>(value)); }

void AddDeviceRow(LONG label, std::string_view value) {
    AddInfoRow(PreviewDeviceInfoList, Vek_LocaleString(label), value);
}

// "1.2 GB (1,234 blocks)"
std::string UsageText(std::string_view bytes, UQUAD blocks) {
    return std::string(bytes) + " (" + Grouped(blocks) + " " + Vek_LocaleString(MSG_BLOCKS) + ")";
}

std::string DeviceIconPath(const DevicesNode& device) {
    // The file name is added without a separator, so dn_Device has to bring its own colon: "DH0:"
    // gives "DH0:Disk.info".
    const std::string own = std::string(Field(device.dn_Device)) + "Disk.info";
    if (Vek_FileExists(own.c_str())) return own;
    std::string deviceName(Field(device.dn_Device));
    // The answer arrives in the shared ImageBuffer, which is why it is copied into a string before
    // returning.
    GetDeviceType2(deviceName.c_str(), device.dn_DeviceKind);
    return std::string(Field(ImageBuffer));
}

// The gauge the details pane shows too, at this device's level, as the
// picture of the read-only button below the icon.
void ShowUsageGauge(LONG percent) {
    // Without the button or the gauge object the page simply goes without a gauge.
    if (!Objects[OID_PRE_DEVICE_GAUGE] || !FuelGaugeObject) return;
    // The level is set before the gauge is handed to the button, so the button gets it at this
    // device's value. The clamp keeps it in range: 130 shows as 100 and -5 as 0.
    intuition::SetAttrs(FuelGaugeObject, PROGRESSBAR_Percent, std::clamp(percent, LONG(0), LONG(100)),
                        utility::TAG_END);
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_PRE_DEVICE_GAUGE]),
                              MainWindowWindow(), nullptr, intuition::GA_Text, "", intuition::GA_Image,
                              FuelGaugeObject, utility::TAG_END);
}

void PreviewDeviceShowInfo(const DevicesNode& device) {
    AddDeviceRow(MSG_VOLUME, Field(device.dn_Volume));
    AddDeviceRow(MSG_DEVICE, Field(device.dn_Device));
    if (device.dn_DeviceKind == KIND_NETWORK_SHARE) AddDeviceRow(MSG_SHARE, Field(device.dn_Share));
    // A network share has its share name instead of a driver and unit, and a RAM disk has neither.
    // Every other kind gets both rows.
    if (device.dn_DeviceKind != KIND_RAM_DISK && device.dn_DeviceKind != KIND_NETWORK_SHARE) {
        AddDeviceRow(MSG_DRIVER, Field(device.dn_ExecDevice));
        AddDeviceRow(MSG_UNIT, std::to_string(device.dn_Unit));
    }
    AddDeviceRow(MSG_HANDLER,
                 std::string(Field(device.dn_FileSystem)) + " (" + std::string(Field(device.dn_DOSTypeText)) + ")");
    AddDeviceRow(MSG_CREATED, Field(device.dn_DateText));
    AddDeviceRow(MSG_USED, UsageText(Field(device.dn_UsedText), device.dn_BlocksUsed));
    AddDeviceRow(MSG_FREE, UsageText(Field(device.dn_FreeText), device.dn_BlocksFree));
    AddDeviceRow(MSG_TOTAL, UsageText(Field(device.dn_TotalText), device.dn_BlocksTotal));
    AddDeviceRow(MSG_BLOCK_SIZE, Grouped(device.dn_BytesPerBlock) + " " + Vek_LocaleString(MSG_BYTES_SHORT));
    AddDeviceRow(MSG_STATE, Vek_LocaleString(device.dn_WriteProtected ? MSG_READ_ONLY : MSG_READ_WRITE));
    // Attached only once the rows are complete, so nothing may be added to the list below this
    // line.
    AttachInfoList(OID_PRE_DEVICE_LIST, PreviewDeviceInfoList);
}

// The resolved directory of a single assign; empty when it cannot be reached.
std::string AssignDirectory(const AssignsNode& assign) {
    char path[1024] = "";
    const std::string name(Field(assign.an_Name));
    if (!GetFullPathForAssign(name.c_str(), path)) return {};
    return std::string(Field(path));
}

std::string AssignIconPath(const AssignsNode& assign) {
    // A multi-assign stands for several directories, so there is no single icon to look for.
    if (assign.an_Multi) return kMultiAssignPicture;
    const std::string directory = AssignDirectory(assign);
    const std::string own = directory + ".info";
    // The directory's icon lies beside it: "Work:Music" gives "Work:Music.info". An unreachable
    // assign has an empty directory, and without the first test the lookup would be for a bare
    // ".info".
    if (!directory.empty() && Vek_FileExists(own.c_str())) return own;
    return kAssignPicture;
}

void AddDirectoryRows(const AssignsNode& assign) {
    const std::string name(Field(assign.an_Name));
    // Leaves the directories in the global MultiAssignList, which the loop below reads.
    GetMultiAssign(name.c_str());
    // This page takes its rows from MultiAssignList alone, so the list browser nodes are released
    // before the loop.
    if (MultiAssignLBList) gadgets::FreeListBrowserList(MultiAssignLBList);
    // A missing list counts as zero directories and adds no row.
    const LONG count = MultiAssignList ? Vek_GenericListCount(MultiAssignList) : 0;
    for (LONG i = 0; i < count; ++i) {
        const auto* directory = static_cast<const struct MultiAssignNode*>(Vek_GetGenericListNode(MultiAssignList, i));
        if (!directory) break;
        // Only the first directory carries the label. With "Work:Libs" and "SYS:Libs" the second
        // row has an empty label and two blanks as its separator, so it reads as a continuation of
        // the first.
        if (i == 0)
            AddInfoRow(PreviewAssignInfoList, Vek_LocaleString(MSG_ACTUAL_PATH), Field(directory->ma_Path));
        else
            AddInfoRow(PreviewAssignInfoList, "", Field(directory->ma_Path), "  ");
    }
}

// The window stays blocked from the first line to the last while the directories are looked up. A
// return added in between would have to unblock it. A single assign that cannot be reached still
// gets its path row, with an empty value.
void PreviewAssignShowInfo(const AssignsNode& assign) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    AddInfoRow(PreviewAssignInfoList, Vek_LocaleString(MSG_NAME), Field(assign.an_Name));
    AddInfoRow(PreviewAssignInfoList, Vek_LocaleString(MSG_TYPE),
               Vek_LocaleString(assign.an_Multi ? MSG_MULTI_ASSIGN : MSG_ASSIGN));
    if (assign.an_Multi)
        AddDirectoryRows(assign);
    else
        AddInfoRow(PreviewAssignInfoList, Vek_LocaleString(MSG_ACTUAL_PATH), AssignDirectory(assign));
    AttachInfoList(OID_PRE_ASSIGN_LIST, PreviewAssignInfoList);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

}  // namespace

void PreviewDevice(struct DevicesNode* device) {
    EnterInfoPage(PREVIEWPAGE_DEVICE, OID_PRE_DEVICE_PIC);
    // The page has already been switched, so a null device shows the page without adding a
    // picture, gauge level or rows.
    if (!device) return;
    ShowPreviewPicture(OID_PRE_DEVICE_PIC, DeviceIconPath(*device).c_str(), -1);
    ShowUsageGauge(device->dn_PercentUsed);
    PreviewDeviceShowInfo(*device);
}

void PreviewAssign(struct AssignsNode* assign) {
    EnterInfoPage(PREVIEWPAGE_ASSIGN, OID_PRE_ASSIGN_PIC);
    if (!assign) return;
    // For a single assign the directory is resolved here to find the icon and again for the path
    // row, as neither step passes its result on.
    ShowPreviewPicture(OID_PRE_ASSIGN_PIC, AssignIconPath(*assign).c_str(), -1);
    PreviewAssignShowInfo(*assign);
}
