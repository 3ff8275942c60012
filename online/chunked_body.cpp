// The chunked transfer coding (declared in online/chunked_body.h).
#include "online/chunked_body.h"

#include <algorithm>

namespace online {

namespace {

// Sixteen hex digits fill 64 bits exactly, so the shift in SizeByte cannot push digits out.
// Leading zeros count too.
constexpr unsigned kMaxDigits = 16;
// Bounds a size line with its extension, and each trailer line up to the blank one.
constexpr unsigned kMaxLineBytes = 256;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Takes one byte of a size line and returns false when the line is malformed. "1A" gives 1, then 1
// * 16 + 10 = 26, and the line feed switches to 26 bytes of data.
bool ChunkedBody::SizeByte(char c) {
    if (++lineBytes_ > kMaxLineBytes) return false;
    const int value = HexValue(c);
    // The state test keeps letters of an extension out of the size: in "4;a=b" the a and b are hex
    // digits as well.
    if (state_ == State::Size && value >= 0) {
        if (++digits_ > kMaxDigits) return false;
        left_ = left_ << 4 | uint64_t(value);
        return true;
    }
    if (c == '\n') {
        // Also rejects an empty line where a size is due.
        if (digits_ == 0) return false;
        lineBytes_ = 0;
        state_ = left_ == 0 ? State::Trailer : State::Data;
        trailerBlank_ = false;
        return true;
    }
    state_ = State::SizeExtension;  // ";name=value" or the CR: skipped
    return true;
}

// The state is kept between calls, so input may be split at any byte, even inside a size. Decoded
// bytes are appended to out, and those before an error remain there. Once broken, every later call
// returns false.
bool ChunkedBody::Feed(const char* input, std::size_t size, std::string& out) {
    std::size_t i = 0;
    while (i < size) {
        switch (state_) {
            case State::Broken:
                return false;
            case State::Size:
            case State::SizeExtension:
                if (!SizeByte(input[i++])) state_ = State::Broken;
                break;
            case State::Data: {
                // Limited by both the chunk's rest and the input's rest, so the result fits
                // size_t.
                const std::size_t take = std::size_t(std::min<uint64_t>(left_, size - i));
                out.append(input + i, take);
                i += take;
                left_ -= take;
                if (left_ == 0) state_ = State::DataEnd;
                break;
            }
            case State::DataEnd: {
                const char c = input[i++];
                if (c == '\n') {
                    state_ = State::Size;
                    // left_ needs no reset, as this state is entered only when it has reached 0.
                    digits_ = lineBytes_ = 0;
                } else if (c != '\r') {
                    state_ = State::Broken;
                }
                break;
            }
            case State::Trailer: {
                // Trailer lines are skipped up to the empty line that ends them.
                const char c = input[i++];
                if (c == '\n') {
                    // A CR is not counted, so "\r\n" is blank like "\n". After that, further bytes
                    // are swallowed without a limit.
                    if (lineBytes_ == 0) trailerBlank_ = true;
                    lineBytes_ = 0;
                } else if (c != '\r' && !trailerBlank_) {
                    if (++lineBytes_ > kMaxLineBytes) state_ = State::Broken;
                }
                break;
            }
        }
    }
    return state_ != State::Broken;
}

}  // namespace online
