// Sound files for the drawer benches: MP3 files with an ID3v2.3 tag, made
// in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline void AppendBenchId3Frame(std::vector<uint8_t>& out, const char* id, const std::string& text) {
    const std::string payload = std::string(1, '\0') + text;  // ISO-8859-1
    out.insert(out.end(), id, id + 4);
    const uint32_t n = uint32_t(payload.size());
    out.insert(out.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n), 0, 0});
    out.insert(out.end(), payload.begin(), payload.end());
}

// An ID3v2.3 tag (title, artist, album, track) and 200 silent MPEG-1 Layer
// III frames of 128 kbit/s at 44,100 Hz: about five seconds of sound.
inline std::vector<uint8_t> BenchMp3(int i) {
    std::vector<uint8_t> frames;
    AppendBenchId3Frame(frames, "TIT2", "Song number " + std::to_string(i));
    AppendBenchId3Frame(frames, "TPE1", "Artist " + std::to_string(i % 40));
    AppendBenchId3Frame(frames, "TALB", "Album " + std::to_string(i % 150));
    AppendBenchId3Frame(frames, "TRCK", std::to_string(i % 12 + 1));
    const uint32_t n = uint32_t(frames.size());
    std::vector<uint8_t> out;
    out.reserve(10 + frames.size() + 200 * 417);
    for (uint8_t b : {uint8_t('I'), uint8_t('D'), uint8_t('3'), uint8_t(3), uint8_t(0), uint8_t(0),
                      uint8_t(n >> 21 & 0x7F), uint8_t(n >> 14 & 0x7F), uint8_t(n >> 7 & 0x7F), uint8_t(n & 0x7F)})
        out.push_back(b);
    out.insert(out.end(), frames.begin(), frames.end());
    for (int f = 0; f < 200; ++f) {
        const size_t start = out.size();
        out.insert(out.end(), {0xFF, 0xFB, 0x90, 0x00});
        out.resize(start + 417, 0);
    }
    return out;
}
