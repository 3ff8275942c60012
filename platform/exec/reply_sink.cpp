/*
 * Makes a port whose PA_IGNORE flag raises no signal, so its list must be polled.
 */
#include "platform/exec/reply_sink.h"

#include "platform/exec/lists.h"

namespace exec {

MsgPort* CreateReplySink() {
    auto* port = new MsgPort;
    port->mp_Flags = PA_IGNORE;
    NewList(&port->mp_MsgList);
    port->mp_MsgList.lh_Type = NT_MESSAGE;
    return port;
}

}  // namespace exec
