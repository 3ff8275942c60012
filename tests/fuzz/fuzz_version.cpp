// The "$VER:" scan on any first bytes of a file, as a drawer's fill hands
// them over: text lines and program hunks; every field stays terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/datatypes/file_head.h"
#include "support/version_strings.h"

namespace {

template <size_t N>
void CheckField(const char (&field)[N]) {
    if (strnlen(field, N) == N) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    datatypes::FileHead head;
    head.bytes.assign(data, data + size);
    head.read = true;
    head.whole = true;  // the bytes are the whole file: nothing is opened
    VersionFields fields;
    Vek_ReadVersion("RAM:fuzzed", &fields, &head);
    CheckField(fields.full);
    CheckField(fields.name);
    CheckField(fields.version);
    CheckField(fields.port);
    CheckField(fields.date);
    CheckField(fields.comment);
    return 0;
}
