// The datatypes' own error codes: they reach IoErr like DOS errors, and
// dos::Fault gives their texts.
#pragma once

#include "platform/exec/types.h"

namespace datatypes {

constexpr LONG DTERROR_UNKNOWN_DATATYPE = 2000;
constexpr LONG DTERROR_COULDNT_SAVE = 2001;
constexpr LONG DTERROR_COULDNT_OPEN = 2002;
constexpr LONG DTERROR_INVALID_DATA = 2008;
// The host's own: a sound cannot play where no sound output can be opened.
constexpr LONG DTERROR_NO_AUDIO_OUTPUT = 2100;

}  // namespace datatypes
