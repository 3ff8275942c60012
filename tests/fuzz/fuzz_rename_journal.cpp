// The reader of the smart rename's journal on any bytes. What it takes
// must be written back as the same text and read back as the same plan:
// a journal that reads otherwise after a restart moves files to other
// names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/rename_journal_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RenameJournal journal;
    if (!ParseRenameJournal(text, journal)) return 0;
    if (journal.steps.size() != journal.ids.size()) std::abort();
    const std::string written = RenameJournalText(journal);
    RenameJournal again;
    if (!ParseRenameJournal(written, again) || RenameJournalText(again) != written) std::abort();
    return 0;
}
