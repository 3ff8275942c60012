// The rules of smart rename: one new name per entry from its own name, and
// the plan of a whole batch, checked before anything is renamed.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/dates.h"
#include "platform/exec/types.h"

extern LONG SR_Operation;  // 0 date or time, 1 text, 2 case, 3 sequence, 4 replace
extern LONG SR_P0_DateTime, SR_P0_Where, SR_P0_SeparatedBy, SR_P0_Format;
extern char SR_P1_Add[128];
extern LONG SR_P1_Where;
extern LONG SR_P2_NamePart, SR_P2_To;
extern char SR_P3_BaseName[128];
extern LONG SR_P3_PlaceNumber, SR_P3_SeparatedBy, SR_P3_StartAt, SR_P3_NumDigits;
extern char SR_P4_FindThis[128], SR_P4_ReplaceWith[128];
extern LONG SR_P4_In, SR_P4_CaseSensitive;

// The defaults of every opening of the requester; the number width follows
// the count of selected entries.
void ResetSmartRenameSettings(LONG selected);

// The new name of name under the settings: name itself when the rule leaves
// the entry alone (Replace text finding nothing), "" when the rule leaves no
// name. counter: the sequence number; date: the moment an added date shows.
std::string SmartNewName(const std::string& name, LONG counter, const struct dos::DateStamp& date);

// The name as names are compared in a drawer: without regard to case.
std::string CaseFolded(std::string name);

struct SmartRenameStep {
    std::string oldName, newName;
};
// Checks a batch in one drawer: every new name a valid name, none twice
// (without regard to case), none the name of an entry that stays. existing:
// every name in the drawer. Returns "" or the offending name.
std::string SmartRenameCollision(const std::vector<SmartRenameStep>& steps, const std::vector<std::string>& existing);
// Whether some new name is another step's old name (without regard to case),
// so the batch must move through temporary names.
bool SmartRenamePermutes(const std::vector<SmartRenameStep>& steps);
