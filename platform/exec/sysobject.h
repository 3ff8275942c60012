// System objects: records made (cleared) and freed by exec with their set-up.
#pragma once

#include "platform/utility/tagitem.h"

namespace exec {

enum : ULONG {
    ASOT_IOREQUEST = 0,  // IORequest: ASOIOR_Size, ASOIOR_ReplyPort
    ASOT_HOOK = 1,       // utility::Hook: ASOHOOK_Entry, ASOHOOK_Subentry, ASOHOOK_Data
    ASOT_LIST = 3,       // List (ASOLIST_Min: MinList), ASOLIST_Type
    ASOT_NODE = 5,       // Node (ASONODE_Min: MinNode) of ASONODE_Size bytes
    ASOT_PORT = 6,       // MsgPort with a new signal of the caller
    ASOT_SEMAPHORE = 8,  // SignalSemaphore, initialised
    ASOT_MESSAGE = 15,   // Message of ASOMSG_Size bytes
};

enum : ULONG {
    ASO_NoTrack = utility::TAG_USER + 1,  // accepted; objects are never freed behind the caller's back
    ASOIOR_Size = utility::TAG_USER + 10,
    ASOIOR_ReplyPort,
    ASOHOOK_Entry = utility::TAG_USER + 20,
    ASOHOOK_Subentry,
    ASOHOOK_Data,
    ASOLIST_Type = utility::TAG_USER + 30,
    ASOLIST_Min,
    ASONODE_Size = utility::TAG_USER + 40,
    ASONODE_Min,
    ASONODE_Type,
    ASONODE_Pri,
    ASONODE_Name,  // copied
    ASOPORT_Name = utility::TAG_USER + 50,  // copied
    ASOPORT_Pri,
    ASOPORT_Public,     // also AddPort; FreeSysObject takes it off again
    ASOPORT_AllocSig,   // FALSE: no signal (PA_IGNORE)
    ASOSEM_Name = utility::TAG_USER + 60,  // copied
    ASOSEM_Pri,
    ASOMSG_Size = utility::TAG_USER + 70,
    ASOMSG_ReplyPort,
    ASOMSG_Name,  // copied
};

// nullptr for an unknown type or no memory. Sizes below the record's own
// size are raised to it.
APTR AllocSysObject(ULONG type, const utility::TagItem* tags);
inline APTR AllocSysObjectTags(ULONG type, const utility::TagList& tags) { return AllocSysObject(type, tags.data()); }
void FreeSysObject(ULONG type, APTR object);  // nullptr is accepted

}  // namespace exec
