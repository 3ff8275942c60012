// Sound data facts through libmpg123 and libsndfile (declared in
// preview/audio_file_facts.h).
#include "preview/audio_file_facts.h"

#include <mpg123.h>
#include <sndfile.h>
#include <unistd.h>

#include <memory>

#include "platform/datatypes/mpeg_tag_span.h"
#include "platform/dos/files.h"

namespace {

struct Mpg123Deleter {
    void operator()(mpg123_handle* h) const { mpg123_delete(h); }
};

ULONG Milliseconds(long long frames, long long rate) {
    if (frames <= 0 || rate <= 0) return 0;
    const long long ms = frames * 1000 / rate;
    return ms > 0xFFFFFFFFLL ? 0xFFFFFFFFu : ULONG(ms);
}

const char* VersionText(int version) {
    switch (version) {
        case MPG123_1_0: return "1";
        case MPG123_2_0: return "2";
        default: return "2.5";
    }
}

// One decoder handle a thread, kept: making one costs far more than reading a
// file's facts, and a drawer scan reads thousands.
mpg123_handle* FactsHandle() {
    thread_local std::unique_ptr<mpg123_handle, Mpg123Deleter> handle = [] {
        int error = MPG123_OK;
        std::unique_ptr<mpg123_handle, Mpg123Deleter> h(mpg123_new(nullptr, &error));
        if (h) {
            // The tags are read by our own readers: the library would hold a
            // whole ID3v2 tag in memory, as large as the tag claims to be.
            mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0.0);
            // A damaged file must not make the reader search far for a frame.
            mpg123_param(h.get(), MPG123_RESYNC_LIMIT, 4096, 0.0);
        }
        return h;
    }();
    return handle.get();
}

}  // namespace

BOOL ReadMPEGFacts(const std::string& hostPath, MPEGFacts& facts) {
    mpg123_handle* handle = FactsHandle();
    if (!handle) return FALSE;
    int fd = dos::OpenRegularHostFile(hostPath);
    if (fd < 0) return FALSE;
    if (mpg123_open_fd(handle, fd) != MPG123_OK) {
        ::close(fd);
        return FALSE;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    mpg123_frameinfo2 info{};
    const bool read = mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK &&
                      mpg123_info2(handle, &info) == MPG123_OK && info.rate > 0;
    const uint64_t audioBytes = datatypes::MPEGAudioBytes(fd);
    // Without a frame count the library reckons the length from the size:
    // the size of the audio frames alone.
    if (read && audioBytes) mpg123_set_filesize(handle, off_t(audioBytes));
    const off_t samples = read ? mpg123_length(handle) : off_t(-1);
    mpg123_close(handle);
    ::close(fd);
    if (!read) return FALSE;
    facts.hertz = ULONG(info.rate);
    facts.milliseconds = samples > 0 ? Milliseconds(samples, info.rate) : 0;
    facts.kbits = ULONG(info.vbr == MPG123_ABR ? info.abr_rate : info.bitrate);
    if (info.vbr == MPG123_VBR && facts.milliseconds > 0) {
        // The first frame's rate says little of a VBR stream: the average over its frames.
        if (audioBytes) facts.kbits = ULONG(audioBytes * 8 / facts.milliseconds);
    }
    facts.mode = info.mode;
    facts.version = VersionText(info.version);
    facts.layer = info.layer;
    return TRUE;
}

BOOL ReadSoundFileFacts(const std::string& hostPath, SoundFileFacts& facts) {
    int fd = dos::OpenRegularHostFile(hostPath);
    if (fd < 0) return FALSE;
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (file) sf_close(file);
    ::close(fd);
    if (!file) return FALSE;
    if (info.samplerate <= 0) return FALSE;
    facts.hertz = ULONG(info.samplerate);
    facts.milliseconds = Milliseconds(info.frames, info.samplerate);
    return TRUE;
}
