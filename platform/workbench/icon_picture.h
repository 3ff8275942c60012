// The picture an icon shows, as the desktop's windows take it.
#pragma once

#include <QImage>

#include "platform/icon/icon.h"

namespace workbench::detail {

// The icon's first image; a null image for no icon or one without ARGB data.
QImage IconPicture(icon::DiskObject* dob);

}  // namespace workbench::detail
