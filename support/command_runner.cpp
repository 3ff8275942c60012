#include "support/command_runner.h"

#include "platform/dos/files.h"
#include "platform/dos/system_tags.h"

LONG Vek_SystemTags(CONST_STRPTR command, BOOL asynch) {
    if (!command) return -1;
    const BPTR in = dos::Open("NIL:", dos::MODE_OLDFILE);
    const BPTR out = dos::Open("NIL:", dos::MODE_OLDFILE);
    const BPTR err = dos::Open("NIL:", dos::MODE_OLDFILE);
    const LONG result = dos::SystemTags(command, dos::SYS_Input, in, dos::SYS_Output, out, dos::SYS_Error, err,
                                        dos::SYS_Asynch, static_cast<LONG>(asynch ? TRUE : FALSE),
                                        dos::NP_CloseError, static_cast<LONG>(asynch ? TRUE : FALSE),
                                        utility::TAG_END);
    // A process that was started owns its streams; otherwise they are ours.
    if (!asynch || result == -1) {
        for (BPTR file : {in, out, err})
            if (file) dos::Close(file);
    }
    return result;
}
