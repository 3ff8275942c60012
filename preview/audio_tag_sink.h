// What the tag parsers find: a text for one of the audio tag fields, handed
// to a sink as it is found. The parsers know no records, so they can be
// tested and fuzzed on bytes alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

enum class AudioField : uint8_t {
    Comment,
    Album,
    Composer,
    Genre,
    Encoder,
    Title,
    Artist,
    AlbumArtist,
    Disc,
    Track,
    Year,
};

// Receives each field found, in file order, as UTF-8 without control characters.
using AudioTagSink = std::function<void(AudioField field, std::string_view text)>;

// Where a cover picture lies in a file, as its tag gives it: the length is
// what the tag claims and must be bounded by the reader against the file.
struct PictureSpan {
    uint64_t offset = 0;
    uint64_t length = 0;
    // Stored with a zero after every FF, which the copy takes out again.
    bool unsynchronised = false;
};

// Reads at most `size` bytes at `offset` of a file or buffer; the bytes read
// (fewer at the end, 0 on failure).
using ByteReader = std::function<size_t(uint64_t offset, void* buffer, size_t size)>;
