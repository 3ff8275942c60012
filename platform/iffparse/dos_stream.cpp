// InitIFFasDOS: the stream is a dos file handle.
#include "platform/dos/files.h"
#include "platform/iffparse/internal.h"

namespace iffparse {

namespace {

// Connects an IFF handle to a dos file: InitIFFasDOS installs this hook, which turns read, write
// and seek commands into dos calls on the handle in iff_Stream. Other commands just succeed, so
// opening and closing the file stays with the caller.
IPTR DosHook(utility::Hook*, APTR object, APTR message) {
    auto* iff = static_cast<IFFHandle*>(object);
    auto* cmd = static_cast<IFFStreamCmd*>(message);
    BPTR file = iff->iff_Stream;
    if (file == ZERO) return IPTR(-1);
    switch (cmd->sc_Command) {
        case IFFCMD_READ: {
            // dos::Read may return less than asked before the end: read on.
            LONG total = 0;
            while (total < cmd->sc_NBytes) {
                LONG n = dos::Read(file, static_cast<UBYTE*>(cmd->sc_Buf) + total, cmd->sc_NBytes - total);
                if (n < 0) return IPTR(SIPTR(-1));
                if (n == 0) break;
                total += n;
            }
            return IPTR(total);
        }
        case IFFCMD_WRITE: return IPTR(SIPTR(dos::Write(file, cmd->sc_Buf, cmd->sc_NBytes)));
        // Reduced to 0 or 1, because StreamSeek takes any non-zero answer as failure.
        case IFFCMD_SEEK: return dos::Seek(file, cmd->sc_NBytes, dos::OFFSET_CURRENT) < 0 ? 1 : 0;
        default: return 0;
    }
}

}  // namespace

void InitIFFasDOS(IFFHandle* iff) {
    if (!iff) return;
    iff->iff_Private->ownHook.h_Entry = DosHook;
    InitIFF(iff, LONG(IFFF_RSEEK), &iff->iff_Private->ownHook);
}

}  // namespace iffparse
