// The tag readers on files: small sound files written by libsndfile or built
// byte by byte fill a record's fields and texts, covers land in OV_MP3Pic,
// and a field a file does not carry keeps its value.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/private_system_tree.h"
#include "listing/records.h"
#include "preview/audio_fields.h"
#include "preview/audio_file_facts.h"
#include "preview/preview_services.h"
#include "audio_fixtures.h"

namespace {

using namespace audio_fixtures;

class AudioReaders : public PrivateSystemTree {
protected:
    AudioReaders() : PrivateSystemTree("audiotags") {}
    void SetUp() override {
        PrivateSystemTree::SetUp();
        std::strcpy(OV_MP3Pic, "Home:cover.out");
    }
    void TearDown() override {
        OV_MP3Pic[0] = 0;
        PrivateSystemTree::TearDown();
    }

    void Write(const std::string& name, const Bytes& bytes) {
        std::ofstream(home_ + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void Write(const std::string& name, const std::string& text) { Write(name, Bytes(text.begin(), text.end())); }
    std::string Cover() {
        std::ifstream in(home_ + "/cover.out", std::ios::binary);
        return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<none>";
    }
    // The cover read from a song of that tag and a few frames; "<none>" for none.
    std::string CoverOfSong(const std::string& name, Bytes tag) {
        SetID3Size(tag);
        AppendMPEGFrames(tag, 4);
        Write(name, tag);
        struct ContentNode r = Record(name);
        EXPECT_TRUE(GetTagsID3_APIC(&r)) << name;
        return Cover();
    }
    // A second of a 440 Hz-ish ramp, mono 16-bit, with a title where the format keeps one.
    void WriteSound(const std::string& name, int format, int rate, int seconds, const char* title) {
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = 1;
        info.format = format;
        SNDFILE* f = sf_open((home_ + "/" + name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        if (title) sf_set_string(f, SF_STR_TITLE, title);
        std::vector<short> samples(size_t(rate) * size_t(seconds));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = short((i % 100) * 300);
        sf_write_short(f, samples.data(), sf_count_t(samples.size()));
        sf_close(f);
    }
    struct ContentNode Record(const std::string& name) {
        struct ContentNode r{};
        SetContentPath(&r, ("Home:" + name).c_str());
        return r;
    }
    static Bytes MP3(const std::string& apic = "") {
        Bytes file = ID3Header();
        AppendText(file, "TIT2", "Song");
        AppendText(file, "TRCK", "3/12");
        AppendText(file, "TYER", "2021-03-14 long");
        if (!apic.empty()) AppendFrame(file, "APIC", std::string("\0image/jpeg\0\x03\0", 14) + apic);
        file.resize(file.size() + 64, 0);  // padding behind the frames
        SetID3Size(file);
        AppendMPEGFrames(file, 40);
        return file;
    }
};

TEST(AudioTexts, DurationsAndNumbers) {
    const struct {
        ULONG ms;
        const char* text;
    } durations[] = {{3725000, "1:02:05"}, {3599000, "59:59"}, {25 * 3600000, "1:00:00"}, {0, "0:00"}, {61500, "1:01"}};
    for (const auto& d : durations) EXPECT_EQ(AudioDurationText(d.ms), d.text) << d.ms;
    struct ContentNode r{};
    SetAudioBitRate(r, 1411);
    SetAudioSampleRate(r, 44100);
    EXPECT_STREQ(AudioOf(&r).cn_SampleRateText, "44,100 Hz");
    EXPECT_STREQ(AudioOf(&r).cn_BitRateText, "1,411 Kbp");  // cut to the field
    EXPECT_EQ(AudioOf(&r).cn_BitRate, 1411u);
}

TEST_F(AudioReaders, MP3TagsAndStreamFacts) {
    Write("song.mp3", MP3());
    struct ContentNode r = Record("song.mp3");
    std::strcpy(AudioToWrite(&r).cn_Genre, "kept");
    EXPECT_TRUE(GetMP3Tags(&r));
    EXPECT_STREQ(AudioOf(&r).cn_Title, "Song");
    EXPECT_STREQ(AudioOf(&r).cn_Track, "3/12");
    EXPECT_STREQ(AudioOf(&r).cn_Year, "2021-03-1");  // cut to nine characters
    EXPECT_STREQ(AudioOf(&r).cn_Genre, "kept");
    EXPECT_STREQ(AudioOf(&r).cn_DurationText, "0:01");
    EXPECT_NEAR(double(AudioOf(&r).cn_Duration), 1045.0, 30.0);
    EXPECT_STREQ(AudioOf(&r).cn_BitRateText, "128 Kbps");
    EXPECT_STREQ(AudioOf(&r).cn_SampleRateText, "44,100 Hz");
    EXPECT_STREQ(AudioOf(&r).cn_Mode, "Stereo");
    EXPECT_STREQ(AudioOf(&r).cn_Codec, "MPEG-1 Layer 3");

    struct ContentNode missing = Record("gone.mp3");
    EXPECT_TRUE(GetMP3Tags(&missing));
    EXPECT_STREQ(AudioOf(&missing).cn_Title, "");
}

// Each channel mode of the frames is named, mono the last of them.
TEST_F(AudioReaders, TheChannelModeOfTheFramesIsNamed) {
    const struct {
        UBYTE modeBits;  // the top two bits of the header's fourth byte
        const char* text;
    } modes[] = {{0x00, "Stereo"}, {0x40, "Joint stereo"}, {0x80, "Dual"}, {0xC0, "Mono"}};
    for (const auto& m : modes) {
        Bytes file;
        for (int i = 0; i < 40; ++i) {
            const size_t start = file.size();
            file.insert(file.end(), {0xFF, 0xFB, 0x90, m.modeBits});
            file.resize(start + 417, 0);
        }
        Write("mode.mp3", file);
        struct ContentNode r = Record("mode.mp3");
        EXPECT_TRUE(GetMP3Tags(&r));
        EXPECT_STREQ(AudioOf(&r).cn_Mode, m.text) << int(m.modeBits);
    }
}

// A large cover in the ID3v2 tag, and an APE and an ID3v1 tag behind the
// frames: the length and the average rate are those of the 40 frames alone,
// with a frame count (VBR) and without one (CBR, reckoned from the size).
TEST_F(AudioReaders, TheTagsAroundTheFramesAreNoSound) {
    Bytes tag = ID3Header();
    AppendText(tag, "TIT2", "Covered");
    AppendFrame(tag, "APIC", std::string("\0image/jpeg\0\x03\0\xFF\xD8\xFF\xE0", 18) + std::string(300000, 'j'));
    SetID3Size(tag);
    Bytes cbr = tag;
    AppendMPEGFrames(cbr, 40);
    AppendAPETag(cbr, 100000);
    AppendID3v1(cbr, "old title");
    Write("cbr.mp3", cbr);
    Bytes vbr = tag;
    AppendXingFrame(vbr, 40);
    AppendMPEGFrames(vbr, 40);
    Write("vbr.mp3", vbr);

    for (const char* name : {"cbr.mp3", "vbr.mp3"}) {
        struct ContentNode r = Record(name);
        EXPECT_TRUE(GetMP3Tags(&r));
        EXPECT_STREQ(AudioOf(&r).cn_Title, "Covered") << name;
        EXPECT_STREQ(AudioOf(&r).cn_DurationText, "0:01") << name;
        EXPECT_NEAR(double(AudioOf(&r).cn_Duration), 1045.0, 30.0) << name;
        EXPECT_NEAR(double(AudioOf(&r).cn_BitRate), 128.0, 5.0) << name;
    }
}

// A file named as MP3 with a tag but no sound claims no stream: no mode,
// codec, rate or play time, only the tag's texts.
TEST_F(AudioReaders, ATagWithoutFramesGivesNoStreamFacts) {
    Bytes tag = ID3Header();
    AppendText(tag, "TIT2", "Silent");
    SetID3Size(tag);
    tag.resize(tag.size() + 8000, 0);
    Write("silent.mp3", tag);
    struct ContentNode r = Record("silent.mp3");
    EXPECT_TRUE(GetMP3Tags(&r));
    EXPECT_STREQ(AudioOf(&r).cn_Title, "Silent");
    EXPECT_STREQ(AudioOf(&r).cn_Mode, "");
    EXPECT_STREQ(AudioOf(&r).cn_Codec, "");
    EXPECT_EQ(AudioOf(&r).cn_SampleRate, 0u);
    EXPECT_EQ(AudioOf(&r).cn_Duration, 0u);
}

// A tag at the end that claims more than the whole file leaves the frames'
// play time as it is, never one reckoned from a count that wrapped.
TEST_F(AudioReaders, ATagClaimingMoreThanTheFileLeavesThePlayTime) {
    Bytes file;
    AppendMPEGFrames(file, 40);
    Append(file, "APETAGEX");
    for (const uint32_t field : {2000u, 0x7FFFFFFFu, 1u, 0u}) AppendLE32(file, field);
    file.resize(file.size() + 8, 0);
    Write("claims.mp3", file);
    struct ContentNode r = Record("claims.mp3");
    EXPECT_TRUE(GetMP3Tags(&r));
    EXPECT_STREQ(AudioOf(&r).cn_DurationText, "0:01");
    EXPECT_NEAR(double(AudioOf(&r).cn_Duration), 1045.0, 30.0);
}

// The stream facts pass over the ID3v2 tag, read by our own reader, and
// never hold it: a tag claiming 200 MB (a sparse file here) added as much to
// the memory of the reader, in every scan of its drawer.
TEST_F(AudioReaders, TheStreamFactsPassOverALargeTagWithoutHoldingIt) {
    constexpr uint32_t kTagBytes = 200u << 20;
    Bytes head = ID3Header();
    for (int i = 0; i < 4; ++i) head[size_t(6 + i)] = uint8_t((kTagBytes >> (7 * (3 - i))) & 0x7F);
    Bytes frames;
    AppendMPEGFrames(frames, 40);
    const std::string path = home_ + "/big tag.mp3";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
        out.seekp(std::streamoff(head.size() + kTagBytes));
        out.write(reinterpret_cast<const char*>(frames.data()), std::streamsize(frames.size()));
    }
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        MPEGFacts facts;
        const bool read = ReadMPEGFacts(path, facts) && facts.milliseconds > 1000 && facts.milliseconds < 1100;
        _exit(read ? 0 : 1);
    }
    int status = 0;
    rusage used{};
    ASSERT_EQ(wait4(child, &status, 0, &used), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the 40 frames' facts";
    EXPECT_LT(used.ru_maxrss, self.ru_maxrss + 100 * 1024) << "KB held";
}

TEST_F(AudioReaders, SoundFileFormatsGiveLengthRateAndTitle) {
    WriteSound("a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 3, nullptr);
    WriteSound("a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 2, "Flac title");
    WriteSound("a.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 11025, 1, nullptr);
    const struct {
        const char* name;
        BOOL (*read)(struct ContentNode*);
        const char* duration;
        const char* rate;
        const char* title;
    } cases[] = {{"a.wav", GetWAVTags, "0:03", "8,000 Hz", ""},
                 {"a.flac", GetFLACTags, "0:02", "22,050 Hz", "Flac title"},
                 {"a.aiff", GetAIFFTags, "0:01", "11,025 Hz", ""}};
    for (const auto& c : cases) {
        struct ContentNode r = Record(c.name);
        EXPECT_TRUE(c.read(&r));
        EXPECT_STREQ(AudioOf(&r).cn_DurationText, c.duration) << c.name;
        EXPECT_STREQ(AudioOf(&r).cn_SampleRateText, c.rate) << c.name;
        EXPECT_STREQ(AudioOf(&r).cn_Title, c.title) << c.name;
    }
}

TEST_F(AudioReaders, AIFFTextChunksOnAFile) {
    Bytes file = AIFFHead();
    AppendChunk(file, "NAME", "Intro");
    AppendChunk(file, "AUTH", "Someone");
    AppendChunk(file, "SSND", std::string(8, '\0'));
    Write("t.aiff", file);
    struct ContentNode r = Record("t.aiff");
    EXPECT_TRUE(GetAIFFTags(&r));
    EXPECT_STREQ(AudioOf(&r).cn_Title, "Intro");
    EXPECT_STREQ(AudioOf(&r).cn_Artist, "Someone");
}

TEST_F(AudioReaders, CoversComeFromTheDrawerFirstThenTheFile) {
    const std::string jpeg = "\xFF\xD8\xFF\xE0 embedded picture";
    Write("song.mp3", MP3(jpeg));
    Bytes flac = FLACHead();
    const Bytes picture = FLACPicture("image/jpeg", "", jpeg);
    AppendBlock(flac, 6, picture, true, uint32_t(picture.size()));
    Write("song.flac", flac);
    struct ContentNode mp3 = Record("song.mp3"), fl = Record("song.flac");

    EXPECT_TRUE(GetTagsID3_APIC(&mp3));
    EXPECT_EQ(Cover(), jpeg);
    Write("cover.out", std::string("stale"));
    EXPECT_TRUE(GetTagsFLAC_Picture(&fl));
    EXPECT_EQ(Cover(), jpeg);

    Write("Cover.jpg", std::string());  // an empty picture file is passed over
    EXPECT_TRUE(GetTagsID3_APIC(&mp3));
    EXPECT_EQ(Cover(), jpeg);
    Write("Cover.jpg", std::string("cover file"));
    EXPECT_TRUE(GetTagsID3_APIC(&mp3));
    EXPECT_EQ(Cover(), "cover file");
    Write("Folder.jpg", std::string("folder file"));
    EXPECT_TRUE(GetTagsFLAC_Picture(&fl));
    EXPECT_EQ(Cover(), "folder file");
}

TEST_F(AudioReaders, AFailedCoverLeavesNoEarlierPicture) {
    Write("plain.mp3", MP3());
    Write("cover.out", std::string("earlier cover"));
    struct ContentNode r = Record("plain.mp3");
    EXPECT_FALSE(GetTagsID3_APIC(&r));
    EXPECT_EQ(Cover(), "<none>");

    Bytes hostile = ID3Header();  // claims a 4 GB picture; the file holds a few bytes
    AppendFrame(hostile, "APIC", std::string("\0\xFF\xD8\xFF\xE0", 5), 0xFFFFFFF0u);
    Write("hostile.mp3", hostile);
    struct ContentNode h = Record("hostile.mp3");
    EXPECT_TRUE(GetTagsID3_APIC(&h));
    EXPECT_EQ(Cover(), "\xFF\xD8\xFF\xE0");
}

// A version 3 tag stored unsynchronised (a zero after every FF): the cover
// is the picture as it was before, its FF 00 and FF E0 pairs whole, through
// copy blocks that may end between an FF and the zero put after it.
TEST_F(AudioReaders, AnUnsynchronisedTagGivesItsCoverRestored) {
    std::string jpeg = "\xFF\xD8\xFF\xE0";
    for (int i = 0; jpeg.size() < 150000; ++i) jpeg += "\xFF\x00\xE1\xFF\xFF"[i % 5];
    Bytes restored = ID3Header();
    AppendFrame(restored, "TXXX", std::string("\0\xFF\xFF\0", 4));
    AppendFrame(restored, "APIC", std::string("\0image/jpeg\0\x03\0", 14) + jpeg);
    Bytes tag(restored.begin(), restored.begin() + 10);
    for (size_t i = 10; i < restored.size(); ++i) {
        tag.push_back(restored[i]);
        if (restored[i] == 0xFF) tag.push_back(0);
    }
    tag[5] = 0x80;
    EXPECT_EQ(CoverOfSong("unsynced.mp3", tag), jpeg);
}

// Version 4 marks the frame itself, and its size counts the bytes stored:
// the cover ends where the frame does, not that many restored bytes later.
TEST_F(AudioReaders, AnUnsynchronisedVersion4FrameGivesItsCoverRestored) {
    std::string jpeg = "\xFF\xD8\xFF\xE0";
    for (int i = 0; jpeg.size() < 5000; ++i) jpeg += "\xFF\x00\xE1\xFF\xFF"[i % 5];
    // A zero only where an FF is followed by an FF, E0 or more, or zero, as writers put it.
    const std::string payload = std::string("\0image/jpeg\0\x03\0", 14) + jpeg;
    std::string stored;
    for (size_t i = 0; i < payload.size(); ++i) {
        stored += payload[i];
        const uint8_t next = i + 1 < payload.size() ? uint8_t(payload[i + 1]) : 0;
        if (uint8_t(payload[i]) == 0xFF && (next >= 0xE0 || next == 0)) stored += '\0';
    }
    Bytes tag = ID3Header(4);
    Append(tag, "APIC");
    for (int i = 3; i >= 0; --i) tag.push_back(uint8_t((stored.size() >> (7 * i)) & 0x7F));
    tag.push_back(0);
    tag.push_back(0x02);  // this frame unsynchronised
    Append(tag, stored);
    EXPECT_EQ(CoverOfSong("unsynced4.mp3", tag), jpeg);
}

}  // namespace
