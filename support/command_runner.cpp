/*
 * Passes a command line to dos::SystemTags with streams opened here, and settles who closes them
 * afterwards. The plain runner puts all three on NIL:. The other catches output and errors in a
 * scratch file and reads them back, or uses the plain runner when that file cannot be created.
 */
#include "support/command_runner.h"

#include "platform/dos/files.h"
#include "platform/dos/objects.h"
#include "platform/dos/system_tags.h"

LONG Vek_SystemTags(CONST_STRPTR command, BOOL asynch) {
    if (!command) return -1;
    const BPTR in = dos::Open("NIL:", dos::MODE_OLDFILE);
    const BPTR out = dos::Open("NIL:", dos::MODE_OLDFILE);
    const BPTR err = dos::Open("NIL:", dos::MODE_OLDFILE);
    // An asynchronous start closes input and output by itself, but the error stream only with
    // NP_CloseError.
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

LONG Vek_SystemTagsMessages(CONST_STRPTR command, CONST_STRPTR scratch, std::string& messages) {
    messages.clear();
    if (!command || !scratch) return -1;
    const BPTR out = dos::Open(scratch, dos::MODE_NEWFILE);
    if (!out) return Vek_SystemTags(command, FALSE);
    const BPTR in = dos::Open("NIL:", dos::MODE_OLDFILE);
    // Output and error share one handle, so both kinds of message land in the one file.
    const LONG result = dos::SystemTags(command, dos::SYS_Input, in, dos::SYS_Output, out, dos::SYS_Error, out,
                                        dos::SYS_Asynch, static_cast<LONG>(FALSE), utility::TAG_END);
    if (in) dos::Close(in);
    // The command wrote through a copy of our handle, so the position moved.
    char text[2001];
    dos::Seek(out, 0, dos::OFFSET_BEGINNING);
    const LONG length = dos::Read(out, text, sizeof text - 1);
    if (length > 0) messages.assign(text, static_cast<size_t>(length));
    while (!messages.empty() && (messages.back() == '\n' || messages.back() == ' ')) messages.pop_back();
    // Closed before it is deleted, since AmigaDOS refuses to delete a file that is still open.
    dos::Close(out);
    dos::DeleteFile(scratch);
    return result;
}
