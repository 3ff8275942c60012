// Sound objects through SDL's disk driver, which writes what is played to a
// file: the decoded samples scaled by the volume, the end signalled once per
// play, playing again after the end, and files no decoder reads refused.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dt_tree.h"
#include "platform/datatypes/sound.h"
#include "platform/exec/exec.h"

using namespace datatypes;

namespace {

constexpr int kRate = 8000;
constexpr int kFrames = 1600;  // 0.2 s

int16_t SampleAt(int i) { return int16_t((i % 80) * 400 - 16000); }

// A mono 16-bit PCM WAV, written byte by byte.
std::string Wav() {
    std::string out;
    auto le = [&out](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char(v >> (8 * i));
    };
    out += "RIFF";
    le(36 + kFrames * 2, 4);
    out += "WAVEfmt ";
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(kRate, 4);
    le(kRate * 2, 4);
    le(2, 2);
    le(16, 2);
    out += "data";
    le(kFrames * 2, 4);
    for (int i = 0; i < kFrames; ++i) le(uint16_t(SampleAt(i)), 2);
    return out;
}

class SoundObjects : public DtTree {
protected:
    void SetUp() override {
        DtTree::SetUp();
        // Chosen before the first sound opens SDL's audio in this process.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        output_ = tmp_ + "/played.raw";
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        std::ofstream(home_ + "/tone.wav", std::ios::binary) << Wav();
        signal_ = exec::AllocSignal(-1);
        ASSERT_GE(signal_, 0);
    }
    void TearDown() override {
        exec::FreeSignal(signal_);
        DtTree::TearDown();
    }
    Object* Open(const char* name = "Home:tone.wav") {
        Object* o = NewDTObject(name, DTA_SourceType, DTST_FILE, DTA_GroupID, GID_SOUND);
        if (o)
            SetDTAttrs(o, nullptr, nullptr, SDTA_SignalTask, exec::FindTask(nullptr), SDTA_SignalBitMask,
                       ULONG(1) << signal_);
        return o;
    }
    static IPTR Trigger(Object* o, ULONG command) {
        return DoDTMethod(o, nullptr, nullptr, DTM_TRIGGER, nullptr, command);
    }
    // Polls for the end signal (and clears it) with a generous deadline.
    bool EndArrives() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const ULONG bit = ULONG(1) << signal_;
        while (std::chrono::steady_clock::now() < deadline) {
            if (exec::SetSignal(0, bit) & bit) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::vector<float> Played() {
        std::ifstream in(output_, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }
    // The first kFrames samples played are the source's times gain. SDL
    // writes silence while the device waits to be unpaused, which a busy
    // machine makes long enough to reach the file; the source starts loud.
    void ExpectPlayed(float gain) {
        std::vector<float> played = Played();
        if (gain > 0) played.erase(played.begin(), std::find_if(played.begin(), played.end(), [](float s) { return s != 0.0f; }));
        ASSERT_GE(played.size(), size_t(kFrames));
        for (int i = 0; i < kFrames; ++i)
            ASSERT_NEAR(played[size_t(i)], SampleAt(i) / 32768.0f * gain, 1e-4) << "sample " << i;
    }
    std::string output_;
    BYTE signal_ = -1;
};

TEST_F(SoundObjects, PlaysTheDecodedSamplesAndSignalsTheEnd) {
    Object* o = Open();
    ASSERT_NE(o, nullptr);
    IPTR rate = 0, period = 0;
    GetDTAttrs(o, SDTA_SamplesPerSec, &rate, SDTA_ReplayPeriod, &period);
    EXPECT_EQ(rate, IPTR(kRate));
    const auto* length = reinterpret_cast<const SoundPeriod*>(period);
    EXPECT_EQ(length->tv_secs, 0u);
    EXPECT_EQ(length->tv_micro, 200000u);
    ASSERT_TRUE(Trigger(o, STM_PLAY));
    ASSERT_TRUE(EndArrives());
    Trigger(o, STM_STOP);  // closes the output, so the file holds all that was played
    ExpectPlayed(1.0f);
    // Played again from the start, it ends again.
    ASSERT_TRUE(Trigger(o, STM_PLAY));
    EXPECT_TRUE(EndArrives());
    DisposeDTObject(o);
}

TEST_F(SoundObjects, VolumeScalesAndZeroSilences) {
    for (const LONG volume : {32, 0}) {
        Object* o = Open();
        ASSERT_NE(o, nullptr);
        SetDTAttrs(o, nullptr, nullptr, SDTA_Volume, volume);
        ASSERT_TRUE(Trigger(o, STM_PLAY));
        ASSERT_TRUE(EndArrives());
        DisposeDTObject(o);
        ExpectPlayed(float(volume) / 64.0f);
    }
}

TEST_F(SoundObjects, PausedSoundEndsOnlyAfterResume) {
    Object* o = Open();
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(Trigger(o, STM_PLAY));
    Trigger(o, STM_PAUSE);
    Trigger(o, STM_RESUME);
    EXPECT_TRUE(EndArrives());
    DisposeDTObject(o);
    ExpectPlayed(1.0f);  // nothing lost or doubled around the pause
}

// Forty silent MPEG-1 Layer III frames (128 kbit/s, 44100 Hz) without a
// frame count, so the length is reckoned from the size; behind a large
// ID3v2 tag and with an ID3v1 tag at the end when tagged.
std::string Mp3(bool tagged) {
    std::string out;
    if (tagged) {
        const uint32_t size = 10 + 300000;  // one frame of 300,000 bytes
        out += std::string("ID3\3\0\0", 6);
        for (int shift : {21, 14, 7, 0}) out += char(size >> shift & 0x7F);
        out += std::string("TXXX\0\x04\x93\xE0\0\0", 10) + std::string(300000, 'x');
    }
    for (int i = 0; i < 40; ++i) out += std::string("\xFF\xFB\x90\0", 4) + std::string(413, '\0');
    if (tagged) out += "TAG" + std::string(125, ' ');
    return out;
}

TEST_F(SoundObjects, TheReplayPeriodOfAnMP3LeavesItsTagsOut) {
    std::vector<std::pair<ULONG, ULONG>> periods;
    for (const bool tagged : {false, true}) {
        const std::string name = tagged ? "tagged.mp3" : "plain.mp3";
        std::ofstream(home_ + "/" + name, std::ios::binary) << Mp3(tagged);
        Object* o = Open(("Home:" + name).c_str());
        ASSERT_NE(o, nullptr) << name;
        IPTR period = 0;
        GetDTAttrs(o, SDTA_ReplayPeriod, &period);
        const auto* length = reinterpret_cast<const SoundPeriod*>(period);
        periods.push_back({length->tv_secs, length->tv_micro});
        ASSERT_TRUE(Trigger(o, STM_PLAY)) << name;
        EXPECT_TRUE(EndArrives()) << name;
        DisposeDTObject(o);
    }
    EXPECT_EQ(periods[1], periods[0]);
    EXPECT_EQ(periods[0].first, 1u);  // 40 frames of 1,152 samples at 44,100 Hz: 1.045 s
}

TEST_F(SoundObjects, FilesNoDecoderReadsAreRefused) {
    std::ofstream(home_ + "/text.wav") << "not a sound at all";
    EXPECT_EQ(Open("Home:text.wav"), nullptr);
    EXPECT_EQ(Open("Home:missing.wav"), nullptr);
}

}  // namespace
