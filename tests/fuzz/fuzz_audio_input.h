// The input of the audio tag fuzzers as the parsers read it: a reader over
// the bytes, and a sink that fails on any control character in a text.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "preview/audio_tag_sink.h"

inline ByteReader FuzzReader(const uint8_t* data, size_t size) {
    return [data, size](uint64_t offset, void* buffer, size_t n) -> size_t {
        if (offset >= size) return 0;
        n = size_t(std::min<uint64_t>(n, size - offset));
        if (n != 0) std::memcpy(buffer, data + offset, n);  // an empty block's buffer may be null
        return n;
    };
}

inline AudioTagSink FuzzSink() {
    return [](AudioField, std::string_view text) {
        for (char c : text)
            if (uint8_t(c) < 0x20) std::abort();  // control characters never reach a field
    };
}
