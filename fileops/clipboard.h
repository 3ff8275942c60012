// The private clipboard: the list of cut or copied entries on clipboard unit
// 42, shared by every running copy of the program, stored as one IFF FORM
// FTXT with the chunks CHRS and CCNT (the count) and CLPS (the records).
#pragma once

#include "platform/exec/types.h"
#include "fileops/fileops_services.h"
#include "listing/lists_setup.h"
#include "support/generic_list.h"

struct ClipboardNode : GenericNode {
    UWORD cl_Action;           // 0 copy, 1 cut
    char cl_Name[128];
    char cl_Path[1024];        // drawer, "/" unless it ends in ':', "[:]", name
    ULONG cl_Type;             // EntryType
    ULONG cl_Group;            // DatatypeGroup
    char cl_TypeText[35];
    char cl_IconName[50];      // default icon file in ENVARC:Sys/
    UQUAD cl_Size;             // 0 for drawer-like entries
    char cl_SizeText[15];
    ULONG cl_Protection;
    char cl_ProtectionText[10];
    ULONG cl_Date;             // seconds since 1978
    char cl_DateText[35];
    ULONG cl_CommentSize;      // bytes of cl_Comment, 0 when there is none
    STRPTR cl_Comment;         // own allocation, zero-terminated, or nullptr
};

// Bytes of one stored record before its comment.
constexpr ULONG CLIP_RECORD_BYTES = 1327;
// The marker between the drawer that stays behind and what a paste recreates.
inline constexpr char CLIP_MARKER[] = "[:]";

// ClipboardList (listing/lists_setup.h) holds the records while an operation works on them.
extern struct ClipboardNode* ClipboardNode; // cursor over ClipboardList
extern LONG ClipCount;                      // records; CCNT of the last read
extern ULONG ClipUnit;                      // 42
// ClipExists, ClipPath ("RAM:Clipboards/42", the unit's data) and ClipPathEP
// ("RAM:Clipboards/History/42"), CCP_CreateClipboard and CCP_FreeClipboard
// are declared in fileops_services.h.

// FALSE when the unit cannot be opened.
BOOL CCP_OpenClipboard();
// Closes what is open; harmless when nothing is.
void CCP_CloseClipboard();
// Writes ClipboardList with ClipCount as the count; sets ClipExists. FALSE
// at the first step that fails, ClipExists unchanged.
BOOL CCP_WriteClipboard();
// Appends the stored records to ClipboardList and sets ClipCount from CCNT.
// TRUE also for an empty unit. FALSE on a short read, a record whose
// comment would run past the chunk, or a record that cannot be made; the
// records read so far stay.
BOOL CCP_ReadClipboard();

// Empties ClipboardList and reads the unit into it (open, read, close).
// 0, or the message to show: 52 "Could not open clipboard." or 53 "Error
// reading from clipboard."; the list is empty after a failure.
LONG CCP_ReadWholeClipboard();

// Empties the unit, so that nothing is left for a paste, and clears ClipExists.
void CCP_ClearClipboard();

// Makes the list when missing and empties it, freeing the comments.
BOOL CCP_EmptyClipboardList();
// A zeroed record appended to ClipboardList (the cursor moves to it).
struct ClipboardNode* CCP_NewClipboardNode();

// Holds the clipboard against other copies for one read-change-write.
// Between CCP_LockClipboard and CCP_UnlockClipboard no other copy reads or
// writes it; FALSE when the lock cannot be had (the caller goes on unlocked).
BOOL CCP_LockClipboard();
void CCP_UnlockClipboard();
