// The picture buttons of the archive requesters: the shared file requester
// opened over the requester's window for a destination drawer or for an
// archive's drawer and name.
#pragma once

#include <optional>
#include <string>

#include "platform/intuition/window.h"

// The chosen drawer; nullopt when the requester was cancelled.
std::optional<std::string> PickDestinationDrawer(intuition::Window* over, const std::string& initial);

// The chosen drawer joined with the chosen (possibly new) file name, the
// initial drawer and file taken from initial; nullopt when cancelled.
std::optional<std::string> PickArchivePath(intuition::Window* over, const std::string& initial);
