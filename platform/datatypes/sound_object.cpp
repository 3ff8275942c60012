// The sound object (declared in platform/datatypes/sound.h): decoded on
// SDL's audio thread while it plays, the volume applied there, and the end
// of the data signalled once to the task that asked. SDL_AUDIODRIVER picks
// the output; "dummy" and "disk" need no sound hardware.
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/datatypes/dterrors.h"
#include "platform/datatypes/dtobject_internal.h"
#include "platform/datatypes/sound.h"
#include "platform/datatypes/sound_decoders.h"
#include "platform/dos/namespace.h"
#include "platform/exec/exec.h"

namespace datatypes {
namespace {

constexpr LONG kFullVolume = 64;
// Frames asked for per callback: at 44100 Hz a block lasts about 46 ms, which is also roughly how
// soon a volume change can be heard.
constexpr Uint16 kBufferFrames = 2048;

// SDL's audio subsystem, started by the first object that plays.
bool StartSDLAudio() {
    static std::once_flag once;
    static bool started = false;
    // The outcome of the first attempt is kept: if SDL fails to start then, later calls return
    // false without trying again.
    std::call_once(once, [] {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program keeps its own
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    });
    return started;
}

// Shared between the caller's thread and SDL's audio thread. decoder_, task_, signals_ and ended_
// are used by the callback, so while a device is open they are changed only under its lock;
// volume_ is atomic and needs none. With no device there is no callback and no lock to take.
class SoundObject final : public DTObjectImpl {
public:
    explicit SoundObject(std::unique_ptr<SoundDecoder> decoder) : decoder_(std::move(decoder)) {
        const uint64_t frames = decoder_->frames, rate = uint64_t(decoder_->rate);
        // Whole seconds first, then the remainder scaled to microseconds: 100000 frames at 44100
        // Hz give 2 s and 11800 * 1000000 / 44100 = 267573. An unknown length of 0 frames gives a
        // zero period.
        period_.tv_secs = ULONG(std::min<uint64_t>(frames / rate, 0xFFFFFFFFu));
        period_.tv_micro = ULONG((frames % rate) * 1000000 / rate);
    }
    // The device must close before the members go, since a running callback still reads decoder_.
    ~SoundObject() override { CloseDevice(); }

    bool Get(Tag tag, IPTR* storage) override {
        switch (tag) {
            case SDTA_Volume: *storage = IPTR(volume_.load()); return true;
            // Hands out a pointer into this object, valid only while the object lives.
            case SDTA_ReplayPeriod: *storage = reinterpret_cast<IPTR>(&period_); return true;
            case SDTA_SamplesPerSec: *storage = IPTR(decoder_->rate); return true;
            case SDTA_SignalTask: *storage = reinterpret_cast<IPTR>(task_); return true;
            case SDTA_SignalBitMask: *storage = signals_; return true;
            case DTA_GroupID: *storage = GID_SOUND; return true;
            default: return false;
        }
    }
    LONG Set(Tag tag, IPTR data) override {
        switch (tag) {
            // Clamped as a signed value, so -5 becomes 0 and 200 becomes 64.
            case SDTA_Volume: volume_ = LONG(std::clamp<SIPTR>(SIPTR(data), 0, kFullVolume)); return 0;
            // Fill signals while SDL holds the same lock, so once this returns the previous task
            // gets no further signal from here.
            case SDTA_SignalTask: WithAudioLocked([&] { task_ = reinterpret_cast<exec::Task*>(data); }); return 0;
            case SDTA_SignalBitMask: WithAudioLocked([&] { signals_ = ULONG(data); }); return 0;
            default: return -1;
        }
    }
    IPTR Method(APTR msg, bool& known) override {
        const auto* m = static_cast<const dtTrigger*>(msg);
        known = m->MethodID == DTM_TRIGGER;
        if (!known) return 0;
        switch (ULONG(m->dtt_Function)) {
            case STM_PLAY: return Play();
            case STM_PAUSE: Pause(true); return TRUE;
            case STM_RESUME: Pause(false); return TRUE;
            // Closing drops the device, so a later STM_RESUME does nothing and STM_PLAY opens a
            // new one from the start.
            case STM_STOP: CloseDevice(); return TRUE;
            default: known = false; return 0;
        }
    }
    bool Encode(ULONG, std::vector<uint8_t>&, long& error) override {
        error = DTERROR_COULDNT_SAVE;
        return false;
    }

private:
    template <typename F>
    void WithAudioLocked(F f) {
        if (device_) SDL_LockAudioDevice(device_);
        f();
        if (device_) SDL_UnlockAudioDevice(device_);
    }

