// Fixture trees written for a scenario and read back whole afterwards, so a
// scenario compares what it made with what the program left.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>

namespace e2e {

// Relative path -> content; a drawer is "<drawer>", a soft link "-> target".
struct Tree : std::map<std::string, std::string> {
    using map::map;
};

// A failed comparison names each entry with its size and a checksum, not its
// bytes.
inline void PrintTo(const Tree& tree, std::ostream* out) {
    *out << "{";
    for (const auto& [name, content] : tree) {
        unsigned long sum = 0;
        for (unsigned char c : content) sum = sum * 31 + c;
        *out << " " << name << ":" << content.size() << "B/" << std::hex << (sum & 0xffffff) << std::dec;
    }
    *out << " }";
}

inline std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Tree ReadTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    Tree tree;
    if (!fs::exists(root)) return tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Lexically: a link's name is its own, not where it leads.
        const std::string name = entry.path().lexically_relative(root).string();
        if (entry.is_symlink()) tree[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory()) tree[name] = "<drawer>";
        else tree[name] = Contents(entry.path());
    }
    return tree;
}

inline void WriteTree(const std::filesystem::path& root, const Tree& tree) {
    namespace fs = std::filesystem;
    fs::create_directories(root);
    for (const auto& [name, content] : tree) {
        if (content == "<drawer>") {
            fs::create_directories(root / name);
            continue;
        }
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << content;
    }
}

// Bytes every value of which occurs, in an order no copy gets right by luck.
inline std::string Noise(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 16);
    }
    return bytes;
}

}  // namespace e2e
