// Return codes and argument words of the host commands.
#pragma once

#include <string>
#include <string_view>

namespace cmd {

// The AmigaDOS return codes every command ends with.
constexpr int kOk = 0, kWarn = 5, kError = 10, kFail = 20;

// TRUE when word is keyword, compared without regard to (ASCII) case.
bool KeywordIs(std::string_view word, std::string_view keyword);

// Writes "<command>: <text>" and a line end to standard error.
void Complain(std::string_view command, std::string_view text);

// The file part of a host or member path (after its last '/').
std::string_view FilePart(std::string_view path);

}  // namespace cmd
