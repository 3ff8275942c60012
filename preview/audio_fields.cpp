// The audio tag block (declared in preview/audio_fields.h).
#include "preview/audio_fields.h"

#include <cstdio>
#include <cstring>

#include "listing/records.h"
#include "preview/info_texts.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

namespace {

// Fills the audio block of a drawer entry record and supplies its texts to the Details columns.
// Tags arrive through the sink from AudioFieldsOf, and SetAudioField finds the member for each in
// a table. Duration, bit rate and sample rate have their own setters, which store the number and
// its text together so the two agree. Writers reach the block through AudioToWrite, while the
// column accessors read it through AudioOf.
constexpr LONG MSG_KBPS = 673, MSG_HZ = 674;

// N is deduced from the array, so the bound follows the field's declared size; a plain pointer
// would not compile.
template <size_t N>
void Put(char (&field)[N], std::string_view text) {
    BoundedCopyN(field, N, text.data(), text.size());
}

// Ties a tag to its member. The accessor returns a bare pointer, which loses the array size, so
// width carries it along.
struct FieldSlot {
    AudioField field;
    char* (*of)(ContentAudio&);
    size_t width;
};
#define ORV_AUDIO_SLOT(F, member) \
    {AudioField::F, [](ContentAudio& a) { return a.member; }, sizeof(ContentAudio::member)}
// SetAudioField ignores a tag without a row here, so a new AudioField needs one to be stored.
constexpr FieldSlot kFieldSlots[] = {
    ORV_AUDIO_SLOT(Comment, cn_CommentTag), ORV_AUDIO_SLOT(Album, cn_Album),
    ORV_AUDIO_SLOT(Composer, cn_Composer),  ORV_AUDIO_SLOT(Genre, cn_Genre),
    ORV_AUDIO_SLOT(Encoder, cn_Encoder),    ORV_AUDIO_SLOT(Title, cn_Title),
    ORV_AUDIO_SLOT(Artist, cn_Artist),      ORV_AUDIO_SLOT(AlbumArtist, cn_AlbumArtist),
    ORV_AUDIO_SLOT(Disc, cn_Disc),          ORV_AUDIO_SLOT(Track, cn_Track),
    ORV_AUDIO_SLOT(Year, cn_Year),
};
#undef ORV_AUDIO_SLOT

std::string NumberWithUnit(ULONG value, LONG unit) {
    return GroupedNumber(QUAD(value)) + " " + Vek_LocaleString(unit);
}

// The accessor captures nothing, so it converts to the plain function pointer in AudioColumn; it
// looks the block up on each call.
#define ORV_AUDIO_COLUMN(id, message, member) \
    {id, message, [](const struct ContentNode& r) { return Field(AudioOf(&r).member); }}
// clang-format off
constexpr AudioColumn kAudioColumns[] = {
    ORV_AUDIO_COLUMN(8, 657, cn_Title),          ORV_AUDIO_COLUMN(9, 658, cn_DurationText),
    ORV_AUDIO_COLUMN(10, 659, cn_Artist),        ORV_AUDIO_COLUMN(11, 660, cn_AlbumArtist),
    ORV_AUDIO_COLUMN(12, 661, cn_Album),         ORV_AUDIO_COLUMN(13, 662, cn_Track),
    ORV_AUDIO_COLUMN(14, 663, cn_Disc),          ORV_AUDIO_COLUMN(15, 664, cn_Year),
    ORV_AUDIO_COLUMN(16, 665, cn_Genre),         ORV_AUDIO_COLUMN(17, 666, cn_CommentTag),
    ORV_AUDIO_COLUMN(18, 667, cn_Composer),      ORV_AUDIO_COLUMN(19, 668, cn_BitRateText),
    ORV_AUDIO_COLUMN(20, 669, cn_SampleRateText), ORV_AUDIO_COLUMN(21, 670, cn_Encoder),
    ORV_AUDIO_COLUMN(22, 671, cn_Mode),          ORV_AUDIO_COLUMN(23, 672, cn_Codec),
};
// clang-format on
#undef ORV_AUDIO_COLUMN

}  // namespace

void SetAudioField(struct ContentNode& record, AudioField field, std::string_view text) {
    // With a block present, an empty text is still written and so clears an earlier value.
    if (text.empty() && !record.cn_Audio) return;  // empty already: no block for nothing
    for (const FieldSlot& slot : kFieldSlots)
        if (slot.field == field) BoundedCopyN(slot.of(AudioToWrite(&record)), slot.width, text.data(), text.size());
}

AudioTagSink AudioFieldsOf(struct ContentNode& record) {
    // The sink keeps a reference, so the record must outlive it.
    return [&record](AudioField field, std::string_view text) { SetAudioField(record, field, text); };
}

std::string AudioDurationText(ULONG milliseconds) {
    // Fractions of a second are dropped and whole days vanish: 65,999 ms gives "1:05", 3,725,000
    // ms gives "1:02:05", and 90,061,000 ms, a little over 25 hours, gives "1:01:01".
    const unsigned long h = (milliseconds / 3600000) % 24, m = (milliseconds / 60000) % 60,
                        s = (milliseconds / 1000) % 60;
    char text[32];
    if (h) std::snprintf(text, sizeof text, "%lu:%02lu:%02lu", h, m, s);
    else std::snprintf(text, sizeof text, "%lu:%02lu", m, s);
    return text;
}

void SetAudioDuration(struct ContentNode& record, ULONG milliseconds) {
    // Unlike an empty tag, a value of 0 is not skipped: it is stored and reads "0:00".
    ContentAudio& audio = AudioToWrite(&record);
    audio.cn_Duration = milliseconds;
    Put(audio.cn_DurationText, AudioDurationText(milliseconds));
}

void SetAudioBitRate(struct ContentNode& record, ULONG kbits) {
    ContentAudio& audio = AudioToWrite(&record);
    audio.cn_BitRate = kbits;
    Put(audio.cn_BitRateText, NumberWithUnit(kbits, MSG_KBPS));
}

void SetAudioSampleRate(struct ContentNode& record, ULONG hertz) {
    ContentAudio& audio = AudioToWrite(&record);
    audio.cn_SampleRate = hertz;
    Put(audio.cn_SampleRateText, NumberWithUnit(hertz, MSG_HZ));
}

// The result points into the constant table, so it stays valid and is not the caller's to free.
const AudioColumn* FindAudioColumn(ULONG columnId) {
    for (const AudioColumn& column : kAudioColumns)
        if (column.columnId == columnId) return &column;
    return nullptr;
}
