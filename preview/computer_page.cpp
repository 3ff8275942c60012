// The computer page: the machine, its memory, the system versions and the
// network facts read at start-up (declared in preview/preview_services.h).
#include <cstring>
#include <string>
#include <string_view>

#include "app/app_services.h"
#include "listing/devices.h"
#include "listing/lists_setup.h"
#include "platform/dos/vars.h"
#include "preview/info_texts.h"
#include "preview/pane_gadgets.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/generic_list.h"
#include "support/network.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

// Fills the computer page of the preview pane. PreviewComputer enters the page, shows the picture
// when its file exists and then has the rows built: machine and system versions, memory, network.
// The row functions append to one shared list, PreviewComputerInfoList, so the order of the calls
// is the order on screen. The list is attached to its gadget last, once the rows are in it.
constexpr LONG MSG_MACHINE = 589, MSG_MEMORY = 590, MSG_EXTENSIONS = 591, MSG_KICKSTART = 593, MSG_WORKBENCH = 594,
               MSG_FREE_RAM = 1002, MSG_TOTAL_RAM = 1003, MSG_NET_DEVICE = 1458, MSG_BINDING = 1459,
               MSG_IP = 1460, MSG_SUBNET = 1461, MSG_GATEWAY = 1462, MSG_PRIMARY_DNS = 1463,
               MSG_SECONDARY_DNS = 1464, MSG_DNS_SERVERS = 1465, MSG_LINK_SPEED = 1466, MSG_MBITS = 1467,
               MSG_CONNECTION = 1468, MSG_MAC = 1469, MSG_UNKNOWN = 1470, MSG_STATIC = 1471, MSG_DYNAMIC = 1472,
               MSG_DOWN = 1478, MSG_UP = 1479;
constexpr const char* kComputerPicture = "PROGDIR:Images/Img_Computer.png";

void AddRow(LONG label, std::string_view value) { AddInfoRow(PreviewComputerInfoList, Vek_LocaleString(label), value); }

// A global variable read into as few bytes as the system keeps for it.
std::string GlobalVariable(CONST_STRPTR name) {
    // Room for nine characters and the ending zero, so a longer value is cut. A variable that
    // can't be read gives an empty text, and its row still appears with the label alone.
    char value[10] = "";
    if (dos::GetVar(name, value, sizeof value, dos::GVF_GLOBAL_ONLY) < 0) return {};
    return value;
}

// Values other than 0 and 1 count as dynamic, so 2 and 7 both give MSG_DYNAMIC.
LONG BindingText(LONG bindType) { return bindType == 0 ? MSG_UNKNOWN : bindType == 1 ? MSG_STATIC : MSG_DYNAMIC; }
// 9 is tested first because otherwise it would fall into the last case and read as up; 0 is down,
// and 1 or 5 is up.
LONG LinkStateText(LONG state) { return state == 9 ? MSG_UNKNOWN : state == 0 ? MSG_DOWN : MSG_UP; }

// One or two servers get a labelled row each, taken from the Vek_GNI texts. From three on the list
// itself is walked: three servers give one row with the label and two with an empty one. No list
// counts as 0 and adds nothing.
void AddDnsRows() {
    const LONG count = DNSServerList ? Vek_GenericListCount(DNSServerList) : 0;
    if (count == 1 || count == 2) {
        AddRow(MSG_PRIMARY_DNS, Vek_GNI_PrimaryDNS);
        if (count == 2) AddRow(MSG_SECONDARY_DNS, Vek_GNI_SecondaryDNS);
        return;
    }
    for (LONG i = 0; i < count; ++i) {
        const auto* server = static_cast<const DNSServerNode*>(Vek_GetGenericListNode(DNSServerList, i));
        // A node that can't be had ends the walk; the rows added before it stay.
        if (!server) break;
        if (i == 0)
            AddRow(MSG_DNS_SERVERS, server->Address);
        else
            AddInfoRow(PreviewComputerInfoList, "", server->Address, "");
    }
}

void AddNetworkRows() {
    AddRow(MSG_NET_DEVICE, Vek_GNI_DeviceName);
    AddRow(MSG_BINDING, Vek_LocaleString(BindingText(Vek_GNI_BindType)));
    AddRow(MSG_IP, Vek_GNI_IPAddress);
    AddRow(MSG_SUBNET, Vek_GNI_SubnetMask);
    AddRow(MSG_GATEWAY, Vek_GNI_DefaultGateway);
    AddDnsRows();
    AddRow(MSG_LINK_SPEED, GroupedNumber(Vek_GNI_LinkSpeed) + " " + Vek_LocaleString(MSG_MBITS));
    AddRow(MSG_CONNECTION, Vek_LocaleString(LinkStateText(Vek_GNI_LinkState)));
    AddRow(MSG_MAC, Vek_GNI_MACAddress);
}

void PreviewComputerShowInfo() {
    AddRow(MSG_MACHINE, gmit_MachineString);
    AddRow(MSG_MEMORY, GroupedNumber(static_cast<QUAD>(gmit_memorysize)));
    AddRow(MSG_EXTENSIONS, gmit_Extensions);
    AddRow(MSG_KICKSTART, GlobalVariable("Kickstart"));
    AddRow(MSG_WORKBENCH, GlobalVariable("Workbench"));
    AddBlankInfoRow(PreviewComputerInfoList);
    // Must run before the next two rows, which show the free and total memory from the buffers it
    // refreshes.
    GetRAMUsage();
    AddRow(MSG_FREE_RAM, freeRAMBuffer);
    AddRow(MSG_TOTAL_RAM, totalRAMBuffer);
    AddBlankInfoRow(PreviewComputerInfoList);
    AddNetworkRows();
    AttachInfoList(OID_PRE_COMPUTER_LIST, PreviewComputerInfoList);
}

}  // namespace

void PreviewComputer() {
    EnterInfoPage(PREVIEWPAGE_COMPUTER, OID_PRE_COMPUTER_PIC);
    if (Vek_FileExists(kComputerPicture)) ShowPreviewPicture(OID_PRE_COMPUTER_PIC, kComputerPicture, -1);
    PreviewComputerShowInfo();
}
