#include "window/user_button_commands.h"

#include <algorithm>
#include <cctype>

#include "platform/dos/cmdline.h"

namespace {

constexpr size_t DEFAULT_MAX = 1023;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool EndsWord(char c) { return IsBlank(c) || c == '\n'; }

bool StartsWithNoCase(std::string_view text, size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin() + static_cast<std::ptrdiff_t>(at), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The text as it stands inside a quoted argument (the quoting helper's
// escapes, without its outer quotes).
std::string Escaped(std::string_view text) {
    std::string quoted = dos::QuoteArgument(text);
    return quoted.substr(1, quoted.size() - 2);
}

// The character that "*" followed by c stands for inside quotes.
std::string Unescaped(char c) {
    switch (c) {
        case '"': return "\"";
        case '*': return "*";
        case 'N': case 'n': return "\n";
        case 'E': case 'e': return "\x1b";
        default: return std::string("*") + c;
    }
}

// Writes a command line from template text and inserted values, following
// how the command line is split into words: a value at the start of a word
// opens a quoted argument that takes in the rest of that word; a value after
// "KEY=" becomes KEY="value"; a value inside the template's own quotes is
// escaped in place; a value in the middle of a plain word quotes that word.
class CommandLineWriter {
public:
    void Literal(char c) {
        switch (state_) {
            case State::Between: Between(c); break;
            case State::Word:
                if (EndsWord(c)) {
                    state_ = State::Between;
                } else if (c == '"' && !line_.empty() && line_.back() == '=') {
                    state_ = State::TemplateQuoted;
                    quoteInWord_ = true;
                } else {
                    wordText_ += c;
                }
                line_ += c;
                break;
            case State::TemplateQuoted:
                line_ += c;
                if (escapeNext_) {
                    escapeNext_ = false;
                    if (quoteInWord_) wordText_ += Unescaped(c);
                } else if (c == '*') {
                    escapeNext_ = true;
                } else if (c == '"') {
                    state_ = quoteInWord_ ? State::Word : State::Between;
                    quoteInWord_ = false;
                } else if (quoteInWord_) {
                    wordText_ += c;
                }
                break;
            case State::OwnQuoted:
                if (EndsWord(c)) {
                    line_ += '"';
                    line_ += c;
                    state_ = State::Between;
                } else {
                    line_ += Escaped(std::string_view(&c, 1));
                }
                break;
        }
    }

    void Value(std::string_view value) {
        switch (state_) {
            case State::Between:
                line_ += '"';
                line_ += Escaped(value);
                state_ = State::OwnQuoted;
                break;
            case State::Word:
                if (line_.back() == '=') {
                    line_ += dos::QuoteArgument(value);
                    wordText_ += value;
                } else {
                    line_.resize(wordStart_);
                    line_ += '"';
                    line_ += Escaped(wordText_);
                    line_ += Escaped(value);
                    state_ = State::OwnQuoted;
                }
                break;
            case State::TemplateQuoted:
            case State::OwnQuoted: line_ += Escaped(value); break;
        }
    }

    std::string Finish() {
        if (state_ == State::OwnQuoted) line_ += '"';
        state_ = State::Between;
        return std::move(line_);
    }

private:
    enum class State { Between, Word, TemplateQuoted, OwnQuoted };

    void Between(char c) {
        line_ += c;
        // A redirection sign keeps the next text at the start of a word.
        if (EndsWord(c) || c == '<' || c == '>') return;
        if (c == '"') {
            state_ = State::TemplateQuoted;
            return;
        }
        state_ = State::Word;
        wordStart_ = line_.size() - 1;
        wordText_.assign(1, c);
    }

    std::string line_;
    State state_ = State::Between;
    size_t wordStart_ = 0;
    std::string wordText_;  // the current plain word as the command will read it
    bool escapeNext_ = false;
    bool quoteInWord_ = false;  // the quotes of KEY="value"
};

struct FoundRequester {
    const RequesterPlaceholder* placeholder = nullptr;
    size_t length = 0;
    std::string defaultValue;
};

// "{R" letter "}" or "{R" letter "=" default "}"; without a closing brace
// before the next tab or line end, the default runs to there.
FoundRequester FindRequesterAt(std::string_view text, size_t at) {
    if (text.size() - at < 4 || text[at] != '{' || text[at + 1] != 'R') return {};
    const char end = text[at + 3];
    if (end != '}' && end != '=') return {};
    for (const RequesterPlaceholder& p : kRequesterPlaceholders) {
        if (p.letter != text[at + 2]) continue;
        if (end == '}') return {&p, 4, ""};
        const size_t from = at + 4;
        const size_t brace = text.find('}', from);
        const size_t stop = std::min(text.find_first_of("\t\n", from), text.size());
        if (brace != std::string_view::npos && brace < stop)
            return {&p, brace + 1 - at, std::string(text.substr(from, std::min(brace - from, DEFAULT_MAX)))};
        return {&p, stop - at, std::string(text.substr(from, std::min(stop - from, DEFAULT_MAX)))};
    }
    return {};
}

// "{cp}": the drawer without its trailing slash, with one when a name follows.
std::string CurrentPathValue(std::string path, std::string_view text, size_t after) {
    if (!path.empty() && path.back() == '/') path.pop_back();
    const bool nameFollows = after < text.size() && !EndsWord(text[after]);
    if (nameFollows && (path.empty() || path.back() != ':')) path += '/';
    return path;
}

}  // namespace

const EntryPlaceholder* ChooseEntryPlaceholder(std::string_view commandTemplate) {
    for (const EntryPlaceholder& p : kEntryPlaceholders)
        if (commandTemplate.find(p.text) != std::string_view::npos) return &p;
    return nullptr;
}

ExpandedCommand ExpandUserButtonCommand(const UserButtonExpansion& x) {
    const std::string_view text = x.commandTemplate;
    const std::string_view entryText = x.entry ? x.entry->text : "";
    CommandLineWriter writer;
    ExpandedCommand result;
    bool listDone = false;
    for (size_t i = 0; i < text.size();) {
        if (x.entry && !x.entry->allInOneRun && StartsWithNoCase(text, i, entryText)) {
            writer.Value(x.values.empty() ? std::string() : x.values.front());
            i += entryText.size();
            continue;
        }
        if (x.entry && x.entry->allInOneRun && !listDone && text[i] == ' ' &&
            StartsWithNoCase(text, i + 1, entryText)) {
            for (const std::string& value : x.values) {
                writer.Literal(' ');
                writer.Value(value);
            }
            listDone = true;
            i += 1 + entryText.size();
            continue;
        }
        if (!result.cancelled && text.compare(i, 4, "{cp}") == 0) {
            writer.Value(CurrentPathValue(x.currentPath, text, i + 4));
            i += 4;
            continue;
        }
        if (!result.cancelled) {
            FoundRequester found = FindRequesterAt(text, i);
            if (found.placeholder) {
                std::optional<std::string> answer = x.ask ? x.ask(found.placeholder->kind, found.defaultValue)
                                                          : std::nullopt;
                if (answer) {
                    writer.Value(*answer);
                    i += found.length;
                    continue;
                }
                result.cancelled = true;
            }
        }
        writer.Literal(text[i++]);
    }
    result.line = writer.Finish();
    result.tooLong = result.line.size() > USERBUTTON_COMMAND_MAX;
    return result;
}
