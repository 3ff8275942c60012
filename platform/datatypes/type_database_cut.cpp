#include "platform/datatypes/type_database_cut.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <magic.h>
#include <map>
#include <string>
#include <sys/stat.h>

namespace datatypes {

namespace {

// The compiled layout of libmagic 5.4x (database version 18): a header the
// size of one entry (magic number, version, entry count of each of the two
// sets), then the entries of set 0 (what a lookup walks, strongest first)
// and of set 1 (the named groups `use` calls).
constexpr uint32_t kMagicNumber = 0xF11E041C;
constexpr uint32_t kVersion = 18;
constexpr size_t kEntrySize = 376;
constexpr size_t kContLevelAt = 0;  // 16 bits; 0 opens a group
constexpr size_t kFlagAt = 2;
constexpr size_t kTypeAt = 6;
constexpr size_t kValueAt = 32;  // the name of a `name` or `use` entry
constexpr size_t kValueSize = 128;
constexpr size_t kDescAt = 160;
constexpr size_t kDescSize = 64;
constexpr size_t kMimeAt = 224;
constexpr size_t kMimeSize = 80;
constexpr uint8_t kBinaryTest = 0x20;
constexpr uint8_t kTypeIndirect = 41;
constexpr uint8_t kTypeName = 45;
constexpr uint8_t kTypeUse = 46;

// What the answers reachable from a group can be.
enum Reach : unsigned {
    kDecides = 1,    // a MIME type `decides` takes
    kText = 2,       // a text/* type
    kRereads = 4,    // reads the data again through set 0, uses an unknown name,
                     // or has a MIME field of a form not known here
    kOther = 8,      // any other MIME type
    kUses = 16,      // uses a named group (where libmagic may stop on its limits)
};

bool Keeps(CutKind kind, unsigned reach, bool binaryTest) {
    if (reach & kRereads) return true;
    if (kind == CutKind::kNotText) return reach & (kDecides | kOther | kUses);
    return (reach & kDecides) || ((reach & kText) && binaryTest);
}

// What libmagic may print for a MIME field: "${x?a:b}" stands for a or b
// by the file's mode. False for a field of another form.
bool Expansions(const std::string& field, std::vector<std::string>* out) {
    const size_t open = field.find("${");
    if (open == std::string::npos) {
        out->push_back(field);
        return true;
    }
    const size_t ask = open + 2, colon = field.find(':', open), close = field.find('}', open);
    if (field.compare(ask, 2, "x?") != 0 || colon == std::string::npos || close == std::string::npos || colon > close)
        return false;
    const std::string head = field.substr(0, open), tail = field.substr(close + 1);
    return Expansions(head + field.substr(ask + 2, colon - ask - 2) + tail, out) &&
           Expansions(head + field.substr(colon + 1, close - colon - 1) + tail, out);
}

// How an entry's MIME field counts for the cut; `literal` when the cut may
// keep it as it stands (every answer it gives is one `decides` takes).
struct MimeUse {
    unsigned reach = 0;
    bool literal = true;
};

MimeUse UseOf(const char* field, MimeDecides decides) {
    MimeUse use;
    if (!*field) return use;
    std::vector<std::string> answers;
    if (!Expansions(field, &answers)) return {kRereads, false};
    for (const std::string& answer : answers) {
        const bool decided = decides(answer.c_str());
        use.literal = use.literal && decided;
        if (decided) use.reach |= kDecides;
        if (answer.starts_with("text/")) use.reach |= kText;
        else if (!decided) use.reach |= kOther;
    }
    return use;
}

class Database {
public:
    Database(const unsigned char* data, size_t size) : data_(data), size_(size) {}

