// AIFF text chunks: NAME, AUTH, ANNO and the first comment of COMT, read
// from the first 1024 bytes of a FORM AIFF file. The chunk walk starts at
// the first chunk after the form type and ends at SSND or when a chunk
// header would start past byte 924.
#pragma once

#include <cstddef>
#include <cstdint>

#include "preview/audio_tag_sink.h"

// The bytes of the file head the reader looks at.
constexpr size_t AIFF_HEAD_BYTES = 1024;

// The text chunks of a head (at most AIFF_HEAD_BYTES are looked at), each
// field found given to sink. Nothing for anything but FORM AIFF.
void ParseAIFFText(const uint8_t* head, size_t size, const AudioTagSink& sink);
