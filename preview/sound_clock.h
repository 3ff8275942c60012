// The sound page's clock as numbers: the total seconds read from a duration
// text, the played percentage and the "m:ss" of the elapsed time.
#pragma once

#include <string>

#include "platform/exec/types.h"

// "3:07" gives 187; the digits before the first colon are taken as minutes
// (so "1:02:03" gives 62); a text without a colon counts as minutes; "" 0.
LONG SoundSecondsOfDuration(const char* text);
// elapsed × 100 / total, 0 while the total is 0, and never above 100 (a
// total read from an hours text is shorter than the sound).
LONG SoundPercentOf(LONG elapsed, LONG total);
// "%lu:%02lu" of minutes and seconds.
std::string SoundElapsedText(LONG seconds);
