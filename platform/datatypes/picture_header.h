// A picture's size, depth and whether it holds more than one picture, read
// from its header alone: a drawer's Dimensions column and animation check
// must not decode every picture of the drawer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/datatypes/file_head.h"
#include "platform/exec/types.h"

namespace datatypes {

struct PictureHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t depth = 0;      // as the decoded picture object's BitMapHeader gives it
    bool several = false;   // more than one picture (frames of an animation)
};

// known: `out` is what a decode would report; broken: a decode would fail;
// undecided: only a decode can tell (formats, colour types or sizes the
// header reader does not answer for).
enum class HeaderRead { known, broken, undecided };

// From the first bytes of a file; `whole` says they are the whole file (a
// GIF's pictures are counted by walking its blocks to the second one).
HeaderRead ReadPictureHeader(const uint8_t* data, size_t size, bool whole, PictureHeader& out);
// The same for a file by its Amiga name; reads no more than it needs.
HeaderRead ReadPictureHeaderOf(CONST_STRPTR name, PictureHeader& out);
// The same from the first bytes identification read of it; the file is read
// again only where they do not tell (they were not read, or a GIF's second
// picture lies beyond them).
HeaderRead ReadPictureHeaderOf(CONST_STRPTR name, const FileHead& head, PictureHeader& out);

}  // namespace datatypes
