/*
 * Splits a command line into words and appends words to one. ReadWord takes one word and moves the
 * shared position behind it; SplitCommandWords then skips the blanks and repeats until the line
 * ends.
 */
#include "tools/command_words.h"

#include "platform/dos/cmdline.h"

namespace {

bool ReadWord(std::string_view line, size_t& pos, std::string& word) {
    if (pos < line.size() && line[pos] == '"') return dos::ReadQuotedItem(line, pos, word);
    // Only a quote at the start of a word groups: a"b c" gives the two words a"b and c".
    const size_t end = std::min(line.find(' ', pos), line.size());
    word.assign(line.substr(pos, end - pos));
    pos = end;
    return true;
}

}  // namespace

bool SplitCommandWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    for (size_t pos = 0;;) {
        std::string word;
        if (!ReadWord(line, pos, word)) return false;
        // Empty words are kept, so an empty line gives one empty word.
        words.push_back(word);
        if (pos >= line.size()) return true;
        if (line[pos] != ' ') continue;  // a quoted word runs straight into the next
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos == line.size()) {
            words.emplace_back();
            return true;
        }
    }
}

void AppendCommandWord(std::string& line, const std::string& word) {
    if (!line.empty() && line.back() != ' ') line += ' ';
    line += word;
}
