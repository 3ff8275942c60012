// The frames of an animated picture, decoded one after the other through the
// picture datatype into 32-bit ARGB bitmaps held in AnimList. The frames
// together take at most ANIM_FRAME_BYTES_LIMIT bytes: a file with more is
// played with the frames that fit.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/exec/types.h"
#include "support/generic_list.h"

namespace graphics {
struct BitMap;
}

// One frame record of AnimList.
struct AnimFrameNode : GenericNode {
    graphics::BitMap* af_BitMap;  // owned by the record
    LONG af_Width;
    LONG af_Height;
    LONG af_Depth;  // always 32
};

constexpr size_t ANIM_FRAME_BYTES_LIMIT = size_t(256) << 20;

extern ULONG NumPictures;   // the pictures the datatype reports for the file
extern ULONG AnimFrames;    // the frames loaded into AnimList
extern ULONG WhichPicture;  // the frame being loaded, then the next frame to show

// Called after each frame is added: FALSE stops the load as a failure (Cancel).
using AnimFrameShown = std::function<bool(const AnimFrameNode& frame)>;

// Frees every frame, then loads the file's frames into AnimList. FALSE (and
// no frames) when the file is no picture, a frame cannot be read or made, or
// shown returned FALSE. The byte limit ends the load with the frames so far
// (FALSE when not even the first fits).
BOOL LoadAnimFrames(CONST_STRPTR path, const AnimFrameShown& shown, size_t byteLimit = ANIM_FRAME_BYTES_LIMIT);
// Frees every frame's bitmap and record; AnimFrames becomes 0.
void FreeAnimFrames();
// The frame record at that index, or nullptr.
AnimFrameNode* AnimFrameAt(ULONG index);
