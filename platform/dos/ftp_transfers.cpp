// Transfers that run beside an FTPMount handle, so that a large file is
// read while it arrives and sent while it is written: the caller sees its
// bytes move (and can stop between them) instead of waiting on the open or
// the close for the whole file.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/dos/errors.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/internal.h"

namespace dos::detail {

namespace {

// A reader that finds only a little waits this long for a fuller piece.
constexpr std::chrono::milliseconds kGatherTime{50};
// How far the writer of an upload may run ahead of what was sent.
constexpr QUAD kUploadAhead = 4 << 20;

bool WriteAt(int fd, const char* data, size_t length, QUAD offset) {
    while (length) {
        const ssize_t n = ::pwrite(fd, data, length, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= size_t(n);
        offset += n;
    }
    return true;
}

// A file fetched into the handle's private file while the handle reads it.
class Download final : public HandleTransfer {
public:
    Download(const FtpSite& site, const std::string& remote, int fd) {
        worker_ = std::thread([this, site, remote, fd] {
            const RetrieveSink sink = [this, fd](const char* data, size_t length, QUAD size) {
                if (stop_ || !WriteAt(fd, data, length, received_)) return false;
                std::lock_guard guard(mutex_);
                if (!started_) size_ = size;
                started_ = true;
                received_ += QUAD(length);
                changed_.notify_all();
                return true;
            };
            const LONG error = FtpRetrieve(site, remote, sink, &stop_);
            std::lock_guard guard(mutex_);
            finished_ = true;
            error_ = error;
            changed_.notify_all();
        });
    }
    ~Download() override { Stop(); }

    // 0 once the first bytes came or the file ended whole, else the error.
    LONG Began() {
        std::unique_lock hold(mutex_);
        changed_.wait(hold, [&] { return started_ || finished_; });
        return finished_ ? error_ : 0;
    }

    QUAD Readable(QUAD position, QUAD wanted) override {
        std::unique_lock hold(mutex_);
        changed_.wait_for(hold, kGatherTime, [&] { return finished_ || received_ >= position + wanted; });
        changed_.wait(hold, [&] { return finished_ || received_ > position; });
        if (received_ > position) return std::min(wanted, received_ - position);
        if (error_) return SetIoErr(error_), -1;
        return 0;
    }

    void Reach(QUAD position) override {
        std::unique_lock hold(mutex_);
        changed_.wait(hold, [&] { return finished_ || (position >= 0 && received_ >= position); });
    }

    QUAD Size() override {
        std::lock_guard guard(mutex_);
        return finished_ && !error_ ? received_ : size_;
    }

    // The size the listing gives, for a server that told none with the transfer.
    void Expect(QUAD size) {
        std::lock_guard guard(mutex_);
        if (size_ < 0) size_ = size;
    }

    void Stop() override {
        stop_ = true;
        if (worker_.joinable()) worker_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    QUAD received_ = 0;  // written by the worker only
    QUAD size_ = -1;
    bool started_ = false, finished_ = false;
    LONG error_ = 0;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

// A file sent from the handle's private file while the handle writes it,
// as long as it is written from the start on without going back; any other
// writing is sent whole at the commit instead.
class Upload final : public HandleTransfer {
public:
    Upload(FtpSite site, std::string remote, int fd) : site_(std::move(site)), remote_(std::move(remote)), fd_(fd) {}
    ~Upload() override { Stop(); }

    LONG Written(QUAD start, QUAD end) override {
        std::unique_lock hold(mutex_);
        if (spoiled_) return 0;
        if (start != written_ || end < start) return Spoil(hold), 0;
        written_ = end;
        if (!worker_.joinable()) Begin();
        changed_.notify_all();
        changed_.wait(hold, [&] { return finished_ || written_ - sent_ <= kUploadAhead; });
        return finished_ ? (error_ ? error_ : ERROR_SEEK_ERROR) : 0;
    }

    // Sends what is left and puts the file in place: 0 or the error.
    LONG Commit(int fd) {
        std::unique_lock hold(mutex_);
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (!spoiled_ && worker_.joinable() && size == written_) {
            ended_ = true;
            changed_.notify_all();
            changed_.wait(hold, [&] { return finished_; });
            return error_;
        }
        Spoil(hold);
        return FtpStore(site_, remote_, fd);
    }

    void Stop() override {
        stop_ = true;
        changed_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

private:
    void Begin() {
        worker_ = std::thread([this] {
            const StoreSource source = [this](char* buffer, size_t length) -> long {
                std::unique_lock hold(mutex_);
                changed_.wait(hold, [&] { return stop_ || ended_ || written_ > sent_; });
                if (stop_) return -1;
                const QUAD from = sent_;
                const size_t n = size_t(std::min(QUAD(length), written_ - from));
                hold.unlock();
                ssize_t got;
                do got = ::pread(fd_, buffer, n, from);
                while (got < 0 && errno == EINTR);
                hold.lock();
                if (got < 0 || (got == 0 && n)) return -1;
                sent_ += got;
                changed_.notify_all();
                return got;
            };
            const LONG error = FtpStoreFrom(site_, remote_, source, -1, &stop_);
            std::lock_guard guard(mutex_);
            finished_ = true;
            error_ = error;
            changed_.notify_all();
        });
    }

    // Gives up sending while written: what was sent goes, the commit sends all.
    void Spoil(std::unique_lock<std::mutex>& hold) {
        spoiled_ = true;
        hold.unlock();
        Stop();
        hold.lock();
    }

    FtpSite site_;
    std::string remote_;
    int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    QUAD written_ = 0, sent_ = 0;
    bool ended_ = false, finished_ = false, spoiled_ = false;
    LONG error_ = 0;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace

std::shared_ptr<HandleTransfer> StartDownload(const FtpSite& site, const std::string& remote, int fd,
                                              const std::function<QUAD()>& listedSize, LONG& error) {
    auto download = std::make_shared<Download>(site, remote, fd);
    error = download->Began();
    if (!error && download->Size() < 0) download->Expect(listedSize());
    return download;
}

std::shared_ptr<HandleTransfer> StartUpload(const FtpSite& site, const std::string& remote, int fd,
                                            std::function<LONG(int)>& commit) {
    auto upload = std::make_shared<Upload>(site, remote, fd);
    commit = [upload](int data) { return upload->Commit(data); };
    return upload;
}

}  // namespace dos::detail
