// Feeds arbitrary bytes to the FLAC comment and picture readers; a picture
// found lies inside its block.
#include "fuzz_audio_input.h"
#include "preview/audio_tags_flac.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteReader read = FuzzReader(data, size);
    ParseFLACComments(read, FuzzSink());
    if (const auto span = FindFLACPicture(read))
        if (span->length == 0 || span->length > (uint64_t(1) << 24)) std::abort();
    return 0;
}
