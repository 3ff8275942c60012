// Facts of the sound data itself, without decoding the whole file: the MPEG
// stream facts of an MP3 (libmpg123: the first frame's header and a
// Xing/VBRI/Info header or the size of its audio frames where there is none)
// and the length and
// rate of a file libsndfile reads (FLAC, WAV, AIFF).
#pragma once

#include <string>

#include "platform/exec/types.h"

struct MPEGFacts {
    ULONG milliseconds = 0;
    ULONG kbits = 0;
    ULONG hertz = 0;
    LONG mode = -1;          // 0 stereo, 1 joint stereo, 2 dual, 3 mono
    std::string version;     // "1", "2" or "2.5"
    LONG layer = 0;
};
// FALSE when the host file is no MPEG audio stream.
BOOL ReadMPEGFacts(const std::string& hostPath, MPEGFacts& facts);

struct SoundFileFacts {
    ULONG milliseconds = 0;
    ULONG hertz = 0;
};
// FALSE when libsndfile cannot read the host file.
BOOL ReadSoundFileFacts(const std::string& hostPath, SoundFileFacts& facts);
