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

constexpr UBYTE kUtf8Latin1Lead = 0xC3;

// Latin-1 letters fold to upper case both as single bytes and as the second
// byte of their UTF-8 form (after 0xC3), which is how the typed text of a
// search without case reaches us.
UBYTE Folded(UBYTE c, UBYTE before) {
    if (c >= 'a' && c <= 'z') return UBYTE(c - 32);
    if (before == kUtf8Latin1Lead && c >= 0xA0 && c <= 0xBE && c != 0xB7) return UBYTE(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return UBYTE(c - 32);
    return c;
}

// The byte before the first is given by the caller: the last one of the
// block before. Folding keeps 0xC3 as it is, so a folded byte serves.
void Fold(UBYTE* bytes, size_t size, UBYTE before) {
    for (size_t i = 0; i < size; ++i) {
        const UBYTE c = bytes[i];
        bytes[i] = Folded(c, before);
        before = c;
    }
}

bool Contains(const std::vector<UBYTE>& data, size_t size, const std::string& text) {
    const auto end = data.begin() + static_cast<std::ptrdiff_t>(size);
    return std::search(data.begin(), end, text.begin(), text.end(),
                       [](UBYTE a, char b) { return a == UBYTE(b); }) != end;
}

bool Cancelled() {
    if (!ProgressWindowOpen()) return false;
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
    std::string wanted = text ? text : "";
    if (wanted.empty()) return TextInFile::Found;
    if (!caseSensitive) Fold(reinterpret_cast<UBYTE*>(wanted.data()), wanted.size(), 0);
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
        if (!caseSensitive) Fold(data.data() + have, size_t(got), have ? data[have - 1] : 0);
        have += size_t(got);
        if (Contains(data, have, wanted)) return TextInFile::Found;
        if (Cancelled()) return TextInFile::Cancelled;
        const size_t tail = std::min(keep, have);
        std::memmove(data.data(), data.data() + have - tail, tail);
        have = tail;
    }
}
