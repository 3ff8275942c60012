// The edits the FTP Sites page makes to the user's FTP sites, in place: add,
// delete, move, rename (the key follows the name) and the anonymous login,
// which never keeps a user name or a password.
#pragma once

#include "online/ftp_sites_node.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

constexpr LONG kFtpDefaultPort = 21, kFtpDefaultTimeout = 120;
constexpr LONG kFtpLowestPort = 1, kFtpHighestPort = 65535;

FTPSitesNode* FtpSiteAt(GenericList* sites, LONG row);
// A new site at the end with the given name, port 21 and timeout 120;
// nullptr when no record can be made.
FTPSitesNode* AddFtpSite(GenericList* sites, CONST_STRPTR name);
// Deletes site row, its password wiped first; false when there is none.
bool DeleteFtpSite(GenericList* sites, LONG row);
// Exchanges every field of site row and the one step (-1 or 1) away; false
// (nothing changed) when either is missing.
bool MoveFtpSite(GenericList* sites, LONG row, LONG step);
// The name (at most 127 characters) and the key "[FTP]" and the name.
void RenameFtpSite(FTPSitesNode& site, CONST_STRPTR name);
// Anonymous empties the user name and wipes the password.
void SetFtpSiteAnonymous(FTPSitesNode& site, bool anonymous);
// The port kept within 1 to 65,535.
LONG FtpPortWithinRange(LONG port);
