/*
 * Keeps the list of cut or copied entries and moves it to and from a clipboard unit as one IFF
 * form. A write runs CCP_OpenClipboard, CCP_WriteClipboard and CCP_CloseClipboard, with Encode
 * laying out each record; a read goes through ReadChunks, ReadRecord and Decode, and
 * CCP_ReadWholeClipboard bundles its steps. The IFF handle is kept until CCP_FreeClipboard, while
 * the stream lasts from one open to the next close. Both directions share ClipboardList and
 * ClipCount, and the writer stores ClipCount as it stands without counting the list.
 */
#include "fileops/clipboard.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "fileops/fileops_messages.h"
#include "listing/lists_setup.h"
#include "platform/dos/dos.h"
#include "platform/exec/exec.h"
#include "platform/iffparse/iffparse.h"
#include "support/bounded_copy.h"

struct ClipboardNode* ClipboardNode = nullptr;
LONG ClipCount = 0;
BOOL ClipExists = FALSE;
ULONG ClipUnit = 42;
char ClipPath[1024] = "";
char ClipPathEP[1024] = "";

namespace {

using namespace iffparse;

constexpr LONG ID_FTXT = MAKE_ID('F', 'T', 'X', 'T');
constexpr LONG ID_CHRS = MAKE_ID('C', 'H', 'R', 'S');
constexpr LONG ID_CCNT = MAKE_ID('C', 'C', 'N', 'T');
constexpr LONG ID_CLPS = MAKE_ID('C', 'L', 'P', 'S');

IFFHandle* ClipHandle = nullptr;
ClipboardHandle* ClipStream = nullptr;
// True from a successful OpenIFF until CCP_CloseClipboard, which uses it to call CloseIFF only on
// an open handle.
bool IffOpen = false;
ClipboardUnitLock* UnitLock = nullptr;

// ---- the record's stream form --------------------------------------------------

void Put16(UBYTE* p, ULONG v) { p[0] = UBYTE(v >> 8), p[1] = UBYTE(v); }
// Stored high byte first whatever the machine: 0x12345678 becomes 12 34 56 78. The UBYTE casts in
// Put16 drop the upper bits, so the low half needs no mask.
void Put32(UBYTE* p, ULONG v) { Put16(p, v >> 16), Put16(p + 2, v); }
void Put64(UBYTE* p, UQUAD v) { Put32(p, ULONG(v >> 32)), Put32(p + 4, ULONG(v)); }
ULONG Get16(const UBYTE* p) { return ULONG(p[0]) << 8 | p[1]; }
ULONG Get32(const UBYTE* p) { return Get16(p) << 16 | Get16(p + 2); }
UQUAD Get64(const UBYTE* p) { return UQUAD(Get32(p)) << 32 | Get32(p + 4); }

// A text field at its full width; what is read is ended within the field.
void PutText(UBYTE* p, const char* text, size_t width) { std::memcpy(p, text, width); }
// The last byte is given up for the terminator, so a stored field filled to its full width loses
// its final character.
void GetText(char* text, const UBYTE* p, size_t width) {
    std::memcpy(text, p, width);
    text[width - 1] = '\0';
}

// The fields are packed without padding, each offset being the previous one plus its width: 10 +
// 35 = 45, 45 + 50 = 95, 95 + 128 = 223. Decode has to use the same offsets.
void Encode(const struct ClipboardNode* r, UBYTE* p) {
    Put16(p + 0, r->cl_Action);
    Put32(p + 2, r->cl_Type);
    Put32(p + 6, r->cl_Group);
    PutText(p + 10, r->cl_TypeText, sizeof r->cl_TypeText);
    PutText(p + 45, r->cl_IconName, sizeof r->cl_IconName);
    PutText(p + 95, r->cl_Name, sizeof r->cl_Name);
    PutText(p + 223, r->cl_Path, sizeof r->cl_Path);
    Put64(p + 1247, r->cl_Size);
    PutText(p + 1255, r->cl_SizeText, sizeof r->cl_SizeText);
    Put32(p + 1270, r->cl_Protection);
    PutText(p + 1274, r->cl_ProtectionText, sizeof r->cl_ProtectionText);
    Put32(p + 1284, r->cl_Date);
    PutText(p + 1288, r->cl_DateText, sizeof r->cl_DateText);
    // A null comment is stored as length 0 even if cl_CommentSize says otherwise, which matches
    // the test in WriteRecords.
    Put32(p + 1323, r->cl_Comment ? r->cl_CommentSize : 0);
}

// The fields; the comment length is returned for the caller to read.
ULONG Decode(struct ClipboardNode* r, const UBYTE* p) {
    r->cl_Action = UWORD(Get16(p + 0));
    r->cl_Type = Get32(p + 2);
    r->cl_Group = Get32(p + 6);
    GetText(r->cl_TypeText, p + 10, sizeof r->cl_TypeText);
    GetText(r->cl_IconName, p + 45, sizeof r->cl_IconName);
    GetText(r->cl_Name, p + 95, sizeof r->cl_Name);
    GetText(r->cl_Path, p + 223, sizeof r->cl_Path);
    r->cl_Size = Get64(p + 1247);
    GetText(r->cl_SizeText, p + 1255, sizeof r->cl_SizeText);
    r->cl_Protection = Get32(p + 1270);
    GetText(r->cl_ProtectionText, p + 1274, sizeof r->cl_ProtectionText);
    r->cl_Date = Get32(p + 1284);
    GetText(r->cl_DateText, p + 1288, sizeof r->cl_DateText);
    return Get32(p + 1323);
}

// Checks the end of the layout only. A field that changes its width moves every later offset in
// both Encode and Decode.
static_assert(1323 + 4 == CLIP_RECORD_BYTES);

// ---- writing ---------------------------------------------------------------------

bool WriteExactly(const void* data, LONG size) { return WriteChunkBytes(ClipHandle, data, size) == size; }

// ClipCount has to match the list: with a smaller count the reader leaves the remaining records
// unread, with a larger one it runs out of data and fails.
bool WriteCount(LONG id) {
    UBYTE count[4];
    Put32(count, ULONG(ClipCount));
    return PushChunk(ClipHandle, ID_FTXT, id, 4) == 0 && WriteExactly(count, 4) && PopChunk(ClipHandle) == 0;
}

bool WriteRecords() {
    // The size is not known yet because comments vary in length; PopChunk fills it in.
    if (PushChunk(ClipHandle, ID_FTXT, ID_CLPS, IFFSIZE_UNKNOWN) != 0) return false;
    for (auto* n = Vek_FirstGenericListNode(ClipboardList); n; n = Vek_NextGenericListNode(ClipboardList)) {
        auto* r = static_cast<struct ClipboardNode*>(n);
        UBYTE record[CLIP_RECORD_BYTES];
        Encode(r, record);
        if (!WriteExactly(record, sizeof record)) return false;
        // Written without its terminator; ReadRecord adds one when it reads the comment back.
        if (r->cl_Comment && r->cl_CommentSize && !WriteExactly(r->cl_Comment, LONG(r->cl_CommentSize))) return false;
    }
    return PopChunk(ClipHandle) == 0;
}

// ---- reading ---------------------------------------------------------------------

bool ReadExactly(void* data, LONG size) { return ReadChunkBytes(ClipHandle, data, size) == size; }

// Bytes of the current chunk not read yet.
LONG ChunkLeft() {
    ContextNode* chunk = CurrentChunk(ClipHandle);
    return chunk ? chunk->cn_Size - chunk->cn_Scan : 0;
}

// One record; its comment may not run past the chunk (a stored length is
// outside input). A comment that cannot be had is passed over.
bool ReadRecord() {
    UBYTE record[CLIP_RECORD_BYTES];
    if (!ReadExactly(record, sizeof record)) return false;
    // The record is in ClipboardList from here on, so a failure further down leaves it there
    // without a comment.
    struct ClipboardNode* r = CCP_NewClipboardNode();
    if (!r) return false;
    const ULONG commentSize = Decode(r, record);
    if (!commentSize) return true;
    // Checked before allocating, so a wrong length cannot ask for more memory than the chunk has
    // bytes.
    if (commentSize > ULONG(ChunkLeft())) return false;
    // The extra byte, cleared by MEMF_CLEAR, becomes the terminator.
    auto* comment = static_cast<STRPTR>(exec::AllocVec(commentSize + 1, exec::MEMF_SHARED | exec::MEMF_CLEAR));
    if (!comment) {
        // The bytes still have to be read, or the next record would start inside this comment.
        std::vector<UBYTE> skip(commentSize);
        return ReadExactly(skip.data(), LONG(commentSize));
    }
    if (!ReadExactly(comment, LONG(commentSize))) {
        exec::FreeVec(comment);
        return false;
    }
    r->cl_Comment = comment;
    r->cl_CommentSize = commentSize;
    return true;
}

bool ReadChunks() {
    // Pairs of form type and chunk id; the 3 below counts pairs, not values.
    const LONG stops[] = {ID_FTXT, ID_CHRS, ID_FTXT, ID_CCNT, ID_FTXT, ID_CLPS};
    if (StopChunks(ClipHandle, stops, 3) != 0) return true;
    LONG count = 0;
    bool counted = false;
    // Returns 0 at each stop chunk; the end of the data, like a parse error, ends the loop with
    // TRUE.
    while (ParseIFF(ClipHandle, IFFPARSE_SCAN) == 0) {
        ContextNode* chunk = CurrentChunk(ClipHandle);
        if (!chunk) return true;
        UBYTE number[4];
        if (chunk->cn_ID == ID_CHRS) {
            // The count in CHRS is read and dropped; the one in CCNT is used.
            if (!ReadExactly(number, 4)) return false;
        } else if (chunk->cn_ID == ID_CCNT) {
            if (!ReadExactly(number, 4)) return false;
            // A count of 0xFFFFFFFF becomes -1, and the record loop then does not run. CLPS is
            // taken only after CCNT, the order in which the writer puts them.
            count = ClipCount = LONG(Get32(number));
            counted = true;
        } else if (chunk->cn_ID == ID_CLPS && counted) {
            for (LONG i = 0; i < count; ++i)
                if (!ReadRecord()) return false;
        }
    }
    return true;
}

void FreeComments() {
    for (auto* n = Vek_FirstGenericListNode(ClipboardList); n; n = Vek_NextGenericListNode(ClipboardList)) {
        auto* r = static_cast<struct ClipboardNode*>(n);
        // The comments are separate allocations that clearing the list would not release. FreeVec
        // accepts null.
        exec::FreeVec(r->cl_Comment);
        r->cl_Comment = nullptr;
        r->cl_CommentSize = 0;
    }
}

}  // namespace

