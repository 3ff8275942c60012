/*
 * Looks up keys in two directions: from a name in a description to its raw-key code, and from a
 * raw-key code to the X11 symbol. The named keys and the keyboard rows are merged into one table
 * on first use, and both searches take the first match in it. Keypad codes are only a second code
 * on those entries, so the symbol lookup searches the keypad list separately.
 */
#include "platform/commodities/keynames.h"

#include <vector>

namespace commodities {

namespace {

// Printable keys by their place on the keyboard: each row's characters in
// order, unshifted and shifted (a blank where Shift gives only the capital,
// since descriptions are read in lower case), from the row's first raw-key code.
struct Row {
    const char* plain;
    const char* shifted;
    // Position gives the code: "e" is at index 2 of the row starting at 0x10, hence 0x12. Both
    // strings must therefore stay aligned.
    UWORD first;
};
const Row kRows[] = {
    {"`1234567890-=\\", "~!@#$%^&*()_+|", 0x00},
    {"qwertyuiop[]", "          {}", 0x10},
    {"asdfghjkl;'", "         :\"", 0x20},
    {"zxcvbnm,./", "       <>?", 0x31},
};

// Keypad keys: the character, its raw-key code and X11 symbol.
struct Keypad {
    // Must equal the character in a row for the keypad code to be attached to that entry.
    char ch;
    UWORD code;
    ULONG sym;
};
const Keypad kKeypad[] = {
    {'0', 0x0F, 0xFFB0}, {'1', 0x1D, 0xFFB1}, {'2', 0x1E, 0xFFB2}, {'3', 0x1F, 0xFFB3}, {'4', 0x2D, 0xFFB4},
    {'5', 0x2E, 0xFFB5}, {'6', 0x2F, 0xFFB6}, {'7', 0x3D, 0xFFB7}, {'8', 0x3E, 0xFFB8}, {'9', 0x3F, 0xFFB9},
    {'.', 0x3C, 0xFFAE}, {'-', 0x4A, 0xFFAD}, {'/', 0x5C, 0xFFAF}, {'*', 0x5D, 0xFFAA}, {'+', 0x5E, 0xFFAB},
};

// Named keys, with the names the hot-key recorder writes.
const KeyName kNamed[] = {
    {"esc", 0x45, 0xFF1B, kNoKey, 0},       {"escape", 0x45, 0xFF1B, kNoKey, 0},
    {"tab", 0x42, 0xFF09, kNoKey, 0},       {"backspace", 0x41, 0xFF08, kNoKey, 0},
    {"return", 0x44, 0xFF0D, kNoKey, 0},    {"enter", 0x43, 0xFF8D, 0x43, 0xFF8D},
    {"del", 0x46, 0xFFFF, kNoKey, 0},       {"delete", 0x46, 0xFFFF, kNoKey, 0},
    {"help", 0x5F, 0xFF6A, kNoKey, 0},      {"space", 0x40, 0x0020, kNoKey, 0},
    {"spacebar", 0x40, 0x0020, kNoKey, 0},  {"up", 0x4C, 0xFF52, kNoKey, 0},
    {"down", 0x4D, 0xFF54, kNoKey, 0},      {"right", 0x4E, 0xFF53, kNoKey, 0},
    {"left", 0x4F, 0xFF51, kNoKey, 0},      {"insert", 0x47, 0xFF63, kNoKey, 0},
    {"pageup", 0x48, 0xFF55, kNoKey, 0},    {"pagedown", 0x49, 0xFF56, kNoKey, 0},
    {"home", 0x70, 0xFF50, kNoKey, 0},      {"end", 0x71, 0xFF57, kNoKey, 0},
    {"f1", 0x50, 0xFFBE, kNoKey, 0},        {"f2", 0x51, 0xFFBF, kNoKey, 0},
    {"f3", 0x52, 0xFFC0, kNoKey, 0},        {"f4", 0x53, 0xFFC1, kNoKey, 0},
    {"f5", 0x54, 0xFFC2, kNoKey, 0},        {"f6", 0x55, 0xFFC3, kNoKey, 0},
    {"f7", 0x56, 0xFFC4, kNoKey, 0},        {"f8", 0x57, 0xFFC5, kNoKey, 0},
    {"f9", 0x58, 0xFFC6, kNoKey, 0},        {"f10", 0x59, 0xFFC7, kNoKey, 0},
    {"f11", 0x4B, 0xFFC8, kNoKey, 0},       {"f12", 0x6F, 0xFFC9, kNoKey, 0},
};

// Plain characters go in before shifted ones, and the order counts: "3" and "#" share code 0x03,
// and KeySymOfRawKey must find the symbol of "3", the one the key gives without Shift.
std::vector<KeyName> buildTable() {
    std::vector<KeyName> keys(std::begin(kNamed), std::end(kNamed));
    for (const Row& row : kRows)
        for (const char* set : {row.plain, row.shifted})
            for (UWORD i = 0; set[i]; ++i) {
                char c = set[i];
                // A blank only holds the place of a letter key, keeping later indexes right; the
                // space bar is a named key.
                if (c == ' ') continue;
                // For these characters the X11 symbol equals the ASCII value, so "e" gives 0x65.
                KeyName k{std::string(1, c), static_cast<UWORD>(row.first + i), static_cast<ULONG>(c), kNoKey, 0};
                for (const Keypad& p : kKeypad)
                    if (p.ch == c) k.keypadCode = p.code, k.keypadSym = p.sym;
                keys.push_back(k);
            }
    return keys;
}

const std::vector<KeyName>& table() {
    // Built once, even when threads arrive together, and never changed afterwards, so pointers
    // into it stay valid.
    static const std::vector<KeyName> keys = buildTable();
    return keys;
}

}  // namespace

// Compares exactly, so the name must already be in lower case: "f1" is found, "F1" is not.
const KeyName* FindKeyName(const std::string& lowerName) {
    for (const KeyName& k : table())
        if (k.name == lowerName) return &k;
    return nullptr;
}

ULONG KeySymOfRawKey(UWORD code) {
    for (const Keypad& p : kKeypad)
        if (p.code == code) return p.sym;
    for (const KeyName& k : table())
        if (k.code == code) return k.keysym;
    return 0;
}

}  // namespace commodities
