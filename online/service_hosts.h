// The hosts of the outside services. Each is a setting: the environment
// variable of its row replaces the built-in host ("name" or "name:port").
#pragma once

#include <string>

namespace online {

enum class Service { Aminet, OS4Depot, Update, Probe, MusicBrainz, CoverArt, MusicBrainzSite };

// The service's host ("name" or "name:port").
std::string ServiceHost(Service service);
// "http://" + the service's host + path.
std::string ServiceUrl(Service service, const std::string& path);

}  // namespace online
