// Feeds arbitrary bytes to the .info reader (classic, colour-icon and PNG
// forms); whatever loads is written back and read once more.
#include <cstdint>
#include <vector>

#include "platform/icon/icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    icon::DiskObject* obj = icon::ReadDiskObjectFromMemory(data, size);
    if (!obj) return 0;
    const ULONG* pixels = nullptr;
    LONG w = 0, h = 0;
    icon::IconControl(obj, {{icon::ICONCTRLA_GetWidth, IPTR(&w)},
                            {icon::ICONCTRLA_GetHeight, IPTR(&h)},
                            {icon::ICONCTRLA_GetARGBImage2, IPTR(&pixels)}});
    (void)icon::FindToolType(obj->do_ToolTypes, "PUBSCREEN");
    std::vector<UBYTE> out;
    if (icon::WriteDiskObjectToMemory(obj, out)) icon::FreeDiskObject(icon::ReadDiskObjectFromMemory(out.data(), out.size()));
    icon::FreeDiskObject(obj);
    return 0;
}
