// The FTPMount path that opens an FTP site: user and host (never the
// password), the port, then the site's remote drawer.
#pragma once

#include "platform/exec/types.h"

struct FTPSitesNode;

// Writes the path into a 1024-byte buffer. FALSE, with an empty path, when the
// user or host holds ":" or "/" (they would name another place) or the path
// does not fit.
BOOL BuildFTPMountPath(STRPTR path, BOOL anonymous, CONST_STRPTR user, BOOL hasPassword, CONST_STRPTR host,
                       LONG port, CONST_STRPTR remoteDrawer);

// The path of one of the user's sites, built as above. The site's login
// (user, password, time-out, name) is handed to the handler, which takes the
// password from it: the path never holds one.
BOOL BuildFTPSitePath(STRPTR path, const struct FTPSitesNode* site);
