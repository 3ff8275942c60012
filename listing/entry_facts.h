// The texts of a drawer record that come straight from the directory data:
// protection, date, size and comment. Shared by the drawer reader and the
// single examiners so both show an object alike.
#pragma once

#include <array>

#include "listing/records.h"
#include "platform/dos/examine.h"

// Date texts by the second, for a walk over many entries: objects made in
// the same second (an unpacked archive, a tree made at once) share one
// formatting, in whatever order a drawer lists them. The texts follow the
// ActiveDateFormat of when they were made: Forget them after a change.
class DateTextCache {
public:
    // The text of a moment in seconds since 1978 (no date text shows less).
    const char* TextOf(ULONG seconds);
    void Forget();

private:
    struct Slot {
        bool known = false;
        ULONG seconds = 0;
        char text[sizeof ContentNode::cn_DateText] = "";
    };
    std::array<Slot, 256> slots_;
};

// The date as seconds since 1978 (when withSeconds) and its text in the
// ActiveDateFormat of the preferences.
void SetEntryDate(struct ContentNode* record, const struct dos::DateStamp* date, bool withSeconds,
                  DateTextCache* cache = nullptr);
void SetEntryProtection(struct ContentNode* record, ULONG protection);
// The file size, its byte-unit text, added to TotalBytes when count is set.
void SetEntrySize(struct ContentNode* record, UQUAD size);
// The drawer texts: size 0, no size text, group "System", "Drawer", the drawer icon.
void SetDrawerTexts(struct ContentNode* record);
// Copies the object's filenote into an own buffer; no comment when it has
// none or the buffer cannot be had.
void SetEntryComment(struct ContentNode* record, const dos::ExamineData* data);