BOOL CCP_CreateClipboard() {
    if (!ClipHandle) ClipHandle = AllocIFF();
    if (!ClipHandle) return FALSE;
    std::snprintf(ClipPath, sizeof ClipPath, "RAM:Clipboards/%lu", static_cast<unsigned long>(ClipUnit));
    std::snprintf(ClipPathEP, sizeof ClipPathEP, "RAM:Clipboards/History/%lu", static_cast<unsigned long>(ClipUnit));
    return TRUE;
}

BOOL CCP_OpenClipboard() {
    if (!ClipHandle && !CCP_CreateClipboard()) return FALSE;
    // Ends an earlier session first, so that its stream is not lost when ClipStream is replaced.
    CCP_CloseClipboard();
    ClipStream = OpenClipboard(LONG(ClipUnit));
    if (!ClipStream) return FALSE;
    // The handle needs its stream before OpenIFF, which is left to the read and write functions
    // because they choose the mode.
    ClipHandle->iff_Stream = reinterpret_cast<IPTR>(ClipStream);
    InitIFFasClip(ClipHandle);
    return TRUE;
}

void CCP_CloseClipboard() {
    // The IFF side is closed first, as CloseIFF may still use the stream.
    if (ClipHandle && IffOpen) CloseIFF(ClipHandle);
    IffOpen = false;
    if (ClipStream) CloseClipboard(ClipStream);
    ClipStream = nullptr;
}

