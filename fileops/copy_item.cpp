#include "fileops/copy_item.h"

#include <cstring>

#include "fileops/fileops_globals.h"
#include "fileops/progress_window.h"
#include "fileops/same_object.h"
#include "listing/devices.h"
#include "platform/dos/dos.h"
#include "platform/dos/replacement_files.h"
#include "platform/dos/safe_replace.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_record.h"
#include "support/paths.h"

LONG (*CopyItemRead)(BPTR file, APTR buffer, LONG length) = &dos::Read;
BOOL (*CopyItemSync)(BPTR file) = &dos::SyncFile;

namespace {

// A DOS error kept across the clean-up calls that would overwrite it.
LONG FailWith(LONG result, LONG error) {
    dos::SetIoErr(error);
    return result;
}

// Only a reader put in place of the system's copy needs one.
struct Buffer {
    explicit Buffer(bool needed)
        : data(needed ? static_cast<UBYTE*>(exec::AllocVec(COPY_BLOCK_SIZE, exec::MEMF_SHARED | exec::MEMF_CLEAR))
                      : nullptr),
          missing(needed && !data) {}
    ~Buffer() { exec::FreeVec(data); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    UBYTE* data;
    bool missing;
};

struct File {
    explicit File(BPTR f) : handle(f) {}
    ~File() {
        if (handle) dos::Close(handle);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    BOOL Close() { return handle ? dos::Close(Release()) : TRUE; }
    BPTR Release() {
        BPTR h = handle;
        handle = ZERO;
        return h;
    }
    BPTR handle;
};

void ShowBytes() {
    const UQUAD percent = TotalBytes ? PastedBytes * 100 / TotalBytes : 100;
    ProgressWindowLevel(1, static_cast<LONG>(percent > 100 ? 100 : percent));
}

// The bytes the system is asked to copy at a time when it copies them itself:
// big enough to cost nothing per block, small enough for a lively gauge and
// a prompt Cancel.
constexpr LONG kSystemCopyBlock = 8 << 20;

// One block: through the system when the plain reader reads, else through
// the buffer with the reader put in its place. The bytes copied, 0 at the
// end, -1 on failure.
LONG CopyBlock(BPTR from, BPTR to, UBYTE* buffer) {
    if (CopyItemRead == &dos::Read) return dos::CopyFileBytes(from, to, kSystemCopyBlock);
    const LONG got = CopyItemRead(from, buffer, COPY_BLOCK_SIZE);
    if (got <= 0) return got;
    const LONG put = dos::Write(to, buffer, got);
    if (put == got) return got;
    if (put >= 0) dos::SetIoErr(dos::ERROR_DISK_FULL);
    return -1;
}

// Copies every byte; COPY_DONE, COPY_CANCELLED or COPY_READ_WRITE.
LONG CopyData(BPTR from, BPTR to, UBYTE* buffer, QUAD expected, BOOL progress) {
    QUAD copied = 0;
    for (;;) {
        const LONG got = CopyBlock(from, to, buffer);
        if (got < 0) return COPY_READ_WRITE;
        if (got == 0) break;
        copied += got;
        if (progress) {
            PastedBytes += UQUAD(got);
            ShowBytes();
            if (ProgDone) return COPY_CANCELLED;
        }
    }
    // A file that changed while it was copied gives no trustworthy copy.
    if (expected >= 0 && copied != expected) return FailWith(COPY_READ_WRITE, dos::ERROR_SEEK_ERROR);
    return COPY_DONE;
}

LONG GiveAttributes(BPTR copy, const struct DOSNode* record) {
    if (record->dn_CommentSize && record->dn_Comment && record->dn_Comment[0] &&
        !dos::SetReplacementComment(copy, record->dn_Comment))
        return COPY_NO_COMMENT;
    const bool preserveDate = Prefs ? Prefs->PreserveFileDate : true;
    if (preserveDate) {
        struct dos::DateStamp stamp;
        if (!dos::SetReplacementDate(copy, dos::SecondsToDateStamp(record->dn_Date, &stamp))) return COPY_NO_DATE;
    }
    // Last: a write-protected copy would refuse the other two.
    if (!dos::SetReplacementProtection(copy, record->dn_Protection)) return COPY_NO_PROTECTION;
    return COPY_DONE;
}

LONG DeleteSource(CONST_STRPTR source) {
    if (!dos::SetProtection(source, 0)) return COPY_SOURCE_UNPROTECT;
    if (!dos::DeleteFile(source)) return COPY_SOURCE_DELETE;
    return COPY_DONE;
}

}  // namespace

bool OnNetworkShare(CONST_STRPTR destination) {
    char root[128];
    if (!Vek_GetDeviceRoot(destination, root, sizeof root)) return false;
    return !std::strcmp(root, "FTPMount:") || IsDeviceFTPMount(root) || IsDeviceNetworkShare(root);
}

LONG CopyItem(CONST_STRPTR source, CONST_STRPTR destination, const struct DOSNode* record, BOOL progress,
              BOOL deleteSource, BOOL syncFirst, BOOL newOnly) {
    Buffer buffer(CopyItemRead != &dos::Read);
    if (buffer.missing) return FailWith(COPY_NO_BUFFER, dos::ERROR_NO_FREE_STORE);
    File from(dos::Open(source, dos::MODE_OLDFILE));
    if (!from.handle) return COPY_NO_SOURCE;
    const QUAD size = dos::FileSizeWhenOpened(from.handle);
    if (size < 0) return COPY_NO_SOURCE;
    // The protection checks come before anything is written, so that the
    // paste can offer to force them.
    BOOL replacing = FALSE;
    // A copy given the source's rights is nobody else's to read until then.
    const bool giveAttributes = record && !OnNetworkShare(destination);
    File to(dos::OpenReplacement(destination, !newOnly, &replacing, giveAttributes));
    if (!to.handle) return COPY_NO_DESTINATION;
    if (replacing && SameObject(source, destination)) return FailWith(COPY_NO_DESTINATION, dos::ERROR_OBJECT_EXISTS);
    // What a crash may not cost: the file replaced, or the source about to go.
    const bool sync = syncFirst || deleteSource || replacing;

    LONG result = CopyData(from.handle, to.handle, buffer.data, size, progress);
    if (result == COPY_DONE && giveAttributes) result = GiveAttributes(to.handle, record);
    // Written out with its attributes, before it takes the name.
    if (result == COPY_DONE && sync && !CopyItemSync(to.handle)) result = COPY_READ_WRITE;
    if (result != COPY_DONE) return result;  // the temporary goes with the handle
    if (!dos::CommitReplacement(to.Release())) return COPY_NO_DESTINATION;
    from.Close();
    return deleteSource ? DeleteSource(source) : COPY_DONE;
}
