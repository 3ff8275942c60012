// Nodes and lists: doubly linked with head and tail sentinels folded into
// the list header, so insert and remove never test for the ends.
#pragma once

#include "platform/exec/types.h"

namespace exec {

struct MinNode {
    MinNode* mln_Succ = nullptr;
    MinNode* mln_Pred = nullptr;
};

struct Node {
    Node* ln_Succ = nullptr;
    Node* ln_Pred = nullptr;
    UBYTE ln_Type = 0;
    BYTE ln_Pri = 0;
    char* ln_Name = nullptr;
};

// lh_Head..lh_TailPred overlay two sentinel nodes: lh_Head/lh_Tail is the
// head sentinel's view and lh_Tail/lh_TailPred the tail sentinel's.
struct MinList {
    MinNode* mlh_Head = nullptr;
    MinNode* mlh_Tail = nullptr;
    MinNode* mlh_TailPred = nullptr;
};

struct List {
    Node* lh_Head = nullptr;
    Node* lh_Tail = nullptr;
    Node* lh_TailPred = nullptr;
    UBYTE lh_Type = 0;
    UBYTE l_pad = 0;
};

// Node types used by the host.
enum : UBYTE {
    NT_UNKNOWN = 0,
    NT_TASK = 1,
    NT_INTERRUPT = 2,
    NT_DEVICE = 3,
    NT_MSGPORT = 4,
    NT_MESSAGE = 5,
    NT_FREEMSG = 6,
    NT_REPLYMSG = 7,
    NT_RESOURCE = 8,
    NT_LIBRARY = 9,
    NT_MEMORY = 10,
    NT_SOFTINT = 11,
    NT_FONT = 12,
    NT_PROCESS = 13,
    NT_SEMAPHORE = 14,
    NT_SIGNALSEM = 15,
    NT_BOOPSI = 16,
    NT_USER = 254,
    NT_EXTENDED = 255,
};

}  // namespace exec
