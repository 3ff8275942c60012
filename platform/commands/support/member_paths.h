// Where an archive member is written below a destination drawer. A member
// whose path would leave the drawer is refused, whatever the archive says.
#pragma once

#include <string>
#include <string_view>

namespace cmd {

// The relative path below the destination for a member: its own path, or
// with notree its file part alone. Leading "./" and doubled or trailing
// slashes are dropped. Empty when the member path is absolute, holds a ".."
// component, or names nothing.
std::string MemberTarget(std::string_view member, bool notree);

// Whether a symbolic link written at linkAt (a path below the destination,
// as MemberTarget gives it) with the stored target resolves inside the
// destination. Only ".." components before all others are taken, and no more
// of them than the drawers linkAt lies in: a ".." after a name could climb out
// of wherever that name leads once it is itself a link.
bool LinkStaysInside(std::string_view linkAt, std::string_view target);

}  // namespace cmd
