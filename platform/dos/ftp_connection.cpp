// FTP through libcurl: one kept connection per login, used by one call at a
// time. Every call waits at most the site's time-out for a server that has
// stopped answering, so a lost server is an error of that call, not a hang.
#include <curl/curl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>

#include "platform/dos/errors.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/ftpmount.h"

namespace dos {

namespace detail {

namespace {

// A listing longer than this is not a listing a server means.
constexpr size_t kMaxListing = 64u << 20;
constexpr long kPieceSize = 256 * 1024;

struct Connection {
    std::mutex mutex;
    CURL* easy = nullptr;
    bool noMachineListing = false;  // the server refused MLSD once
};

struct Pool {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Connection>> connections;
};

Pool& Connections() {
    static Pool* pool = new Pool;
    return *pool;
}

std::shared_ptr<Connection> ConnectionFor(const FtpSite& site) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Pool& pool = Connections();
    std::lock_guard guard(pool.mutex);
    auto& conn = pool.connections[site.user + "@" + site.host + "," + std::to_string(site.port)];
    if (!conn) conn = std::make_shared<Connection>();
    return conn;
}

std::string Escaped(CURL* easy, const std::string& remote) {
    std::string out;
    size_t start = 0;
    while (start <= remote.size()) {
        size_t end = remote.find('/', start);
        if (end == std::string::npos) end = remote.size();
        char* part = curl_easy_escape(easy, remote.data() + start, static_cast<int>(end - start));
        if (part) out += part;
        curl_free(part);
        if (end < remote.size()) out += '/';
        start = end + 1;
    }
    return out;
}

// A call on the site's connection, held for the call's length.
class Call {
public:
    explicit Call(const FtpSite& site) : conn_(ConnectionFor(site)), hold_(conn_->mutex), site_(site) {
        if (!conn_->easy) conn_->easy = curl_easy_init();
        easy_ = conn_->easy;
        if (easy_) curl_easy_reset(easy_);
    }
    ~Call() {
        if (list_) curl_slist_free_all(list_);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    Connection& Conn() { return *conn_; }
    CURL* Easy() { return easy_; }

    // The server's root and the path below it; "ftp://host:port/" for none.
    void Target(const std::string& remote, bool drawer) {
        std::string url = "ftp://" + site_.host + ":" + std::to_string(site_.port) + "/";
        if (!remote.empty() || drawer) url += "%2F" + Escaped(easy_, remote);
        if (drawer && !remote.empty()) url += "/";
        const long timeout = site_.timeout;
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, timeout);
        curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, timeout);
        curl_easy_setopt(easy_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        // The data connection goes to the server's own address, whatever PASV names.
        curl_easy_setopt(easy_, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
        // Larger pieces than the default: fewer calls for a large file.
        curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kPieceSize);
        curl_easy_setopt(easy_, CURLOPT_UPLOAD_BUFFERSIZE, kPieceSize);
        if (!site_.user.empty()) {
            curl_easy_setopt(easy_, CURLOPT_USERNAME, site_.user.c_str());
            curl_easy_setopt(easy_, CURLOPT_PASSWORD, site_.password.c_str());
        }
    }

    void Quote(CURLoption option, const std::vector<std::string>& commands) {
        for (const std::string& c : commands) list_ = curl_slist_append(list_, c.c_str());
        curl_easy_setopt(easy_, option, list_);
    }

    // 0 or the AmigaDOS error for the outcome; refused is the error for a
    // command or transfer the server turned down.
    LONG Perform(LONG refused) {
        if (!easy_) return SetIoErr(ERROR_NO_FREE_STORE), ERROR_NO_FREE_STORE;
        rc_ = curl_easy_perform(easy_);
        long reply = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &reply);
        const LONG error = ErrorOf(rc_, reply, refused);
        SetIoErr(error);
        return error;
    }

    static bool LostServer(LONG error) { return error == ERROR_DEVICE_NOT_MOUNTED; }
    // The transfer went through and a command after it was refused.
    bool RefusedAfter() const { return rc_ == CURLE_QUOTE_ERROR; }

private:
    static LONG ErrorOf(CURLcode rc, long reply, LONG refused) {
        switch (rc) {
        case CURLE_OK: return 0;
        case CURLE_OUT_OF_MEMORY: return ERROR_NO_FREE_STORE;
        case CURLE_LOGIN_DENIED: return ERROR_LOGIN_REFUSED;
        case CURLE_REMOTE_DISK_FULL: return ERROR_DISK_FULL;
        case CURLE_WRITE_ERROR: return ERROR_DISK_FULL;  // the local side could not take the data
        case CURLE_READ_ERROR: return ERROR_READ_PROTECTED;
        case CURLE_ABORTED_BY_CALLBACK: return ERROR_BREAK;
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_UPLOAD_FAILED:
        case CURLE_QUOTE_ERROR:
            if (reply == 452 || reply == 552) return ERROR_DISK_FULL;
            return reply >= 400 ? refused : ERROR_DEVICE_NOT_MOUNTED;
        default: return ERROR_DEVICE_NOT_MOUNTED;  // unreachable, timed out or lost on the way
        }
    }