    bool Check() {
        if (size_ < kEntrySize || size_ % kEntrySize != 0) return false;
        if (Word(0) != kMagicNumber || Word(1) != kVersion) return false;
        sets_[0] = Word(2), sets_[1] = Word(3);
        // The entry size follows from the file's size and counts; it must be
        // the one this layout has.
        if (size_ / (size_t(sets_[0]) + sets_[1] + 1) != kEntrySize ||
            size_ != (size_t(sets_[0]) + sets_[1] + 1) * kEntrySize || sets_[0] == 0)
            return false;
        bool pngSeen = false;
        for (size_t i = 0; i < Count(); ++i) {
            if (!Terminated(i, kMimeAt, kMimeSize) || !Terminated(i, kDescAt, kDescSize) ||
                !Terminated(i, kValueAt, kValueSize))
                return false;
            const bool named = i >= sets_[0];
            if ((Level(i) == 0 && (Type(i) == kTypeName) != named) || (i == sets_[0] && Level(i) != 0))
                return false;
            pngSeen = pngSeen || (std::strcmp(Mime(i), "image/png") == 0 &&
                                  std::strncmp(Text(i, kDescAt), "PNG image data", 14) == 0);
        }
        return Level(0) == 0 && pngSeen;
    }

    CompiledDatabase Cut(MimeDecides decides, CutKind kind) {
        const std::map<std::string, unsigned> named = NamedReach(decides);
        CompiledDatabase cut(data_, data_ + kEntrySize);
        uint32_t kept = 0;
        for (size_t begin = 0; begin < sets_[0];) {
            const size_t end = GroupEnd(begin, sets_[0]);
            const unsigned reach = GroupReach(begin, end, decides, named);
            if (Keeps(kind, reach, Flag(begin) & kBinaryTest)) {
                Append(cut, begin, end, decides, kind);
                kept += uint32_t(end - begin);
            }
            begin = end;
        }
        Append(cut, sets_[0], Count(), decides, kind);
        std::memcpy(cut.data() + 2 * sizeof(uint32_t), &kept, sizeof kept);
        return cut;
    }

private:
    const unsigned char* Entry(size_t i) const { return data_ + (i + 1) * kEntrySize; }
    uint32_t Word(size_t i) const {
        uint32_t w;
        std::memcpy(&w, data_ + i * sizeof w, sizeof w);
        return w;
    }
    size_t Count() const { return size_t(sets_[0]) + sets_[1]; }
    uint16_t Level(size_t i) const {
        uint16_t level;
        std::memcpy(&level, Entry(i) + kContLevelAt, sizeof level);
        return level;
    }
    uint8_t Flag(size_t i) const { return Entry(i)[kFlagAt]; }
    uint8_t Type(size_t i) const { return Entry(i)[kTypeAt]; }
    const char* Text(size_t i, size_t at) const { return reinterpret_cast<const char*>(Entry(i) + at); }
    const char* Mime(size_t i) const { return Text(i, kMimeAt); }
    bool Terminated(size_t i, size_t at, size_t n) const { return std::memchr(Entry(i) + at, 0, n) != nullptr; }
    size_t GroupEnd(size_t begin, size_t setEnd) const {
        size_t end = begin + 1;
        while (end < setEnd && Level(end) != 0) ++end;
        return end;
    }
    // `use` names may start with '^' (the group read with the other byte order).
    std::string UsedName(size_t i) const {
        const char* name = Text(i, kValueAt);
        return name[0] == '^' ? name + 1 : name;
    }

    unsigned OwnReach(size_t begin, size_t end, MimeDecides decides, std::vector<std::string>* uses) const {
        unsigned reach = 0;
        for (size_t i = begin; i < end; ++i) {
            reach |= UseOf(Mime(i), decides).reach;
            if (Type(i) == kTypeIndirect) reach |= kRereads;
            if (Type(i) == kTypeUse) {
                reach |= kUses;
                uses->push_back(UsedName(i));
            }
        }
        return reach;
    }

