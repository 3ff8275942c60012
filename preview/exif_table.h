// The texts jhead prints and what the EXIF list shows for them: labels of
// the picture facts, value words, IPTC labels and GPS labels, in the order
// they are applied to a line.
#pragma once

#include <cstddef>

#include "platform/exec/types.h"

enum class ExifGroup : UBYTE {
    Label,  // removed from the line; the row's label becomes the message
    Word,   // replaced in place by the message
    Iptc,   // replaced in place by the message
    Gps,    // removed from the line; the row's label becomes the message
};

struct ExifReplacement {
    ExifGroup group;
    const char* key;
    LONG message;
    bool byLocale;  // compared by the locale's collation rather than ignoring case
    bool every;     // every occurrence, not only the first
};

extern const ExifReplacement kExifReplacements[];
extern const size_t kExifReplacementCount;

// Messages the line reader needs by name.
constexpr LONG MSG_EXIF_IPTC_DATA = 1269;
constexpr LONG MSG_EXIF_CAPTION = 1274;
constexpr LONG MSG_EXIF_COMMENT = 1204;
constexpr LONG MSG_EXIF_FILE_NAME = 1176;
