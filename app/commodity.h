// Resident mode's commodity: a broker the commodities exchange lists (with
// show and hide) and the global hot key, whose messages arrive on CxPort
// (served by the main loop).
// ShutDownCommodity is declared in app_services.h.
#pragma once

#include "platform/commodities/commodities.h"
#include "platform/exec/ports.h"
#include "platform/exec/types.h"

extern commodities::NewBroker newbroker;
extern exec::MsgPort* CxPort;       // nullptr when no commodity exists
extern ULONG CxSignal;              // CxPort's signal mask; 0 when none
extern commodities::CxObj* broker;  // nullptr when none
extern commodities::CxObj* filter1; // the hot key attached to the broker
extern commodities::CxMsg* CxMessage;

// The id the hot key's messages carry.
constexpr LONG HOTKEY_ID = 1;

// Makes the port, checks the HotKey preference, creates the broker with the
// hot key and activates it. FALSE on any failure (an invalid hot key is
// reported first); what was made stays for ShutDownCommodity. A hot key the
// desktop does not let the copy grab is no failure: the broker and its
// commands work without it.
BOOL SetUpCommodity();

// The commodities description of the HotKey preference text: "rawkey " and
// the text.
void HotKeyDescription(char* buffer, size_t size, CONST_STRPTR hotKey);
// Whether the commodities library takes the text as an input description.
BOOL ValidInputDescription(CONST_STRPTR description);
