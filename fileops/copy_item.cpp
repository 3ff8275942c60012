#include "fileops/copy_item.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "fileops/fileops_globals.h"
#include "fileops/progress_window.h"
#include "fileops/same_object.h"
#include "listing/devices.h"
#include "platform/dos/dos.h"
#include "platform/dos/safe_replace.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_record.h"
#include "support/paths.h"

LONG (*CopyItemRead)(BPTR file, APTR buffer, LONG length) = &dos::Read;

namespace {

// A DOS error kept across the clean-up calls that would overwrite it.
LONG FailWith(LONG result, LONG error) {
    dos::SetIoErr(error);
    return result;
}

struct Buffer {
    Buffer() : data(static_cast<UBYTE*>(exec::AllocVec(COPY_BLOCK_SIZE, exec::MEMF_SHARED | exec::MEMF_CLEAR))) {}
    ~Buffer() { exec::FreeVec(data); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    UBYTE* data;
};

struct File {
    explicit File(BPTR f) : handle(f) {}
    ~File() {
        if (handle) dos::Close(handle);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    BOOL Close() {
        if (!handle) return TRUE;
        BPTR h = handle;
        handle = ZERO;
        return dos::Close(h);
    }
    BPTR handle;
};

// The examined object, or nullptr when it is missing.
struct Examined {
    explicit Examined(CONST_STRPTR path)
        : data(dos::ExamineObjectTags({{dos::EX_StringNameInput, path}, {dos::EX_DataFields, dos::EXF_ALL}})) {}
    ~Examined() {
        if (data) dos::FreeDosObject(dos::DOS_EXAMINEDATA, data);
    }
    Examined(const Examined&) = delete;
    Examined& operator=(const Examined&) = delete;
    dos::ExamineData* data;
};

// 0, or the DOS error that keeps the destination from being replaced; the
// Force requester of the paste depends on 222 coming first.
LONG DestinationRefusal(CONST_STRPTR source, CONST_STRPTR destination, bool* exists) {
    Examined existing(destination);
    *exists = existing.data != nullptr;
    if (!existing.data) return 0;
    const ULONG type = existing.data->Type & dos::FSO_TYPE_MASK;
    if (type != dos::FSO_TYPE_FILE) return dos::ERROR_OBJECT_WRONG_TYPE;
    if (existing.data->Protection & dos::FIBF_DELETE) return dos::ERROR_DELETE_PROTECTED;
    if (existing.data->Protection & dos::FIBF_WRITE) return dos::ERROR_WRITE_PROTECTED;
    if (SameObject(source, destination)) return dos::ERROR_OBJECT_EXISTS;
    return 0;
}

// A name for the temporary file beside the destination that nothing uses.
BOOL TemporaryName(CONST_STRPTR destination, STRPTR temp /*[1024]*/) {
    static ULONG counter = 0;
    char drawer[1024], file[128];
    Vek_SplitFilename(destination, drawer, file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".OVcopy-%ld-%lu", static_cast<long>(::getpid()),
                      static_cast<unsigned long>(++counter));
        if (!Vek_JoinFilename(temp, drawer, name)) return FALSE;
        BPTR lock = dos::Lock(temp, dos::SHARED_LOCK);
        if (!lock) return TRUE;
        dos::UnLock(lock);
    }
    return FALSE;
}

void RemoveTemporary(CONST_STRPTR temp) {
    const LONG kept = dos::IoErr();
    dos::SetProtection(temp, 0);
    dos::DeleteFile(temp);
    dos::SetIoErr(kept);
}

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

bool OnNetworkShare(CONST_STRPTR destination) {
    char root[128];
    if (!Vek_GetDeviceRoot(destination, root, sizeof root)) return false;
    return !std::strcmp(root, "FTPMount:") || IsDeviceFTPMount(root) || IsDeviceNetworkShare(root);
}

LONG GiveAttributes(CONST_STRPTR temp, CONST_STRPTR destination, const struct DOSNode* record) {
    if (!record || OnNetworkShare(destination)) return COPY_DONE;
    if (record->dn_CommentSize && record->dn_Comment && record->dn_Comment[0] &&
        !dos::SetComment(temp, record->dn_Comment))
        return COPY_NO_COMMENT;
    const bool preserveDate = Prefs ? Prefs->PreserveFileDate : true;
    if (preserveDate) {
        struct dos::DateStamp stamp;
        if (!dos::SetDate(temp, dos::SecondsToDateStamp(record->dn_Date, &stamp))) return COPY_NO_DATE;
    }
    // Last: a write-protected copy would refuse the other two.
    if (!dos::SetProtection(temp, record->dn_Protection)) return COPY_NO_PROTECTION;
    return COPY_DONE;
}

LONG DeleteSource(CONST_STRPTR source) {
    if (!dos::SetProtection(source, 0)) return COPY_SOURCE_UNPROTECT;
    if (!dos::DeleteFile(source)) return COPY_SOURCE_DELETE;
    return COPY_DONE;
}

}  // namespace

LONG CopyItem(CONST_STRPTR source, CONST_STRPTR destination, const struct DOSNode* record, BOOL progress,
              BOOL deleteSource, BOOL syncFirst) {
    Buffer buffer;
    if (!buffer.data) return FailWith(COPY_NO_BUFFER, dos::ERROR_NO_FREE_STORE);
    Examined examined(source);
    if (!examined.data) return COPY_NO_SOURCE;
    File from(dos::Open(source, dos::MODE_OLDFILE));
    if (!from.handle) return COPY_NO_SOURCE;
    bool replacing = false;
    if (LONG refusal = DestinationRefusal(source, destination, &replacing))
        return FailWith(COPY_NO_DESTINATION, refusal);
    // What a crash may not cost: the file replaced, or the source about to go.
    const bool sync = syncFirst || deleteSource || replacing;
    char temp[1024];
    if (!TemporaryName(destination, temp)) return FailWith(COPY_NO_DESTINATION, dos::ERROR_PATH_TOO_LONG);
    File to(dos::Open(temp, dos::MODE_NEWFILE));
    if (!to.handle) return COPY_NO_DESTINATION;

    LONG result = CopyData(from.handle, to.handle, buffer.data, examined.data->FileSize, progress);
    if (result == COPY_DONE && ((sync && !dos::SyncFile(to.handle)) || !to.Close())) result = COPY_READ_WRITE;
    if (result == COPY_DONE) result = GiveAttributes(temp, destination, record);
    to.Close();
    from.Close();
    if (result == COPY_DONE && !dos::ReplaceFile(temp, destination)) result = COPY_NO_DESTINATION;
    if (result != COPY_DONE) {
        RemoveTemporary(temp);
        return result;
    }
    return deleteSource ? DeleteSource(source) : COPY_DONE;
}
