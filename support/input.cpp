/*
 * Opens input.device at most once and holds its port, request, interface and event in globals
 * until the close call. IInput doubles as the sign of an earlier success, so a repeated open
 * returns at once. A failed open leaves its partial state in the globals, and the next open or a
 * close releases it.
 */
#include "support/input.h"

#include "platform/exec/exec.h"
#include "platform/exec/sysobject.h"

exec::MsgPort* Vek_InputMP = nullptr;
exec::IOStdReq* Vek_InputIO = nullptr;
BOOL Vek_InputDeviceOpen = FALSE;
exec::Device* InputBase = nullptr;
exec::Interface* IInput = nullptr;
intuition::InputEvent* Vek_InputEvent = nullptr;

BOOL Vek_OpenInputDevice() {
    if (IInput) return TRUE;
    Vek_CloseInputDevice();  // what a failed earlier attempt left
    Vek_InputMP = exec::CreateMsgPort();
    if (!Vek_InputMP) return FALSE;
    Vek_InputIO = static_cast<exec::IOStdReq*>(exec::AllocSysObjectTags(
        exec::ASOT_IOREQUEST, {{exec::ASOIOR_Size, sizeof(exec::IOStdReq)}, {exec::ASOIOR_ReplyPort, Vek_InputMP}}));
    if (!Vek_InputIO) return FALSE;
    if (exec::OpenDevice("input.device", 0, &Vek_InputIO->io_Req, 0) != 0) return FALSE;
    Vek_InputDeviceOpen = TRUE;
    InputBase = Vek_InputIO->io_Req.io_Device;
    IInput = exec::GetInterface(InputBase, "main", 1, nullptr);
    if (!IInput) return FALSE;
    Vek_InputEvent = new intuition::InputEvent();
    return TRUE;
}

void Vek_CloseInputDevice() {
    delete Vek_InputEvent;
    Vek_InputEvent = nullptr;
    exec::DropInterface(IInput);
    IInput = nullptr;
    // The flag decides, since a request can also exist after OpenDevice failed. The device is
    // closed before the request and port it was opened with are freed.
    if (Vek_InputDeviceOpen) exec::CloseDevice(&Vek_InputIO->io_Req);
    Vek_InputDeviceOpen = FALSE;
    InputBase = nullptr;
    exec::FreeSysObject(exec::ASOT_IOREQUEST, Vek_InputIO);
    Vek_InputIO = nullptr;
    if (Vek_InputMP) exec::DeleteMsgPort(Vek_InputMP);
    Vek_InputMP = nullptr;
}
