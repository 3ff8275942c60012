// ID3v2 tags at the start of an MP3 file: the text frames and the place of
// an APIC cover picture. Versions 2.3 (plain frame sizes) and 2.4 (synchsafe
// frame sizes) are read, an unsynchronised tag (2.3) or frame (2.4) restored
// first; frames are walked from byte 10 while a frame header starts at or
// before byte 2400 of the head given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "preview/audio_tag_sink.h"

// The bytes of the file head the text reader looks at.
constexpr size_t ID3_HEAD_BYTES = 2500;

// The text frames of a tag at the start of head (head bytes only), each
// field found given to sink. Nothing when the head is no ID3v2.3/2.4 tag.
void ParseID3Text(const uint8_t* head, size_t size, const AudioTagSink& sink);

// Takes out the zero byte unsynchronisation put after every FF, block by
// block: a zero that follows an FF ending the last block goes too.
class ID3Resynchroniser {
public:
    // In place; answers the bytes kept.
    size_t Restore(uint8_t* bytes, size_t length);

private:
    bool afterFF_ = false;
};

// The JPEG picture of the first APIC frame whose header starts within the
// first 2500 bytes of the file: where its FF D8 FF marker lies (within the
// frame's first 50 bytes after the encoding byte) and the frame's bytes from
// there. Frame headers are read through read; none gives nothing. In an
// unsynchronised version 3 tag, or an unsynchronised version 4 frame, the
// span starts where the picture is stored and its length counts the bytes
// restored.
std::optional<PictureSpan> FindID3Picture(const ByteReader& read);
