// Where the audio frames of an MP3 lie between its tags: an ID3v2 tag at
// the start, an ID3v1 tag and an APE tag at the end. Neither is sound, so
// a length or an average bit rate reckoned from the file's size leaves them
// out.
#pragma once

#include <cstdint>

namespace datatypes {

// The bytes of the open file that are neither tag; 0 when it cannot be told.
uint64_t MPEGAudioBytes(int fd);

}  // namespace datatypes
