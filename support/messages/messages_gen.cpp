// Build tool: turns the table of built-in texts (data/messages.tsv) into a
// C++ source with a constant array. Each id must appear once, in order, and
// every id from 1 to the last must be present.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the escapes of the table: \n, \t, \" and \\; any other backslash
// stands for itself.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            char n = text[i + 1];
            if (n == 'n' || n == 't' || n == '"' || n == '\\') {
                out += n == 'n' ? '\n' : n == 't' ? '\t' : n;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// A C++ string literal for bytes; everything outside printable ASCII, the
// quote and the backslash become three-digit octal escapes.
std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: messages_gen <table.tsv> <out.cpp> <last id>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    const long last = std::stol(argv[3]);
    std::vector<std::string> texts;
    std::string line;
    long lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        long id = -1;
        try {
            id = std::stol(line.substr(0, tab));
        } catch (...) {
        }
        if (tab == std::string::npos || id != long(texts.size()) + 1 || id > last) {
            std::cerr << argv[1] << ":" << lineNo << ": expected id " << texts.size() + 1 << "<TAB>text\n";
            return 1;
        }
        texts.push_back(Unescape(line.substr(tab + 1)));
    }
    if (long(texts.size()) != last) {
        std::cerr << argv[1] << ": " << texts.size() << " ids, expected " << last << "\n";
        return 1;
    }
    std::ostringstream out;
    out << "// Generated from data/messages.tsv by messages_gen; do not edit.\n"
        << "#include \"support/messages/messages.h\"\n\n"
        << "namespace messages {\n\nnamespace {\n\n"
        << "constexpr const char* kTexts[" << last << "] = {\n";
    for (const std::string& t : texts) out << "    " << Literal(t) << ",\n";
    out << "};\n\n}  // namespace\n\n"
        << "const char* BuiltinText(LONG id) {\n"
        << "    if (id < kFirstId || id > kLastId) return nullptr;\n"
        << "    return kTexts[id - kFirstId];\n"
        << "}\n\n}  // namespace messages\n";
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    return file ? 0 : 1;
}
