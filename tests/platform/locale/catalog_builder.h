// Builds catalog files for tests: FORM CTLG with FVER, LANG, CSET and STRS.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Catalogs are assembled from the inside out: text records become the STRS body, chunks wrap the
// bodies, and one outer FORM wraps them all, with numbers stored high byte first.
inline std::string CatBE32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
    return s;
}

inline std::string CatChunk(const std::string& id, const std::string& body) {
    std::string s = id + CatBE32(uint32_t(body.size())) + body;
    // The size field leaves out this pad byte, so a 5-byte body says 5 but takes up 6.
    if (body.size() & 1) s += '\0';
    return s;
}

struct CatalogBuilder {
    std::string version = "$VER: orvane.catalog 2.3 (14.12.2026)";
    std::string language = "german";
    uint32_t codeSet = 106;
    std::map<int32_t, std::string> strings;

    std::string Strs() const {
        std::string body;
        for (const auto& [id, text] : strings) {
            std::string data = text + '\0';
            while (data.size() % 4) data += '\0';
            // The length counts the closing NUL but not the padding: "Abbrechen" says 10 and takes
            // up 12 bytes.
            body += CatBE32(uint32_t(id)) + CatBE32(uint32_t(text.size() + 1)) + data;
        }
        return body;
    }

    std::string Bytes() const {
        std::string body = "CTLG" + CatChunk("FVER", version + '\0') + CatChunk("LANG", language + '\0') +
                           CatChunk("CSET", CatBE32(codeSet) + std::string(28, '\0')) + CatChunk("STRS", Strs());
        return CatChunk("FORM", body);
    }
};
