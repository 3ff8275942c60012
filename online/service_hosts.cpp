// The hosts of the outside services (declared in online/service_hosts.h).
#include "online/service_hosts.h"

#include <cstdlib>

namespace online {

namespace {

// Turns a Service into its host and into a full HTTP URL. ServiceHost finds the service's row in
// kHosts and ServiceUrl builds on its answer; the environment is read at each call, so a changed
// variable counts from the next one.
struct HostRow {
    Service service;
    const char* variable;
    const char* host;
};

constexpr HostRow kHosts[] = {
    {Service::Aminet, "ORVANE_AMINET_HOST", "aminet.net"},
    {Service::OS4Depot, "ORVANE_OS4DEPOT_HOST", "os4depot.net"},
    {Service::Update, "ORVANE_UPDATE_HOST", "www.orvane.example"},
    {Service::Probe, "ORVANE_PROBE_HOST", "www.orvane.example"},
    {Service::MusicBrainz, "ORVANE_MUSICBRAINZ_HOST", "musicbrainz.org"},
    {Service::CoverArt, "ORVANE_COVERART_HOST", "coverartarchive.org"},
    {Service::MusicBrainzSite, "ORVANE_MUSICBRAINZ_SITE_HOST", "musicbrainz.org"},
};

}  // namespace

std::string ServiceHost(Service service) {
    for (const HostRow& row : kHosts) {
        if (row.service != service) continue;
        const char* set = std::getenv(row.variable);
        // A variable set to nothing counts as unset, so the built-in host is used.
        return set && *set ? set : row.host;
    }
    return {};
}

// Nothing is put between host and path, so path has to begin with '/'.
std::string ServiceUrl(Service service, const std::string& path) {
    return "http://" + ServiceHost(service) + path;
}

}  // namespace online
