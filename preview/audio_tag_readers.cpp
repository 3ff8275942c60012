// The audio tag readers and cover-picture writers of MP3, FLAC, WAV and AIFF
// files (declared in preview/preview_services.h). A reader fills only the
// fields it finds; the others keep their values.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "listing/records.h"
#include "platform/dos/files.h"
#include "platform/dos/objects.h"
#include "preview/audio_fields.h"
#include "preview/audio_file_facts.h"
#include "preview/audio_host_file.h"
#include "preview/audio_tags_aiff.h"
#include "preview/audio_tags_flac.h"
#include "preview/audio_tags_id3.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/paths.h"

namespace {

constexpr LONG MSG_STEREO = 675, MSG_CODEC_FORMAT = 679;
// A cover larger than this is taken as damage, not as a picture.
constexpr uint64_t kMaxCoverBytes = 32u << 20;
constexpr size_t kCopyBlock = 64 * 1024;

std::vector<uint8_t> Head(const AudioHostFile& file, size_t size) {
    std::vector<uint8_t> head(size);
    head.resize(file.ReadAt(0, head.data(), head.size()));
    return head;
}

// "MPEG-%lu Layer %lu" with the version as the stream names it ("2.5" too).
std::string CodecText(const MPEGFacts& facts) {
    std::string text = Vek_LocaleString(MSG_CODEC_FORMAT);
    for (const std::string& value : {facts.version, std::to_string(facts.layer)}) {
        const size_t at = text.find("%lu");
        if (at == std::string::npos) break;
        text.replace(at, 3, value);
    }
    return text;
}

BOOL GetTagsMPEGA(ContentNode& record, const AudioHostFile& file) {
    MPEGFacts facts;
    if (!file.IsOpen() || !ReadMPEGFacts(file.HostPath(), facts)) return FALSE;
    SetAudioDuration(record, facts.milliseconds);
    SetAudioBitRate(record, facts.kbits);
    SetAudioSampleRate(record, facts.hertz);
    if (facts.mode >= 0 && facts.mode <= 3) {
        const std::string mode = Vek_LocaleString(MSG_STEREO + facts.mode);
        BoundedCopyN(AudioToWrite(&record).cn_Mode, sizeof(ContentAudio::cn_Mode), mode.data(), mode.size());
    }
    const std::string codec = CodecText(facts);
    BoundedCopyN(AudioToWrite(&record).cn_Codec, sizeof(ContentAudio::cn_Codec), codec.data(), codec.size());
    return TRUE;
}

// Duration and sample rate of the formats libsndfile reads.
void GetTagsSoundFile(ContentNode& record, const AudioHostFile& file) {
    SoundFileFacts facts;
    if (!file.IsOpen() || !ReadSoundFileFacts(file.HostPath(), facts)) return;
    SetAudioDuration(record, facts.milliseconds);
    SetAudioSampleRate(record, facts.hertz);
}

// Copies at most length bytes of the source from offset into OV_MP3Pic
// (bytes restored when the span is unsynchronised); FALSE (and no file
// left) when it cannot be written whole.
bool WriteCover(const AudioHostFile& source, const PictureSpan& span) {
    const uint64_t offset = span.offset;
    if (offset >= source.Size()) return false;
    const uint64_t length = std::min({span.length, source.Size() - offset, kMaxCoverBytes});
    if (length == 0) return false;
    BPTR out = dos::Open(OV_MP3Pic, dos::MODE_NEWFILE);
    if (!out) return false;
    std::vector<uint8_t> block(kCopyBlock);
    ID3Resynchroniser restore;
    bool ok = true;
    for (uint64_t read = 0, done = 0; ok && done < length;) {
        const size_t want = size_t(std::min<uint64_t>(block.size(), length - done));
        const size_t got = source.ReadAt(offset + read, block.data(), want);
        read += got;
        const size_t kept = span.unsynchronised ? restore.Restore(block.data(), got) : got;
        ok = got == want && dos::Write(out, block.data(), LONG(kept)) == LONG(kept);
        done += kept;
    }
    ok = dos::Close(out) && ok;
    if (!ok) dos::DeleteFile(OV_MP3Pic);
    return ok;
}

// "Folder.jpg", else "Cover.jpg", of the file's drawer copied to OV_MP3Pic.
bool CopyDrawerCover(const ContentNode& record) {
    char drawer[VEK_PATH_SIZE], name[VEK_NAME_SIZE], cover[VEK_PATH_SIZE];
    Vek_SplitFilename(ContentPath(&record), drawer, name);
    for (const char* file : {"Folder.jpg", "Cover.jpg"}) {
        if (!Vek_JoinFilename(cover, drawer, file) || !Vek_FileExists(cover)) continue;
        const AudioHostFile picture(cover);
        if (picture.IsOpen() && WriteCover(picture, PictureSpan{0, picture.Size()})) return true;
    }
    return false;
}

template <typename Find>
BOOL GetCover(ContentNode* record, Find find) {
    dos::DeleteFile(OV_MP3Pic);
    if (!record) return FALSE;
    if (CopyDrawerCover(*record)) return TRUE;
    const AudioHostFile file(ContentPath(record));
    if (!file.IsOpen()) return FALSE;
    const std::optional<PictureSpan> span = find(file.Reader());
    return span && WriteCover(file, *span) ? TRUE : FALSE;
}

}  // namespace

BOOL GetMP3Tags(struct ContentNode* record) {
    if (!record) return TRUE;
    const AudioHostFile file(ContentPath(record));
    GetTagsMPEGA(*record, file);
    const std::vector<uint8_t> head = Head(file, ID3_HEAD_BYTES);
    ParseID3Text(head.data(), head.size(), AudioFieldsOf(*record));
    return TRUE;
}

BOOL GetFLACTags(struct ContentNode* record) {
    if (!record) return TRUE;
    const AudioHostFile file(ContentPath(record));
    if (!file.IsOpen()) return TRUE;
    GetTagsSoundFile(*record, file);
    ParseFLACComments(file.Reader(), AudioFieldsOf(*record));
    return TRUE;
}

// WAV files carry no text tags here: only the length and rate are read.
BOOL GetWAVTags(struct ContentNode* record) {
    if (!record) return TRUE;
    const AudioHostFile file(ContentPath(record));
    GetTagsSoundFile(*record, file);
    return TRUE;
}

BOOL GetAIFFTags(struct ContentNode* record) {
    if (!record) return TRUE;
    const AudioHostFile file(ContentPath(record));
    if (!file.IsOpen()) return TRUE;
    GetTagsSoundFile(*record, file);
    const std::vector<uint8_t> head = Head(file, AIFF_HEAD_BYTES);
    ParseAIFFText(head.data(), head.size(), AudioFieldsOf(*record));
    return TRUE;
}

BOOL GetTagsID3_APIC(struct ContentNode* record) { return GetCover(record, FindID3Picture); }

BOOL GetTagsFLAC_Picture(struct ContentNode* record) { return GetCover(record, FindFLACPicture); }
