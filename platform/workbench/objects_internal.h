// Shared by the enumeration and the opener: what kind of desktop object a
// name is.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace workbench::detail {

// The icon type of a host object with Amiga name amigaName: the type of its
// icon when it has one, else drawer, tool (executable file) or project, and
// 0 for other kinds of object (devices, sockets, dangling links).
UWORD ObjectType(const std::string& amigaName, const std::string& hostPath);

// Whether a host name is an icon file (".info", any case) or hidden.
bool SkippedOnDesktop(const std::string& leafName);

}  // namespace workbench::detail
