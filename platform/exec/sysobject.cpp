/*
 * Allocates and frees exec records whose fields are filled from a tag list. AllocSysObject picks a
 * maker by type, and the maker gets the memory and puts in defaults for missing tags. Ports come
 * from CreateMsgPort or new and have a separately allocated name, whereas the other records are
 * single AllocVec blocks with the name, if any, behind the record. FreeSysObject therefore needs
 * the same type that the object was made with.
 */
#include "platform/exec/sysobject.h"

#include <algorithm>
#include <cstring>

#include "platform/exec/exec.h"
#include "platform/exec/io.h"
#include "platform/exec/lists.h"
#include "platform/exec/ports.h"
#include "platform/exec/semaphores.h"

namespace exec {

namespace {

using utility::GetTagData;
using utility::TagItem;

CONST_STRPTR TagText(ULONG tag, const TagItem* tags) {
    // A missing tag gives 0, which becomes a null name.
    return reinterpret_cast<CONST_STRPTR>(GetTagData(tag, 0, tags));
}

// A cleared block of `size` bytes with room for a copy of `name` behind it;
// *copy points at the copy (nullptr without a name).
APTR AllocWithName(size_t size, CONST_STRPTR name, char** copy) {
    // The terminator is counted: size 100 with the name "log" takes 104 bytes and puts the copy at
    // offset 100. One FreeVec frees both.
    const size_t nameLen = name ? std::strlen(name) + 1 : 0;
    auto* block = static_cast<char*>(AllocVec(static_cast<ULONG>(size + nameLen), MEMF_CLEAR));
    *copy = nullptr;
    if (block && name) {
        *copy = block + size;
        std::memcpy(*copy, name, nameLen);
    }
    return block;
}

APTR MakeIORequest(const TagItem* tags) {
    // Even a request for a plain IORequest gets room for the IOStdReq fields.
    const size_t size = std::max<size_t>(GetTagData(ASOIOR_Size, 0, tags), sizeof(IOStdReq));
    auto* io = static_cast<IORequest*>(AllocVec(static_cast<ULONG>(size), MEMF_CLEAR));
    if (!io) return nullptr;
    io->io_Message.mn_ReplyPort = reinterpret_cast<MsgPort*>(GetTagData(ASOIOR_ReplyPort, 0, tags));
    // mn_Length has 16 bits, so a size of 70000 is recorded as 65535 though the block has its full
    // size.
    io->io_Message.mn_Length = static_cast<UWORD>(std::min<size_t>(size, 0xFFFF));
    io->io_Message.mn_Node.ln_Type = NT_REPLYMSG;  // idle: CheckIO sees it as complete
    return io;
}

APTR MakeHook(const TagItem* tags) {
    auto* hook = static_cast<utility::Hook*>(AllocVec(sizeof(utility::Hook), MEMF_CLEAR));
    if (!hook) return nullptr;
    using Entry = IPTR (*)(utility::Hook*, APTR, APTR);
    hook->h_Entry = reinterpret_cast<Entry>(GetTagData(ASOHOOK_Entry, 0, tags));
    hook->h_SubEntry = reinterpret_cast<Entry>(GetTagData(ASOHOOK_Subentry, 0, tags));
    hook->h_Data = reinterpret_cast<APTR>(GetTagData(ASOHOOK_Data, 0, tags));
    return hook;
}

APTR MakeList(const TagItem* tags) {
    // A MinList has no type field, so ASOLIST_Type is not read for it.
    if (GetTagData(ASOLIST_Min, FALSE, tags)) {
        auto* list = static_cast<MinList*>(AllocVec(sizeof(MinList), MEMF_CLEAR));
        if (list) NewMinList(list);
        return list;
    }
    auto* list = static_cast<List*>(AllocVec(sizeof(List), MEMF_CLEAR));
    if (!list) return nullptr;
    NewList(list);
    list->lh_Type = static_cast<UBYTE>(GetTagData(ASOLIST_Type, NT_UNKNOWN, tags));
    return list;
}

APTR MakeNode(const TagItem* tags) {
    const bool min = GetTagData(ASONODE_Min, FALSE, tags);
    const size_t size = std::max<size_t>(GetTagData(ASONODE_Size, 0, tags), min ? sizeof(MinNode) : sizeof(Node));
    char* name = nullptr;
    // A MinNode has no name field, so ASONODE_Name is ignored for it; otherwise the copy starts
    // after all the bytes the caller asked for.
    APTR block = AllocWithName(size, min ? nullptr : TagText(ASONODE_Name, tags), &name);
    if (block && !min) {
        auto* node = static_cast<Node*>(block);
        node->ln_Type = static_cast<UBYTE>(GetTagData(ASONODE_Type, NT_UNKNOWN, tags));
        node->ln_Pri = static_cast<BYTE>(GetTagData(ASONODE_Pri, 0, tags));
        node->ln_Name = name;
    }
    return block;
}

APTR MakePort(const TagItem* tags) {
    MsgPort* port = nullptr;
    if (GetTagData(ASOPORT_AllocSig, TRUE, tags)) {
        port = CreateMsgPort();
    } else {
        port = new MsgPort;
        port->mp_Node.ln_Type = NT_MSGPORT;
        port->mp_Flags = PA_IGNORE;
        port->mp_SigTask = FindTask(nullptr);
        NewList(&port->mp_MsgList);
        port->mp_MsgList.lh_Type = NT_MESSAGE;
    }
    if (!port) return nullptr;
    if (CONST_STRPTR name = TagText(ASOPORT_Name, tags)) {
        // FreeSysObject frees this with delete[], so ln_Name must not be pointed at other storage
        // later.
        char* copy = new char[std::strlen(name) + 1];
        std::strcpy(copy, name);
        port->mp_Node.ln_Name = copy;
    }
    port->mp_Node.ln_Pri = static_cast<BYTE>(GetTagData(ASOPORT_Pri, 0, tags));
    // Comes last, so other tasks find the port with its name and priority in place.
    if (GetTagData(ASOPORT_Public, FALSE, tags)) AddPort(port);
    return port;
}

APTR MakeSemaphore(const TagItem* tags) {
    char* name = nullptr;
    auto* sem = static_cast<SignalSemaphore*>(AllocWithName(sizeof(SignalSemaphore), TagText(ASOSEM_Name, tags), &name));
    if (!sem) return nullptr;
    // InitSemaphore overwrites the whole record, so name and priority are set after it; the copied
    // text lies behind the record and survives.
    InitSemaphore(sem);
    sem->ss_Link.ln_Name = name;
    sem->ss_Link.ln_Pri = static_cast<BYTE>(GetTagData(ASOSEM_Pri, 0, tags));
    return sem;
}

APTR MakeMessage(const TagItem* tags) {
    const size_t asked = GetTagData(ASOMSG_Size, 0, tags);
    // ASOMSG_Size is the whole message with its header, so 0 still gives a complete Message.
    const size_t size = std::max(asked, sizeof(Message));
    char* name = nullptr;
    auto* msg = static_cast<Message*>(AllocWithName(size, TagText(ASOMSG_Name, tags), &name));
    if (!msg) return nullptr;
    msg->mn_Node.ln_Name = name;
    msg->mn_ReplyPort = reinterpret_cast<MsgPort*>(GetTagData(ASOMSG_ReplyPort, 0, tags));
    msg->mn_Length = static_cast<UWORD>(std::min<size_t>(size, 0xFFFF));
    return msg;
}

}  // namespace

APTR AllocSysObject(ULONG type, const TagItem* tags) {
    switch (type) {
        case ASOT_IOREQUEST: return MakeIORequest(tags);
        case ASOT_HOOK: return MakeHook(tags);
        case ASOT_LIST: return MakeList(tags);
        case ASOT_NODE: return MakeNode(tags);
        case ASOT_PORT: return MakePort(tags);
        case ASOT_SEMAPHORE: return MakeSemaphore(tags);
        case ASOT_MESSAGE: return MakeMessage(tags);
        default: return nullptr;
    }
}

void FreeSysObject(ULONG type, APTR object) {
    if (!object) return;
    if (type == ASOT_PORT) {
        auto* port = static_cast<MsgPort*>(object);
        RemPort(port);  // before its name goes
        delete[] port->mp_Node.ln_Name;
        // Keeps DeleteMsgPort from seeing a pointer to freed text.
        port->mp_Node.ln_Name = nullptr;
        DeleteMsgPort(port);
        return;
    }
    FreeVec(object);
}

}  // namespace exec
