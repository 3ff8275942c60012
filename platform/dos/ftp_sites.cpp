// FTPMount paths and the logins their site texts stand for: anonymous, a
// login handed over in memory, or the tool types of a host icon.
#include <cctype>
#include <charconv>
#include <chrono>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/dos/errors.h"
#include "platform/dos/examine.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/ftpmount.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/internal.h"

namespace dos {

namespace detail {

namespace {

constexpr std::string_view kHostsDrawer = "FTPMountDir:Hosts";

// The password is kept so that LoginRefusedLately can tell a retry with the refused password from
// a try with a new one.
struct Failure {
    LONG error;
    std::string reply;     // the server's, for a refused login
    std::string password;  // the one refused
    std::chrono::steady_clock::time_point when;
};

// The mutex guards the reader and both maps. It is not recursive, so nothing that takes it, such
// as SiteOf, may be called while it is held.
struct Registry {
    std::mutex mutex;
    FTPMountIconReader reader = nullptr;
    std::map<std::tuple<std::string, std::string, ULONG>, FTPMountLogin> logins;  // folded user, host, port
    std::map<std::tuple<std::string, std::string, ULONG>, Failure> failures;      // the same keys
};

// Only the host is folded: Guest@HOST and Guest@host share a key, while guest@host has another.
// FindLogin and SetFTPMountLogin build their keys the same way and must change along with it.
std::tuple<std::string, std::string, ULONG> KeyOf(const FtpSite& site) {
    return {site.user, FoldedName(site.host), site.port};
}

bool IsToldFailure(LONG error) {
    return error == ERROR_LOGIN_REFUSED || error == ERROR_SERVER_UNREACHABLE || error == ERROR_CONNECTION_LOST;
}

// Allocated once and never deleted, so it can still be used while static objects are destroyed at
// exit.
Registry& Logins() {
    static Registry* registry = new Registry;
    return *registry;
}

bool HasControl(std::string_view text) {
    // The unsigned char is needed: where char is signed, the upper bytes of a UTF-8 name would be
    // negative and count as below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// 253 is the longest a DNS name can be as text. A colon is not accepted, so an IPv6 address
// written in figures is refused.
bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
    return true;
}

// The value of a tool type "KEY=value" (the key without regard to case).
bool ToolValue(const std::vector<std::string>& toolTypes, std::string_view key, std::string& value) {
    for (const std::string& t : toolTypes) {
        size_t eq = t.find('=');
        if (eq != std::string::npos && NameEqualsNoCase(std::string_view(t).substr(0, eq), key)) {
            value = t.substr(eq + 1);
            return true;
        }
    }
    return false;
}

bool ParseNumber(std::string_view text, ULONG& number) {
    ULONG n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be digits that fit: "21" gives 21, while "", "21x" and a number too
    // large fail and leave number as it was.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    number = n;
    return true;
}

bool IsPort(ULONG number) { return number >= 1 && number <= 65535; }

struct HostIcon {
    std::string host, user, password;
    ULONG port = 21;
    LONG timeout = 0;
};

bool ReadHostIcon(const std::string& name, HostIcon& icon) {
    // The reader is copied under the lock and called after it is released, so a slow reader holds
    // up no other user of the registry.
    FTPMountIconReader reader;
    {
        std::lock_guard guard(Logins().mutex);
        reader = Logins().reader;
    }
    std::vector<std::string> toolTypes;
    if (!reader || !reader(std::string(kHostsDrawer) + "/" + name, toolTypes)) return false;
    std::string value;
    if (ToolValue(toolTypes, "HOST", value)) icon.host = value;
    if (ToolValue(toolTypes, "USER", value)) icon.user = value;
    if (ToolValue(toolTypes, "PASSWORDCRYPT", value)) icon.password = value;
    ULONG number = 0;
    // PORT=70000 parses but is no port, so the icon keeps 21.
    if (ToolValue(toolTypes, "PORT", value) && ParseNumber(value, number) && IsPort(number)) icon.port = number;
    if (ToolValue(toolTypes, "TIMEOUT", value) && ParseNumber(value, number)) icon.timeout = static_cast<LONG>(number);
    return true;
}

// A host icon for this host (and port and user, when they are given).
bool FindHostIcon(const std::string& host, const ULONG* port, const std::string* user, HostIcon& found) {
    for (const std::string& name : HostIconNames()) {
        HostIcon icon;
        if (ReadHostIcon(name, icon) && NameEqualsNoCase(icon.host, host) && (!port || icon.port == *port) &&
            (!user || icon.user == *user)) {
            found = icon;
            return true;
        }
    }
    return false;
}

bool FindLogin(const std::string& user, const std::string& host, ULONG port, FTPMountLogin& login) {
    Registry& r = Logins();
    std::lock_guard guard(r.mutex);
    auto it = r.logins.find({user, FoldedName(host), port});
    if (it == r.logins.end()) return false;
    login = it->second;
    return true;
}

void UseIcon(const HostIcon& icon, FtpSite& site) {
    site.host = icon.host;
    site.port = icon.port;
    site.user = icon.user;
    site.password = icon.password;
    site.timeout = icon.timeout;
}

}  // namespace

bool IsFtpMountName(std::string_view name) {
    if (name.size() < kFtpDevice.size() || !NameEqualsNoCase(name.substr(0, kFtpDevice.size()), kFtpDevice))
        return false;
    // A device, volume or assign of that name (a mounted FTP file system) comes first.
    const std::string_view device = kFtpDevice.substr(0, kFtpDevice.size() - 1);
    std::lock_guard guard(ListMutex());
    EnsureInitialised();
    for (const auto& entry : State().entries)
        if (NameEqualsNoCase(entry->dol_Name, device)) return false;
    return true;
}

std::string FtpPath::Amiga() const {
    std::string text(kFtpDevice);
    text += siteText;
    if (!remote.empty()) text += "/" + remote;
    return text;
}

std::string FtpPath::Name() const {
    if (remote.empty()) return siteText.empty() ? "FTPMount" : siteText;
    // Without a slash, npos + 1 wraps round to 0 and the whole remote path is the name.
    return remote.substr(remote.find_last_of('/') + 1);
}

// "FTPMount:host/a/b//c/" gives the site "host" and the remote path "a/c": the empty part between
// the two slashes takes b away, and the slash at the end adds nothing. On an error, path may be
// left partly filled.
LONG ParseFtpPath(std::string_view name, FtpPath& path) {
    if (!IsFtpMountName(name)) return ERROR_OBJECT_NOT_FOUND;
    if (name.size() > MAX_PATH_BYTES) return ERROR_PATH_TOO_LONG;
    if (HasControl(name)) return ERROR_INVALID_COMPONENT_NAME;
    std::string_view rest = name.substr(kFtpDevice.size());
    size_t slash = rest.find('/');
    path.siteText = std::string(rest.substr(0, slash));
    path.remote.clear();
    if (path.siteText.empty() && slash != std::string_view::npos) return ERROR_OBJECT_NOT_FOUND;  // above the root
    std::vector<std::string> parts;
    while (slash != std::string_view::npos) {
        rest = rest.substr(slash + 1);
        slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty()) {
            if (slash == std::string_view::npos) break;  // "a/" stands for "a"
            if (parts.empty()) return ERROR_OBJECT_NOT_FOUND;  // a parent above the server's root
            parts.pop_back();
            continue;
        }
        // To a server these names would mean the drawer itself and its parent, past the counting
        // of parents that is done here by empty parts.
        if (part == "." || part == "..") return ERROR_INVALID_COMPONENT_NAME;
        parts.emplace_back(part);
    }
    for (const std::string& part : parts) path.remote += (path.remote.empty() ? "" : "/") + part;
    return 0;
}

// Resolves the login afresh on each call, so a newly set login or reader counts from the next call
// on.
LONG SiteOf(const std::string& siteText, FtpSite& site) {
    site = FtpSite{};
    // The last '@' splits, so a user name may hold one itself: "me@home@host,2121" gives the user
    // "me@home", the host "host" and the port 2121.
    size_t at = siteText.rfind('@');
    std::string hostPort = at == std::string::npos ? siteText : siteText.substr(at + 1);
    size_t comma = hostPort.rfind(',');
    site.host = hostPort.substr(0, comma);
    bool portGiven = comma != std::string::npos;
    if (portGiven && (!ParseNumber(std::string_view(hostPort).substr(comma + 1), site.port) || !IsPort(site.port)))
        return ERROR_OBJECT_NOT_FOUND;
    // A path without a port (as opening a host icon makes it) takes the
    // port of the host icon it finds.
    const ULONG* port = portGiven ? &site.port : nullptr;
    HostIcon icon;
    if (at == std::string::npos) {
        // A bare name: a host icon of that name, else an anonymous login.
        if (!portGiven && IsSafeRemoteName(siteText) && ReadHostIcon(siteText, icon) && !icon.host.empty())
            UseIcon(icon, site);
    } else if (at == 0) {
        if (FindHostIcon(site.host, port, nullptr, icon)) UseIcon(icon, site);
    } else {
        site.user = siteText.substr(0, at);
        FTPMountLogin login;
        const bool handedOver = FindLogin(site.user, site.host, site.port, login);
        // Without a handed-over login this is empty, and FTPMountFailureText then shows the site
        // text instead.
        site.label = login.siteName;
        // A login with an empty password falls through to an icon of the same user and host but
        // keeps its label.
        if (handedOver && !login.password.empty()) {
            site.password = login.password;
            site.timeout = login.timeoutSeconds;
        } else if (FindHostIcon(site.host, port, &site.user, icon)) {
            site.password = icon.password;
            site.timeout = icon.timeout;
            site.port = icon.port;
        }
    }
    // Checked last, as UseIcon may have replaced the host by the icon's.
    if (!IsHostName(site.host)) return ERROR_OBJECT_NOT_FOUND;
    if (site.timeout <= 0) site.timeout = FTPMOUNT_DEFAULT_TIMEOUT;
    return 0;
}

// Keeps one entry for a key, the newest. Any outcome but the three told failures, 0 included,
// takes the entry away, even another error such as a missing file.
void NoteFtpOutcome(const FtpSite& site, LONG error, const std::string& reply) {
    Registry& r = Logins();
    std::lock_guard guard(r.mutex);
    if (IsToldFailure(error))
        r.failures[KeyOf(site)] = {error, error == ERROR_LOGIN_REFUSED ? reply : "", site.password,
                                   std::chrono::steady_clock::now()};
    else r.failures.erase(KeyOf(site));
}

// Only the same password within kFtpRefusalLife of the refusal counts. An entry that has grown
// older stays in the map, so FTPMountFailureText can still tell it.
bool LoginRefusedLately(const FtpSite& site) {
    Registry& r = Logins();
    std::lock_guard guard(r.mutex);
    const auto it = r.failures.find(KeyOf(site));
    return it != r.failures.end() && it->second.error == ERROR_LOGIN_REFUSED &&
           it->second.password == site.password && std::chrono::steady_clock::now() - it->second.when < kFtpRefusalLife;
}

std::vector<std::string> HostIconNames() {
    std::vector<std::string> names;
    const std::string drawer(kHostsDrawer);
    DirContext* ctx = ObtainDirContextTags({{EX_StringNameInput, drawer.c_str()}, {EX_DataFields, EXF_ALL}});
    if (!ctx) return names;
    for (ExamineData* d; (d = ExamineDir(ctx));) {
        std::string_view n = d->name_;
        // "Mirror.info" is listed as "Mirror"; ".info" alone, five characters, would leave an
        // empty name.
        if ((d->Type & FSO_TYPE_MASK) != FSO_TYPE_FILE || n.size() <= 5) continue;
        if (!NameEqualsNoCase(n.substr(n.size() - 5), ".info")) continue;
        std::string base(n.substr(0, n.size() - 5));
        // SiteOf would read '@' as the end of a user name and ',' as the start of a port, so an
        // icon with either in its name could not be reached by that name.
        if (IsSafeRemoteName(base) && base.find('@') == std::string::npos && base.find(',') == std::string::npos)
            names.push_back(std::move(base));
    }
    ReleaseDirContext(ctx);
    return names;
}

}  // namespace detail

