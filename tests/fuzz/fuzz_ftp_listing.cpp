// The FTP handler's readers of what a server sends and of the names a user
// writes: MLSD and Unix-style listings, FTPMount paths and site texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/ftp_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A fixed "now" keeps the year rule of "Mon DD HH:MM" dates repeatable.
    constexpr time_t kNow = 1781000000;
    for (const auto& listing : {dos::detail::ParseMachineListing(text), dos::detail::ParseUnixListing(text, kNow)})
        for (const dos::detail::RemoteEntry& entry : listing)
            if (!dos::detail::IsSafeRemoteName(entry.name) || entry.size < 0) std::abort();  // only safe names are listed
    dos::detail::FtpPath path;
    if (dos::detail::ParseFtpPath(text, path) == 0) {
        (void)path.Amiga();
        (void)path.Name();
    }
    std::string absolute;
    dos::detail::FtpMountName(text, absolute);
    return 0;
}
