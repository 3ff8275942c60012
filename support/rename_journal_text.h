// The stored form of a smart rename's journal (support/rename_journal.h):
// fields ended by a zero byte, the header, four fields a step, and a last
// field that tells a whole journal from one cut short.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"
#include "support/rename_journal.h"

struct RenameJournal {
    long pid = 0;
    unsigned long long started = 0;  // the process's start, in clock ticks since boot
    std::string drawerHost;
    UQUAD drawerID = 0;
    std::vector<JournalStep> steps;
    std::vector<UQUAD> ids;  // one a step: the file that moves
};

std::string RenameJournalText(const RenameJournal& journal);

// false for a text that is not a whole journal (cut short, or of another kind).
bool ParseRenameJournal(const std::string& text, RenameJournal& journal);
