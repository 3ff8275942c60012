// The criteria of a search, set by the quick or the advanced search before
// the walk and read by the engine; and the engine's counters.
#pragma once

#include "platform/exec/types.h"

extern UWORD AS_AdvancedSearch;        // 0: a name match alone makes a hit
extern char AS_FilenamePattern[128];   // upper-cased in place unless case-sensitive
extern UWORD AS_HasFilenamePattern;
extern char AS_SearchFor[128];         // text in filenotes and contents; upper-cased likewise
extern UWORD AS_HasSearchForText;
extern ULONG AS_SearchFilenote, AS_CaseSensitive;
extern ULONG AS_MinSizeSelected, AS_MinSize, AS_MaxSizeSelected, AS_MaxSize;
extern ULONG AS_ModAfterSelected, AS_ModAfter, AS_ModBeforeSelected, AS_ModBefore;  // seconds since 1978
extern ULONG AS_DatatypeSelected, AS_Datatype, AS_DatatypeUserData;
extern ULONG AS_ExcludeInfoFiles, AS_Recursive, AS_SearchInSelected;
extern ULONG NumberSearchCriteria, NumberSearchCriteriaMet;
extern UWORD SearchProgDone;  // Cancel was pressed
extern ULONG ItemsSearched;

// Sets the criteria of a quick search for the name pattern.
void SetQuickSearchCriteria(CONST_STRPTR pattern);

// Searches the drawer's tree with the criteria and appends the hits to
// ContentList. TRUE when it was read to its end or cancelled; FALSE when a
// pattern does not parse, the drawer cannot be read or a record cannot be made.
BOOL DoSearch(CONST_STRPTR path, ULONG* itemsSearched);
