// Feeds arbitrary bytes to the catalog reader and looks at every text; then
// opens them as a catalog of the program drawer of a private tree and asks
// it for each text against defaults with and without printf conversions, as
// the program's texts are fetched.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "fuzz/private_tree.h"
#include "platform/locale/catalog_reader.h"
#include "platform/locale/locale.h"

namespace {

// Where the catalog of language "fuzz" lies in the private tree.
const std::string& CatalogFile() {
    static const std::string file = [] {
        namespace fs = std::filesystem;
        const fs::path drawer = fs::path(FuzzPrivateHome()).parent_path() / "prog" / "Catalogs" / "fuzz";
        fs::create_directories(drawer);
        return (drawer / "fuzz.catalog").string();
    }();
    return file;
}

const char* const kDefaults[] = {"plain", "%s", "%ld of %ld files", "%2$s %1$ld", "100%%", "%-10.*s|%lu", "%"};

void AskEveryText(const uint8_t* data, size_t size, const locale::CatalogData& catalog) {
    std::ofstream(CatalogFile(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                          std::streamsize(size));
    locale::Catalog* cat = locale::OpenCatalog(
        nullptr, "fuzz.catalog", {{locale::OC_Language, reinterpret_cast<IPTR>("fuzz")}});
    if (!cat) std::abort();  // the reader took these bytes
    for (const auto& entry : catalog.strings)
        for (const char* def : kDefaults)
            if (!locale::GetCatalogStr(cat, entry.first, def)) std::abort();
    locale::CloseCatalog(cat);
    std::error_code ignored;
    std::filesystem::remove(CatalogFile(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    locale::CatalogData catalog;
    if (locale::ReadCatalog(data, size, catalog)) {
        size_t total = catalog.language.size();
        for (const auto& [id, text] : catalog.strings) total += std::strlen(text.c_str()) + size_t(id & 1);
        if (total == size_t(-1)) return 1;
        AskEveryText(data, size, catalog);
    }
    return 0;
}