    std::shared_ptr<Connection> conn_;
    std::unique_lock<std::mutex> hold_;
    FtpSite site_;
    CURL* easy_ = nullptr;
    curl_slist* list_ = nullptr;
    char error_[CURL_ERROR_SIZE] = {};
    CURLcode rc_ = CURLE_OK;
};

size_t ToText(char* data, size_t size, size_t count, void* user) {
    auto* text = static_cast<std::string*>(user);
    if (text->size() + size * count > kMaxListing) return 0;
    text->append(data, size * count);
    return size * count;
}

size_t ToFile(char* data, size_t size, size_t count, void* user) {
    const int fd = *static_cast<int*>(user);
    size_t done = 0;
    while (done < size * count) {
        ssize_t n = ::write(fd, data + done, size * count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        done += static_cast<size_t>(n);
    }
    return done;
}

size_t FromFile(char* buffer, size_t size, size_t count, void* user) {
    const int fd = *static_cast<int*>(user);
    ssize_t n;
    do n = ::read(fd, buffer, size * count);
    while (n < 0 && errno == EINTR);
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

std::string Absolute(const std::string& remote) { return "/" + remote; }

std::string TemporaryBeside(const std::string& file) {
    static std::atomic<unsigned> counter{0};
    const size_t slash = file.find_last_of('/');
    const std::string drawer = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    const std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    return drawer + "." + name.substr(0, 200) + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) +
           ".part";
}

LONG ListWith(Call& call, const std::string& drawer, const char* command, std::string& text) {
    text.clear();
    call.Target(drawer, true);
    if (command) curl_easy_setopt(call.Easy(), CURLOPT_CUSTOMREQUEST, command);
    curl_easy_setopt(call.Easy(), CURLOPT_WRITEFUNCTION, ToText);
    curl_easy_setopt(call.Easy(), CURLOPT_WRITEDATA, &text);
    return call.Perform(ERROR_OBJECT_NOT_FOUND);
}

}  // namespace

LONG FtpList(const FtpSite& site, const std::string& drawer, std::vector<RemoteEntry>& entries) {
    Call call(site);
    std::string text;
    if (!call.Conn().noMachineListing) {
        // Modes too, where the server gives them; one without OPTS lists anyway.
        call.Quote(CURLOPT_QUOTE, {"*OPTS MLST type;size;modify;perm;unix.mode;"});
        LONG error = ListWith(call, drawer, "MLSD", text);
        if (!error) {
            entries = ParseMachineListing(text);
            return 0;
        }
        long reply = 0;
        curl_easy_getinfo(call.Easy(), CURLINFO_RESPONSE_CODE, &reply);
        if (reply != 500 && reply != 501 && reply != 502 && reply != 504) return error;
        call.Conn().noMachineListing = true;
        curl_easy_reset(call.Easy());
    }
    if (LONG error = ListWith(call, drawer, nullptr, text)) return error;
    entries = ParseUnixListing(text, ::time(nullptr));
    return 0;
}

LONG FtpRetrieve(const FtpSite& site, const std::string& file, int fd) {
    Call call(site);
    call.Target(file, false);
    curl_easy_setopt(call.Easy(), CURLOPT_WRITEFUNCTION, ToFile);
    curl_easy_setopt(call.Easy(), CURLOPT_WRITEDATA, &fd);
    return call.Perform(ERROR_READ_PROTECTED);
}

LONG FtpStore(const FtpSite& site, const std::string& file, int fd) {
    if (::lseek(fd, 0, SEEK_SET) < 0) return SetIoErr(ERROR_SEEK_ERROR), ERROR_SEEK_ERROR;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    const std::string temporary = TemporaryBeside(file);
    LONG error;
    bool uploaded;
    {
        Call call(site);
        call.Target(temporary, false);
        curl_easy_setopt(call.Easy(), CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(call.Easy(), CURLOPT_READFUNCTION, FromFile);
        curl_easy_setopt(call.Easy(), CURLOPT_READDATA, &fd);
        curl_easy_setopt(call.Easy(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        call.Quote(CURLOPT_POSTQUOTE, {"RNFR " + Absolute(temporary), "RNTO " + Absolute(file)});
        error = call.Perform(ERROR_WRITE_PROTECTED);
        uploaded = call.RefusedAfter();
    }
    if (!error || Call::LostServer(error)) return error;
    // Whole but not renamed: a server that renames onto no existing name
    // gets the old file taken away first.
    if (uploaded && FtpCommands(site, {"*DELE " + Absolute(file), "RNFR " + Absolute(temporary),
                                       "RNTO " + Absolute(file)},
                                ERROR_WRITE_PROTECTED) == 0)
        return 0;
    FtpCommands(site, {"*DELE " + Absolute(temporary)}, 0);
    SetIoErr(error);
    return error;
}

LONG FtpCommands(const FtpSite& site, const std::vector<std::string>& commands, LONG failed) {
    Call call(site);
    call.Target("", false);
    curl_easy_setopt(call.Easy(), CURLOPT_NOBODY, 1L);
    call.Quote(CURLOPT_QUOTE, commands);
    return call.Perform(failed);
}

LONG FtpSiteCommand(const FtpSite& site, const std::string& command, LONG failed, LONG unknown) {
    Call call(site);
    call.Target("", false);
    curl_easy_setopt(call.Easy(), CURLOPT_NOBODY, 1L);
    call.Quote(CURLOPT_QUOTE, {command});
    const LONG error = call.Perform(failed);
    long reply = 0;
    curl_easy_getinfo(call.Easy(), CURLINFO_RESPONSE_CODE, &reply);
    if (error == failed && (reply == 500 || reply == 501 || reply == 502 || reply == 504)) {
        SetIoErr(unknown);
        return unknown;
    }
    return error;
}

}  // namespace detail

void CloseFTPMountConnections() {
    detail::Pool& pool = detail::Connections();
    std::lock_guard guard(pool.mutex);
    for (auto& [key, conn] : pool.connections) {
        std::lock_guard hold(conn->mutex);
        if (conn->easy) curl_easy_cleanup(conn->easy);
        conn->easy = nullptr;
    }
    pool.connections.clear();
    detail::ForgetAllListings();
}

}  // namespace dos
