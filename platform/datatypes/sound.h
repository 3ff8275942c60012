// Sound objects: a sound file (WAV, AIFF, FLAC, Ogg and the other formats
// libsndfile reads, and MPEG audio through libmpg123) played through SDL2
// audio with a volume, pause and resume, and a signal to a task at its end.
// The data is decoded while it plays, so a long file takes no more memory
// than a short one.
#pragma once

#include "platform/datatypes/dtobject.h"

namespace exec {
struct Task;
}

namespace datatypes {

// ---- attributes ----------------------------------------------------------
constexpr Tag SDTA_Dummy = DTA_Dummy + 500;
constexpr Tag SDTA_Volume = SDTA_Dummy + 3;          // 0 (silent) to 64 (full)
constexpr Tag SDTA_SignalTask = SDTA_Dummy + 5;      // exec::Task* told at the end of the sound
constexpr Tag SDTA_SignalBitMask = SDTA_Dummy + 6;   // the signals it gets
constexpr Tag SDTA_ReplayPeriod = SDTA_Dummy + 10;   // get: const timeval-like SoundPeriod* (the length)
constexpr Tag SDTA_SamplesPerSec = SDTA_Dummy + 11;  // get: frames a second

// The length of a sound in seconds and microseconds.
struct SoundPeriod {
    ULONG tv_secs;
    ULONG tv_micro;
};

// ---- DTM_TRIGGER commands (STM_PLAY in dtobject.h) ------------------------------
constexpr ULONG STM_PAUSE = 1;
constexpr ULONG STM_STOP = 4;
constexpr ULONG STM_RESUME = 12;

// DTM_TRIGGER's message: {DTM_TRIGGER, GInfo, command, data}.
struct dtTrigger {
    IPTR MethodID;
    APTR dtt_GInfo;
    IPTR dtt_Function;
    APTR dtt_Data;
};

}  // namespace datatypes
