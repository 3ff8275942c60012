// AmigaDOS wildcard patterns: ? #x [a-z] [~a-z] (a|b) ~x % and the ' escape.
// `*` is an ordinary character, as in file names.
#pragma once

#include <string>
#include <string_view>

#include "platform/exec/types.h"

namespace dos {

// Parses source into the token buffer dest (destLength bytes; the length of
// the source plus 3 is enough, twice the length plus 2 always is).
// Returns 1 when the pattern holds wildcards, 0 when it is plain text, and
// -1 on a malformed pattern (IoErr ERROR_BAD_TEMPLATE) or a buffer that is
// too small (IoErr ERROR_BUFFER_OVERFLOW).
LONG ParsePattern(CONST_STRPTR source, STRPTR dest, LONG destLength);
// As ParsePattern, for matching without regard to case (ASCII and Latin-1
// letters); the source need not be upper-cased first.
LONG ParsePatternNoCase(CONST_STRPTR source, STRPTR dest, LONG destLength);

// TRUE when the whole of string matches the parsed pattern.
BOOL MatchPattern(CONST_STRPTR pattern, CONST_STRPTR string);
BOOL MatchPatternNoCase(CONST_STRPTR pattern, CONST_STRPTR string);

// text with every pattern character escaped by ', so that it matches itself
// only (for a name that goes into a pattern such as "<name>/#?").
std::string EscapePattern(std::string_view text);

}  // namespace dos
