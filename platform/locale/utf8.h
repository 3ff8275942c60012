// Small UTF-8 helpers for case changes of names.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace locale {

// Decodes the character at text[pos]; sets len to its byte count (1 for a
// byte that starts no valid sequence, which is returned as itself).
ULONG DecodeUtf8(const std::string& text, size_t pos, size_t& len);
void AppendUtf8(std::string& out, ULONG character);

}  // namespace locale
