// Where relabelled volume names are kept, for those who watch them change.
#pragma once

#include <string>

namespace dos {

// The host file of the namespace's system tree that keeps the relabelled
// names; every copy of the program reads it when it rebuilds its devices.
std::string VolumeLabelsFile();

}  // namespace dos
