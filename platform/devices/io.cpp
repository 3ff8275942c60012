// exec's device calls over the drivers of this library.
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/devices/driver.h"
#include "platform/exec/exec.h"

namespace exec {

namespace {

using devices::detail::Driver;

// RecordOf casts io_Device straight back to this struct, so device has to stay the first member.
struct DeviceRecord {
    Device device;
    const Driver* driver;
    Unit units[3];
};

DeviceRecord* NewRecord(const Driver& driver) {
    auto* r = new DeviceRecord{};
    r->driver = &driver;
    Library& lib = r->device.dd_Library;
    lib.lib_Node.ln_Type = NT_DEVICE;
    lib.lib_Node.ln_Name = const_cast<char*>(driver.name);
    lib.lib_Version = 54;
    lib.lib_Revision = 1;
    for (ULONG i = 0; i < 3; ++i) r->units[i].unit_Number = i;
    SetLibraryInterfaces(&lib, {{"main", 1}});
    return r;
}

// Guards the open counts. The mutex is allocated and never freed, so it still works while static
// objects are being destroyed.
std::mutex& DeviceLock() {
    static auto* m = new std::mutex;
    return *m;
}

// The records are built once, on the first call, and live until the process ends, so io_Device and
// io_Unit pointers into them stay valid. A null name finds nothing.
DeviceRecord* FindDevice(CONST_STRPTR name) {
    static DeviceRecord* const records[] = {NewRecord(devices::detail::TimerDriver()),
                                            NewRecord(devices::detail::InputDriver())};
    for (DeviceRecord* r : records) {
        if (name && std::strcmp(r->driver->name, name) == 0) return r;
    }
    return nullptr;
}

DeviceRecord* RecordOf(IORequest* request) { return reinterpret_cast<DeviceRecord*>(request->io_Device); }

}  // namespace

BYTE OpenDevice(CONST_STRPTR name, ULONG unit, IORequest* request, ULONG /*flags*/) {
    DeviceRecord* r = FindDevice(name);
    // The unit is checked before the driver sees it and keeps the index inside units[3]: unit 3
    // gives IOERR_OPENFAIL for either device.
    const BYTE err = r && unit < 3 ? r->driver->open(request, unit) : IOERR_OPENFAIL;
    request->io_Error = err;
    if (err != 0) {
        // A cleared io_Device marks the request as not open: CloseDevice then does nothing and
        // AbortIO returns -1.
        request->io_Device = nullptr;
        request->io_Unit = nullptr;
        return err;
    }
    request->io_Device = &r->device;
    request->io_Unit = &r->units[unit];
    std::lock_guard lock(DeviceLock());
    ++r->device.dd_Library.lib_OpenCnt;
    return 0;
}

void CloseDevice(IORequest* request) {
    if (!request || !request->io_Device) return;
    {
        std::lock_guard lock(DeviceLock());
        UWORD& count = RecordOf(request)->device.dd_Library.lib_OpenCnt;
        // The count is unsigned; without this test a decrement at 0 would wrap to 65535.
        if (count > 0) --count;
    }
    request->io_Device = nullptr;
    request->io_Unit = nullptr;
}

// Without IOF_QUICK, TermIO has to reply the message, so the request needs a reply port.
void SendIO(IORequest* request) {
    request->io_Flags = 0;
    request->io_Error = 0;
    request->io_Message.mn_Node.ln_Type = NT_MESSAGE;
    RecordOf(request)->driver->beginIO(request);
}

// A driver that ends the request at once leaves IOF_QUICK set, and WaitIO returns without touching
// the port. The timer clears the flag for a real delay, and WaitIO then sleeps until the reply.
BYTE DoIO(IORequest* request) {
    request->io_Flags = IOF_QUICK;
    request->io_Error = 0;
    request->io_Message.mn_Node.ln_Type = NT_MESSAGE;
    RecordOf(request)->driver->beginIO(request);
    return WaitIO(request);
}

BYTE WaitIO(IORequest* request) {
    if (request->io_Flags & IOF_QUICK) return request->io_Error;
    MsgPort* port = request->io_Message.mn_ReplyPort;
    while (!MessageReplied(&request->io_Message)) Wait(1u << port->mp_SigBit);
    // Takes the reply off the port, so that it is not met again there as a new message.
    RemoveMessage(port, &request->io_Message);
    return request->io_Error;
}

// Only looks: a replied request stays on its port until WaitIO or the caller removes it.
IORequest* CheckIO(IORequest* request) {
    if ((request->io_Flags & IOF_QUICK) || MessageReplied(&request->io_Message)) return request;
    return nullptr;
}

BYTE AbortIO(IORequest* request) {
    if (!request->io_Device) return -1;
    return RecordOf(request)->driver->abortIO(request);
}

}  // namespace exec

namespace devices::detail {

void TermIO(exec::IORequest* request) {
    if (request->io_Flags & exec::IOF_QUICK) return;
    exec::ReplyMsg(&request->io_Message);
}

}  // namespace devices::detail
