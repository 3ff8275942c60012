// The texts every click code of the content list shares: numbers in the
// locale's grouping, the several-entries and deselect summaries, the status
// fields and the thumbnail chains.
#pragma once

#include <initializer_list>

#include "platform/exec/types.h"

// The nine details texts, in order.
extern char* const DetailsTexts[9];

void ClearDetailsTexts();
// "<n> <message>" with the number in the locale's grouping.
void CountText(char* text, LONG count, LONG messageId);
// Tries each picture in turn; a blank thumbnail when none can be shown.
void ThumbnailChain(std::initializer_list<CONST_STRPTR> pictures);
// The path's icon ("%s.info"), composed in ThumbnailImageBuffer, as the first link of a chain.
CONST_STRPTR IconOfPath(CONST_STRPTR path);

// Several entries (or none): the kind's picture, the counts and, for the
// kinds with byte totals, the selected and total bytes.
void SeveralEntriesTexts(CONST_STRPTR picture, bool withBytes);
// The left status field: "1/<rows> Selected" (with " | sel / total" for kinds with bytes),
// or "<n>/<rows> Selected..." for several.
void LeftStatus(bool withBytes);
// The deselect summary: only the counts; FALSE when its condition does not hold.
bool DeselectSummaryHolds(bool clickedRowSelected);
void ShowDeselectSummary(bool withBytes);
void ShowDetailsAndStatus();
void AskEnableStates();
