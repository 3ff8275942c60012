// Looking for a text in a file's bytes: blocks overlap by the text's length
// less one, so a text that spans two blocks is found.
#include "tools/file_contains_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fileops/progress_window.h"
#include "platform/dos/files.h"

namespace {

constexpr size_t kBlock = 256 * 1024;

UBYTE Folded(UBYTE c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return UBYTE(c - 32);
    return c;
}

bool Contains(const std::vector<UBYTE>& data, size_t size, const std::string& text, bool caseSensitive) {
    auto equal = [caseSensitive](UBYTE a, UBYTE b) { return caseSensitive ? a == b : Folded(a) == Folded(b); };
    const auto end = data.begin() + static_cast<std::ptrdiff_t>(size);
    return std::search(data.begin(), end, text.begin(), text.end(),
                       [&](UBYTE a, char b) { return equal(a, UBYTE(b)); }) != end;
}

bool Cancelled() {
    if (!ProgressWindow) return false;
    ProgressWindowCheckCancel();
    return ProgDone != 0;
}

}  // namespace

TextInFile FileContainsText(CONST_STRPTR path, CONST_STRPTR text, bool caseSensitive) {
    const BPTR file = dos::Open(path, dos::MODE_OLDFILE);
    const TextInFile result = OpenFileContainsText(file, text, caseSensitive);
    if (file) dos::Close(file);
    return result;
}

TextInFile OpenFileContainsText(BPTR file, CONST_STRPTR text, bool caseSensitive) {
    if (!file) return TextInFile::Unreadable;
    const std::string wanted = text ? text : "";
    if (wanted.empty()) return TextInFile::Found;
    const size_t keep = wanted.size() - 1;
    // One buffer for all files of a search: a fresh one per file costs more
    // than reading a small file.
    static std::vector<UBYTE> data;
    if (data.size() < kBlock + keep) data.resize(kBlock + keep);
    size_t have = 0;
    for (;;) {
        const LONG got = dos::Read(file, data.data() + have, LONG(kBlock));
        if (got < 0) return TextInFile::Unreadable;
        if (got == 0) return TextInFile::NotFound;
        have += size_t(got);
        if (Contains(data, have, wanted, caseSensitive)) return TextInFile::Found;
        if (Cancelled()) return TextInFile::Cancelled;
        const size_t tail = std::min(keep, have);
        std::memmove(data.data(), data.data() + have - tail, tail);
        have = tail;
    }
}
