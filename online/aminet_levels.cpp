// One level of the converted Aminet index (declared in online/aminet_levels.h).
#include "online/aminet_levels.h"

#include "online/text_case.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace online {

namespace {

std::string_view DrawerPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

std::string_view LastPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

class LevelReader {
public:
    LevelReader(std::string_view browsePath, AminetLevel& level) : level_(level) {
        if (!browsePath.empty() && browsePath.back() == '/') browsePath.remove_suffix(1);
        shown_ = browsePath;
        depth_ = unsigned(std::count(shown_.begin(), shown_.end(), '/')) + (shown_.empty() ? 0 : 1);
    }

    void Line(std::string_view line) {
        if (!line.empty() && line.front() == '#') {
            level_.files = uint32_t(std::strtoul(std::string(line.substr(1, 12)).c_str(), nullptr, 10));
        } else if (skipNext_) {
            skipNext_ = false;
            expectPath_ = true;
        } else if (!expectPath_) {
            if (dataFor_ < level_.entries.size()) ReadDataLine(line, level_.entries[dataFor_]);
            dataFor_ = kNone;
            expectPath_ = true;
        } else {
            PathLine(line);
        }
    }

private:
    void PathLine(std::string_view line) {
        const unsigned slashes = unsigned(std::count(line.begin(), line.end(), '/'));
        const std::string cut = AminetPathUpToLevel(line, depth_);
        const std::string_view drawer = DrawerPart(cut);
        skipNext_ = true;
        if (slashes == depth_ && !line.empty() && line.back() == '/') {
            // Only the header of the browsed drawer itself says that it exists.
            if (SameIgnoringCase(line.substr(0, line.size() - 1), shown_)) level_.found = true;
        } else if (slashes == depth_) {
            if (SameIgnoringCase(drawer, shown_)) AddFile(line, drawer);
        } else if (slashes > depth_) {
            AddDrawer(drawer);
        }
    }

    void AddFile(std::string_view line, std::string_view drawer) {
        AminetEntry file;
        file.name = std::string(LastPart(line));
        file.path = std::string(line);
        file.directory = std::string(drawer);
        level_.entries.push_back(std::move(file));
        dataFor_ = level_.entries.size() - 1;
        level_.found = true;
        skipNext_ = false;
        expectPath_ = false;
    }

    void AddDrawer(std::string_view drawer) {
        const std::string expected =
            shown_.empty() ? std::string(LastPart(drawer)) : std::string(shown_) + "/" + std::string(LastPart(drawer));
        if (!SameIgnoringCase(expected, drawer) || SameIgnoringCase(drawer, lastDrawer_)) return;
        for (const AminetEntry& entry : level_.entries)
            if (entry.drawer && entry.path == drawer) return;
        AminetEntry entry;
        entry.drawer = true;
        entry.name = std::string(LastPart(drawer));
        entry.path = std::string(drawer);
        level_.entries.push_back(std::move(entry));
        lastDrawer_ = std::string(drawer);
        level_.found = true;
    }

    AminetLevel& level_;
    std::string_view shown_;
    unsigned depth_ = 0;
    bool expectPath_ = true, skipNext_ = false;
    static constexpr std::size_t kNone = std::size_t(-1);
    std::size_t dataFor_ = kNone;  // the file whose data line comes next
    std::string lastDrawer_;
};

}  // namespace

void ReadDataLine(std::string_view line, AminetEntry& file) {
    std::string* words[] = {&file.size, &file.time, &file.version};
    for (std::string* word : words) {
        const std::size_t blank = line.find(' ');
        *word = std::string(line.substr(0, blank));
        if (blank == std::string_view::npos) return;
        line.remove_prefix(blank + 1);
    }
    if (!line.empty()) file.description = std::string(line.substr(1));
}

std::string AminetPathUpToLevel(std::string_view path, unsigned level) {
    if (level == 0) return std::string(path);
    unsigned seen = 0;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (path[i] == '/' && ++seen == level + 1) return std::string(path.substr(0, i + 1));
    return std::string(path);
}

AminetLevel ReadAminetLevel(std::string_view converted, std::string_view browsePath) {
    AminetLevel level;
    LevelReader reader(browsePath, level);
    while (!converted.empty()) {
        const std::size_t end = converted.find('\n');
        reader.Line(converted.substr(0, end));
        converted = end == std::string_view::npos ? std::string_view{} : converted.substr(end + 1);
    }
    return level;
}

}  // namespace online
