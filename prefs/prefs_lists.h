// The ten list-valued settings: which global list each key holds, and the
// element at each position of an entry. Load and save both walk this table.
#pragma once

#include <span>

#include "platform/application/prefsobjects.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

enum class ListElementKind {
    Text,      // a string into a char[size] field
    Secret,    // read like Text, always written as ""
    Long32,    // a number into a 32-bit field
    UWord,     // a number into an unsigned 16-bit field
    Flag16,    // a number into a BOOL16 field; anything but 0 reads as 1
};

struct ListElement {
    ListElementKind kind;
    void* (*field)(GenericNode* record);
    size_t size;
};

// Far beyond any list kept by hand; a damaged file cannot fill memory.
constexpr LONG kMaxPrefsListEntries = 10000;

struct PrefsListKey {
    const char* key;
    GenericList** list;
    ULONG recordSize;
    // Entries are arrays of these elements; a key without elements holds
    // one number per record directly (the toolbar).
    std::span<const ListElement> elements;
    void (*prepare)(GenericNode* record);                       // before the elements are read
    void (*afterElement)(GenericNode* record, LONG position);   // after an element was stored
    void (*afterEntry)(GenericNode* record);                    // after the whole entry
    // After the array was read; FALSE when a record could not be made.
    BOOL (*afterList)(GenericList* list, LONG entries);
    // Entries past this many are not read, more than the program can show;
    // they stay in the file.
    LONG maxEntries = kMaxPrefsListEntries;
};

// The list keys in the dictionary's order.
std::span<const PrefsListKey> PrefsListKeys();

// Reads one list key's array into its list; a list whose key is missing or
// holds no array keeps what it has. FALSE when a record could not be
// created (the requester has been shown). leftOut is set when entries were
// left out of the list (a text longer than its field, or past the cap):
// they are kept for the save (prefs/kept_entries.h).
BOOL LoadPrefsList(const PrefsListKey& key, const application::PrefsObject* dict, bool* leftOut);
// The array of one list key, the entries kept from the file after the
// list's records; nullptr when it cannot be made.
application::PrefsObject* MakePrefsListArray(const PrefsListKey& key);
