// The Type and Version cells of a drawer filled in after its rows show: a
// worker thread reads what the files' contents tell, and the main loop
// applies what it found in short turns, the rows on show first, so that a
// large drawer never holds up the window.
#pragma once

#include "listing/records.h"
#include "platform/exec/types.h"

// The main task's signal for results waiting (-1 until set up).
extern LONG ContentFillSignal;
BOOL SetUpContentFill();
void EndContentFill();

// Takes the plain files of ContentList as they are read (a fill still
// running is stopped first); nothing is read before RunContentFill, or a
// FillContentsNow of a caller that cannot wait. The records are looked at
// by TakeContentFillRecords, a part at a time, until the list changes
// order; whatever needs the whole fill before then takes the rest at once.
void StartContentFill();
// Looks at the next `most` records of the fill started last (how many, in
// looked); TRUE once all have been, or no fill waits for them.
BOOL TakeContentFillRecords(ULONG most, ULONG* looked = nullptr);
// The same for search results, whose rows show each file's type and
// version: those rows are made again as their records are filled, while the
// list is shown (a hidden list's fill waits for ResumeContentFill).
void StartResultsContentFill();
// Lets a waiting fill of the shown list go on.
void ResumeContentFill();
// Starts the workers once the rows show: the rows from firstShown on (rows
// of them, as ContentList stands after its sort) go first. Without a signal
// to be told by, fills everything at once.
void RunContentFill(ULONG firstShown, ULONG rows);
// Stops the fill of ContentList, whose records are about to go (those not
// reached keep the texts of the scan); a fill of another list (a tab no
// longer shown) is completed instead.
void StopContentFill();
// A fill started on from goes on as the fill of to, which the records of
// from have joined (a drawer read into a list of its own, then shown).
void MoveContentFill(GenericList* from, GenericList* to);
// Stops a fill of list (records about to go); any other fill goes on.
void DropContentFillOf(GenericList* list);
// Applies the results waiting for one short turn of the main loop; the
// signal is raised again when more wait. TRUE when some were applied.
BOOL ApplyContentFill();
// TRUE while records still wait for what their contents tell.
BOOL ContentFillRunning();
// The results the last ApplyContentFill applied: a few hundred at most,
// whatever the drawer's size.
size_t ContentFillAppliedLastTurn();
// The files the worker threads read for the fill started last (the main
// thread reads the rest).
size_t ContentFillReadByWorkers();
// The records the main thread set room aside for in the fills' indexes: a
// large drawer's index is made on a thread of its own.
size_t ContentFillIndexSlotsMadeHere();
// For callers that need every type at once (a sort by a filled column, the
// views that show types in their pictures): fills what is left now.
void FillContentsNow();
// One record at once (an action that needs its type); nothing when it does
// not wait.
void FillEntryNow(const struct ContentNode* record);
