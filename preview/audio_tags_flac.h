// FLAC tags: the Vorbis comments and the JPEG picture of a FLAC file, found
// by walking its metadata blocks. Comment keys are matched without regard to
// case, as Vorbis comments define them; a value runs to the first tab or line
// end and must not be empty.
#pragma once

#include <optional>

#include "preview/audio_tag_sink.h"

// The comments of the first VORBIS_COMMENT block, each field found given to
// sink. Nothing for a file that does not begin "fLaC".
void ParseFLACComments(const ByteReader& read, const AudioTagSink& sink);

// The picture data of the first PICTURE block holding "image/jpeg", clamped
// to its block.
std::optional<PictureSpan> FindFLACPicture(const ByteReader& read);
