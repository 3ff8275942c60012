// Listings of server drawers kept for a short while, so that looking at each
// entry of a drawer just listed does not list it again. A change made
// through the handler drops the listings it touches at once, but for a file
// stored: that one is written into its drawer's listing (a copy of many files
// into a large drawer would list it again for every file), which then answers
// look-ups only, and ages as it would have.
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/dos/errors.h"
#include "platform/dos/ftp_internal.h"

namespace dos::detail {

namespace {

using Clock = std::chrono::steady_clock;

struct Kept {
    std::vector<RemoteEntry> entries;
    Clock::time_point listed;
    bool patched = false;  // holds names stored since it was listed
};

struct Cache {
    std::mutex mutex;
    Clock::duration life = kFtpListingLife;
    std::map<std::string, Kept> drawers;  // by SiteKey and drawer
};

Cache& Listings() {
    static Cache* cache = new Cache;
    return *cache;
}

// The login a listing was made for: another login may see other things.
std::string SiteKey(const FtpSite& site) {
    std::string key;
    for (char c : site.host) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key + "," + std::to_string(site.port) + "," + site.user + "\n";
}

bool Inside(const std::string& drawer, const std::string& remote) {
    return remote.empty() || drawer == remote || drawer.compare(0, remote.size() + 1, remote + "/") == 0;
}

}  // namespace

LONG FtpListKept(const FtpSite& site, const std::string& drawer, std::vector<RemoteEntry>& entries, bool* kept) {
    Cache& cache = Listings();
    const std::string key = SiteKey(site) + drawer;
    if (kept) *kept = false;
    {
        std::lock_guard guard(cache.mutex);
        auto it = cache.drawers.find(key);
        if (it != cache.drawers.end() && Clock::now() - it->second.listed < cache.life &&
            (kept || !it->second.patched)) {
            entries = it->second.entries;
            if (kept) *kept = true;
            SetIoErr(0);
            return 0;
        }
    }
    const Clock::time_point started = Clock::now();
    if (LONG error = FtpList(site, drawer, entries)) return error;
    std::lock_guard guard(cache.mutex);
    if (cache.life > Clock::duration::zero()) cache.drawers[key] = Kept{entries, started};
    return 0;
}

void ForgetListings(const FtpSite& site, const std::string& remote) {
    Cache& cache = Listings();
    const std::string prefix = SiteKey(site);
    const size_t slash = remote.find_last_of('/');
    const std::string parent = slash == std::string::npos ? std::string() : remote.substr(0, slash);
    std::lock_guard guard(cache.mutex);
    for (auto it = cache.drawers.lower_bound(prefix); it != cache.drawers.end();) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        const std::string drawer = it->first.substr(prefix.size());
        if (drawer == parent || Inside(drawer, remote)) it = cache.drawers.erase(it);
        else ++it;
    }
}

void NoteStored(const FtpSite& site, const std::string& remote, QUAD size) {
    Cache& cache = Listings();
    const size_t slash = remote.find_last_of('/');
    const std::string parent = slash == std::string::npos ? std::string() : remote.substr(0, slash);
    const std::string name = remote.substr(slash == std::string::npos ? 0 : slash + 1);
    std::lock_guard guard(cache.mutex);
    auto it = cache.drawers.find(SiteKey(site) + parent);
    if (it == cache.drawers.end()) return;
    std::vector<RemoteEntry>& entries = it->second.entries;
    auto same = std::find_if(entries.begin(), entries.end(), [&](const RemoteEntry& e) { return e.name == name; });
    if (same == entries.end()) {
        same = entries.insert(entries.end(), RemoteEntry{});
        same->name = name;
    }
    // A replaced file keeps its rights; the server gives a new one its own.
    same->drawer = false;
    same->link = false;
    same->size = size;
    same->modified = ::time(nullptr);
    it->second.patched = true;
}

void ForgetAllListings() {
    Cache& cache = Listings();
    std::lock_guard guard(cache.mutex);
    cache.drawers.clear();
}

void SetFtpListingLife(std::chrono::milliseconds life) {
    Cache& cache = Listings();
    std::lock_guard guard(cache.mutex);
    cache.life = life;
    cache.drawers.clear();
}

}  // namespace dos::detail
