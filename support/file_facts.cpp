/*
 * Examines one object by name and reports its kind, date or size, and turns a Unix time into text.
 * The object queries rest on ObjectType, which frees the examine data itself or hands it to the
 * caller to free. Texts go to two global buffers, so a later call overwrites them.
 */
#include "support/file_facts.h"

#include <cstdio>
#include <cstring>

#include "app/app_services.h"
#include "platform/dos/examine.h"
#include "platform/locale/locale.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"

char Vek_GetFileDateBuffer[35] = "";
char Vek_UnixTimeBuffer[35] = "";

namespace {

// The examined object's type (FSO_TYPE_*), or -1 when it cannot be examined.
// A soft link is not followed: it is neither a file nor a drawer.
LONG ObjectType(CONST_STRPTR path, dos::ExamineData** keep = nullptr) {
    // When this fails, keep is left untouched, so callers set their pointer to nullptr beforehand.
    dos::ExamineData* data = dos::ExamineObjectTags({{dos::EX_StringNameInput, path}});
    if (!data) return -1;
    LONG type = LONG(data->Type & dos::FSO_TYPE_MASK);
    if (keep)
        *keep = data;
    else
        dos::FreeDosObject(dos::DOS_EXAMINEDATA, data);
    return type;
}

// 2000 is a leap year, 1900 is not.
bool IsLeapYear(ULONG year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

BOOL Vek_IsFileOrDrawer(CONST_STRPTR path) { return ObjectType(path) == LONG(dos::FSO_TYPE_FILE) ? TRUE : FALSE; }

BOOL Vek_FileExists(CONST_STRPTR path) { return ObjectType(path) == LONG(dos::FSO_TYPE_FILE) ? TRUE : FALSE; }

BOOL Vek_DrawerExists(CONST_STRPTR path) {
    return ObjectType(path) == LONG(dos::FSO_TYPE_DIRECTORY) ? TRUE : FALSE;
}

BOOL Vek_FollowDrawerLink(STRPTR path) {
    char at[VEK_PATH_SIZE];
    // The links are followed on a copy, so path keeps its text unless a drawer is reached. The
    // limit of 16 rounds ends links that point at each other; a chain of up to 15 links still
    // resolves.
    BoundedCopy(at, path, sizeof at);
    for (int hop = 0; hop < 16; ++hop) {
        const size_t length = std::strlen(at);
        if (length > 1 && at[length - 1] == '/') at[length - 1] = '\0';
        if (Vek_DrawerExists(at)) {
            if (hop == 0) return FALSE;
            BoundedCopy(path, at, VEK_PATH_SIZE);
            return TRUE;
        }
        dos::ExamineData* data = nullptr;
        if (ObjectType(at, &data) != LONG(dos::FSO_TYPE_SOFTLINK)) {
            // An object that is no link still returned data to free; a missing one did not.
            if (data) dos::FreeDosObject(dos::DOS_EXAMINEDATA, data);
            return FALSE;
        }
        char target[VEK_PATH_SIZE], drawer[VEK_PATH_SIZE], name[VEK_NAME_SIZE];
        Vek_SplitFilename(at, drawer, name);
        Vek_LinkTargetPath(target, drawer, data->Link);
        // data->Link is part of this block, so it is freed only after the target path has been
        // built.
        dos::FreeDosObject(dos::DOS_EXAMINEDATA, data);
        BoundedCopy(at, target, sizeof at);
    }
    return FALSE;
}

ULONG Vek_GetFileDate(CONST_STRPTR path, CONST_STRPTR format) {
    dos::ExamineData* data = nullptr;
    LONG type = ObjectType(path, &data);
    if (type < 0) return 0;
    ULONG seconds = 0;
    if (type == LONG(dos::FSO_TYPE_FILE)) {
        seconds = dos::DateStampToSeconds(&data->Date);
        // putCharHook appends at this position, so it goes back to the start before each date.
        LocaleFormatBufferPos = 0;
        LocaleFormatBuffer[0] = '\0';
        locale::FormatDate(Locale, format, &data->Date, &putCharHook);
        BoundedCopyN(Vek_GetFileDateBuffer, sizeof Vek_GetFileDateBuffer, LocaleFormatBuffer,
                     sizeof LocaleFormatBuffer);
    } else if (type == LONG(dos::FSO_TYPE_DIRECTORY)) {
        Vek_GetFileDateBuffer[0] = '\0';
    }
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, data);
    return seconds;
}

ULONG Vek_GetFileDateJulian(CONST_STRPTR path) { return Vek_GetFileDate(path, "%-j"); }

QUAD Vek_GetFileSize(CONST_STRPTR path) {
    dos::ExamineData* data = nullptr;
    LONG type = ObjectType(path, &data);
    if (type < 0) return 0;
    QUAD size = type == LONG(dos::FSO_TYPE_FILE) ? data->FileSize : type == LONG(dos::FSO_TYPE_DIRECTORY) ? -1 : 0;
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, data);
    return size;
}

void Vek_UnixTime(ULONG value) {
    ULONG seconds = value % 60;
    ULONG minutes = (value / 60) % 60;
    ULONG hours = (value / 3600) % 24;
    ULONG days = value / 86400;
    ULONG year = 1970;
    // Takes off whole years until the remaining days fit in one. Day 11016 leaves 59 in 2000;
    // January takes 31 and the remaining 28 fit into a February of 29, which gives 29-02-2000.
    for (ULONG length = 365; days >= (length = IsLeapYear(year) ? 366 : 365); ++year) days -= length;
    static const ULONG kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    ULONG month = 0;
    // December needs no check, as fewer days than a year are left.
    for (; month < 11; ++month) {
        ULONG length = kMonthDays[month] + (month == 1 && IsLeapYear(year) ? 1 : 0);
        if (days < length) break;
        days -= length;
    }
    std::snprintf(Vek_UnixTimeBuffer, sizeof Vek_UnixTimeBuffer, "%02lu-%02lu-%lu %02lu:%02lu:%02lu",
                  (unsigned long)(days + 1), (unsigned long)(month + 1), (unsigned long)year,
                  (unsigned long)hours, (unsigned long)minutes, (unsigned long)seconds);
}
