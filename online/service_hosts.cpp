// The hosts of the outside services (declared in online/service_hosts.h).
#include "online/service_hosts.h"

#include <cstdlib>

namespace online {

namespace {

struct ServiceHost {
    Service service;
    const char* variable;
    const char* host;
};

constexpr ServiceHost kHosts[] = {
    {Service::Aminet, "ORVANE_AMINET_HOST", "aminet.net"},
    {Service::OS4Depot, "ORVANE_OS4DEPOT_HOST", "os4depot.net"},
    {Service::Update, "ORVANE_UPDATE_HOST", "www.orvane.example"},
    {Service::Probe, "ORVANE_PROBE_HOST", "www.orvane.example"},
};

}  // namespace

std::string ServiceUrl(Service service, const std::string& path) {
    for (const ServiceHost& row : kHosts) {
        if (row.service != service) continue;
        const char* set = std::getenv(row.variable);
        return std::string("http://") + (set && *set ? set : row.host) + path;
    }
    return {};
}

}  // namespace online
