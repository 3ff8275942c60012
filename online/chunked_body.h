// Undoes the chunked transfer coding of an answer body fed in pieces. Sizes
// are bounded: a size line of more than 16 hex digits or 256 bytes, or a
// chunk over the 64-bit range, is an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace online {

class ChunkedBody {
public:
    // Appends the data bytes of input to out; FALSE once the coding is broken.
    bool Feed(const char* input, std::size_t size, std::string& out);
    // TRUE after the last (empty) chunk.
    bool Done() const { return state_ == State::Trailer && trailerBlank_; }

private:
    enum class State { Size, SizeExtension, Data, DataEnd, Trailer, Broken };
    bool SizeByte(char c);

    State state_ = State::Size;
    uint64_t left_ = 0;
    unsigned digits_ = 0;
    unsigned lineBytes_ = 0;
    bool trailerBlank_ = false;
};

}  // namespace online
