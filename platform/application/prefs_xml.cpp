// The XML form of a PrefsObjects dictionary. The reader is tolerant of what
// people and other writers put in such files (unknown elements, 0/1 or
// yes/no booleans, blanks around numbers) but reports a file that is not
// well-formed XML or not a pobjects document instead of loading it empty.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "platform/application/prefsobjects.h"
#include "platform/application/prefsobjects_internal.h"
#include "platform/application/hostfile.h"

namespace application {

namespace {

// Deeper structures than this are skipped as unknown: no real settings file
// nests that far, and a hostile one must not exhaust the stack.
constexpr int kMaxDepth = 64;

std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    size_t begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

bool ParseInteger(const char* text, LONG* out, bool* unsignedBits = nullptr) {
    std::string s = Trimmed(text);
    if (s.empty()) return false;
    const char* p = s.c_str();
    char* end = nullptr;
    errno = 0;
    long long value;
    bool neg = (*p == '-');
    const char* digits = (*p == '-' || *p == '+') ? p + 1 : p;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = std::strtoll(digits + 2, &end, 16);
        if (end == digits + 2) return false;
        if (neg) value = -value;
    } else {
        value = std::strtoll(p, &end, 10);
        if (end == p) return false;
    }
    if (errno == ERANGE || *end != '\0') return false;
    // Unsigned 32-bit values written by other tools keep their bits.
    if (value < INT32_MIN || value > static_cast<long long>(UINT32_MAX)) return false;
    *out = static_cast<LONG>(static_cast<uint32_t>(value));
    if (unsignedBits) *unsignedBits = value > INT32_MAX;
    return true;
}

// ---- texts that XML cannot carry as they are ---------------------------------
// A string that is not valid UTF-8 (a host name's undecodable bytes), or
// that holds control characters XML does not allow, is written with
// escaped="1": each such byte as "\XX" and a backslash as "\\", so the
// file stays valid UTF-8 and the text loads back byte for byte.

// The length of the valid UTF-8 character XML allows at s[i]; 0 when none.
size_t XmlCharLength(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    unsigned c = byte(0);
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    if (c < 0x80) return 1;
    size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (!len) return 0;
    uint32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return 0;
    return len;
}

bool NeedsEscapes(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = XmlCharLength(s, i);
        if (!n) return true;
        i += n;
    }
    return false;
}

std::string Escaped(const std::string& s) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t n = XmlCharLength(s, i);
        if (n == 1 && s[i] == '\\') {
            out += "\\\\";
        } else if (n) {
            out.append(s, i, n);
        } else {
            auto b = static_cast<unsigned char>(s[i]);
            out += '\\';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
            n = 1;
        }
        i += n;
    }
    return out;
}

std::string Unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
        } else if (s[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool ParseBool(const char* text, LONG* out) {
    std::string s = Trimmed(text);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true" || s == "yes" || s == "1") return *out = 1, true;
    if (s == "false" || s == "no" || s == "0") return *out = 0, true;
    return false;
}

PrefsObject* ReadValue(const pugi::xml_node& node, int depth);

PrefsObject* ReadDict(const pugi::xml_node& node, int depth) {
    PrefsObject* dict = PrefsDictionary();
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            key = child.child_value();
            haveKey = true;
            continue;
        }
        if (!haveKey) continue;  // a value without a key is skipped
        haveKey = false;
        if (PrefsObject* value = ReadValue(child, depth + 1)) {
            DictSetObjectForKey(dict, value, key.c_str());
            PrefsRelease(value);
        }
    }
    return dict;
}

PrefsObject* ReadArray(const pugi::xml_node& node, int depth) {
    PrefsObject* array = PrefsArray();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (PrefsObject* value = ReadValue(child, depth + 1)) {
            ArrayAppendObject(array, value);
            PrefsRelease(value);
        }
    }
    return array;
}

