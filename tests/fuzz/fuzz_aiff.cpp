// Feeds arbitrary bytes to the AIFF text chunk reader.
#include "fuzz_audio_input.h"
#include "preview/audio_tags_aiff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseAIFFText(data, size, FuzzSink());
    return 0;
}
