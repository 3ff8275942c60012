// The file side of icons: names as the program gives them, read and
// written whole.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

namespace icon::detail {

// What a name (without ".info") is, for default icons by kind.
enum class ObjectKind { Missing, Volume, Drawer, Executable, File };

bool ReadIconFile(const std::string& name, std::vector<UBYTE>* data);   // name + ".info"
bool WriteIconFile(const std::string& name, const std::vector<UBYTE>& data);
bool DeleteIconFile(const std::string& name);
ObjectKind KindOf(const std::string& name);
// "ENVARC:Sys/def_<kind>" as a name for the calls above.
std::string DefaultIconName(const std::string& kind);

}  // namespace icon::detail
