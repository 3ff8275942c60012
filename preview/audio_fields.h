// The audio tag block of a drawer entry record: the field each tag fills,
// the audio columns with their labels, and the texts of the numbers.
#pragma once

#include <string>
#include <string_view>

#include "platform/exec/types.h"
#include "preview/audio_tag_sink.h"

struct ContentNode;

// The text cut to the field's width less one (at a character boundary).
void SetAudioField(struct ContentNode& record, AudioField field, std::string_view text);
// A sink that fills the record's fields.
AudioTagSink AudioFieldsOf(struct ContentNode& record);

// "h:mm:ss" when the hours (modulo 24) are not 0, else "m:ss".
std::string AudioDurationText(ULONG milliseconds);
// Each number with its text: grouped digits, a blank and "Kbps" / "Hz".
void SetAudioDuration(struct ContentNode& record, ULONG milliseconds);
void SetAudioBitRate(struct ContentNode& record, ULONG kbits);
void SetAudioSampleRate(struct ContentNode& record, ULONG hertz);

// One audio Details column: its id, its label message and the text it shows.
struct AudioColumn {
    ULONG columnId;
    LONG labelMessage;
    std::string_view (*text)(const struct ContentNode& record);
};
// The audio column of that id, or nullptr.
const AudioColumn* FindAudioColumn(ULONG columnId);
