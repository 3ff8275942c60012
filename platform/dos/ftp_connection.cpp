// FTP through libcurl: one kept connection per login, used by one call at a
// time. Every call waits at most the site's time-out for a server that has
// stopped answering, so a lost server is an error of that call, not a hang.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>

#include "platform/dos/curl_library.h"
#include "platform/dos/errors.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/ftpmount.h"

namespace dos {

namespace detail {

namespace {

// A listing longer than this is not a listing a server means.
constexpr size_t kMaxListing = 64u << 20;
constexpr long kPieceSize = 256 * 1024;
constexpr int kPollMs = 10;
constexpr size_t kReplyMax = 200;

struct Connection {
    std::mutex mutex;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;         // runs easy; keeps its connection between calls
    bool busy = false;              // a call has it
    bool noMachineListing = false;  // the server refused MLSD once
    bool noSingleLookUp = false;    // the server refused MLST once
};

// The connections of each login. A call takes one no other call has, so a
// transfer running beside the caller does not hold up its listings.
struct Pool {
    std::mutex mutex;
    std::map<std::string, std::vector<std::shared_ptr<Connection>>> connections;
};

Pool& Connections() {
    static Pool* pool = new Pool;
    return *pool;
}

std::shared_ptr<Connection> TakeConnection(const FtpSite& site) {
    static std::once_flag once;
    std::call_once(once, [] { Curl().globalInit(CURL_GLOBAL_DEFAULT); });
    Pool& pool = Connections();
    std::lock_guard guard(pool.mutex);
    auto& kept = pool.connections[site.user + "@" + site.host + "," + std::to_string(site.port)];
    for (auto& conn : kept)
        if (!conn->busy) {
            conn->busy = true;
            return conn;
        }
    kept.push_back(std::make_shared<Connection>());
    kept.back()->busy = true;
    return kept.back();
}

void GiveBack(Connection& conn) {
    std::lock_guard guard(Connections().mutex);
    conn.busy = false;
}

std::string Escaped(CURL* easy, const std::string& remote) {
    std::string out;
    size_t start = 0;
    while (start <= remote.size()) {
        size_t end = remote.find('/', start);
        if (end == std::string::npos) end = remote.size();
        char* part = Curl().easyEscape(easy, remote.data() + start, static_cast<int>(end - start));
        if (part) out += part;
        Curl().freeText(part);
        if (end < remote.size()) out += '/';
        start = end + 1;
    }
    return out;
}

// A call on the site's connection, held for the call's length.
class Call {
public:
    explicit Call(const FtpSite& site) : conn_(TakeConnection(site)), hold_(conn_->mutex), site_(site) {
        if (!conn_->easy) conn_->easy = Curl().easyInit();
        if (!conn_->multi) conn_->multi = Curl().multiInit();
        easy_ = conn_->easy;
        if (easy_) Curl().easyReset(easy_);
    }
    ~Call() {
        if (list_) Curl().slistFreeAll(list_);
        hold_.unlock();
        GiveBack(*conn_);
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
        Curl().easySetopt(easy_, CURLOPT_URL, url.c_str());
        Curl().easySetopt(easy_, CURLOPT_PROTOCOLS_STR, "ftp");
        Curl().easySetopt(easy_, CURLOPT_NOSIGNAL, 1L);
        Curl().easySetopt(easy_, CURLOPT_CONNECTTIMEOUT, timeout);
        Curl().easySetopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
        Curl().easySetopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        Curl().easySetopt(easy_, CURLOPT_LOW_SPEED_TIME, timeout);
        Curl().easySetopt(easy_, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        // The data connection goes to the server's own address, whatever PASV names.
        Curl().easySetopt(easy_, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        Curl().easySetopt(easy_, CURLOPT_ERRORBUFFER, error_);
        // Larger pieces than the default: fewer calls for a large file.
        Curl().easySetopt(easy_, CURLOPT_BUFFERSIZE, kPieceSize);
        Curl().easySetopt(easy_, CURLOPT_UPLOAD_BUFFERSIZE, kPieceSize);
        if (!site_.user.empty()) {
            Curl().easySetopt(easy_, CURLOPT_USERNAME, site_.user.c_str());
            Curl().easySetopt(easy_, CURLOPT_PASSWORD, site_.password.c_str());
        }
        // The server's last reply, for a failure the user is told about.
        Curl().easySetopt(easy_, CURLOPT_DEBUGFUNCTION, KeepReply);
        Curl().easySetopt(easy_, CURLOPT_DEBUGDATA, &lastReply_);
        Curl().easySetopt(easy_, CURLOPT_VERBOSE, 1L);
    }

    // A transfer that ends early, with ERROR_BREAK, once stop is set.
    void StopWhen(const std::atomic<bool>* stop) {
        stop_ = stop;
        Curl().easySetopt(easy_, CURLOPT_XFERINFOFUNCTION, Stopped);
        Curl().easySetopt(easy_, CURLOPT_XFERINFODATA, stop);
        Curl().easySetopt(easy_, CURLOPT_NOPROGRESS, 0L);
    }

    void Quote(CURLoption option, const std::vector<std::string>& commands) {
        for (const std::string& c : commands) list_ = Curl().slistAppend(list_, c.c_str());
        Curl().easySetopt(easy_, option, list_);
    }

    // 0 or the AmigaDOS error for the outcome; refused is the error for a
    // command or transfer the server turned down.
    LONG Perform(LONG refused) {
        if (!easy_) return SetIoErr(ERROR_NO_FREE_STORE), ERROR_NO_FREE_STORE;
        if (LoginRefusedLately(site_)) return SetIoErr(ERROR_LOGIN_REFUSED), ERROR_LOGIN_REFUSED;
        rc_ = Run();
        long reply = 0;
        Curl().easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &reply);
        const LONG error = stop_ && *stop_ && rc_ != CURLE_OK ? ERROR_BREAK : ErrorOf(rc_, reply, refused);
        NoteFtpOutcome(site_, error, lastReply_);
        SetIoErr(error);
        return error;
    }

    static bool LostServer(LONG error) { return error == ERROR_CONNECTION_LOST || error == ERROR_SERVER_UNREACHABLE; }
    // The transfer went through and a command after it was refused.
    bool RefusedAfter() const { return rc_ == CURLE_QUOTE_ERROR; }

private:
    // The transfer, driven here rather than by curl_easy_perform: that one
    // waits a second at a time for a readiness it sometimes misses (between
    // the passive-mode answer and the data connection), a second lost on
    // every few files of a drawer of small ones. Short waits bound the loss.
    CURLcode Run() {
        CURLM* multi = conn_->multi;
        if (!multi || Curl().multiAddHandle(multi, easy_) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
        int running = 1;
        while (running) {
            if (Curl().multiPerform(multi, &running) != CURLM_OK) break;
            if (running) Curl().multiPoll(multi, nullptr, 0, kPollMs, nullptr);
        }
        CURLcode rc = CURLE_OUT_OF_MEMORY;
        int left = 0;
        while (CURLMsg* message = Curl().multiInfoRead(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) rc = message->data.result;
        Curl().multiRemoveHandle(multi, easy_);
        return rc;
    }

    static int KeepReply(CURL*, curl_infotype type, char* data, size_t size, void* reply) {
        if (type != CURLINFO_HEADER_IN) return 0;
        std::string line(data, size);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (!line.empty()) *static_cast<std::string*>(reply) = line.substr(0, kReplyMax);
        return 0;
    }

    static int Stopped(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return *static_cast<const std::atomic<bool>*>(stop) ? 1 : 0;
    }

    static LONG ErrorOf(CURLcode rc, long reply, LONG refused) {
        // No room, whichever step the server said it at (a refused store, or
        // the end of a transfer it could not keep).
        if (rc != CURLE_OK && rc != CURLE_ABORTED_BY_CALLBACK && (reply == 452 || reply == 552))
            return ERROR_DISK_FULL;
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
            return reply >= 400 ? refused : ERROR_CONNECTION_LOST;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT: return ERROR_SERVER_UNREACHABLE;
        default: return ERROR_CONNECTION_LOST;  // timed out or lost on the way
        }
    }

    std::shared_ptr<Connection> conn_;
    std::unique_lock<std::mutex> hold_;
    FtpSite site_;
    CURL* easy_ = nullptr;
    curl_slist* list_ = nullptr;
    char error_[CURL_ERROR_SIZE] = {};
    std::string lastReply_;
    CURLcode rc_ = CURLE_OK;
    const std::atomic<bool>* stop_ = nullptr;
};

size_t ToText(char* data, size_t size, size_t count, void* user) {
    auto* text = static_cast<std::string*>(user);
    if (text->size() + size * count > kMaxListing) return 0;
    text->append(data, size * count);
    return size * count;
}

struct Receiving {
    CURL* easy;
    const RetrieveSink* sink;
};

size_t ToSink(char* data, size_t size, size_t count, void* user) {
    auto* to = static_cast<Receiving*>(user);
    curl_off_t length = -1;
    Curl().easyGetinfo(to->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return (*to->sink)(data, size * count, length) ? size * count : 0;
}

size_t FromSource(char* buffer, size_t size, size_t count, void* user) {
    const long got = (*static_cast<const StoreSource*>(user))(buffer, size * count);
    return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
}

// The replies of a server that does not know a command (or its arguments).
bool UnknownCommand(long reply) { return reply == 500 || reply == 501 || reply == 502 || reply == 504; }

LONG ListWith(Call& call, const std::string& drawer, const char* command, std::string& text) {
    text.clear();
    call.Target(drawer, true);
    if (command) Curl().easySetopt(call.Easy(), CURLOPT_CUSTOMREQUEST, command);
    Curl().easySetopt(call.Easy(), CURLOPT_WRITEFUNCTION, ToText);
    Curl().easySetopt(call.Easy(), CURLOPT_WRITEDATA, &text);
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
        Curl().easyGetinfo(call.Easy(), CURLINFO_RESPONSE_CODE, &reply);
        if (!UnknownCommand(reply)) return error;
        call.Conn().noMachineListing = true;
        Curl().easyReset(call.Easy());
    }
    if (LONG error = ListWith(call, drawer, nullptr, text)) return error;
    entries = ParseUnixListing(text, ::time(nullptr));
    return 0;
}

LONG FtpLookUpOne(const FtpSite& site, const std::string& remote, RemoteEntry& entry) {
    Call call(site);
    if (call.Conn().noSingleLookUp) return SetIoErr(ERROR_ACTION_NOT_KNOWN), ERROR_ACTION_NOT_KNOWN;
    call.Target("", false);
    Curl().easySetopt(call.Easy(), CURLOPT_NOBODY, 1L);
    // The answers to the commands come as the "headers" of an FTP call.
    std::string replies;
    Curl().easySetopt(call.Easy(), CURLOPT_HEADERFUNCTION, ToText);
    Curl().easySetopt(call.Easy(), CURLOPT_HEADERDATA, &replies);
    call.Quote(CURLOPT_QUOTE, {"MLST " + Absolute(remote)});
    const LONG error = call.Perform(ERROR_OBJECT_NOT_FOUND);
    long reply = 0;
    Curl().easyGetinfo(call.Easy(), CURLINFO_RESPONSE_CODE, &reply);
    if (error == ERROR_OBJECT_NOT_FOUND && UnknownCommand(reply)) {
        call.Conn().noSingleLookUp = true;
        return SetIoErr(ERROR_ACTION_NOT_KNOWN), ERROR_ACTION_NOT_KNOWN;
    }
    if (error) return error;
    // The facts are on the line that starts with a blank, the path after them.
    const size_t facts = replies.find("\n ");
    const size_t end = facts == std::string::npos ? facts : replies.find_first_of(" \r\n", facts + 2);
    const size_t slash = remote.find_last_of('/');
    const std::vector<RemoteEntry> found =
        end == std::string::npos
            ? std::vector<RemoteEntry>()
            : ParseMachineListing(replies.substr(facts + 2, end - facts - 2) + " " +
                                  remote.substr(slash == std::string::npos ? 0 : slash + 1) + "\r\n");
    if (found.size() != 1) return SetIoErr(ERROR_ACTION_NOT_KNOWN), ERROR_ACTION_NOT_KNOWN;
    entry = found.front();
    return 0;
}

LONG FtpRetrieve(const FtpSite& site, const std::string& file, const RetrieveSink& sink,
                 const std::atomic<bool>* stop) {
    Call call(site);
    call.Target(file, false);
    Receiving receiving{call.Easy(), &sink};
    Curl().easySetopt(call.Easy(), CURLOPT_WRITEFUNCTION, ToSink);
    Curl().easySetopt(call.Easy(), CURLOPT_WRITEDATA, &receiving);
    if (stop) call.StopWhen(stop);
    return call.Perform(ERROR_READ_PROTECTED);
}

LONG FtpStoreFrom(const FtpSite& site, const std::string& file, const StoreSource& source, QUAD size,
                  const std::atomic<bool>* stop) {
    const std::string temporary = WorkFileBeside(file);
    LONG error;
    bool uploaded;
    {
        Call call(site);
        call.Target(temporary, false);
        Curl().easySetopt(call.Easy(), CURLOPT_UPLOAD, 1L);
        Curl().easySetopt(call.Easy(), CURLOPT_READFUNCTION, FromSource);
        Curl().easySetopt(call.Easy(), CURLOPT_READDATA, &source);
        Curl().easySetopt(call.Easy(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
        call.Quote(CURLOPT_POSTQUOTE, {"RNFR " + Absolute(temporary), "RNTO " + Absolute(file)});
        if (stop) call.StopWhen(stop);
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

LONG FtpStore(const FtpSite& site, const std::string& file, int fd) {
    if (::lseek(fd, 0, SEEK_SET) < 0) return SetIoErr(ERROR_SEEK_ERROR), ERROR_SEEK_ERROR;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    const StoreSource fromFile = [fd](char* buffer, size_t length) -> long {
        ssize_t n;
        do n = ::read(fd, buffer, length);
        while (n < 0 && errno == EINTR);
        return n;
    };
    return FtpStoreFrom(site, file, fromFile, size, nullptr);
}

LONG FtpCommands(const FtpSite& site, const std::vector<std::string>& commands, LONG failed) {
    Call call(site);
    call.Target("", false);
    Curl().easySetopt(call.Easy(), CURLOPT_NOBODY, 1L);
    call.Quote(CURLOPT_QUOTE, commands);
    return call.Perform(failed);
}

LONG FtpSiteCommand(const FtpSite& site, const std::string& command, LONG failed, LONG unknown) {
    Call call(site);
    call.Target("", false);
    Curl().easySetopt(call.Easy(), CURLOPT_NOBODY, 1L);
    call.Quote(CURLOPT_QUOTE, {command});
    const LONG error = call.Perform(failed);
    long reply = 0;
    Curl().easyGetinfo(call.Easy(), CURLINFO_RESPONSE_CODE, &reply);
    if (error == failed && UnknownCommand(reply)) {
        SetIoErr(unknown);
        return unknown;
    }
    return error;
}

}  // namespace detail

void CloseFTPMountConnections() {
    detail::Pool& pool = detail::Connections();
    std::lock_guard guard(pool.mutex);
    for (auto& [key, kept] : pool.connections)
        for (auto& conn : kept) {
            std::lock_guard hold(conn->mutex);
            if (conn->multi) detail::Curl().multiCleanup(conn->multi);
            if (conn->easy) detail::Curl().easyCleanup(conn->easy);
            conn->multi = nullptr;
            conn->easy = nullptr;
        }
    pool.connections.clear();
    detail::ForgetAllListings();
}

}  // namespace dos