void SetFTPMountIconReader(FTPMountIconReader reader) {
    std::lock_guard guard(detail::Logins().mutex);
    detail::Logins().reader = reader;
}

std::string FTPMountFailureText(const std::string& path) {
    detail::FtpPath parts;
    detail::FtpSite site;
    // SiteOf runs before the lock below is taken, since it locks the same mutex itself. It must
    // give the same user, host and port as when the outcome was noted, or the entry is not found.
    if (detail::ParseFtpPath(path, parts) != 0 || parts.DeviceRoot() || detail::SiteOf(parts.siteText, site) != 0)
        return {};
    detail::Failure failure;
    {
        detail::Registry& r = detail::Logins();
        std::lock_guard guard(r.mutex);
        const auto it = r.failures.find(detail::KeyOf(site));
        if (it == r.failures.end()) return {};
        failure = it->second;
    }
    std::string text = (site.label.empty() ? parts.siteText : site.label) + ": " + FaultText(failure.error);
    if (!failure.reply.empty()) text += "\n\n" + failure.reply;
    return text;
}

void SetFTPMountLogin(const FTPMountLogin& login) {
    detail::Registry& r = detail::Logins();
    std::lock_guard guard(r.mutex);
    r.logins[{login.user, FoldedName(login.host), login.port}] = login;
}

}  // namespace dos