void CCP_FreeClipboard() {
    CCP_CloseClipboard();
    if (ClipHandle) FreeIFF(ClipHandle);
    ClipHandle = nullptr;
}

BOOL CCP_WriteClipboard() {
    if (!ClipHandle || !ClipStream || OpenIFF(ClipHandle, IFFF_WRITE) != 0) return FALSE;
    IffOpen = true;
    if (PushChunk(ClipHandle, ID_FTXT, ID_FORM, IFFSIZE_UNKNOWN) != 0) return FALSE;
    // CCNT must be written before the records. A failure returns with chunks still pushed, and
    // CCP_CloseClipboard cleans up after it.
    if (!WriteCount(ID_CHRS) || !WriteCount(ID_CCNT) || !WriteRecords()) return FALSE;
    if (PopChunk(ClipHandle) != 0) return FALSE;
    ClipExists = TRUE;
    return TRUE;
}

BOOL CCP_ReadClipboard() {
    if (!ClipboardList && !CCP_EmptyClipboardList()) return FALSE;
    if (!ClipHandle || !ClipStream || OpenIFF(ClipHandle, IFFF_READ) != 0) return TRUE;
    IffOpen = true;
    // The first step should enter the outer FORM. An empty unit, or data of another form type,
    // counts as nothing to read and gives TRUE.
    if (ParseIFF(ClipHandle, IFFPARSE_STEP) != 0) return TRUE;
    ContextNode* form = CurrentChunk(ClipHandle);
    if (!form || form->cn_ID != ID_FORM || form->cn_Type != ID_FTXT) return TRUE;
    return ReadChunks() ? TRUE : FALSE;
}

