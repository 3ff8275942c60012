#include "support/version_strings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/datatypes/file_head.h"
#include "platform/dos/diskinfo.h"
#include "platform/dos/files.h"
#include "platform/dos/namespace.h"
#include "platform/dos/paths.h"
#include "platform/utility/strings.h"
#include "support/bounded_copy.h"
#include "support/paths.h"

char Vek_GetVersionFull[512];
char Vek_GetVersionName[128];
char Vek_GetVersionVersion[20];
char Vek_GetVersionPort[20];
char Vek_GetVersionDate[20];
char Vek_GetVersionComment[256];

namespace {

constexpr size_t kWorkSize = 512;   // the version text, terminator included
constexpr size_t kWordSize = 128;   // one word of a scanned line
constexpr size_t kTextScan = 512;   // lines must start within this many bytes
constexpr size_t kLineLimit = 4096; // longest line looked at
constexpr std::string_view kVer = "$VER:";

void ClearFields(VersionFields& f) {
    for (char* field : {f.full, f.name, f.version, f.port, f.date, f.comment}) field[0] = '\0';
}

// Object files and LhA archives are not looked into.
bool SkippedKind(CONST_STRPTR path) {
    char extension[128];
    return Vek_GetFileExtension(dos::FilePart(path), extension) &&
           (utility::Stricmp(extension, ".o") == 0 || utility::Stricmp(extension, ".lha") == 0);
}

// Hunk executables and ELF files are what the system can load as programs.
bool IsProgram(const unsigned char* head, size_t n) {
    static const unsigned char hunk[] = {0x00, 0x00, 0x03, 0xF3};
    static const unsigned char elf[] = {0x7F, 'E', 'L', 'F'};
    return n >= 4 && (std::memcmp(head, hunk, 4) == 0 || std::memcmp(head, elf, 4) == 0);
}

// Bytes of the file; 0 at its end, negative on an error.
ssize_t ReadSome(int fd, char* into, size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

// The first "$VER:" string in a program's bytes, up to its terminator;
// `next` appends the next bytes to the window and answers false at the end.
template <typename NextBytes>
bool ScanProgram(NextBytes next, std::string& work) {
    std::string window;  // unsearched bytes plus the tail of a possible match
    bool found = false;
    for (;;) {
        const bool atEnd = !next(window);
        size_t at = found ? 0 : window.find(kVer);
        if (!found && at != std::string::npos) {
            window.erase(0, at);
            found = true;
        }
        if (found) {
            size_t end = window.find_first_of(std::string_view("\0\n\r", 3));
            if (end != std::string::npos || window.size() >= kWorkSize || atEnd) {
                work = window.substr(0, std::min({end, window.size(), kWorkSize - 1}));
                return true;
            }
        } else if (window.size() > kVer.size()) {
            window.erase(0, window.size() - (kVer.size() - 1));
        }
        if (atEnd) return false;
    }
}

// One word of text at pos (blank-separated); pos moves past it, to -1 after
// the last word.
bool NextWord(const char* text, WORD& pos, char (&word)[kWordSize]) {
    if (pos < 0) return false;
    pos = dos::SplitName(text, ' ', word, pos, kWordSize);
    return true;
}

// A line is looked at when its first four words hold "$VER:"; the work
// text then starts at that word.
bool LineMatch(const std::string& line, std::string& work) {
    if (line.size() <= 1) return false;
    char word[kWordSize];
    WORD pos = 0;
    for (int i = 0; i < 4; ++i) {
        const WORD start = pos;
        if (!NextWord(line.c_str(), pos, word)) break;
        if (utility::Stricmp(word, "$VER:") == 0) {
            work = line.substr(static_cast<size_t>(start), kWorkSize - 1);
            return true;
        }
    }
    return false;
}

// Lines that start within the first 512 bytes.
bool ScanText(const std::string& head, std::string& work) {
    size_t start = 0;
    while (start < head.size() && start < kTextScan) {
        size_t end = head.find('\n', start);
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(start, end - start);
        line.resize(std::strlen(line.c_str()));  // a NUL ends the text of a line
        if (LineMatch(line, work)) return true;
        start = end + 1;
    }
    return false;
}

bool ScanProgramFile(int fd, std::string& work) {
    constexpr size_t kChunk = 64 * 1024;
    std::string chunk(kChunk, '\0');
    return ScanProgram(
        [&](std::string& window) {
            const ssize_t n = ReadSome(fd, chunk.data(), kChunk);
            if (n > 0) window.append(chunk.data(), static_cast<size_t>(n));
            return n > 0;
        },
        work);
}

bool ScanProgramBytes(const datatypes::FileHead& head, std::string& work) {
    bool given = false;
    return ScanProgram(
        [&](std::string& window) {
            if (given || head.bytes.empty()) return false;
            window.append(reinterpret_cast<const char*>(head.bytes.data()), head.bytes.size());
            return given = true;
        },
        work);
}

// Read-only: a file opened for writing tells the drawer's watchers that it
// changed when it is closed, and the drawer would be read again.
bool ReadFromFile(CONST_STRPTR path, std::string& work) {
    std::string host;
    if (!dos::AmigaToHostPath(path, host)) return false;
    const int fd = dos::OpenRegularHostFile(host);
    if (fd < 0) return false;
    std::string head(kTextScan + kLineLimit, '\0');
    size_t got = 0;
    for (ssize_t n; got < head.size() && (n = ReadSome(fd, head.data() + got, head.size() - got)) > 0;)
        got += size_t(n);
    head.resize(got);
    bool found = false;
    if (IsProgram(reinterpret_cast<const unsigned char*>(head.data()), head.size()) && ::lseek(fd, 0, SEEK_SET) == 0)
        found = ScanProgramFile(fd, work);
    ::close(fd);
    return found || ScanText(head, work);
}

// The same from the bytes identification read; a program longer than them
// is scanned from the file.
bool ReadFromHead(CONST_STRPTR path, const datatypes::FileHead& head, std::string& work) {
    const unsigned char* bytes = head.bytes.data();
    if (IsProgram(bytes, head.bytes.size()) && !head.whole) return ReadFromFile(path, work);
    if (IsProgram(bytes, head.bytes.size()) && ScanProgramBytes(head, work)) return true;
    return ScanText(std::string(reinterpret_cast<const char*>(bytes), head.Size(kTextScan + kLineLimit)), work);
}

bool ReadFromFileSystem(CONST_STRPTR path, std::string& work) {
    const size_t len = std::strlen(path);
    if (len == 0 || path[len - 1] != ':') return false;
    char buffer[kWorkSize] = {};
    if (!dos::FileSystemAttrTags({{dos::FSA_StringNameInput, path},
                                  {dos::FSA_VersionStringR, buffer},
                                  {dos::FSA_VersionStringR_BufSize, static_cast<ULONG>(sizeof buffer)}}))
        return false;
    work = buffer;
    return true;
}

bool HasVer(const std::string& text) {
    for (size_t at = 0; at + kVer.size() <= text.size(); ++at)
        if (utility::Strnicmp(text.c_str() + at, kVer.data(), static_cast<LONG>(kVer.size())) == 0) return true;
    return false;
}

// Drops the "$VER: " the scans leave at the start, and only that: further
// blanks stay the text's own. Line ends go, and dates written as ")(" are
// separated.
std::string Clean(std::string text) {
    constexpr size_t kVerAndBlank = 6;
    if (HasVer(text)) text.erase(0, std::min(kVerAndBlank, text.size()));
    std::erase(text, '\n');
    std::erase(text, '\r');
    for (size_t at = 0; (at = text.find(")(", at)) != std::string::npos; at += 3) text.insert(at + 1, 1, ' ');
    return text;
}

void Split(const char* text, VersionFields& f) {
    char word[kWordSize];
    WORD pos = 0;
    auto next = [&](WORD* start = nullptr) {
        // runs of blanks count as one separator
        for (;;) {
            if (start) *start = pos;
            if (!NextWord(text, pos, word)) return false;
            if (word[0]) return true;
        }
    };
    if (!next()) return;
    BoundedCopy(f.name, word, sizeof f.name);
    if (!next()) return;
    BoundedCopy(f.version, word, sizeof f.version);
    bool more;
    while ((more = next()) && word[0] == '[') BoundedCopy(f.port, word, sizeof f.port);
    if (!more) return;
    BoundedCopy(f.date, word[0] == '(' ? word + 1 : word, sizeof f.date);
    if (size_t n = std::strlen(f.date); n && f.date[n - 1] == ')')
        f.date[n - 1] = '\0';
    WORD commentStart = 0;
    if (next(&commentStart)) BoundedCopy(f.comment, text + commentStart, sizeof f.comment);
}

}  // namespace

BOOL Vek_ReadVersion(CONST_STRPTR path, VersionFields* fields, const datatypes::FileHead* head) {
    ClearFields(*fields);
    if (!path) return FALSE;
    if (SkippedKind(path)) return TRUE;
    std::string work;
    const bool fromFile = head && head->Covers(kTextScan + kLineLimit) ? ReadFromHead(path, *head, work)
                                                                      : ReadFromFile(path, work);
    if (!fromFile && !ReadFromFileSystem(path, work)) return FALSE;
    BoundedCopy(fields->full, Clean(std::move(work)).c_str(), sizeof fields->full);
    Split(fields->full, *fields);
    return TRUE;
}

BOOL Vek_GetVersion(CONST_STRPTR path) {
    VersionFields fields;
    const BOOL found = Vek_ReadVersion(path, &fields);
    BoundedCopy(Vek_GetVersionFull, fields.full, sizeof Vek_GetVersionFull);
    BoundedCopy(Vek_GetVersionName, fields.name, sizeof Vek_GetVersionName);
    BoundedCopy(Vek_GetVersionVersion, fields.version, sizeof Vek_GetVersionVersion);
    BoundedCopy(Vek_GetVersionPort, fields.port, sizeof Vek_GetVersionPort);
    BoundedCopy(Vek_GetVersionDate, fields.date, sizeof Vek_GetVersionDate);
    BoundedCopy(Vek_GetVersionComment, fields.comment, sizeof Vek_GetVersionComment);
    return found;
}
