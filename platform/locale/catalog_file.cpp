/*
 * Reads a whole file through the dos layer in 64 KB pieces, giving up beyond 16 MB; after a
 * failure out may still hold the part read.
 */
#include "platform/locale/catalog_file.h"

#include "platform/dos/files.h"

namespace locale {

bool LoadCatalogFile(const std::string& amigaPath, std::vector<UBYTE>& out) {
    constexpr size_t kMaxSize = 16u << 20;
    out.clear();
    BPTR file = dos::Open(amigaPath.c_str(), dos::MODE_OLDFILE);
    if (file == ZERO) return false;
    UBYTE buf[65536];
    LONG n;
    while ((n = dos::Read(file, buf, sizeof buf)) > 0 && out.size() <= kMaxSize) out.insert(out.end(), buf, buf + n);
    dos::Close(file);
    return n == 0 && out.size() <= kMaxSize;
}

}  // namespace locale
