// What a test sets to steer the history stand-ins: the entries HistoryBack
// and DeleteLastHistoryRefreshList answer, and what HandleHistory does (a
// real HandleHistory shows the entry's location again).
#pragma once

struct HistoryNode;
extern struct HistoryNode* HistoryBackResult;
extern struct HistoryNode* HistoryForwardResult;
extern struct HistoryNode* DeleteLastHistoryResult;
extern void (*HandleHistoryAction)();
