/*
 * Makes a new name from an old one by one of five rules, and checks a batch of such pairs before
 * it is carried out. The settings are globals that ResetSmartRenameSettings puts back to defaults.
 * SmartNewName splits the name into base and extension, hands them to the rule SR_Operation
 * chooses and cuts the result to length. SmartRenameCollision and SmartRenamePermutes then look at
 * the whole batch, comparing names through CaseFolded; nothing here renames an entry.
 */
#include "fileops/smart_names.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_map>

#include "fileops/date_text.h"
#include "fileops/new_names.h"
#include "support/bounded_copy.h"
#include "support/paths.h"
#include "support/strings.h"

// The digit after SR_P is the SR_Operation value the setting belongs to. SR_P0_DateTime and
// SR_P3_StartAt are only set here; the caller reads them to choose the date and the first counter.
LONG SR_Operation, SR_P0_DateTime, SR_P0_Where, SR_P0_SeparatedBy, SR_P0_Format;
char SR_P1_Add[128];
LONG SR_P1_Where, SR_P2_NamePart, SR_P2_To;
char SR_P3_BaseName[128];
LONG SR_P3_PlaceNumber, SR_P3_SeparatedBy, SR_P3_StartAt, SR_P3_NumDigits;
char SR_P4_FindThis[128], SR_P4_ReplaceWith[128];
LONG SR_P4_In, SR_P4_CaseSensitive;

namespace {

constexpr size_t kMaxName = 127;
const char* const kSeparators[] = {"-", ".", " ", "_", ""};
const char* const kDateFormats[] = {"%d-%b-%y %H%M%S", "%d-%b-%y", "%m-%y", "%Y", "%A", "%H%M%S", "%H%M"};

std::string Separator(LONG index) { return index >= 0 && index < 5 ? kSeparators[index] : ""; }

std::string Extension(const std::string& name) {
    char extension[128] = "";
    Vek_GetFileExtension(name.c_str(), extension);
    return extension;
}

// Cuts at the last occurrence, so "a.b.b" with ".b" gives "a.b". The extension keeps its dot, and
// base + extension is the name again.
std::string Basename(const std::string& name, const std::string& extension) {
    if (extension.empty()) return name;
    return name.substr(0, name.rfind(extension));
}

std::string Cased(std::string text, LONG to) {
    char buffer[1024];
    BoundedCopy(buffer, text.c_str(), sizeof buffer);
    switch (to) {
    case 0: Vek_StringToLower(buffer); break;
    case 1: Vek_StringToUpper(buffer); break;
    case 2: Vek_ConvertToTitleCase(buffer); break;
    default: Vek_ConvertToCamelCase(buffer); break;
    }
    return buffer;
}

std::string CaseChanged(const std::string& name, const std::string& base, const std::string& ext) {
    if (SR_P2_NamePart == 1) return Cased(name, SR_P2_To);
    if (SR_P2_NamePart == 0) return Cased(base, SR_P2_To) + ext;
    // Without this, substr(1) below would throw on a name that has no extension.
    if (ext.empty()) return base;
    if (SR_P2_To < 2) return base + Cased(ext, SR_P2_To);
    // Title and camel case both end as title case here, and the dot is taken off first so that the
    // conversion starts on a letter.
    return base + "." + Cased(ext.substr(1), 2);
}

std::string DateAdded(const std::string& name, const std::string& base, const std::string& ext,
                      const struct dos::DateStamp& date) {
    const std::string separator = Separator(SR_P0_SeparatedBy);
    // Only format 0 has its inner space exchanged for the separator; the empty separator simply
    // closes the gap.
    std::string text = FormatDateText(date, kDateFormats[std::clamp(SR_P0_Format, 0, 6)]);
    // Searched on past each separator put in: a space put for a space is not met again.
    if (SR_P0_Format == 0)
        for (size_t at = 0; (at = text.find(' ', at)) != std::string::npos; at += separator.size())
            text.replace(at, 1, separator);
    // A locale's date text is never allowed to make a path of the name.
    std::replace(text.begin(), text.end(), '/', '-');
    std::replace(text.begin(), text.end(), ':', '-');
    return SR_P0_Where == 0 ? base + separator + text + ext : text + separator + name;
}

std::string Numbered(const std::string& ext, LONG counter) {
    std::string number = std::to_string(counter);
    const size_t width = size_t(std::clamp(SR_P3_NumDigits, 1, 7));
    // Pads but never cuts: with width 3, 7 becomes "007" and 1000 stays "1000".
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    const std::string separator = Separator(SR_P3_SeparatedBy);
    return SR_P3_PlaceNumber == 0 ? SR_P3_BaseName + separator + number + ext
                                  : number + separator + SR_P3_BaseName + ext;
}

// Nothing when the find text does not occur.
std::optional<std::string> Replaced(const std::string& text) {
    // An empty find text counts as not found, so the entry keeps its name.
    if (!SR_P4_FindThis[0] || std::strlen(SR_P4_FindThis) > text.size()) return std::nullopt;
    char buffer[1024];
    BoundedCopy(buffer, text.c_str(), sizeof buffer);
    if (!Vek_FindAndReplace(buffer, SR_P4_FindThis, SR_P4_ReplaceWith, SR_P4_CaseSensitive ? 1 : 0, TRUE))
        return std::nullopt;
    return std::string(buffer);
}

// The name itself when nothing is found; "" when the basename is replaced away.
std::string ReplacedIn(const std::string& name, const std::string& base, const std::string& ext) {
    const std::optional<std::string> changed = Replaced(SR_P4_In == 0 ? name : SR_P4_In == 1 ? base : ext);
    if (!changed) return name;
    if (SR_P4_In == 0) return *changed;
    // Taking "a" out of the base of "a.txt" would leave just ".txt"; "" is returned instead, which
    // the caller reports as an invalid name.
    if (SR_P4_In == 1) return changed->empty() ? "" : *changed + ext;
    return base + *changed;
}

}  // namespace

