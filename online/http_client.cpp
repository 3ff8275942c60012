// The HTTP/1.0 fetch (declared in online/http_client.h).
#include "online/http_client.h"

#include <memory>
#include <utility>

#include "online/chunked_body.h"
#include "online/tcp_stream.h"
#include "platform/dos/files.h"
#include "platform/dos/replacement_files.h"

namespace online {

namespace {

constexpr std::size_t kHeaderPieceMax = 256;
constexpr std::size_t kHeaderBytesMax = 64 * 1024;
constexpr std::size_t kBlockSize = 8192;

struct AnswerHeader {
    std::string location;  // "" when the answer does not redirect
    uint64_t length = 0;   // 0 when none was announced
    bool chunked = false;
    bool lfMayFollow = false;  // the empty line ended at a CR: the LF of its CR LF is still to come
};

bool EndsALine(const std::string& piece) {
    return !piece.empty() && (piece.back() == '\n' || piece.back() == '\r');
}

long HeaderReadFailure(StreamResult result) {
    return result == StreamResult::Cancelled ? HTTP_CANCELLED : HTTP_READ_FAILED;
}

// Reads the header up to its empty line. The stream's line reads end at a CR
// as well as at an LF, so the LF of a CR LF comes as a piece of its own and
// is no line; a header ended by bare LFs or bare CRs ends as well. Names are
// looked for only at the start of a line, never inside a long line cut into
// pieces.
long ReadHeader(TcpStream& stream, AnswerHeader& header, HttpResult& result, const HttpTimeouts& timeouts,
                const TcpStream::CancelCheck& cancel) {
    std::string piece;
    std::size_t total = 0;
    bool lineStart = true, afterCR = false;
    for (long lineNumber = 1;;) {
        const StreamResult read = stream.ReadLine(piece, kHeaderPieceMax, timeouts.idleMs, cancel);
        if (read != StreamResult::Ok) return HeaderReadFailure(read);
        total += piece.size();
        if (total > kHeaderBytesMax) return HTTP_READ_FAILED;
        if (afterCR && piece == "\n") {
            afterCR = false;
            continue;
        }
        const bool startsLine = lineStart;
        lineStart = EndsALine(piece);
        afterCR = lineStart && piece.back() == '\r';
        if (lineStart) piece.pop_back();
        if (startsLine && lineStart && piece.empty()) {
            header.lfMayFollow = afterCR;
            return HTTP_OK;
        }
        if (!startsLine) continue;
        if (lineNumber++ == 1) {
            const long status = FailingStatus(piece, result.statusText);
            if (status != 0) return status;
        }
        std::string_view value;
        if (HeaderValue(piece, "Location: ", value)) {
            header.location = std::string(LocationTarget(value));
            if (header.location.empty()) return HTTP_BAD_LOCATION;
        } else if (HeaderValue(piece, "Content-Length: ", value)) {
            if (!ParseContentLength(value, header.length)) return HTTP_BAD_LENGTH;
        } else if (IsChunkedEncodingLine(piece)) {
            header.chunked = true;
        }
    }
}

// The body is written beside the destination and put in its place only
// once it came whole: a cut or broken answer leaves the old file, or none,
// and never a part under the real name.
class Destination {
public:
    ~Destination() {
        if (file_) dos::Close(file_);  // takes the unfinished file away
    }
    bool Open(const std::string& path) {
        file_ = dos::OpenReplacement(path.c_str(), TRUE, nullptr);
        return file_ != 0;
    }
    bool Write(const char* bytes, std::size_t size) {
        return size == 0 || dos::Write(file_, bytes, LONG(size)) == LONG(size);
    }
    bool Commit() { return dos::CommitReplacement(std::exchange(file_, 0)); }

private:
    BPTR file_ = 0;
};

long BodyEnd(const AnswerHeader& header, const ChunkedBody& chunks, uint64_t received) {
    if (header.chunked) return chunks.Done() ? HTTP_OK : HTTP_CLOSED_EARLY;
    if (header.length == 0 || header.length == received) return HTTP_OK;
    return received < header.length ? HTTP_CLOSED_EARLY : HTTP_SIZE_MISMATCH;
}

long CopyBody(TcpStream& stream, const AnswerHeader& header, const std::string& destination, const HttpWatch& watch,
              const HttpTimeouts& timeouts, const TcpStream::CancelCheck& cancel) {
    std::unique_ptr<char[]> block(new (std::nothrow) char[kBlockSize]);
    if (!block) return HTTP_NO_MEMORY;
    Destination file;
    if (!file.Open(destination)) return HTTP_DEST_OPEN_FAILED;
    bool lfMayFollow = header.lfMayFollow;
    ChunkedBody chunks;
    std::string decoded;
    uint64_t received = 0;
    for (;;) {
        std::size_t got = 0;
        const StreamResult read = stream.ReadBlock(block.get(), kBlockSize, got, timeouts.idleMs, cancel);
        if (read == StreamResult::End) break;
        if (read == StreamResult::Cancelled) return HTTP_CANCELLED;
        if (read != StreamResult::Ok) return HTTP_READ_FAILED;
        const char* bytes = block.get();
        if (std::exchange(lfMayFollow, false) && got > 0 && bytes[0] == '\n') {
            ++bytes;
            --got;
        }
        if (header.chunked) {
            decoded.clear();
            if (!chunks.Feed(bytes, got, decoded)) return HTTP_MALFORMED_ANSWER;
            bytes = decoded.data();
            got = decoded.size();
        }
        if (!file.Write(bytes, got)) return HTTP_DEST_WRITE_FAILED;
        received += got;
        if (watch.progress && watch.progress(received, header.chunked ? 0 : header.length)) return HTTP_CANCELLED;
        if (header.chunked && chunks.Done()) break;
    }
    if (const long end = BodyEnd(header, chunks, received); end != HTTP_OK) return end;
    return file.Commit() ? HTTP_OK : HTTP_DEST_WRITE_FAILED;
}

}  // namespace

HttpResult HttpFetch(const std::string& url, const std::string& destination, const HttpWatch& watch,
                     const HttpTimeouts& timeouts) {
    HttpResult result;
    const TcpStream::CancelCheck cancel = watch.cancelled;
    std::string target = url.substr(0, std::min<std::size_t>(url.size(), 1023));
    for (int redirects = 0;; ++redirects) {
        if (redirects > kMaxRedirects) {
            result.code = HTTP_TOO_MANY_REDIRECTS;
            return result;
        }
        HttpUrl parts;
        result.code = ParseHttpUrl(target, parts);
        if (result.code != HTTP_OK) return result;
        TcpStream stream;
        if (!stream.Open(parts.host, parts.port)) {
            result.code = HTTP_CONNECT_FAILED;
            return result;
        }
        if (!stream.Send(HttpRequestText(parts))) {
            result.code = HTTP_WRITE_FAILED;
            return result;
        }
        AnswerHeader header;
        result.code = ReadHeader(stream, header, result, timeouts, cancel);
        if (result.code != HTTP_OK) return result;
        if (!header.location.empty()) {
            target = header.location.substr(0, std::min<std::size_t>(header.location.size(), 1023));
            continue;
        }
        result.code = CopyBody(stream, header, destination, watch, timeouts, cancel);
        return result;
    }
}

}  // namespace online
