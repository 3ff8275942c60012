// The stored form of a rename journal (declared in support/rename_journal_text.h).
#include "support/rename_journal_text.h"

#include <cstdlib>

namespace {

constexpr char kMagic[] = "orvane-renames 1";
constexpr char kEnd[] = "end";  // the last field: a journal without it was cut short
// The closing field is not counted here, hence the + 1 in the check of the parser.
constexpr size_t kHeaderFields = 5;  // magic, pid, start time, drawer, drawer id
constexpr size_t kStepFields = 4;    // from, temporary, to, file id

}  // namespace

// Needs one entry in ids for each step. A journal with one step has 5 + 4 + 1 = 10 fields.
std::string RenameJournalText(const RenameJournal& j) {
    std::string text;
    // A zero byte cannot occur in a file name, so names with spaces or line breaks need no
    // escaping.
    auto field = [&text](const std::string& value) { text.append(value).push_back('\0'); };
    field(kMagic);
    field(std::to_string(j.pid));
    field(std::to_string(j.started));
    field(j.drawerHost);
    field(std::to_string(j.drawerID));
    for (size_t i = 0; i < j.steps.size(); ++i) {
        field(j.steps[i].from);
        field(j.steps[i].temporary);
        field(j.steps[i].to);
        field(std::to_string(j.ids[i]));
    }
    field(kEnd);
    return text;
}

// Appends to steps and ids, so the journal passed in must be a fresh one; it is left untouched
// when the answer is false.
bool ParseRenameJournal(const std::string& text, RenameJournal& j) {
    std::vector<std::string> fields;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\0', start);
        if (end == std::string::npos) return false;  // cut short
        fields.push_back(text.substr(start, end - start));
    }
    // The size is tested first, which also turns away an empty text before fields[0] is read.
    if (fields.size() < kHeaderFields + 1 || fields[0] != kMagic || fields.back() != kEnd) return false;
    fields.pop_back();
    // Eleven fields leave 10 without the end mark and 5 without the header, which is no multiple
    // of four.
    if ((fields.size() - kHeaderFields) % kStepFields) return false;
    j.pid = std::strtol(fields[1].c_str(), nullptr, 10);
    j.started = std::strtoull(fields[2].c_str(), nullptr, 10);
    j.drawerHost = fields[3];
    j.drawerID = std::strtoull(fields[4].c_str(), nullptr, 10);
    for (size_t i = kHeaderFields; i < fields.size(); i += kStepFields) {
        j.steps.push_back({fields[i], fields[i + 1], fields[i + 2]});
        j.ids.push_back(std::strtoull(fields[i + 3].c_str(), nullptr, 10));
    }
    return true;
}
