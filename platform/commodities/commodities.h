// Commodities: brokers that a copy registers, filters that pick input
// events by a description ("rawkey -capslock lcommand e"), and the objects
// attached to them that send messages to the copy or swallow the event.
//
// Input events reach the filters from the global hot-key grabs (X11, see
// hotkey_grab.h) and from RouteInputEvent. Where no hot key can be grabbed
// the broker still works (commands reach it) and the failure is reported
// once, never as an error of the filter.
#pragma once

#include <string>

#include "platform/commodities/ix.h"
#include "platform/exec/ports.h"
#include "platform/exec/types.h"
#include "platform/intuition/inputevent.h"

namespace commodities {

struct CxObj;  // opaque

// ---- brokers -----------------------------------------------------------
constexpr BYTE NB_VERSION = 5;

// nb_Unique
constexpr WORD NBU_DUPLICATE = 0;  // any number of brokers of the name
constexpr WORD NBU_UNIQUE = 1;     // a second broker of the name is refused
constexpr WORD NBU_NOTIFY = 2;     // ... and the first one is told (CXCMD_UNIQUE)

// nb_Flags
constexpr UWORD COF_SHOW_HIDE = 4;  // the broker takes the appear and disappear commands

constexpr LONG CBENAMELEN = 24;
constexpr LONG CBETITLELEN = 40;
constexpr LONG CBEDESCRLEN = 40;

struct NewBroker {
    BYTE nb_Version = NB_VERSION;
    CONST_STRPTR nb_Name = nullptr;
    CONST_STRPTR nb_Title = nullptr;
    CONST_STRPTR nb_Descr = nullptr;
    WORD nb_Unique = NBU_DUPLICATE;
    UWORD nb_Flags = 0;
    BYTE nb_Pri = 0;
    exec::MsgPort* nb_Port = nullptr;  // where commands and sender messages arrive
    WORD nb_ReservedChannel = 0;
};

// CxBroker errors
constexpr LONG CBERR_OK = 0;
constexpr LONG CBERR_SYSERR = 1;   // no memory, no port, or the name is missing
constexpr LONG CBERR_DUP = 2;      // the name is taken and the broker asked to be unique
constexpr LONG CBERR_VERSION = 3;  // nb_Version is not one we know

// A new, inactive broker. nullptr with *error set when it cannot be made.
CxObj* CxBroker(const NewBroker* nb, LONG* error);

// ---- the other objects -------------------------------------------------
// A filter for an input description; a bad description gives a filter
// whose CxObjError has COERR_BADFILTER. nullptr: a filter that matches nothing.
CxObj* CxFilter(CONST_STRPTR description);
// Sends a CXM_IEVENT message with `id` to `port` for each event reaching it.
CxObj* CxSender(exec::MsgPort* port, LONG id);
// Replaces each event reaching it by `replacement`; nullptr swallows it.
CxObj* CxTranslate(const intuition::InputEvent* replacement);

// The platform link library's helper: a filter for `description` with a
// sender of `id` to `port` and a translator that swallows the event.
CxObj* HotKey(CONST_STRPTR description, exec::MsgPort* port, LONG id);

// Object types (CxObjType)
constexpr ULONG CX_INVALID = 0;
constexpr ULONG CX_FILTER = 1;
constexpr ULONG CX_TYPEFILTER = 2;
constexpr ULONG CX_SEND = 3;
constexpr ULONG CX_SIGNAL = 4;
constexpr ULONG CX_TRANSLATE = 5;
constexpr ULONG CX_BROKER = 6;
constexpr ULONG CX_DEBUG = 7;
constexpr ULONG CX_CUSTOM = 8;
constexpr ULONG CX_ZERO = 9;
ULONG CxObjType(const CxObj* obj);

// CxObjError bits
constexpr LONG COERR_ISNULL = 1;       // the object itself is nullptr
constexpr LONG COERR_NULLATTACH = 2;   // a nullptr object was attached to it
constexpr LONG COERR_BADFILTER = 4;    // its description is not valid
constexpr LONG COERR_BADTYPE = 8;      // a call that does not suit its type
LONG CxObjError(const CxObj* obj);
void ClearCxObjError(CxObj* obj);

// Attaches obj at the end of head's list (nullptr obj: an error of head;
// nullptr head: obj is deleted).
void AttachCxObj(CxObj* head, CxObj* obj);
// Takes obj out of the list it is in.
void RemoveCxObj(CxObj* obj);
// Switches an object on or off; answers the previous state (0 off).
LONG ActivateCxObj(CxObj* obj, LONG active);
void DeleteCxObj(CxObj* obj);
// Deletes obj with everything attached to it.
void DeleteCxObjAll(CxObj* obj);

// ---- messages ------------------------------------------------------------
// CxMsgType
constexpr ULONG CXM_IEVENT = 1u << 5;   // an input event reached a sender
constexpr ULONG CXM_COMMAND = 1u << 6;  // a command for the broker

// Command ids (CxMsgID of CXM_COMMAND messages)
constexpr LONG CXCMD_DISABLE = 15;
constexpr LONG CXCMD_ENABLE = 17;
constexpr LONG CXCMD_APPEAR = 19;
constexpr LONG CXCMD_DISAPPEAR = 21;
constexpr LONG CXCMD_KILL = 23;
constexpr LONG CXCMD_UNIQUE = 25;  // another broker of the name was asked for

struct CxMsg;  // begins with an exec::Message; answer it with exec::ReplyMsg
ULONG CxMsgType(const CxMsg* msg);
LONG CxMsgID(const CxMsg* msg);
// The input event of a CXM_IEVENT message (nullptr for commands).
intuition::InputEvent* CxMsgData(const CxMsg* msg);

// Sends a command to the broker of that name, as the commodities exchange
// does. FALSE when no such broker exists, it has no port, or it does not
// take the command (appear and disappear need COF_SHOW_HIDE).
BOOL BrokerCommand(CONST_STRPTR name, LONG command);
// Messages sent and not yet answered (tests).
ULONG PendingCxMessages();

// ---- input -------------------------------------------------------------
// Offers an event to the active brokers in priority order. TRUE when a
// translator swallowed it.
BOOL RouteInputEvent(const intuition::InputEvent& event);

}  // namespace commodities
