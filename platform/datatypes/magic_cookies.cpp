#include "platform/datatypes/magic_cookies.h"

namespace datatypes {

MagicCookies::MagicCookies(std::vector<CompiledDatabase> databases) : databases_(std::move(databases)) {}

MagicCookies::~MagicCookies() {
    for (magic_t cookie : free_) magic_close(cookie);
}

// Cookies in use stay with their threads.
void MagicCookies::KeepOne() {
    std::vector<magic_t> spare;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (free_.size() <= 1) return;
        spare.assign(free_.begin() + 1, free_.end());
        free_.resize(1);
    }
    for (magic_t cookie : spare) magic_close(cookie);
}

std::string MagicCookies::MimeOf(const unsigned char* data, size_t size) {
    magic_t cookie = Borrow();
    if (!cookie) return "";
    const char* mime = magic_buffer(cookie, data, size);
    std::string answer = mime ? mime : "";
    Return(cookie);
    return answer;
}

magic_t MagicCookies::Borrow() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!free_.empty()) {
            magic_t cookie = free_.back();
            free_.pop_back();
            return cookie;
        }
    }
    return Open();
}

magic_t MagicCookies::Open() {
    // CSV and OLE documents end as text and unknown either way; their tests
    // are the slowest on the many small text files of a drawer.
    magic_t cookie = magic_open(MAGIC_MIME_TYPE | MAGIC_NO_CHECK_COMPRESS | MAGIC_NO_CHECK_CSV |
                                MAGIC_NO_CHECK_CDF | MAGIC_ERROR);
    if (!cookie) return nullptr;
    int failed;
    if (databases_.empty()) {
        failed = magic_load(cookie, nullptr);
    } else {
        // libmagic reads the buffers in place and never writes them.
        std::vector<void*> buffers;
        std::vector<size_t> sizes;
        for (const CompiledDatabase& db : databases_) {
            buffers.push_back(const_cast<unsigned char*>(db.data()));
            sizes.push_back(db.size());
        }
        failed = magic_load_buffers(cookie, buffers.data(), sizes.data(), buffers.size());
    }
    if (failed != 0) {
        magic_close(cookie);
        return nullptr;
    }
    return cookie;
}

void MagicCookies::Return(magic_t cookie) {
    std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(cookie);
}

}  // namespace datatypes
