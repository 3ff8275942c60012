// The FTPMount path that opens an FTP site: user and host (never the
// password), the port, then the site's remote drawer.
#pragma once

#include "platform/exec/types.h"

// Writes the path into a 1024-byte buffer. FALSE, with an empty path, when the
// user or host holds ":" or "/" (they would name another place) or the path
// does not fit.
BOOL BuildFTPMountPath(STRPTR path, BOOL anonymous, CONST_STRPTR user, BOOL hasPassword, CONST_STRPTR host,
                       LONG port, CONST_STRPTR remoteDrawer);
