// The login of an FTPMount host icon ("FTPMountDir:Hosts/<name>.info"): what
// opening a host entry of FTPMount's root needs.
#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "online/online_services.h"
#include "platform/icon/icon.h"
#include "support/bounded_copy.h"
#include "support/paths.h"

char FTPMountAddress[128] = "";
LONG FTPMountPort = 21;
LONG FTPMountTimeout = 120;
char FTPMountUsername[128] = "";
char FTPMountPassword[128] = "";
char FTPMountRemoteDrawer[1024] = "";

namespace {

constexpr CONST_STRPTR kHostsDrawer = "FTPMountDir:Hosts";
constexpr LONG kDefaultPort = 21, kDefaultTimeout = 120;

enum class Reading { Name, Text, Number, Root };

struct HostToolType {
    CONST_STRPTR name;
    Reading reading;
    char* text;
    size_t size;
    LONG* number;
};

const HostToolType kHostToolTypes[] = {
    {"HOST", Reading::Name, FTPMountAddress, sizeof FTPMountAddress, nullptr},
    {"PORT", Reading::Number, nullptr, 0, &FTPMountPort},
    {"TIMEOUT", Reading::Number, nullptr, 0, &FTPMountTimeout},
    {"USER", Reading::Name, FTPMountUsername, sizeof FTPMountUsername, nullptr},
    {"PASSWORDCRYPT", Reading::Text, FTPMountPassword, sizeof FTPMountPassword, nullptr},
    {"ROOT", Reading::Root, FTPMountRemoteDrawer, sizeof FTPMountRemoteDrawer, nullptr},
};

void SetDefaults() {
    FTPMountSiteName[0] = FTPMountAddress[0] = FTPMountUsername[0] = '\0';
    // The old value is overwritten, not just cut short: it may be a secret.
    std::memset(FTPMountPassword, 0, sizeof FTPMountPassword);
    FTPMountRemoteDrawer[0] = '\0';
    FTPMountPort = kDefaultPort;
    FTPMountTimeout = kDefaultTimeout;
}

// A name that would lead out of the hosts drawer names no host icon.
bool IsBareName(CONST_STRPTR name) { return name && *name && !std::strpbrk(name, ":/"); }

// The icon's path: a ".info" the name ends in is dropped (the icon reader
// adds it).
bool HostIconPath(CONST_STRPTR name, char (&path)[1024]) {
    char bare[128];
    BoundedCopy(bare, name, sizeof bare);
    const size_t length = std::strlen(bare);
    if (length > 5 && strcasecmp(bare + length - 5, ".info") == 0) bare[length - 5] = '\0';
    return Vek_JoinFilename(path, kHostsDrawer, bare) != FALSE;
}

// A decimal value; anything else leaves the default.
void ReadNumber(CONST_STRPTR value, LONG* number) {
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(value, &end, 10);
    if (end != value && *end == '\0' && errno == 0 && parsed >= 0 && parsed <= 0x7fffffffL)
        *number = static_cast<LONG>(parsed);
}

void ReadToolType(const HostToolType& t, CONST_STRPTR value) {
    switch (t.reading) {
        case Reading::Number: ReadNumber(value, t.number); break;
        // A user or host with ":" or "/" would make the path name another place.
        case Reading::Name:
            if (!std::strpbrk(value, ":/")) BoundedCopy(t.text, value, t.size);
            break;
        case Reading::Root:
            if (strcasecmp(value, "/") != 0) BoundedCopy(t.text, value, t.size);
            break;
        case Reading::Text: BoundedCopy(t.text, value, t.size); break;
    }
}

}  // namespace

BOOL GetFTPMountTooltypes(CONST_STRPTR hostName) {
    SetDefaults();
    char path[1024];
    if (!IsBareName(hostName) || !HostIconPath(hostName, path)) return FALSE;
    icon::DiskObject* host = icon::GetDiskObject(path);
    if (!host) return FALSE;
    for (const HostToolType& t : kHostToolTypes)
        if (CONST_STRPTR value = icon::FindToolType(host->do_ToolTypes, t.name)) ReadToolType(t, value);
    icon::FreeDiskObject(host);
    return TRUE;
}
