/*
 * Turns directory data into the fields and display texts of a ContentNode. The setters do not call
 * one another, but SetEntrySize and SetDrawerTexts write the same size fields, so the later call
 * wins. Date and size texts pass through the shared LocaleFormatBuffer and BTUBuffer and are
 * copied out at once, so these calls must not overlap. A walk over many entries can hand
 * SetEntryDate a DateTextCache to save repeated formatting.
 */
#include "listing/entry_facts.h"

#include <cstring>
#include <iterator>

#include "listing/byte_units.h"
#include "listing/drawer_reading.h"
#include "platform/exec/exec.h"
#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "app/app_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

namespace {
constexpr LONG MSG_DRAWER = 377;
}

// The high four bits show their letter when set, the low four when clear, because a set bit there
// denies the right: 0 gives "----rwed" and 5 gives "----r-e-". The text needs room for 9 bytes.
void ProtectionText(ULONG protection, STRPTR text) {
    static const char kSetMarks[] = "hspa";
    static const char kClearMarks[] = "rwed";
    for (int i = 0; i < 8; ++i) {
        const ULONG bit = 1u << (7 - i);
        if (i < 4)
            text[i] = (protection & bit) ? kSetMarks[i] : '-';
        else
            text[i] = (protection & bit) ? '-' : kClearMarks[i - 4];
    }
    text[8] = '\0';
}

namespace {

void FormatDateText(const struct dos::DateStamp* date, STRPTR text, size_t size) {
    LocaleFormatBufferPos = 0;
    LocaleFormatBuffer[0] = '\0';
    locale::FormatDate(Locale, Prefs ? Prefs->ActiveDateFormat : "", date, &putCharHook);
    BoundedCopyN(text, size, LocaleFormatBuffer, sizeof LocaleFormatBuffer);
}

}  // namespace

// Seconds that differ by a multiple of the slot count share a slot and evict each other, so the
// returned pointer holds its text just until that slot is refilled.
const char* DateTextCache::TextOf(ULONG seconds) {
    Slot& slot = slots_[seconds % slots_.size()];
    if (!slot.known || slot.seconds != seconds) {
        struct dos::DateStamp date;
        dos::SecondsToDateStamp(seconds, &date);
        FormatDateText(&date, slot.text, sizeof slot.text);
        slot.seconds = seconds;
        slot.known = true;
    }
    return slot.text;
}

// Slots are matched by second alone, so after a change of ActiveDateFormat the old texts would
// still be found without this.
void DateTextCache::Forget() {
    for (Slot& slot : slots_) slot.known = false;
}

void SetEntryDate(struct ContentNode* record, const struct dos::DateStamp* date, bool withSeconds,
                  DateTextCache* cache) {
    if (withSeconds) record->cn_Date = dos::DateStampToSeconds(date);
    if (cache)
        BoundedCopy(record->cn_DateText, cache->TextOf(dos::DateStampToSeconds(date)), sizeof record->cn_DateText);
    else
        FormatDateText(date, record->cn_DateText, sizeof record->cn_DateText);
}

void SetEntryProtection(struct ContentNode* record, ULONG protection) {
    record->cn_Protection = protection;
    ProtectionText(protection, record->cn_ProtectionText);
}

void SetEntrySize(struct ContentNode* record, UQUAD size) {
    record->cn_Size = size;
    BytesToUnit(size);
    BoundedCopy(record->cn_SizeText, BTUBuffer, sizeof record->cn_SizeText);
}

void SetDrawerTexts(struct ContentNode* record) {
    record->cn_Size = 0;
    record->cn_SizeText[0] = '\0';
    record->cn_DTGroup = 0;
    record->cn_GroupName = "System";
    BoundedCopy(record->cn_TypeText, Vek_LocaleString(MSG_DRAWER), sizeof record->cn_TypeText);
    record->cn_IconName = "def_drawer.info";
}

void SetEntryComment(struct ContentNode* record, const dos::ExamineData* data) {
    // A size of 1 leaves no room for text beside the terminator; the record's comment fields then
    // stay as they were.
    if (data->CommentSize <= 1 || !data->Comment) return;
    auto* buffer = static_cast<STRPTR>(exec::AllocVec(data->CommentSize + 1, exec::MEMF_CLEAR));
    if (!buffer) {
        record->cn_Comment = nullptr;
        record->cn_CommentSize = 0;
        return;
    }
    BoundedCopy(buffer, data->Comment, data->CommentSize);
    record->cn_Comment = buffer;
    // The size kept is that of the allocated buffer, one more than CommentSize.
    record->cn_CommentSize = data->CommentSize + 1;
}
