// Network facts for the preview of the computer, and the online test, from
// the TCP/IP stack's socket library (version 4 with interface queries).
// Without that library the facts keep their values and the test answers
// FALSE. Nothing here opens a connection. Main process only.
#pragma once

#include "platform/exec/types.h"
#include "support/generic_list.h"

constexpr size_t GNI_TEXT = 25;  // text facts hold at most 24 characters

extern char Vek_GNI_DeviceName[GNI_TEXT];
extern char Vek_GNI_IPAddress[GNI_TEXT];
extern char Vek_GNI_SubnetMask[GNI_TEXT];
extern char Vek_GNI_DefaultGateway[GNI_TEXT];  // "###.###.###.###" when there is no default route
extern char Vek_GNI_PrimaryDNS[GNI_TEXT];
extern char Vek_GNI_SecondaryDNS[GNI_TEXT];
extern char Vek_GNI_MACAddress[GNI_TEXT];     // "%02X:%02X:%02X:%02X:%02X:%02X"
extern LONG Vek_GNI_BindType;
extern LONG Vek_GNI_HardwareType;  // 0 Ethernet, 1 IEEE 802, 2 Arcnet, 3 LocalTalk, 4 DyLAN, 9 other
extern LONG Vek_GNI_LinkState;     // 0 down, 1 up, 9 unknown
extern LONG Vek_GNI_LinkSpeed;     // Mbit/s
extern LONG Vek_GNI_MTUSize;
extern GenericList* DNSServerList;  // DNSServerNode records
extern BOOL Vek_ComputerOnline;     // the answer of the last online test

struct DNSServerNode : GenericNode {
    char Address[GNI_TEXT];
};

BOOL Vek_SetupNetworkInformation();   // creates DNSServerList
// Reads every fact afresh; FALSE only without the socket library.
BOOL Vek_GetNetworkInformation();
BOOL Vek_GetDefaultGateway();         // FALSE when the stack gives no routing table
BOOL Vek_GetDNSServers();             // appends to DNSServerList; FALSE without a list
void Vek_ShutDownNetworkInformation();
// TRUE when an interface other than the loopback has an IPv4 address, is up
// and has sent or received bytes.
BOOL Vek_IsComputerOnline();