void ResetSmartRenameSettings(LONG selected) {
    SR_Operation = 3;
    SR_P0_DateTime = SR_P0_Where = SR_P0_Format = 0;
    SR_P0_SeparatedBy = 2;
    SR_P1_Add[0] = SR_P3_BaseName[0] = SR_P4_FindThis[0] = SR_P4_ReplaceWith[0] = '\0';
    SR_P1_Where = SR_P2_NamePart = 0;
    SR_P2_To = 2;
    SR_P3_PlaceNumber = SR_P3_SeparatedBy = 0;
    SR_P3_StartAt = 1;
    // Wide enough for the last number when counting from 1: 250 entries get 3 digits, so 1 becomes
    // "001" and sorts before "250".
    SR_P3_NumDigits = selected <= 9 ? 1 : selected <= 99 ? 2 : selected <= 999 ? 3 : selected <= 9999 ? 4 : 5;
    SR_P4_In = 1;
    SR_P4_CaseSensitive = 0;
}

std::string SmartNewName(const std::string& name, LONG counter, const struct dos::DateStamp& date) {
    const std::string ext = Extension(name), base = Basename(name, ext);
    std::string out;
    switch (SR_Operation) {
    case 0: out = DateAdded(name, base, ext, date); break;
    case 1:
        // With "bak" added, "a.txt" becomes "abak.txt" for 0, "baka.txt" for 1 and "a.bak"
        // otherwise, where the text takes the extension's place.
        out = SR_P1_Where == 0 ? base + SR_P1_Add + ext
              : SR_P1_Where == 1 ? SR_P1_Add + name
                                 : base + "." + SR_P1_Add;
        break;
    case 2: out = CaseChanged(name, base, ext); break;
    case 3: out = Numbered(ext, counter); break;
    default: out = ReplacedIn(name, base, ext); break;
    }
    // A cut never splits a letter: the name would not read back as text.
    if (out.size() > kMaxName) out.resize(Utf8CutLength(out.c_str(), kMaxName));
    // The cut can make two long names equal; SmartRenameCollision finds that later.
    return out;
}

std::string CaseFolded(std::string s) {
    // The cast matters: tolower is undefined for the negative values a plain char can hold.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string SmartRenameCollision(const std::vector<SmartRenameStep>& steps, const std::vector<std::string>& existing) {
    const auto lower = CaseFolded;
    std::set<std::string> leaving, arriving;
    for (const SmartRenameStep& s : steps) leaving.insert(lower(s.oldName));
    for (const SmartRenameStep& s : steps) {
        // An empty new name is reported by its old one, because "" as the answer means that the
        // batch is good.
        if (NewNameFault(s.newName, kMaxName)) return s.newName.empty() ? s.oldName : s.newName;
        if (!arriving.insert(lower(s.newName)).second) return s.newName;
    }
    // Names that are leaving do not count as taken, so exchanging "a" and "b", or turning "readme"
    // into "Readme", passes.
    for (const std::string& name : existing)
        if (!leaving.count(lower(name)) && arriving.count(lower(name))) return name;
    return "";
}

// Counted names, not compared in pairs: a batch of ten thousand would take
// seconds before its progress window opens.
bool SmartRenamePermutes(const std::vector<SmartRenameStep>& steps) {
    std::unordered_map<std::string, size_t> leaving;
    for (const SmartRenameStep& s : steps) ++leaving[CaseFolded(s.oldName)];
    for (const SmartRenameStep& s : steps) {
        const std::string arriving = CaseFolded(s.newName);
        const auto found = leaving.find(arriving);
        // A step does not stand in its own way: "a" to "A" finds one "a", its own, and leaves 0.
        // With "a" to "b" and "b" to "c", the first step finds the other's "b" and the answer is
        // true. The subtraction cannot go below zero, since the step's own old name was counted
        // above.
        const size_t others = found == leaving.end() ? 0 : found->second - (arriving == CaseFolded(s.oldName) ? 1 : 0);
        if (others > 0) return true;
    }
    return false;
}
