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
// An empty password leaves the password to a host icon of the login.
struct FTPMountLogin {
    std::string user;
    std::string host;
    ULONG port = 21;
    std::string password;
    LONG timeoutSeconds = 0;  // 0: the default
    std::string siteName;     // the user's name for the site, for messages
};
void SetFTPMountLogin(const FTPMountLogin& login);

// Why the last call on the site of an FTPMount path failed, for the user: the
// site's name, what went wrong and the server's own answer, as in
// "Mirror: login refused by the server" and "530 Login incorrect." on a line
// after an empty one. Empty when that site's last call did not fail for
// a refused login or a lost or unreachable server.
std::string FTPMountFailureText(const std::string& path);

// Seconds a call waits for a server that does not answer, unless the site says otherwise.
constexpr LONG FTPMOUNT_DEFAULT_TIMEOUT = 120;

// Closes the kept connections (a program ending, or a test starting afresh).
void CloseFTPMountConnections();

}  // namespace dos
