// Throughput of the audio tag parsers, and the MPEG facts of a 1-second and
// a 100-second MP3.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "preview/audio_file_facts.h"
#include "preview/audio_tags_aiff.h"
#include "preview/audio_tags_flac.h"
#include "preview/audio_tags_id3.h"
#include "preview/audio_fixtures.h"  // tests/preview

namespace {

using namespace audio_fixtures;

Bytes ID3Tag() {
    Bytes tag = ID3Header();
    for (const char* id : {"TIT2", "TPE1", "TALB", "TRCK", "TYER", "TCON", "TPE2", "TCOM"})
        AppendText(tag, id, "Some text of a usual length");
    // The length 14 is given because the payload holds zero bytes, at which a plain C string would
    // end: 1 encoding byte, 3 of language, 4 of empty UTF-16 description (mark and terminator), 6
    // of text. The literal is split after \x01 since the "e" of "eng" would otherwise be read as
    // another hex digit.
    AppendFrame(tag, "COMM", std::string("\x01" "eng\xFF\xFE\0\0\xFF\xFEH\0i\0", 14));
    return tag;
}

// Handing the pointer to DoNotOptimize makes each text count as used, so the compiler cannot drop
// the work of finding it.
const AudioTagSink kCount = [](AudioField, std::string_view text) { benchmark::DoNotOptimize(text.data()); };

// The reader keeps a reference, not a copy: the bytes must outlive it.
ByteReader Over(const Bytes& bytes) {
    return [&bytes](uint64_t offset, void* buffer, size_t size) -> size_t {
        // This also keeps the unsigned subtraction below from wrapping.
        if (offset >= bytes.size()) return 0;
        // A read across the end is cut short: offset 8, size 4 in 10 bytes gives 2.
        const size_t n = std::min<size_t>(size, bytes.size() - offset);
        std::memcpy(buffer, bytes.data() + offset, n);
        return n;
    };
}

void BM_ID3Text(benchmark::State& state) {
    const Bytes tag = ID3Tag();
    for (auto _ : state) ParseID3Text(tag.data(), tag.size(), kCount);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(tag.size()));
}
BENCHMARK(BM_ID3Text);

void BM_FLACComments(benchmark::State& state) {
    Bytes file = FLACHead();
    const Bytes comments = VorbisComments({"TITLE=Some title", "ARTIST=Someone", "ALBUM=An album", "DATE=2021",
                                           "TRACKNUMBER=3/12", "GENRE=Rock", "COMMENT=A comment"});
    AppendBlock(file, 4, comments, true, uint32_t(comments.size()));
    const ByteReader read = Over(file);
    for (auto _ : state) ParseFLACComments(read, kCount);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_FLACComments);

void BM_AIFFText(benchmark::State& state) {
    Bytes file = AIFFHead();
    for (const char* id : {"NAME", "AUTH", "ANNO"}) AppendChunk(file, id, "Some text of a usual length");
    for (auto _ : state) ParseAIFFText(file.data(), file.size(), kCount);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_AIFFText);

// The facts of an MP3 of state.range(0) frames (38 frames a second).
void BM_MPEGFacts(benchmark::State& state) {
    char path[] = "/tmp/orvane-bench-mp3-XXXXXX";
    // mkstemp writes the final name over the X's, so path must be a writable array.
    const int fd = ::mkstemp(path);
    if (fd < 0) return state.SkipWithError("no temporary file");
    ::close(fd);
    Bytes file = ID3Tag();
    AppendMPEGFrames(file, int(state.range(0)));
    // The temporary stream is closed at the end of this statement, so the data is flushed before
    // the timed loop reads the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    for (auto _ : state) {
        MPEGFacts facts;
        benchmark::DoNotOptimize(ReadMPEGFacts(path, facts));
    }
    ::unlink(path);
}
BENCHMARK(BM_MPEGFacts)->Arg(38)->Arg(3800);

}  // namespace

BENCHMARK_MAIN();
