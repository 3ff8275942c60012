// The span of MPEG audio between its tags, on files made byte by byte: an
// ID3v2 tag with and without its footer at the start, an APE tag with and
// without its header and an ID3v1 tag at the end. A tag that claims more
// than the file leaves no audio, never a count that wraps.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/datatypes/mpeg_tag_span.h"

// Named: the test files of this folder are compiled together.
namespace tag_span_test {

constexpr uint64_t kFrameBytes = 417, kFrames = 40;

std::string Frames() {
    std::string out;
    for (uint64_t i = 0; i < kFrames; ++i) out += std::string("\xFF\xFB\x90\0", 4) + std::string(kFrameBytes - 4, '\0');
    return out;
}

std::string Synchsafe(uint32_t v) {
    return {char((v >> 21) & 0x7F), char((v >> 14) & 0x7F), char((v >> 7) & 0x7F), char(v & 0x7F)};
}
std::string LittleEndian(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// An ID3v2.4 tag whose size field says `claimed` (the body as given).
std::string ID3v2(uint32_t claimed, size_t body, bool footer) {
    const std::string sizeAndFlags = std::string(1, footer ? '\x10' : '\0') + Synchsafe(claimed);
    std::string tag = "ID3\x04" + std::string(1, '\0') + sizeAndFlags + std::string(body, 'b');
    if (footer) tag += "3DI\x04" + std::string(1, '\0') + sizeAndFlags;
    return tag;
}

// An APEv2 tag whose footer says `claimed` bytes of items and footer.
std::string APE(uint32_t claimed, size_t items, bool header) {
    auto part = [claimed, header](bool isHeader) {
        const uint32_t flags = (header ? 0x80000000u : 0) | (isHeader ? 0x20000000u : 0);
        return "APETAGEX" + LittleEndian(2000) + LittleEndian(claimed) + LittleEndian(1) + LittleEndian(flags) +
               std::string(8, '\0');
    };
    return (header ? part(true) : "") + std::string(items, 'i') + part(false);
}

std::string ID3v1() { return "TAG" + std::string(125, ' '); }

uint64_t AudioBytes(const std::string& file) {
    const int fd = ::memfd_create("mpeg-tag-span", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, file.data(), file.size()), ssize_t(file.size()));
    const uint64_t bytes = datatypes::MPEGAudioBytes(fd);
    ::close(fd);
    return bytes;
}

TEST(MPEGTagSpan, TheTagsAroundTheFramesAreLeftOut) {
    const uint64_t audio = kFrames * kFrameBytes;
    const struct {
        const char* what;
        std::string file;
        uint64_t bytes;
    } cases[] = {
        {"frames alone", Frames(), audio},
        {"ID3v2", ID3v2(100, 100, false) + Frames(), audio},
        {"ID3v2 with its footer", ID3v2(100, 100, true) + Frames(), audio},
        {"ID3v1", Frames() + ID3v1(), audio},
        {"APE with its header, then ID3v1", ID3v2(50, 50, false) + Frames() + APE(32 + 64, 64, true) + ID3v1(), audio},
        {"APE without a header", Frames() + APE(32 + 64, 64, false), audio},
        {"tags alone", ID3v2(20, 20, true) + ID3v1(), 0},
        {"shorter than a tag header", "ID3", 3},
    };
    for (const auto& c : cases) EXPECT_EQ(AudioBytes(c.file), c.bytes) << c.what;
}

TEST(MPEGTagSpan, ATagThatClaimsMoreThanTheFileLeavesNoAudio) {
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"ID3v2", ID3v2(0x0FFFFFFF, 100, false) + Frames()},
        {"ID3v2 one byte past the end", ID3v2(uint32_t(100 + kFrames * kFrameBytes + 1), 100, false) + Frames()},
        {"APE", Frames() + APE(0x7FFFFFFF, 64, false)},
        {"APE with a header past the start", Frames() + APE(uint32_t(kFrames * kFrameBytes + 96 + 1), 64, true)},
    };
    for (const auto& c : cases) EXPECT_EQ(AudioBytes(c.file), 0u) << c.what;
}

}  // namespace tag_span_test
