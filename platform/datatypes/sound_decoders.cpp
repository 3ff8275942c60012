// Sound decoders over libsndfile and libmpg123 (declared in
// platform/datatypes/sound_decoders.h).
#include "platform/datatypes/sound_decoders.h"

#include <mpg123.h>
#include <sndfile.h>
#include <unistd.h>

#include "platform/datatypes/mpeg_tag_span.h"
#include "platform/dos/files.h"

namespace datatypes {
namespace {

constexpr int kMaxChannels = 8;

// Owns both the libsndfile handle and the descriptor under it: the file is opened with SF_FALSE,
// so sf_close leaves the descriptor open and the destructor closes it afterwards.
class SndFileDecoder final : public SoundDecoder {
public:
    SndFileDecoder(SNDFILE* file, int fd, const SF_INFO& info) : file_(file), fd_(fd) {
        rate = info.samplerate;
        channels = info.channels;
        frames = info.frames > 0 ? uint64_t(info.frames) : 0;
    }
    ~SndFileDecoder() override {
        sf_close(file_);
        ::close(fd_);
    }
    size_t Read(float* out, size_t n) override {
        const sf_count_t got = sf_readf_float(file_, out, sf_count_t(n));
        // A negative count becomes 0, so the caller sees a failed read as the end of the sound.
        return got > 0 ? size_t(got) : 0;
    }
    bool Rewind() override { return sf_seek(file_, 0, SEEK_SET) == 0; }

private:
    SNDFILE* file_;
    int fd_;
};

// Takes over the handle and descriptor at construction, but Open must succeed before Read: until
// then channels is 0, and Read divides by it.
class MpegDecoder final : public SoundDecoder {
public:
    MpegDecoder(mpg123_handle* handle, int fd) : handle_(handle), fd_(fd) {}
    ~MpegDecoder() override {
        mpg123_close(handle_);
        mpg123_delete(handle_);
        ::close(fd_);
    }
    size_t Read(float* out, size_t n) override {
        size_t done = 0;
        // mpg123 counts bytes, the interface frames: 2048 stereo frames ask for 2048 * 2 * 4 =
        // 16384 bytes, and the count that comes back is divided by 8 again.
        const int status = mpg123_read(handle_, out, n * size_t(channels) * sizeof(float), &done);
        // MPG123_DONE may come with the last bytes, so it still goes on to the count below.
        if (status != MPG123_OK && status != MPG123_DONE && status != MPG123_NEW_FORMAT) return 0;
        return done / (size_t(channels) * sizeof(float));
    }
    bool Rewind() override { return mpg123_seek(handle_, 0, SEEK_SET) >= 0; }
    bool Open() {
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0.0);
        // Limits how far the library searches for an MPEG frame header, so a file holding
        // something else is given up early.
        mpg123_param(handle_, MPG123_RESYNC_LIMIT, 4096, 0.0);
        if (mpg123_open_fd(handle_, fd_) != MPG123_OK) return false;
        long r = 0;
        int ch = 0, encoding = 0;
        if (mpg123_getformat(handle_, &r, &ch, &encoding) != MPG123_OK || r <= 0 || ch <= 0) return false;
        // The format stays fixed from here, so every block has the same frames.
        mpg123_format_none(handle_);
        if (mpg123_format(handle_, r, ch, MPG123_ENC_FLOAT_32) != MPG123_OK) return false;
        rate = int(r);
        channels = ch;
        // Without a frame count the library reckons the length from the
        // size: the size of the audio frames alone, the tags left out.
        if (const uint64_t audioBytes = MPEGAudioBytes(fd_)) mpg123_set_filesize(handle_, off_t(audioBytes));
        const off_t length = mpg123_length(handle_);
        // A negative length means the library could not tell, stored as 0 for unknown.
        frames = length > 0 ? uint64_t(length) : 0;
        return true;
    }

private:
    mpg123_handle* handle_;
    int fd_;
};

std::unique_ptr<SoundDecoder> OpenSndFile(const std::string& hostPath) {
    const int fd = dos::OpenRegularHostFile(hostPath);
    if (fd < 0) return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(fd, SFM_READ, &info, SF_FALSE);
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    // MPEG audio is left to its own decoder, whose length leaves the tags out.
    const bool mpeg = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    // The rate must be above zero because the sound object divides by it. Returning nullptr for
    // MPEG is what sends OpenSoundDecoder on to OpenMpeg.
    if (mpeg || info.samplerate <= 0 || info.channels <= 0 || info.channels > kMaxChannels) {
        sf_close(file);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SndFileDecoder>(file, fd, info);
}

std::unique_ptr<SoundDecoder> OpenMpeg(const std::string& hostPath) {
    const int fd = dos::OpenRegularHostFile(hostPath);
    if (fd < 0) return nullptr;
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) {
        ::close(fd);
        return nullptr;
    }
    // From here the decoder owns the handle and descriptor, so the failing return below releases
    // both through its destructor.
    auto decoder = std::make_unique<MpegDecoder>(handle, fd);
    if (!decoder->Open() || decoder->channels > kMaxChannels) return nullptr;
    return decoder;
}

}  // namespace

std::unique_ptr<SoundDecoder> OpenSoundDecoder(const std::string& hostPath) {
    // Each opener opens the path itself, so the second starts at the beginning of the file
    // whatever the first has read.
    if (auto decoder = OpenSndFile(hostPath)) return decoder;
    return OpenMpeg(hostPath);
}

}  // namespace datatypes
