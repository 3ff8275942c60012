// The preferences record of a program copy: every scalar setting, read
// everywhere through the global Prefs. Its fields come from the one table
// in prefs_fields.h.
#pragma once

#include <cstddef>
#include <span>

#include "platform/exec/types.h"
#include "prefs/prefs_fields.h"

#define ORV_PREFS_DECLARE_NUMBER(name, def) LONG name;
#define ORV_PREFS_DECLARE_FLAG(name, def) BOOL name;
#define ORV_PREFS_DECLARE_WORD16(name, def) WORD name;
#define ORV_PREFS_DECLARE_TEXT(name, width, def) char name[width];
#define ORV_PREFS_DECLARE_COLOUR(name, pen, def) \
    char name[10];                               \
    LONG pen;
#define ORV_PREFS_DECLARE_LOCAL(name, width) char name[width];

struct PrefsRecord {
    ORV_PREFS_FIELDS(ORV_PREFS_DECLARE_NUMBER, ORV_PREFS_DECLARE_FLAG, ORV_PREFS_DECLARE_FLAG,
                     ORV_PREFS_DECLARE_WORD16, ORV_PREFS_DECLARE_TEXT, ORV_PREFS_DECLARE_COLOUR,
                     ORV_PREFS_DECLARE_LOCAL)
};

// nullptr before DefaultPrefs and after FreePrefs.
extern PrefsRecord* Prefs;

// Allocates the record zero-filled with the five text-style pens at -1.
// FALSE, with Prefs nullptr, after the "Could not allocate memory." requester.
BOOL DefaultPrefs();
// Frees the record; nothing when there is none.
void FreePrefs();

// ---- the stored fields as data, for load, save and tests -------------------
enum class PrefsFieldKind {
    Number,        // LONG, a number
    Flag,          // BOOL16, a boolean
    FlagAsNumber,  // BOOL16 written as a number, read as a boolean
    Word,          // WORD, a number
    Text,          // char[size], a string
    Colour,        // char[10], a string of exactly six characters
};

struct PrefsField {
    const char* key;
    PrefsFieldKind kind;
    size_t offset;  // in PrefsRecord
    size_t size;    // bytes of a text field
    LONG defaultNumber;
    const char* (*defaultText)();  // texts and colours
};

// The 208 stored fields in record order.
std::span<const PrefsField> PrefsFields();

// The locale's short date and time format: the default of CustomDateFormat.
const char* DefaultCustomDateFormat();