    // What each named group can answer, through the names it uses in turn
    // (names may use each other in a ring: repeated until nothing grows).
    std::map<std::string, unsigned> NamedReach(MimeDecides decides) {
        struct Group { unsigned reach; std::vector<std::string> uses; };
        std::map<std::string, Group> groups;
        for (size_t begin = sets_[0]; begin < Count();) {
            const size_t end = GroupEnd(begin, Count());
            Group g;
            g.reach = OwnReach(begin, end, decides, &g.uses);
            groups.emplace(Text(begin, kValueAt), std::move(g));
            begin = end;
        }
        for (bool grew = true; grew;) {
            grew = false;
            for (auto& [name, g] : groups) {
                unsigned reach = g.reach;
                for (const std::string& used : g.uses) {
                    auto it = groups.find(used);
                    reach |= it == groups.end() ? kRereads : it->second.reach;
                }
                grew = grew || reach != g.reach;
                g.reach = reach;
            }
        }
        std::map<std::string, unsigned> reach;
        for (const auto& [name, g] : groups) reach.emplace(name, g.reach);
        return reach;
    }

    unsigned GroupReach(size_t begin, size_t end, MimeDecides decides,
                        const std::map<std::string, unsigned>& named) const {
        std::vector<std::string> uses;
        unsigned reach = OwnReach(begin, end, decides, &uses);
        for (const std::string& used : uses) {
            auto it = named.find(used);
            reach |= it == named.end() ? kRereads : it->second;
        }
        return reach;
    }

    void Append(CompiledDatabase& cut, size_t begin, size_t end, MimeDecides decides, CutKind kind) const {
        for (size_t i = begin; i < end; ++i) {
            const size_t at = cut.size();
            cut.insert(cut.end(), Entry(i), Entry(i) + kEntrySize);
            if (*Mime(i) && (kind == CutKind::kNotText || !UseOf(Mime(i), decides).literal)) {
                std::memset(cut.data() + at + kMimeAt, 0, kMimeSize);
                std::memcpy(cut.data() + at + kMimeAt, kUndecidedMime, sizeof kUndecidedMime);
            }
        }
    }

    const unsigned char* data_;
    size_t size_;
    uint32_t sets_[2] = {0, 0};
};

bool ReadFile(const std::string& path, CompiledDatabase* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A source magic file that holds no entry (the local file a system ships
// with comments only) adds nothing to a lookup.
bool HoldsNoEntry(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line[first] != '#') return false;
    }
    return !in.bad();
}

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool Exists(const std::string& path, struct stat* st) { return ::stat(path.c_str(), st) == 0; }

// libmagic reads "name.mgc" when it is there, else the name itself; with
// MIME output it would prefer "name.mime.mgc", which it reads the same way
// but this code does not look into.
bool CutOne(const std::string& element, MimeDecides decides, CutKind kind, std::vector<CompiledDatabase>* cuts) {
    struct stat st;
    const std::string compiled = EndsWith(element, ".mgc") ? element : element + ".mgc";
    if (!EndsWith(element, ".mgc") && Exists(element + ".mime.mgc", &st)) return false;
    if (Exists(compiled, &st) && S_ISREG(st.st_mode)) {
        CompiledDatabase bytes;
        if (!ReadFile(compiled, &bytes)) return false;
        cuts->push_back(CutCompiledDatabase(bytes.data(), bytes.size(), decides, kind));
        return !cuts->back().empty();
    }
    if (!Exists(element, &st)) return true;
    return S_ISREG(st.st_mode) && HoldsNoEntry(element);
}

}  // namespace

CompiledDatabase CutCompiledDatabase(const unsigned char* data, size_t size, MimeDecides decides, CutKind kind) {
    Database db(data, size);
    return db.Check() ? db.Cut(decides, kind) : CompiledDatabase{};
}

std::vector<CompiledDatabase> CutInstalledDatabases(MimeDecides decides, CutKind kind) {
    const char* path = magic_getpath(nullptr, 0);
    if (!path || !*path) return {};
    std::vector<CompiledDatabase> cuts;
    std::string list = path;
    for (size_t start = 0; start <= list.size();) {
        size_t colon = list.find(':', start);
        if (colon == std::string::npos) colon = list.size();
        const std::string element = list.substr(start, colon - start);
        if (!element.empty() && !CutOne(element, decides, kind, &cuts)) return {};
        start = colon + 1;
    }
    return cuts;
}

}  // namespace datatypes
