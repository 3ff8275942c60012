// jhead's lines as EXIF rows (declared in preview/exif_lines.h).
#include "preview/exif_lines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "preview/exif_table.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/strings.h"

namespace {

constexpr char kOrientationLine[] = "Orientation  : rotate ";
constexpr LONG kIgnoreCase = 0;
constexpr LONG kByLocale = 1;

std::string Trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

// Applies one entry; true when its key was in the line.
bool Apply(char* line, const ExifReplacement& r, bool removeKey) {
    CONST_STRPTR with = removeKey ? "" : Vek_LocaleString(r.message);
    return Vek_FindAndReplace(line, r.key, with, r.byLocale ? kByLocale : kIgnoreCase, r.every) != 0;
}

// A control character shown as a question mark, so a name cannot break a row.
std::string Printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

}  // namespace

ExifLineReader::ExifLineReader(std::string shownName) : shownName_(Printable(std::move(shownName))) {}

void ExifLineReader::Line(std::string_view text) {
    char line[kLineBytes];
    BoundedCopyN(line, sizeof line, text.data(), text.size());
    Vek_FindAndReplace(line, "\n", "", kIgnoreCase, TRUE);
    Vek_FindAndReplace(line, "\r", "", kIgnoreCase, TRUE);
    Vek_FindAndReplace(line, "*?", "", kByLocale, TRUE);
    if (std::strlen(line) <= 1) return;
    Handle(line);
}

void ExifLineReader::Output(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        Line(line.substr(0, kLineBytes - 1));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    Finish();
}

// A caption may hold line ends and text that looks like a fact; it goes on
// until a line that starts with one of the IPTC labels jhead prints.
bool ExifLineReader::EndsCaption(const char* line) const {
    for (size_t i = 0; i < kExifReplacementCount; ++i) {
        const ExifReplacement& r = kExifReplacements[i];
        if (r.group == ExifGroup::Iptc && std::strncmp(line, r.key, std::strlen(r.key)) == 0) return true;
    }
    return false;
}

void ExifLineReader::ReadOrientation(const char* line) {
    // The orientation comes before the IPTC facts, whose texts are the picture's own.
    if (iptcMode_) return;
    if (std::strncmp(line, kOrientationLine, sizeof kOrientationLine - 1) != 0) return;
    char word[5] = "";
    BoundedCopyN(word, sizeof word, line + sizeof kOrientationLine - 1, 4);
    word[std::strcspn(word, " \t")] = '\0';
    // jpegtran turns by quarter turns only; any other word is not a rotation.
    if (!word[0] || word[std::strspn(word, "0123456789")]) return;
    const unsigned long turn = std::strtoul(word, nullptr, 10);
    if (turn != 90 && turn != 180 && turn != 270) return;
    BoundedCopy(rotationText_, word, sizeof rotationText_);
    rotation_ = static_cast<ULONG>(turn);
}

void ExifLineReader::Handle(char* line) {
    if (gatheringCaption_) {
        if (!EndsCaption(line)) {
            BoundedAppend(caption_, " ", sizeof caption_);
            BoundedAppend(caption_, line, sizeof caption_);
            return;
        }
        gatheringCaption_ = false;
        AddRow({}, ": ", Trimmed(caption_), true);
    }
    ReadOrientation(line);

    std::string label;
    LONG labelMessage = 0;
    bool heading = false;
    bool labelsDone = false;
    for (size_t i = 0; i < kExifReplacementCount; ++i) {
        const ExifReplacement& r = kExifReplacements[i];
        const bool removesKey = r.group == ExifGroup::Label || r.group == ExifGroup::Gps;
        if (r.group != ExifGroup::Label && !labelsDone) {
            labelsDone = true;
            // An empty comment: jhead leaves a blank after the label.
            if (labelMessage == MSG_EXIF_COMMENT && std::strlen(line) <= 1) return;
        }
        if (!Apply(line, r, removesKey)) continue;
        if (removesKey) {
            labelMessage = r.message;
            label = Vek_LocaleString(r.message);
        } else if (r.message == MSG_EXIF_IPTC_DATA) {
            iptcMode_ = heading = true;
        } else if (r.message == MSG_EXIF_CAPTION) {
            BoundedCopy(caption_, line, sizeof caption_);
            gatheringCaption_ = true;
            return;
        }
    }
    std::string value = labelMessage == MSG_EXIF_FILE_NAME && !shownName_.empty() ? shownName_ : Trimmed(line);
    AddRow(std::move(label), heading ? "" : ": ", std::move(value), iptcMode_ && !heading);
}

void ExifLineReader::AddRow(std::string label, std::string separator, std::string value, bool splitIptc) {
    if (rows_.size() >= kMaxRows) return;
    if (splitIptc) {
        size_t colon = value.find(':');
        if (colon != std::string::npos) {
            label = value.substr(0, colon);
            // The blank after the colon goes too, when there is one.
            value = value.substr(std::min(value.size(), colon + 2));
        }
    }
    rows_.push_back({std::move(label), std::move(separator), std::move(value)});
}

void ExifLineReader::Finish() {
    if (!gatheringCaption_) return;
    gatheringCaption_ = false;
    AddRow({}, ": ", Trimmed(caption_), true);
}
