// Feeds arbitrary bytes to the catalog reader and looks at every text.
#include <cstdint>
#include <cstring>

#include "platform/locale/catalog_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    locale::CatalogData catalog;
    if (locale::ReadCatalog(data, size, catalog)) {
        size_t total = catalog.language.size();
        for (const auto& [id, text] : catalog.strings) total += std::strlen(text.c_str()) + size_t(id & 1);
        if (total == size_t(-1)) return 1;
    }
    return 0;
}
