// A lower file size limit for the process while it lives: a file written
// past it fails with EFBIG instead of the signal stopping the program.
#pragma once

#include <signal.h>
#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : xfsz_(::signal(SIGXFSZ, SIG_IGN)) {
        if (::getrlimit(RLIMIT_FSIZE, &kept_) != 0) return;
        struct rlimit limit = kept_;
        limit.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        if (set_) ::setrlimit(RLIMIT_FSIZE, &kept_);
        ::signal(SIGXFSZ, xfsz_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Set() const { return set_; }

private:
    void (*xfsz_)(int);
    struct rlimit kept_ {};
    bool set_ = false;
};
