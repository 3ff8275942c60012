// What kind of disk holds a file system, as the host's block layer tells it.
// Not for use outside platform/dos.
#pragma once

#include <sys/types.h>

namespace dos::detail {

// Whether the disk of the file system on device makes no head seek between
// scattered writes: it says it does not rotate, or it takes discards (a
// virtual disk says it rotates when its host does not tell it otherwise,
// and a rotating disk takes no discards). false when that cannot be told:
// not a block device, or no such facts shown.
bool IsSolidStateDisk(dev_t device);

}  // namespace dos::detail
