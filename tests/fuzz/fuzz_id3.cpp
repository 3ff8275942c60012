// Feeds arbitrary bytes to the ID3 text and APIC readers; a picture found
// starts with its marker inside the input. The bytes are also decoded as
// each text encoding a frame can name, which must leave no control
// character either.
#include "fuzz_audio_input.h"
#include "preview/audio_tags_id3.h"
#include "preview/audio_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ParseID3Text(data, size, FuzzSink());
    if (const auto span = FindID3Picture(FuzzReader(data, size)))
        if (span->offset + 3 > size || data[span->offset] != 0xFF) std::abort();
    const std::string_view bytes(reinterpret_cast<const char*>(data), std::min<size_t>(size, ID3_HEAD_BYTES));
    for (const auto encoding : {TagTextEncoding::Latin1, TagTextEncoding::Utf16WithBom,
                                TagTextEncoding::Utf16BigEndian, TagTextEncoding::Utf8})
        FuzzSink()(AudioField::Title, DecodeTagText(bytes, encoding));
    return 0;
}
