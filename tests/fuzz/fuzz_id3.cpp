// Feeds arbitrary bytes to the ID3 text and APIC readers; a picture found
// starts with its marker inside the input.
#include "fuzz_audio_input.h"
#include "preview/audio_tags_id3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseID3Text(data, size, FuzzSink());
    if (const auto span = FindID3Picture(FuzzReader(data, size)))
        if (span->offset + 3 > size || data[span->offset] != 0xFF) std::abort();
    return 0;
}
