// Type identification on any first bytes, with and without a name that
// points at a kind: the signature table, the database cut and the text
// rules all read outside bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/datatypes/identify.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string kNames[] = {"", "file.iff", "readme.txt", "Disk.info", "song.mp3"};
    const std::string& name = kNames[size % std::size(kNames)];
    datatypes::IdentifyData(data, size, name);
    return 0;
}
