/*
 * Splits a command line into words and redirections, and quotes text so that it can be read back.
 * TokenizeCommandLine looks at the first character after the blanks to choose between the end, a
 * redirection and a word. The readers share one position, which each moves past what it has
 * consumed. ReadQuotedItem undoes the escapes QuoteArgument writes, so the two must change
 * together.
 */
#include "platform/dos/cmdline.h"

#include "platform/dos/errors.h"

namespace dos {

namespace {

bool endsLine(char c) { return c == '\n' || c == '\0'; }

void skipBlanks(std::string_view line, size_t& pos) {
    while (pos < line.size() && IsCommandLineBlank(line[pos]))
        ++pos;
}

// One word at pos (quoted or not); pos ends after it.
bool readWord(std::string_view line, size_t& pos, CommandWord& word) {
    // Callers make sure that pos is inside the line and on neither a blank nor a line end.
    if (line[pos] == '"') {
        word.quoted = true;
        return ReadQuotedItem(line, pos, word.text);
    }
    // KEY="value" stays one word, as the command's own template would read it.
    while (pos < line.size() && !IsCommandLineBlank(line[pos]) && !endsLine(line[pos])) {
        if (line[pos] == '=' && pos + 1 < line.size() && line[pos + 1] == '"') {
            word.text += '=';
            ++pos;
            std::string value;
            if (!ReadQuotedItem(line, pos, value))
                return false;
            // FROM="a b" becomes the text FROM=a b with quotedValueAt 5, while quoted stays false.
            word.quotedValueAt = word.text.size();
            word.text += value;
            continue;
        }
        word.text += line[pos++];
    }
    return true;
}

// A redirection at pos (after skipping blanks the line holds '<' or '>').
bool readRedirection(std::string_view line, size_t& pos, ParsedCommandLine& out) {
    bool input = line[pos] == '<';
    ++pos;
    bool append = false;
    if (!input && pos < line.size() && line[pos] == '>') {
        append = true;
        ++pos;
    }
    skipBlanks(line, pos);
    // A target must follow on the same line; blanks before it are allowed, a comment is not a
    // target.
    if (pos >= line.size() || endsLine(line[pos]) || line[pos] == ';') {
        SetIoErr(ERROR_LINE_TOO_LONG);
        return false;
    }
    CommandWord target;
    if (!readWord(line, pos, target))
        return false;
    if (input) {
        out.input = target.text;
    } else {
        // A later redirection of the same direction replaces the earlier one, along with its
        // append flag.
        out.output = target.text;
        out.appendOutput = append;
    }
    return true;
}

}  // namespace

std::string QuoteArgument(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "*\""; break;
        case '*': out += "**"; break;
        // A raw line end would stop ReadQuotedItem before the closing quote, so it travels as *N.
        case '\n': out += "*N"; break;
        case '\x1b': out += "*E"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

// Works on a copy of pos and stores it only on success; after a failure pos is unchanged, but out
// may hold part of the text.
bool ReadQuotedItem(std::string_view line, size_t& pos, std::string& out) {
    out.clear();
    size_t i = pos + 1;
    while (i < line.size() && !endsLine(line[i])) {
        char c = line[i++];
        if (c == '"') {
            pos = i;
            return true;
        }
        if (c == '*' && i < line.size() && !endsLine(line[i])) {
            char e = line[i++];
            switch (e) {
            case '"': out += '"'; break;
            case '*': out += '*'; break;
            case 'N': case 'n': out += '\n'; break;
            case 'E': case 'e': out += '\x1b'; break;
            // An unknown escape keeps both characters: *x stays *x.
            default: out += '*'; out += e; break;
            }
            continue;
        }
        out += c;
    }
    SetIoErr(ERROR_UNMATCHED_QUOTES);
    return false;
}

bool TokenizeCommandLine(std::string_view line, ParsedCommandLine& out) {
    out = ParsedCommandLine{};
    size_t pos = 0;
    for (;;) {
        skipBlanks(line, pos);
        // An empty line, or one with just a comment, succeeds with no words. These tests see only
        // the start of a word, so a;b and a>b each stay one word.
        if (pos >= line.size() || endsLine(line[pos]) || line[pos] == ';')
            return true;
        if (line[pos] == '<' || line[pos] == '>') {
            if (!readRedirection(line, pos, out))
                return false;
            continue;
        }
        CommandWord word;
        if (!readWord(line, pos, word))
            return false;
        out.words.push_back(std::move(word));
    }
}

}  // namespace dos
