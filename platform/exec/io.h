// I/O requests and devices. The device calls are provided by platform_devices
// (link it to use them); the devices themselves are timer.device and
// input.device (platform/devices/).
#pragma once

#include "platform/exec/libraries.h"
#include "platform/exec/ports.h"

namespace exec {

struct Device {
    Library dd_Library;
};

struct Unit {
    ULONG unit_Number = 0;
};

struct IORequest {
    Message io_Message;           // its reply port gets the request back
    Device* io_Device = nullptr;
    Unit* io_Unit = nullptr;
    UWORD io_Command = 0;
    UBYTE io_Flags = 0;
    BYTE io_Error = 0;
};

struct IOStdReq {
    IORequest io_Req;
    ULONG io_Actual = 0;
    ULONG io_Length = 0;
    APTR io_Data = nullptr;
    ULONG io_Offset = 0;
};

constexpr UBYTE IOF_QUICK = 1u << 0;  // completed without a reply

constexpr UWORD CMD_INVALID = 0;
constexpr UWORD CMD_RESET = 1;
constexpr UWORD CMD_READ = 2;
constexpr UWORD CMD_WRITE = 3;
constexpr UWORD CMD_NONSTD = 9;

constexpr BYTE IOERR_OPENFAIL = -1;
constexpr BYTE IOERR_ABORTED = -2;
constexpr BYTE IOERR_NOCMD = -3;
constexpr BYTE IOERR_BADLENGTH = -4;

// 0 on success, else an IOERR_ code (also left in io_Error).
BYTE OpenDevice(CONST_STRPTR name, ULONG unit, IORequest* request, ULONG flags);
void CloseDevice(IORequest* request);
BYTE DoIO(IORequest* request);         // performs the request and waits for it
void SendIO(IORequest* request);       // starts it; the reply comes to its port
BYTE WaitIO(IORequest* request);       // waits for the reply and takes it off the port
IORequest* CheckIO(IORequest* request);  // the request when complete, else nullptr
// Asks the device to end a request early (it then comes back with
// io_Error IOERR_ABORTED); collect it with WaitIO. 0 when it was ended
// early, -1 when it was not in progress (complete already, or never sent).
BYTE AbortIO(IORequest* request);

// A device is a library for GetInterface ("main", version 1).
inline Interface* GetInterface(Device* device, CONST_STRPTR name, ULONG version, const utility::TagItem* tags) {
    return GetInterface(device ? &device->dd_Library : nullptr, name, version, tags);
}

}  // namespace exec
