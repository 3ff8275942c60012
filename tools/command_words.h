// The words of a command line typed into the command requester: split at
// blanks, a run of blanks counting as one; a leading blank gives an empty
// first word and a trailing one an empty last word. A word in double quotes
// (as the program writes every file name it puts into the line) is one word
// whatever it holds, with AmigaDOS's * escapes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// FALSE when a quote is not closed.
bool SplitCommandWords(std::string_view line, std::vector<std::string>& words);

// line with a blank before text unless it is empty or already ends in one.
void AppendCommandWord(std::string& line, const std::string& word);
