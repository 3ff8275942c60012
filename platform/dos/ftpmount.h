// FTPMount: the device that shows FTP servers as drawers. "FTPMount:" lists
// the host icons of "FTPMountDir:Hosts"; "FTPMount:<site>/<drawer>" names a
// drawer on a server, where <site> is "host[,port]" (anonymous),
// "user@host[,port]" or "@host[,port]" (the login of a host icon), or the
// name of a host icon. The ordinary dos calls work on these paths.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

namespace dos {

// The tool types of the icon at an Amiga path (given without ".info");
// false when there is no icon. The icon library sets it: dos cannot read icons.
using FTPMountIconReader = bool (*)(const std::string& iconPath, std::vector<std::string>& toolTypes);
void SetFTPMountIconReader(FTPMountIconReader reader);

// A login handed over in memory, so that a password never has to be put in
// a path or a file: used for paths naming this user, host and port.
struct FTPMountLogin {
    std::string user;
    std::string host;
    ULONG port = 21;
    std::string password;
    LONG timeoutSeconds = 0;  // 0: the default
};
void SetFTPMountLogin(const FTPMountLogin& login);

// Seconds a call waits for a server that does not answer, unless the site says otherwise.
constexpr LONG FTPMOUNT_DEFAULT_TIMEOUT = 120;

// Closes the kept connections (a program ending, or a test starting afresh).
void CloseFTPMountConnections();

}  // namespace dos
