// The texts of a drawer record that come straight from the directory data:
// protection, date, size and comment. Shared by the drawer reader and the
// single examiners so both show an object alike.
#pragma once

#include "listing/records.h"
#include "platform/dos/examine.h"

// Date texts made during a walk over many entries, by the second they show
// (no date format shows less): the entries of a drawer come in no order of
// date, but many share a second (an unpacked archive, a copied tree).
struct DateTextCache {
    struct Slot {
        LONG days = -1;
        LONG second = -1;  // of the day
        char text[35];
    };
    Slot slots[256];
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
