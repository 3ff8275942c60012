// Whether a file is a whole shared object for this machine, told from its
// headers before the dynamic loader maps it: the loader trusts the headers,
// so a file cut short is mapped beyond its end and the first touch of the
// missing part stops the process.
#pragma once

#include <string>

namespace exec {

// TRUE when the ELF header is of this machine's class, byte order and
// machine, and every program header, every loaded segment and the section
// headers lie within the file. why gets a short reason when it is not.
bool IsWholeSharedObject(const std::string& hostPath, std::string* why = nullptr);

}  // namespace exec