    // From the start, opening the output when there is none.
    IPTR Play() {
        if (!device_ && !OpenDevice()) {
            SetDTError(DTERROR_NO_AUDIO_OUTPUT);
            return FALSE;
        }
        // The callback may be reading from the decoder at this moment, so the rewind and the
        // cleared end flag have to reach it together.
        WithAudioLocked([&] {
            decoder_->Rewind();
            ended_ = false;
        });
        // SDL opens a device paused, so this starts the first play; it also lifts an earlier
        // STM_PAUSE.
        SDL_PauseAudioDevice(device_, 0);
        return TRUE;
    }
    void Pause(bool paused) {
        // A paused device makes no callbacks, so the decoder keeps its place and resuming carries
        // on from there.
        if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
    }
    bool OpenDevice() {
        if (!StartSDLAudio()) return false;
        SDL_AudioSpec want{};
        want.freq = decoder_->rate;
        want.format = AUDIO_F32SYS;
        want.channels = Uint8(decoder_->channels);
        want.samples = kBufferFrames;
        // SDL takes a plain function pointer, so the object travels through userdata; the length
        // arrives in bytes and is passed on as a count of floats.
        want.callback = [](void* self, Uint8* stream, int length) {
            static_cast<SoundObject*>(self)->Fill(reinterpret_cast<float*>(stream), size_t(length) / sizeof(float));
        };
        want.userdata = this;
        // SDL converts to what the output takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        return device_ != 0;
    }
    void CloseDevice() {
        if (!device_) return;
        SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave the callback
        // Zero marks the device as closed, so the destructor can follow STM_STOP without closing
        // it twice.
        device_ = 0;
    }

    // On the audio thread, under SDL's device lock.
    void Fill(float* out, size_t samples) {
        const size_t channels = size_t(decoder_->channels);
        size_t done = 0;
        // A decoder may return fewer frames than asked, so reading goes on until the block is full
        // or a read gives 0.
        while (!ended_ && done < samples) {
            const size_t got = decoder_->Read(out + done, (samples - done) / channels);
            if (got == 0) {
                // Later callbacks skip the loop, which keeps the signal to one per play until Play
                // clears the flag. It is sent when the data runs out, slightly before the last
                // block is heard.
                ended_ = true;
                if (task_ && signals_) exec::Signal(task_, signals_);
                break;
            }
            done += got * channels;
        }
        const float gain = float(volume_.load()) / float(kFullVolume);
        for (size_t i = 0; i < done; ++i) out[i] *= gain;
        // SDL leaves filling the buffer to the callback, so whatever the decoder did not supply
        // must be written as silence.
        std::fill(out + done, out + samples, 0.0f);
    }

    std::unique_ptr<SoundDecoder> decoder_;
    SoundPeriod period_{};
    std::atomic<LONG> volume_{kFullVolume};
    exec::Task* task_ = nullptr;
    ULONG signals_ = 0;
    bool ended_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

DTObjectImpl* NewSoundObject(const DTSource& source, long& error) {
    std::string hostPath;
    if (source.sourceType != DTST_FILE || !dos::AmigaToHostPath(source.name.c_str(), hostPath)) {
        error = DTERROR_COULDNT_OPEN;
        return nullptr;
    }
    std::unique_ptr<SoundDecoder> decoder = OpenSoundDecoder(hostPath);
    if (!decoder) {
        error = DTERROR_UNKNOWN_DATATYPE;
        return nullptr;
    }
    return new SoundObject(std::move(decoder));
}

}  // namespace datatypes
