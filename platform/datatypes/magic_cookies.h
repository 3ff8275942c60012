// A pool of libmagic cookies over one type database, for identification on
// several threads at once (a cookie is not thread-safe).
#pragma once

#include <cstddef>
#include <magic.h>
#include <mutex>
#include <string>
#include <vector>

#include "platform/datatypes/type_database_cut.h"

namespace datatypes {

class MagicCookies {
public:
    // Over the installed database as libmagic loads it by default, or over
    // the compiled databases given (loaded from memory, in their order).
    MagicCookies() = default;
    explicit MagicCookies(std::vector<CompiledDatabase> databases);
    ~MagicCookies();
    MagicCookies(const MagicCookies&) = delete;
    MagicCookies& operator=(const MagicCookies&) = delete;

    // libmagic's MIME type of the data, or "" when it answers none or no
    // cookie could be made.
    std::string MimeOf(const unsigned char* data, size_t size);
    // Closes the cookies no thread uses but one: each holds its own reading
    // of the database.
    void KeepOne();

private:
    magic_t Borrow();
    magic_t Open();
    void Return(magic_t cookie);

    const std::vector<CompiledDatabase> databases_{};
    std::mutex mutex_;
    std::vector<magic_t> free_;
};

}  // namespace datatypes
