// Bytes of small audio files for the tag tests: ID3 frames, FLAC metadata
// blocks and AIFF chunks, built here so each test shows what it feeds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace audio_fixtures {

using Bytes = std::vector<uint8_t>;

inline void Append(Bytes& out, std::string_view bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }
inline void AppendBE32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
inline void AppendLE32(Bytes& out, uint32_t v) {
    for (int shift = 0; shift <= 24; shift += 8) out.push_back(uint8_t(v >> shift));
}

// An ID3v2 header of that major version; its size field is not used by the readers.
inline Bytes ID3Header(uint8_t major = 3) { return {'I', 'D', '3', major, 0, 0, 0, 0, 0x10, 0}; }

// The header's size field made to say what follows the header, as writers
// make it (synchsafe, 7 bits a byte).
inline void SetID3Size(Bytes& tag) {
    const uint32_t size = uint32_t(tag.size() - 10);
    for (int i = 0; i < 4; ++i) tag[size_t(6 + i)] = uint8_t((size >> (7 * (3 - i))) & 0x7F);
}

// A frame whose size field says `size` (the payload as given).
inline void AppendFrame(Bytes& out, std::string_view id, std::string_view payload, uint32_t size) {
    Append(out, id);
    AppendBE32(out, size);
    out.push_back(0);
    out.push_back(0);
    Append(out, payload);
}
inline void AppendFrame(Bytes& out, std::string_view id, std::string_view payload) {
    AppendFrame(out, id, payload, uint32_t(payload.size()));
}
// A text frame with the ISO-8859-1 encoding byte.
inline void AppendText(Bytes& out, std::string_view id, std::string_view text) {
    AppendFrame(out, id, std::string(1, '\0') + std::string(text));
}

// One MPEG-1 Layer III frame of 128 kbit/s at 44100 Hz, stereo, silent.
inline void AppendMPEGFrames(Bytes& out, int count) {
    for (int i = 0; i < count; ++i) {
        const size_t start = out.size();
        out.insert(out.end(), {0xFF, 0xFB, 0x90, 0x00});
        out.resize(start + 417, 0);
    }
}

// A frame like those above whose side information is followed by a Xing
// header counting `frames` frames after it: the mark of a VBR stream.
inline void AppendXingFrame(Bytes& out, uint32_t frames) {
    const size_t start = out.size();
    out.insert(out.end(), {0xFF, 0xFB, 0x90, 0x00});
    out.resize(start + 4 + 32, 0);  // stereo side information
    Append(out, "Xing");
    AppendBE32(out, 1);  // only the frame count follows
    AppendBE32(out, frames);
    out.resize(start + 417, 0);
}

// An ID3v1 tag, the 128 bytes at the end of a file.
inline void AppendID3v1(Bytes& out, std::string_view title) {
    const size_t start = out.size();
    Append(out, "TAG");
    Append(out, title);
    out.resize(start + 128, 0);
}

// An APEv2 tag with its header and one item of `valueBytes` bytes.
inline void AppendAPETag(Bytes& out, size_t valueBytes) {
    Bytes items;
    AppendLE32(items, uint32_t(valueBytes));
    AppendLE32(items, 2);  // binary
    Append(items, "Cover Art (Front)");
    items.push_back(0);
    items.resize(items.size() + valueBytes, 'a');
    auto headerOrFooter = [&](uint32_t flags) {
        Append(out, "APETAGEX");
        AppendLE32(out, 2000);
        AppendLE32(out, uint32_t(items.size() + 32));  // the items and the footer
        AppendLE32(out, 1);
        AppendLE32(out, flags);
        out.resize(out.size() + 8, 0);
    };
    headerOrFooter(0xA0000000u);  // has a header, is the header
    out.insert(out.end(), items.begin(), items.end());
    headerOrFooter(0x80000000u);
}

// "fLaC" and a STREAMINFO block (its contents are not read).
inline Bytes FLACHead() {
    Bytes out;
    Append(out, "fLaC");
    out.insert(out.end(), {0x00, 0x00, 0x00, 0x22});
    out.resize(out.size() + 0x22, 0);
    return out;
}
inline void AppendBlock(Bytes& out, uint8_t type, const Bytes& data, bool last, uint32_t length) {
    out.push_back(uint8_t(type | (last ? 0x80 : 0)));
    out.insert(out.end(), {uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)});
    out.insert(out.end(), data.begin(), data.end());
}
inline Bytes VorbisComments(const std::vector<std::string>& comments) {
    Bytes out;
    const std::string vendor = "reference libFLAC 1.4.2 20221022";
    AppendLE32(out, uint32_t(vendor.size()));
    Append(out, vendor);
    AppendLE32(out, uint32_t(comments.size()));
    for (const std::string& c : comments) {
        AppendLE32(out, uint32_t(c.size()));
        Append(out, c);
    }
    return out;
}
inline Bytes FLACPicture(std::string_view mime, std::string_view description, std::string_view data) {
    Bytes out;
    AppendBE32(out, 3);  // front cover
    AppendBE32(out, uint32_t(mime.size()));
    Append(out, mime);
    AppendBE32(out, uint32_t(description.size()));
    Append(out, description);
    for (int i = 0; i < 4; ++i) AppendBE32(out, 1);
    AppendBE32(out, uint32_t(data.size()));
    Append(out, data);
    return out;
}

// "FORM" .. "AIFF" and an 18-byte COMM chunk.
inline Bytes AIFFHead() {
    Bytes out;
    Append(out, "FORM");
    AppendBE32(out, 0);
    Append(out, "AIFFCOMM");
    AppendBE32(out, 18);
    out.resize(out.size() + 18, 0);
    return out;
}
inline void AppendChunk(Bytes& out, std::string_view id, std::string_view data, uint32_t size) {
    Append(out, id);
    AppendBE32(out, size);
    Append(out, data);
    if (data.size() & 1) out.push_back(0);
}
inline void AppendChunk(Bytes& out, std::string_view id, std::string_view data) {
    AppendChunk(out, id, data, uint32_t(data.size()));
}

// A mono 16-bit PCM WAV of `frames` frames at 8000 Hz.
inline std::string Wav(int frames) {
    std::string out;
    auto le = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char(v >> (8 * i));
    };
    out += "RIFF";
    le(36 + uint32_t(frames) * 2, 4);
    out += "WAVEfmt ";
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(8000, 4);
    le(16000, 4);
    le(2, 2);
    le(16, 2);
    out += "data";
    le(uint32_t(frames) * 2, 4);
    out.append(size_t(frames) * 2, '\x10');
    return out;
}

}  // namespace audio_fixtures
