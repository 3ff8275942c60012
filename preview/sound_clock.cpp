// The sound page's clock (declared in preview/sound_clock.h).
#include "preview/sound_clock.h"

#include <algorithm>
#include <cstdio>

namespace {

// The decimal number at text (up to the next non-digit), text moved past it.
LONG LeadingNumber(const char*& text) {
    LONG value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) value = std::min<LONG>(value * 10 + (*text - '0'), 100000000);
    return value;
}

}  // namespace

LONG SoundSecondsOfDuration(const char* text) {
    if (!text) return 0;
    const LONG minutes = LeadingNumber(text);
    if (*text != ':') return minutes * 60;
    ++text;
    return minutes * 60 + LeadingNumber(text);
}

LONG SoundPercentOf(LONG elapsed, LONG total) {
    if (total <= 0 || elapsed <= 0) return 0;
    return LONG(std::min<long long>(100, (long long)elapsed * 100 / total));
}

std::string SoundElapsedText(LONG seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lu:%02lu", static_cast<unsigned long>(seconds / 60),
                  static_cast<unsigned long>(seconds % 60));
    return text;
}
