// The tag span of MPEG audio and the sound facts on any bytes. The bytes go
// to a file that lives only in memory. The audio between the tags is never
// more than the file; the facts come from the libraries, read as a drawer
// scan reads them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/memory_file.h"
#include "platform/datatypes/mpeg_tag_span.h"
#include "preview/audio_file_facts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzMemoryFile& file = FuzzFileOf(data, size);
    if (datatypes::MPEGAudioBytes(file.fd) > size) std::abort();
    MPEGFacts mpeg;
    (void)ReadMPEGFacts(file.path, mpeg);
    // libsndfile holds an ID3v2 tag ahead of the sound in memory, as large
    // as it claims: a second's work under the sanitizers for a tag of 256 MB.
    SoundFileFacts sound;
    if (size < 3 || std::memcmp(data, "ID3", 3) != 0) (void)ReadSoundFileFacts(file.path, sound);
    return 0;
}
