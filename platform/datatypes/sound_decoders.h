// The decoders of the sound object: interleaved float frames from a host
// file, read a block at a time and rewound to play again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace datatypes {

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    // Up to `frames` frames into out (frames × channels floats); 0 at the end.
    virtual size_t Read(float* out, size_t frames) = 0;
    virtual bool Rewind() = 0;
    int rate = 0;
    int channels = 0;
    uint64_t frames = 0;  // the length; 0 when unknown
};

// libsndfile first, then MPEG audio; nullptr when neither reads the file.
std::unique_ptr<SoundDecoder> OpenSoundDecoder(const std::string& hostPath);

}  // namespace datatypes
