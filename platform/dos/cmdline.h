// AmigaDOS command lines: the one quoting helper and the tokenizer.
//
// Inside double quotes `*` escapes: *" is a quote, ** an asterisk, *N a line
// end and *E an escape character. Outside quotes every character stands for
// itself, an unquoted ';' starts a comment, and <, > and >> redirect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/exec/types.h"

namespace dos {

// text as one quoted argument of a command line: every caller that puts a
// file name or any outside text into a command line goes through this, so
// the text reaches the command as exactly one unchanged argument.
std::string QuoteArgument(std::string_view text);

// The blanks between the words of a command line (and of its arguments).
inline bool IsCommandLineBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

struct CommandWord {
    std::string text;     // with quotes and escapes removed
    bool quoted = false;  // written in double quotes (never a keyword)
    // Where the value of a KEY="value" word begins in text; npos for any
    // other word.
    size_t quotedValueAt = std::string::npos;
};

struct ParsedCommandLine {
    std::vector<CommandWord> words;  // words[0] is the command
    std::string input;               // target of <, empty when none
    std::string output;              // target of > or >>, empty when none
    bool appendOutput = false;       // >> rather than >
};

// Splits a command line into words and redirections. FALSE, with IoErr
// set, on unmatched quotes (ERROR_UNMATCHED_QUOTES) or a redirection
// without a target (ERROR_LINE_TOO_LONG, "argument line invalid").
bool TokenizeCommandLine(std::string_view line, ParsedCommandLine& out);

// Reads a quoted item whose opening quote is at line[pos]; on success pos is
// just after the closing quote. FALSE when the line ends first.
bool ReadQuotedItem(std::string_view line, size_t& pos, std::string& out);

}  // namespace dos
