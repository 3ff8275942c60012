/*
 * Keeps one copy of each distinct text in a set guarded by a mutex and hands out pointers into it;
 * null and empty texts bypass the set.
 */
#include "support/interned_text.h"

#include <mutex>
#include <string>
#include <unordered_set>

#include "support/bounded_copy.h"

namespace {

std::mutex gMutex;

// Node-based: a kept text never moves. Never emptied: records of any age point in.
std::unordered_set<std::string>& Kept() {
    static auto* kept = new std::unordered_set<std::string>;
    return *kept;
}

}  // namespace

const char* InternText(const char* text) {
    if (!text || !*text) return "";
    std::lock_guard lock(gMutex);
    return Kept().emplace(text).first->c_str();
}

const char* InternTextCut(const char* text, size_t width) {
    if (!text || !*text || width < 2) return "";
    const size_t length = std::char_traits<char>::length(text);
    // width counts the terminating zero: with width 8, seven bytes pass whole and eight are cut.
    if (length < width) return InternText(text);
    const std::string cut(text, Utf8CutLength(text, width - 1));
    return InternText(cut.c_str());
}
