// OpenCatalog, GetCatalogStr, CloseCatalog.
#include <strings.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/locale/catalog_file.h"
#include "platform/locale/catalog_reader.h"
#include "platform/locale/internal.h"

namespace locale {

// Owns all the text of an open catalog; cat_Language and the results of GetCatalogStr point into
// it.
struct CatalogPrivate {
    CatalogData data;
};

namespace {

struct CatalogTags {
    std::string builtInLanguage = "english";
    ULONG version = 0;
    const char* language = nullptr;
};

// Walks a tag list, following chained lists; a tag given twice takes the later value. The language
// stays a pointer to the caller's text.
CatalogTags ReadTags(const utility::TagItem* tags) {
    CatalogTags out;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        switch (t->ti_Tag) {
            // One step back, because continue still runs the loop's ++t, which then lands on the
            // first item of the next list.
            case utility::TAG_MORE: t = reinterpret_cast<const utility::TagItem*>(t->ti_Data); --t; continue;
            // With ++t this passes the skip tag itself and ti_Data items after it.
            case utility::TAG_SKIP: t += t->ti_Data; continue;
            case OC_BuiltInLanguage:
                if (t->ti_Data) out.builtInLanguage = reinterpret_cast<const char*>(t->ti_Data);
                break;
            case OC_Version: out.version = ULONG(t->ti_Data); break;
            case OC_Language: out.language = reinterpret_cast<const char*>(t->ti_Data); break;
            default: break;
        }
        if (!t) break;
    }
    return out;
}

// Keeps a name to a single path component, since it is pasted into a path. Languages must also be
// lower case: "deutsch" passes, "Deutsch" does not.
bool SafeName(const std::string& name, bool language) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == ':' || UBYTE(c) < 0x20) return false;
        if (language && !((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    }
    return true;
}

Catalog* TryLanguage(const std::string& language, const std::string& name, ULONG minVersion) {
    if (!SafeName(language, true)) return nullptr;
    std::vector<UBYTE> bytes;
    if (!LoadCatalogFile("PROGDIR:Catalogs/" + language + "/" + name, bytes)) return nullptr;
    auto priv = std::make_unique<CatalogPrivate>();
    if (!ReadCatalog(bytes.data(), bytes.size(), priv->data)) return nullptr;
    // A minimum of 0 accepts each version.
    if (priv->data.version < minVersion) return nullptr;
    if (priv->data.language.empty()) priv->data.language = language;
    auto* cat = new Catalog{};
    // The private part stays at its heap address, so the language pointer taken next remains valid
    // until CloseCatalog.
    cat->cat_Private = priv.release();
    cat->cat_Language = cat->cat_Private->data.language.data();
    cat->cat_CodeSet = cat->cat_Private->data.codeSet;
    cat->cat_Version = cat->cat_Private->data.version;
    cat->cat_Revision = cat->cat_Private->data.revision;
    return cat;
}

// The printf conversions of a text, in order, without flags and widths
// (those may differ in a translation without harm).
std::string Conversions(const char* text) {
    // "%2$s: %-5ld" gives "2$s|ld|": the position and the length modifier count, the flag and the
    // width do not.
    std::string sig;
    for (const char* p = text; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%') {
            ++p;
            continue;
        }
        ++p;
        const char* digits = p;
        while (*p >= '0' && *p <= '9') ++p;
        if (*p == '$') sig.append(digits, size_t(p - digits + 1)), ++p;
        while (*p && std::strchr("-+ #0'", *p)) ++p;
        while ((*p >= '0' && *p <= '9') || *p == '*' || *p == '.') {
            // A star takes an argument of its own, so it must match too: "%.*s" gives "*s|".
            if (*p == '*') sig += '*';
            ++p;
        }
        while (*p && std::strchr("hlLqjzt", *p)) sig += *p++;
        // The text ended inside a conversion; going on would step past its NUL.
        if (!*p) break;
        sig += *p;
        sig += '|';
    }
    return sig;
}

}  // namespace

// Tries the languages in order of preference and answers the first catalog that loads. Nullptr is
// a normal result, on which GetCatalogStr gives the default texts. With preferences "deutsch",
// "english" and built-in "english", only the German catalog is tried.
Catalog* OpenCatalogA(const Locale* locale, CONST_STRPTR name, const utility::TagItem* tags) {
    if (!name || !SafeName(name, false)) return nullptr;
    CatalogTags opts = ReadTags(tags);
    std::vector<std::string> languages;
    if (opts.language) {
        languages.emplace_back(opts.language);
    } else {
        Locale* own = locale ? nullptr : OpenLocale(nullptr);
        const Locale* loc = locale ? locale : own;
        // Copied, because own is closed before the names are used.
        for (int i = 0; i < 10 && loc->loc_PrefLanguages[i]; ++i) languages.emplace_back(loc->loc_PrefLanguages[i]);
        CloseLocale(own);
    }
    for (const std::string& language : languages) {
        // The built-in texts are in this language: no catalog is needed.
        if (strcasecmp(language.c_str(), opts.builtInLanguage.c_str()) == 0) break;
        if (Catalog* cat = TryLanguage(language, name, opts.version)) return cat;
    }
    return nullptr;
}

Catalog* OpenCatalog(const Locale* locale, CONST_STRPTR name, std::initializer_list<utility::TagItem> tags) {
    std::vector<utility::TagItem> list(tags);
    // The end tag is added here, so callers may leave it out.
    list.push_back({utility::TAG_END, 0});
    return OpenCatalogA(locale, name, list.data());
}

// Texts obtained from GetCatalogStr die with the catalog.
void CloseCatalog(Catalog* catalog) {
    if (!catalog) return;
    delete catalog->cat_Private;
    delete catalog;
}

// A translation whose conversions differ from the default's is not used, as the caller's arguments
// would not fit it: "%ld: %s" against "%s: %ld" compares "ld|s|" with "s|ld|" and yields the
// default. Without a default there is no such check.
CONST_STRPTR GetCatalogStr(const Catalog* catalog, LONG stringNum, CONST_STRPTR defaultString) {
    if (!catalog) return defaultString;
    const auto& strings = catalog->cat_Private->data.strings;
    auto it = strings.find(stringNum);
    if (it == strings.end()) return defaultString;
    if (defaultString && Conversions(it->second.c_str()) != Conversions(defaultString)) return defaultString;
    return it->second.c_str();
}

}  // namespace locale