LONG CCP_ReadWholeClipboard() {
    CCP_EmptyClipboardList();
    // Reset here because ReadChunks sets it only when it meets a CCNT chunk.
    ClipCount = 0;
    if (!CCP_OpenClipboard()) return MSG_FO_CLIP_OPEN;
    const BOOL read = CCP_ReadClipboard();
    CCP_CloseClipboard();
    if (read) return 0;
    CCP_EmptyClipboardList();
    return MSG_FO_CLIP_READ;
}

void CCP_ClearClipboard() {
    dos::DeleteFile(ClipPath);
    ClipExists = FALSE;
}

BOOL CCP_EmptyClipboardList() {
    if (!ClipboardList) ClipboardList = Vek_CreateGenericList();
    if (!ClipboardList) return FALSE;
    // Has to run before the nodes are cleared, as they hold the only pointers to the comments.
    FreeComments();
    Vek_ClearGenericList(ClipboardList);
    ClipboardNode = nullptr;
    return TRUE;
}

struct ClipboardNode* CCP_NewClipboardNode() {
    if (!ClipboardList && !CCP_EmptyClipboardList()) return nullptr;
    auto* r = reinterpret_cast<struct ClipboardNode*>(Vek_CreateGenericListNode(sizeof(struct ClipboardNode), ""));
    if (!r) return nullptr;
    Vek_AddGenericListNode(ClipboardList, r, 3);
    ClipboardNode = r;
    return r;
}

BOOL CCP_LockClipboard() {
    // A lock already held is kept and reported as TRUE. Calls do not nest, so a single unlock
    // releases it.
    if (!UnitLock) UnitLock = LockClipboardUnit(LONG(ClipUnit));
    return UnitLock ? TRUE : FALSE;
}

void CCP_UnlockClipboard() {
    UnlockClipboardUnit(UnitLock);
    UnitLock = nullptr;
}