// nullptr for an element that is not understood; the caller skips it.
PrefsObject* ReadValue(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) return nullptr;
    const char* name = node.name();
    LONG value = 0;
    if (std::strcmp(name, "dict") == 0) return ReadDict(node, depth);
    if (std::strcmp(name, "array") == 0) return ReadArray(node, depth);
    if (std::strcmp(name, "string") == 0) {
        if (node.attribute("escaped").as_bool()) return PrefsString(Unescaped(node.child_value()).c_str());
        return PrefsString(node.child_value());
    }
    // A number or truth value that does not read as one keeps its text, so
    // that a reader can tell it from a missing key.
    if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "number") == 0) {
        bool unsignedBits = false;
        if (!ParseInteger(node.child_value(), &value, &unsignedBits)) return PrefsString(node.child_value());
        PrefsObject* number = PrefsNumber(value);
        number->unsignedBits = unsignedBits;
        return number;
    }
    if (std::strcmp(name, "bool") == 0 || std::strcmp(name, "boolean") == 0)
        return ParseBool(node.child_value(), &value) ? PrefsBool(static_cast<BOOL>(value))
                                                      : PrefsString(node.child_value());
    if (std::strcmp(name, "true") == 0) return PrefsBool(TRUE);
    if (std::strcmp(name, "false") == 0) return PrefsBool(FALSE);
    return nullptr;
}

LONG Load(PrefsObject* dict, const pugi::xml_document& doc, const pugi::xml_parse_result& result) {
    if (!result) return PREFS_ERROR_MALFORMED;
    pugi::xml_node root = doc.document_element();
    if (!root || std::strcmp(root.name(), "pobjects") != 0) return PREFS_ERROR_MALFORMED;
    pugi::xml_node top = root.child("dict");
    if (!top) return 0;  // an empty document is an empty dictionary
    PrefsObject* read = ReadDict(top, 1);
    DictTakeEntries(dict, read);
    PrefsRelease(read);
    return 0;
}

void WriteValue(pugi::xml_node parent, const PrefsObject* obj);

void WriteDict(pugi::xml_node node, const PrefsObject* dict) {
    for (const auto& entry : dict->entries) {
        node.append_child("key").text().set(entry.first.c_str());
        WriteValue(node, entry.second);
    }
}

void WriteValue(pugi::xml_node parent, const PrefsObject* obj) {
    switch (obj->kind) {
        case PREFS_DICTIONARY: WriteDict(parent.append_child("dict"), obj); break;
        case PREFS_ARRAY: {
            pugi::xml_node node = parent.append_child("array");
            for (const PrefsObject* item : obj->items) WriteValue(node, item);
            break;
        }
        case PREFS_STRING: {
            pugi::xml_node node = parent.append_child("string");
            if (!NeedsEscapes(obj->text)) {
                node.text().set(obj->text.c_str());
                break;
            }
            node.append_attribute("escaped") = "1";
            node.text().set(Escaped(obj->text).c_str());
            break;
        }
        case PREFS_NUMBER:
            // A value read as unsigned goes back as it was read.
            if (obj->unsignedBits) parent.append_child("integer").text().set(static_cast<unsigned>(obj->number));
            else parent.append_child("integer").text().set(static_cast<int>(obj->number));
            break;
        case PREFS_BOOL:
            parent.append_child("bool").text().set(obj->number ? "true" : "false");
            break;
        default: break;
    }
}

// In one pass: a replace at each return would move the rest of the text.
std::string WithReturnsAsReferences(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r') out += "&#13;";
        else out += c;
    }
    return out;
}

// Whitespace-only strings are values too ("  " must not read back as "").
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

}  // namespace

LONG ReadPrefsFromMemory(PrefsObject* dict, const char* data, size_t size) {
    if (!dict || dict->kind != PREFS_DICTIONARY) return PREFS_ERROR_MALFORMED;
    DictReset(dict);
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(data, size, kParseOptions, pugi::encoding_utf8);
    return Load(dict, doc, result);
}

LONG ReadPrefs(PrefsObject* dict, CONST_STRPTR fileName) {
    if (!dict || dict->kind != PREFS_DICTIONARY) return PREFS_ERROR_MALFORMED;
    DictReset(dict);
    if (!fileName) return PREFS_ERROR_NOT_FOUND;
    std::string data;
    LONG err = ReadWholeFile(fileName, &data);
    if (err) return err;
    return ReadPrefsFromMemory(dict, data.data(), data.size());
}

LONG WritePrefs(const PrefsObject* dict, CONST_STRPTR fileName, BOOL privateToUser) {
    if (!dict || dict->kind != PREFS_DICTIONARY || !fileName) return PREFS_ERROR_MALFORMED;
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("pobjects");
    root.append_attribute("version") = "1.0";
    WriteDict(root.append_child("dict"), dict);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    // The writer puts no carriage return of its own: each is a text's, and a
    // reader turns a bare one into a line feed, so it goes as a reference.
    return ReplaceFile(fileName, WithReturnsAsReferences(out.str()), privateToUser != FALSE);
}

}  // namespace application
