// Reading catalog files: IFF FORM CTLG with the chunks FVER (the version
// string "$VER: name V.R (date)"), LANG (the language), CSET (the code set in
// its first four bytes) and STRS (records of id, length and text, each
// record padded to a multiple of four bytes).
#pragma once

#include <map>
#include <string>

#include "platform/exec/types.h"

namespace locale {

struct CatalogData {
    UWORD version = 0;
    UWORD revision = 0;
    std::string language;
    ULONG codeSet = 0;
    std::map<LONG, std::string> strings;  // UTF-8
};

// false when the bytes are not a whole, well-formed catalog.
bool ReadCatalog(const void* data, size_t size, CatalogData& out);

}  // namespace locale
