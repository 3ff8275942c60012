// ReadArgs: argument templates for the command line and for every ARexx
// command string.
//
// A template is a comma-separated list of arguments, each a name with
// aliases (ALL=A) and modifiers: /A required, /K keyword needed, /N number,
// /S switch, /T toggle, /M several words, /F the rest of the line.
// The array gets one slot per argument (pointer-sized): a text pointer, a
// pointer to a LONG for /N, a non-zero value for a switch given, a pointer
// to a NULL-terminated array of texts (or LONG pointers for /M/N). Slots of
// arguments not given are left as the caller set them.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

namespace dos {

// The text ReadArgs reads when RDA_Source has no buffer is the process's
// argument line. CS_CurChr advances past what was read.
struct CSource {
    STRPTR CS_Buffer = nullptr;
    LONG CS_Length = 0;
    LONG CS_CurChr = 0;
};

constexpr LONG RDAF_STDIN = 1 << 0;
constexpr LONG RDAF_NOALLOC = 1 << 1;
constexpr LONG RDAF_NOPROMPT = 1 << 2;

struct RDArgsStore;

struct RDArgs {
    CSource RDA_Source;
    IPTR RDA_DAList = 0;
    STRPTR RDA_Buffer = nullptr;
    LONG RDA_BufSiz = 0;
    STRPTR RDA_ExtHelp = nullptr;
    LONG RDA_Flags = 0;
    RDArgsStore* rda_Store = nullptr;  // texts and arrays handed out; freed by FreeArgs
    bool rda_OwnedByReadArgs = false;  // made by ReadArgs itself: FreeArgs frees it
};

// The argument structure of the DOS object allocator (DOS_RDARGS).
RDArgs* AllocRDArgs();
void FreeRDArgs(RDArgs* args);

// Parses with the template into array. Returns args (or a structure of its
// own when args is NULL) or NULL with IoErr set: ERROR_BAD_TEMPLATE,
// ERROR_BAD_NUMBER, ERROR_REQUIRED_ARG_MISSING, ERROR_KEY_NEEDS_ARG,
// ERROR_TOO_MANY_ARGS or ERROR_UNMATCHED_QUOTES. On failure the array is
// not touched.
RDArgs* ReadArgs(CONST_STRPTR argTemplate, IPTR* array, RDArgs* args);
// Frees what ReadArgs handed out (and the structure when ReadArgs made it).
void FreeArgs(RDArgs* args);

// The process's argument line, ending with a line end.
CONST_STRPTR GetArgStr();
// Sets the argument line from a host argv: words that need it are quoted,
// so a file name stays one argument; KEY=value words stay keywords.
void SetProgramArguments(int argc, char** argv);

}  // namespace dos
