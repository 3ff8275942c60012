// The whole and the shown name of a drawer entry (declared in listing/entry_names.h).
#include "listing/entry_names.h"

#include <cstring>

#include "platform/dos/paths.h"
#include "support/bounded_copy.h"

namespace {

constexpr char kCut[] = "\xE2\x80\xA6";
constexpr size_t kWidth = kContentNameWidth;
// The shortest cut name: the most bytes kept, less the three of a character
// that would have been split, and the mark.
constexpr size_t kShortestCut = kWidth - sizeof kCut - 3 + (sizeof kCut - 1);

bool IsCut(CONST_STRPTR shown) {
    const size_t length = std::strlen(shown);
    return length >= kShortestCut && std::strcmp(shown + length - (sizeof kCut - 1), kCut) == 0;
}

}  // namespace

void CopyEntryName(char (&out)[kWidth], CONST_STRPTR name) {
    if (std::strlen(name) < sizeof out) {
        BoundedCopy(out, name, sizeof out);
        return;
    }
    size_t keep = sizeof out - sizeof kCut;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;  // not inside a character
    std::memcpy(out, name, keep);
    std::memcpy(out + keep, kCut, sizeof kCut);
}

void SetEntryName(struct ContentNode* record, CONST_STRPTR name) {
    char shown[kWidth];
    CopyEntryName(shown, name);
    SetContentName(record, shown);
}

CONST_STRPTR EntryName(const struct ContentNode* record) {
    if (!IsCut(record->cn_Name) || !*ContentPath(record)) return record->cn_Name;
    return dos::FilePart(ContentPath(record));
}
