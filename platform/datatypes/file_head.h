// The first bytes of a file as identification read them, handed on to the
// readers that look at the same bytes (a picture's header, a version
// string), so a drawer's fill opens each file once.
#pragma once

#include <cstddef>
#include <vector>

namespace datatypes {

struct FileHead {
    std::vector<unsigned char> bytes;
    bool read = false;   // the bytes are the file's (a plain host file was read)
    bool whole = false;  // the file ended within them

    // The first `limit` bytes at most.
    size_t Size(size_t limit) const { return bytes.size() < limit ? bytes.size() : limit; }
    // Whether the first `limit` bytes are all the file holds there.
    bool Covers(size_t limit) const { return read && (whole || bytes.size() >= limit); }
};

}  // namespace datatypes
