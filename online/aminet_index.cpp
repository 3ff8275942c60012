// The Aminet index files (declared in online/aminet_index.h).
#include "online/aminet_index.h"

#include "online/text_case.h"

#include <algorithm>
#include <cctype>

namespace online {

namespace {

struct FieldWidth {
    std::size_t index;
    std::size_t max;
    std::string AminetRawFields::*field;
};

// clang-format off
constexpr FieldWidth kRawFields[] = {
    {0, 14, &AminetRawFields::time},
    {1, 49, &AminetRawFields::drawer},
    {2, 127, &AminetRawFields::name},
    {3, 14, &AminetRawFields::size},
    {7, 79, &AminetRawFields::description},
};
// clang-format on

constexpr std::size_t kConvertedLineMax = 199;

void AppendLine(std::string& out, const std::string& line) {
    out.append(line, 0, std::min(line.size(), kConvertedLineMax));
    out.push_back('\n');
}

}  // namespace

void IndexHeaders::Top(std::string_view top, std::string& out) {
    if (SameIgnoringCase(top, lastTop_)) return;
    out.append(top).append("\n\n");
    lastTop_ = std::string(top);
}

void IndexHeaders::Drawer(std::string_view drawer, std::string& out) {
    if (SameIgnoringCase(drawer, lastDrawer_)) return;
    out.append(drawer).append("/\n\n");
    lastDrawer_ = std::string(drawer);
}

AminetRawFields SplitAminetLine(std::string_view line) {
    AminetRawFields fields;
    std::size_t index = 0;
    for (;;) {
        const std::size_t end = line.find('@');
        const std::string_view field = line.substr(0, end);
        for (const FieldWidth& width : kRawFields)
            if (width.index == index) fields.*width.field = std::string(field.substr(0, width.max));
        if (end == std::string_view::npos || ++index > 7) break;
        line.remove_prefix(end + 1);
    }
    return fields;
}

void AminetIndexConverter::Line(std::string_view line, std::string& out) {
    if (++lines_ == 1 || line.empty()) return;  // an empty line names no file: counted, no entry
    const AminetRawFields f = SplitAminetLine(line.substr(0, kAminetLineMax));
    const std::size_t slash = f.drawer.find('/');
    if (slash != std::string::npos) headers_.Top(std::string_view(f.drawer).substr(0, slash + 1), out);
    headers_.Drawer(f.drawer, out);
    AppendLine(out, f.drawer + "/" + f.name);
    AppendLine(out, f.size + " " + f.time + "  :" + f.description);
}

uint32_t AminetIndexConverter::Finish(std::string& out) {
    const uint32_t files = lines_ > 0 ? lines_ - 1 : 0;
    out += "#" + std::to_string(files) + "\n";
    return files;
}

std::string ConvertAminetIndex(std::string_view raw, uint32_t* files) {
    AminetIndexConverter converter;
    std::string out;
    while (!raw.empty()) {
        const std::size_t end = raw.find('\n');
        converter.Line(raw.substr(0, end), out);
        raw = end == std::string_view::npos ? std::string_view{} : raw.substr(end + 1);
    }
    const uint32_t count = converter.Finish(out);
    if (files) *files = count;
    return out;
}

std::string AminetReadmePath(std::string_view path) {
    std::string_view ending;
    std::size_t at = std::string_view::npos;
    for (std::string_view packed : {std::string_view(".tar.gz"), std::string_view(".tar.bz2")}) {
        at = FindIgnoringCase(path, packed);
        if (at != std::string_view::npos) {
            ending = packed;
            break;
        }
    }
    if (at == std::string_view::npos) {
        const std::size_t dot = path.rfind('.');
        const std::size_t slash = path.rfind('/');
        if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
        ending = path.substr(dot);
        at = FindIgnoringCase(path, ending);
    }
    return std::string(path.substr(0, at)) + ".readme" + std::string(path.substr(at + ending.size()));
}

}  // namespace online
