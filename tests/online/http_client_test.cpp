// The HTTP client against a loopback server: the request bytes, the status
// table, redirects, body lengths, chunked bodies, Cancel and early closes,
// each checked by the file left on disk.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/file_size_limit.h"
#include "common/private_system_tree.h"
#include "doubles/doubles.h"
#include "fileops/progress_window.h"
#include "loopback_http_server.h"
#include "online/http_client.h"
#include "online/http_get.h"
#include "online/service_hosts.h"

namespace {

using namespace online;

// Runs downloads end to end: a test gives the loopback server a raw answer or a handler for a
// path, fetches that path to one destination, then compares the returned code and text with what
// lies in the private home directory. Ok builds a 200 answer; extra header lines must bring their
// own line ends, since the blank line follows them directly. Most fetches go through the fixture's
// Fetch, while HTTPGet and HTTPGetBounded leave their failure text in a global. The flag release_
// ends handlers that stall on purpose, and ProgDone plays a pressed Cancel. URL parsing, failure
// texts and service hosts need no server.
std::string Ok(const std::string& body, const std::string& headers = "") {
    return "HTTP/1.0 200 OK\r\n" + headers + "\r\n" + body;
}

// Gives each test a fresh server and one download target, seen from two sides: the client writes
// to the Amiga path kDestination, and the checks read the same file through its host path
// HostFile().
class HttpClientTest : public PrivateSystemTree {
protected:
    HttpClientTest() : PrivateSystemTree("http") {}
    void SetUp() override {
        PrivateSystemTree::SetUp();
        // A port of 0 means the server never got to listen, so the test stops here instead of
        // failing later with misleading connect errors.
        ASSERT_NE(server_.Port(), 0);
    }
    void TearDown() override {
        // Stalled handlers poll this flag. The server's destructor joins their threads, so without
        // the flag a test that failed early would hang until the handlers' own limit of about a
        // minute.
        release_ = true;
        PrivateSystemTree::TearDown();
    }
    std::string HostFile() const { return home_ + "/got"; }
    bool Exists() const { return std::filesystem::exists(HostFile()); }
    // Lists the whole home directory, not just the destination, so that a partial file left beside
    // it under another name is noticed too.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home_)) names.push_back(entry.path().filename());
        return names;
    }
    // Reads in binary so that the bytes compare exactly. A missing file gives an empty string as
    // well, so a test that must tell the two apart also needs Exists() or Entries().
    std::string Got() const {
        std::ifstream in(HostFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The last argument is the idle time in milliseconds. A full minute keeps a slow machine from
    // turning another outcome into a read failure.
    HttpResult Fetch(const std::string& path, const HttpWatch& watch = {}) {
        return HttpFetch(server_.Url(path), kDestination, watch, {60000});
    }

    // Must name the same file as HostFile(): "got" in the home directory.
    static constexpr const char* kDestination = "Home:got";
    std::atomic<bool> release_{false};  // ends the slow answers; outlives the server
    LoopbackHttpServer server_;
};

// The table pins the order of the checks and the length limits. A scheme of 255 characters is
// still read as a scheme and refused as a wrong protocol, while 256 make the URL invalid. A host
// may have 255 characters, and so may a path: the slash and 254 letters pass, one letter more
// fails.
TEST(HttpUrl, FormsAndFailures) {
    struct Case {
        std::string url;
        long code;
        // nullptr stands for the host of 255 letters, which is compared with a string built in the
        // loop.
        const char* host;
        const char* port;
        // nullptr leaves the path unchecked, as in the row with the longest path.
        const char* path;
    };
    const Case cases[] = {
        {"", HTTP_EMPTY_URL, "", "", ""},
        {"ftp://host/file", HTTP_BAD_PROTOCOL, "", "", ""},
        {"http://host", HTTP_INVALID_URL, "", "", ""},
        {"http://host/", HTTP_INVALID_URL, "", "", ""},
        {"http://host:8080", HTTP_INVALID_URL, "", "", ""},
        {"http://host?file", HTTP_INVALID_URL, "", "", ""},
        {"http:///file", HTTP_INVALID_URL, "", "", ""},
        {"http:/host/x", HTTP_INVALID_URL, "", "", ""},
        {"host/x", HTTP_INVALID_URL, "", "", ""},
        {"HTTP://host/a/b.lha", HTTP_OK, "host", "80", "/a/b.lha"},
        {"http://host:8080/a b", HTTP_OK, "host", "8080", "/a"},
        {"://host/x", HTTP_INVALID_URL, "", "", ""},
        {"h://host/x", HTTP_BAD_PROTOCOL, "", "", ""},
        {std::string(255, 's') + "://host/x", HTTP_BAD_PROTOCOL, "", "", ""},
        {std::string(256, 's') + "://host/x", HTTP_INVALID_URL, "", "", ""},
        {"http://" + std::string(255, 'h') + "/x", HTTP_OK, nullptr, "80", "/x"},
        {"http://" + std::string(256, 'h') + "/x", HTTP_INVALID_URL, "", "", ""},
        {"http://h/" + std::string(254, 'p'), HTTP_OK, "h", "80", nullptr},
        {"http://h/" + std::string(255, 'p'), HTTP_INVALID_URL, "", "", ""},
    };
    for (const Case& c : cases) {
        HttpUrl parts;
        EXPECT_EQ(ParseHttpUrl(c.url, parts), c.code) << c.url;
        // A refused URL is judged by its code alone; the parts are compared just for accepted
        // ones.
        if (c.code != HTTP_OK) continue;
        EXPECT_EQ(parts.host, c.host ? c.host : std::string(255, 'h'));
        EXPECT_EQ(parts.port, c.port);
        if (c.path) {
            EXPECT_EQ(parts.path, c.path);
        }
    }
}

// Every failure the fetch can end in is told in words of its own.
TEST(HttpFailureTexts, EachFailureIsSaidInItsOwnWords) {
    // The wording is compared exactly, down to the double spaces, and success has an empty text. A
    // new failure code needs a row here, as the table is not derived from the codes.
    const struct {
        long code;
        const char* text;
    } cases[] = {
        {HTTP_EMPTY_URL, "Empty URL."},
        {HTTP_INVALID_URL, "Invalid URL."},
        {HTTP_BAD_PROTOCOL, "Invalid URL protocol.  Only HTTP URLs are supported."},
        {HTTP_CONNECT_FAILED, "Connection to the given server/port failed.  Network likely down."},
        {HTTP_WRITE_FAILED, "Write error from HTTP request."},
        {HTTP_READ_FAILED, "Read error from HTTP request."},
        {HTTP_BAD_LOCATION, "Invalid Location path."},
        {HTTP_BAD_LENGTH, "Invalid content length."},
        {HTTP_DEST_OPEN_FAILED, "Can not open the destination file."},
        {HTTP_DEST_WRITE_FAILED, "Write error in destination."},
        {HTTP_SIZE_MISMATCH, "Source and destination sizes do not match."},
        {HTTP_NO_MEMORY, "Could not allocate memory."},
        {HTTP_TOO_MANY_REDIRECTS, "Too many redirects."},
        {HTTP_TOO_LARGE, "The answer is too large."},
        {HTTP_CLOSED_EARLY, "The server closed the connection before the whole file arrived."},
        {HTTP_MALFORMED_ANSWER, "The server's answer is malformed."},
        {HTTP_CANCELLED, "User aborted."},
        {HTTP_OK, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(HttpFailureText(LONG(c.code)), c.text) << c.code;
}

// A service's host is its own unless the environment names another.
TEST(ServiceHosts, TheEnvironmentMayNameAnotherHost) {
    // A variable set to nothing counts as not set. Otherwise the URL would have no host at all.
    const struct {
        const char* set;  // nullptr: not set
        const char* url;
    } cases[] = {
        {nullptr, "http://aminet.net/x"},
        {"", "http://aminet.net/x"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080/x"},
    };
    for (const auto& c : cases) {
        // The 1 lets setenv replace a value that is already there, so every row starts from its
        // own setting whatever the one before left.
        if (c.set) setenv("ORVANE_AMINET_HOST", c.set, 1);
        else unsetenv("ORVANE_AMINET_HOST");
        EXPECT_EQ(ServiceUrl(Service::Aminet, "/x"), c.url) << (c.set ? c.set : "not set");
    }
    // The environment belongs to the whole process, so the variable is cleared before later tests
    // can see it.
    unsetenv("ORVANE_AMINET_HOST");
    EXPECT_EQ(ServiceUrl(Service::OS4Depot, "/x"), "http://os4depot.net/x");
}

// The URL ends at its first space, so the trailing words reach neither the route lookup nor the
// request line. The Host header carries no port even though the server listens on a free one, and
// the whole request is compared byte for byte.
TEST_F(HttpClientTest, SendsTheRequestWithTheHostAloneAndWritesTheBody) {
    server_.Answer("/dir/file.txt", Ok("hello", "Content-Length: 5\r\n"));
    EXPECT_EQ(Fetch("/dir/file.txt trailing words").code, HTTP_OK);
    EXPECT_EQ(Got(), "hello");
    ASSERT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(server_.Requests()[0], "GET /dir/file.txt HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: Orvane\r\n\r\n");
}

// The first loop wants each failing status to return its own number as the code, with the text
// taken from the status line. A status outside the valid range gives the malformed code and an
// empty text. Later loops cover the shown text, an older file at the destination, and the statuses
// that count as success.
TEST_F(HttpClientTest, FailingStatusesLeaveNoFile) {
    struct Case {
        const char* statusLine;
        long code;
        const char* text;
    };
    const Case cases[] = {
        {"HTTP/1.0 400 Bad Request", 400, "400 Bad Request"},
        {"HTTP/1.1 401 Unauthorized", 401, "401 Unauthorized"},
        {"HTTP/1.0 403 Forbidden", 403, "403 Forbidden"},
        {"HTTP/1.0 404 Not Found", 404, "404 Not Found"},
        {"HTTP/1.0 407 Proxy Authentication Required", 407, "407 Proxy Authentication Required"},
        {"HTTP/1.0 408 Request Timeout", 408, "408 Request Timeout"},
        {"HTTP/1.0 409 Conflict", 409, "409 Conflict"},
        {"HTTP/1.0 410 Gone", 410, "410 Gone"},
        {"HTTP/1.0 500 Internal Server Error", 500, "500 Internal Server Error"},
        {"HTTP/1.0 501 Not Implemented", 501, "501 Not Implemented"},
        {"HTTP/1.0 502 Bad Gateway", 502, "502 Bad Gateway"},
        {"HTTP/1.0 503 Service Unavailable", 503, "503 Service Unavailable"},
        {"HTTP/1.0 504 Gateway Timeout", 504, "504 Gateway Timeout"},
        {"HTTP/1.0 505 HTTP Version Not Supported", 505, "505 HTTP Version Not Supported"},
        // Other wordings of a failing status fail too, with the server's text.
        {"HTTP/1.0 404 NOT FOUND", 404, "404 NOT FOUND"},
        {"HTTP/1.0 418 I'm a teapot", 418, "418 I'm a teapot"},
        {"HTTP/1.1 500 Server Error", 500, "500 Server Error"},
        {"HTTP/1.1 550 Permission denied", 550, "550 Permission denied"},
        {"HTTP/1.1 599 Network Connect Timeout", 599, "599 Network Connect Timeout"},
        {"HTTP/1.1 404", 404, "404"},
        // A status outside 100 to 599, or none, says nothing of what the body is.
        {"HTTP/1.1 600 Beyond", HTTP_MALFORMED_ANSWER, ""},
        {"HTTP/1.1 999 Nines", HTTP_MALFORMED_ANSWER, ""},
        {"HTTP/1.1 099 Low", HTTP_MALFORMED_ANSWER, ""},
        {"HTTP/1.1 000", HTTP_MALFORMED_ANSWER, ""},
        {"HTTP/1.1 2000 OK", HTTP_MALFORMED_ANSWER, ""},
        {"HTTP/1.1 OK", HTTP_MALFORMED_ANSWER, ""},
        {"HTTP/1.1", HTTP_MALFORMED_ANSWER, ""},
    };
    for (const Case& c : cases) {
        // Every failing answer carries a complete four-byte body, so there is something to store
        // and its absence on disk means the status stopped it.
        server_.Answer("/status", std::string(c.statusLine) + "\r\nContent-Length: 4\r\n\r\npage");
        const HttpResult result = Fetch("/status");
        EXPECT_EQ(result.code, c.code) << c.statusLine;
        EXPECT_EQ(result.statusText, c.text);
        EXPECT_FALSE(Exists()) << c.statusLine;
    }
    // The server's text is shown printable and at most 127 characters long.
    const struct {
        // The limit counts the number too: "404 " and 123 letters make 127. In the second row the
        // two control characters are dropped and the spaces at the end are cut off.
        std::string statusLine, text;
    } texts[] = {
        {"HTTP/1.0 404 " + std::string(200, 'x'), "404 " + std::string(123, 'x')},
        {"HTTP/1.0 404 Not\x01 Found\x7f  ", "404 Not Found"},
    };
    for (const auto& t : texts) {
        server_.Answer("/status", t.statusLine + "\r\n\r\npage");
        EXPECT_EQ(Fetch("/status").statusText, t.text);
    }
    // An error page never takes the place of the file there.
    std::ofstream(HostFile()) << "the file";
    // The 700 belongs here as well: a malformed status must spare the older file just as a proper
    // error status does.
    for (const char* statusLine : {"HTTP/1.0 503 Service Unavailable", "HTTP/1.0 507 Full", "HTTP/1.0 700 x"}) {
        server_.Answer("/status", std::string(statusLine) + "\r\nContent-Length: 4\r\n\r\npage");
        EXPECT_NE(Fetch("/status").code, HTTP_OK) << statusLine;
        EXPECT_EQ(Got(), "the file") << statusLine;
    }
    // The statuses that let the body through.
    for (const char* statusLine : {"HTTP/1.0 100 Continue", "HTTP/1.0 200 OK", "HTTP/1.1 204", "HTTP/1.0 399 x"}) {
        server_.Answer("/status", std::string(statusLine) + "\r\nContent-Length: 4\r\n\r\npage");
        EXPECT_EQ(Fetch("/status").code, HTTP_OK) << statusLine;
        EXPECT_EQ(Got(), "page") << statusLine;
    }
}

// Each redirect is a new request to the server, and its target goes through the same URL rules as
// a first address. That is why a target of "/here" alone fails as an invalid URL, while an empty
// Location has a code of its own.
TEST_F(HttpClientTest, FollowsRedirectsUpToTheCap) {
    server_.Answer("/moved", "HTTP/1.0 301 Moved Permanently\r\nLocation: " + server_.Url("/here") + "\r\n\r\n");
    server_.Answer("/here", Ok("arrived"));
    EXPECT_EQ(Fetch("/moved").code, HTTP_OK);
    EXPECT_EQ(Got(), "arrived");
    // One request for the old path and one for the new.
    EXPECT_EQ(server_.Requests().size(), 2u);

    // Removed so that the Exists() check after the failing redirects speaks for those fetches and
    // not for this success.
    std::filesystem::remove(HostFile());
    server_.Answer("/relative", "HTTP/1.0 302 Found\r\nLocation: /here\r\n\r\n");
    EXPECT_EQ(Fetch("/relative").code, HTTP_INVALID_URL);
    // An absolute target with its host and no path is refused, never fetched as "/".
    server_.Answer("/nopath", "HTTP/1.0 302 Found\r\nLocation: http://" + server_.HostPort() + "\r\n\r\n");
    // With a page at the root, a client that filled in "/" would succeed and so fail the check
    // below.
    server_.Answer("/", Ok("the root page"));
    EXPECT_EQ(Fetch("/nopath").code, HTTP_INVALID_URL);
    server_.Answer("/empty", "HTTP/1.0 302 Found\r\nLocation: \r\n\r\n");
    EXPECT_EQ(Fetch("/empty").code, HTTP_BAD_LOCATION);
    server_.Answer("/loop", "HTTP/1.0 302 Found\r\nLocation: " + server_.Url("/loop") + "\r\n\r\n");
    EXPECT_EQ(Fetch("/loop").code, HTTP_TOO_MANY_REDIRECTS);
    EXPECT_FALSE(Exists());

    // Ten redirects are followed, the eleventh is not.
    for (int hop = 0; hop <= kMaxRedirects; ++hop)
        server_.Answer("/hop" + std::to_string(hop),
                       "HTTP/1.0 302 Found\r\nLocation: " + server_.Url("/hop" + std::to_string(hop + 1)) + "\r\n\r\n");
    // The paths /hop0 to /hop10 redirect and /hop11 holds the body. From /hop1 that makes ten
    // redirects, which is the cap; from /hop0 it makes eleven.
    server_.Answer("/hop" + std::to_string(kMaxRedirects + 1), Ok("far"));
    EXPECT_EQ(Fetch("/hop1").code, HTTP_OK);
    EXPECT_EQ(Got(), "far");
    std::filesystem::remove(HostFile());
    EXPECT_EQ(Fetch("/hop0").code, HTTP_TOO_MANY_REDIRECTS);
    EXPECT_FALSE(Exists());
}

// Every case starts with an older file in place. A success must replace it completely, and a
// failure must leave it as it was, so a body has to be checked before it takes the destination's
// name.
TEST_F(HttpClientTest, BodyLengths) {
    struct Case {
        const char* name;
        std::string answer;
        long code;
        std::string onDisk;  // for a success; a failure leaves the older file
    };
    // Chunk sizes are hexadecimal: "a" announces ten bytes and three arrive, so that body is cut
    // short. In "4;x=y" the part after the semicolon is skipped, and a trailer after the last
    // chunk does not end up in the file. Without a length or chunks, the close of the connection
    // ends the body.
    const Case cases[] = {
        {"short body", Ok("123456", "Content-Length: 10\r\n"), HTTP_CLOSED_EARLY, ""},
        {"long body", Ok("123456", "Content-Length: 3\r\n"), HTTP_SIZE_MISMATCH, ""},
        {"no length", Ok("until the end"), HTTP_OK, "until the end"},
        {"zero", Ok("", "Content-Length: 0\r\n"), HTTP_OK, ""},
        {"lower-case name is not read", Ok("abc", "content-length: 10\r\n"), HTTP_OK, "abc"},
        {"later line wins", Ok("abc", "Content-Length: 9\r\nContent-Length: 3\r\n"), HTTP_OK, "abc"},
        {"no number", Ok("abc", "Content-Length: many\r\n"), HTTP_BAD_LENGTH, ""},
        {"overflow", Ok("abc", "Content-Length: 99999999999999999999999\r\n"), HTTP_BAD_LENGTH, ""},
        {"chunked", Ok("3\r\nabc\r\n4;x=y\r\ndefg\r\n0\r\nTrailer: t\r\n\r\n", "Transfer-Encoding: chunked\r\n"),
         HTTP_OK, "abcdefg"},
        {"chunked cut short", Ok("a\r\nabc", "Transfer-Encoding: chunked\r\n"), HTTP_CLOSED_EARLY, ""},
        {"chunk size too long", Ok("11111111111111111\r\n", "Transfer-Encoding: chunked\r\n"),
         HTTP_MALFORMED_ANSWER, ""},
        // 2^64 would wrap to the last chunk's 0 and end a cut body as whole.
        {"chunk size wrapping to 0", Ok("3\r\nabc\r\n10000000000000000\r\n\r\n", "Transfer-Encoding: chunked\r\n"),
         HTTP_MALFORMED_ANSWER, ""},
        {"chunk without its line end", Ok("3\r\nabcX\r\n0\r\n\r\n", "Transfer-Encoding: chunked\r\n"),
         HTTP_MALFORMED_ANSWER, ""},
    };
    // Longer than each successful body, so a write over the old file without truncation would
    // leave its tail and be caught.
    const std::string older = "an older and longer file than any body";
    for (const Case& c : cases) {
        std::ofstream(HostFile()) << older;
        server_.Answer("/body", c.answer);
        EXPECT_EQ(Fetch("/body").code, c.code) << c.name;
        EXPECT_EQ(Got(), c.code == HTTP_OK ? c.onDisk : older) << c.name;
        // Exactly one entry may remain: no temporary file beside the destination, and after the
        // zero-length case an empty file rather than none, which Got() alone could not tell.
        EXPECT_EQ(Entries(), std::vector<std::string>{"got"}) << c.name;
    }
}

// A body that never came whole leaves nothing under the destination's name,
// nor any part of it beside, and says what went wrong.
TEST_F(HttpClientTest, ACutBodyLeavesNoFile) {
    struct Case {
        const char* name;
        std::string answer;
        long code;
        const char* text;
    };
    // The lengths promise more than is sent: 30000 of 100000 bytes, and 20000 of the 32768 that
    // hexadecimal 8000 announces. In the middle row "zz" is no hexadecimal number, so the failure
    // is the form of the answer and not an early close.
    const Case cases[] = {
        {"closed early", Ok(std::string(30000, 'x'), "Content-Length: 100000\r\n"), HTTP_CLOSED_EARLY,
         "The server closed the connection before the whole file arrived."},
        {"broken chunk", Ok("zz\r\nabc\r\n0\r\n\r\n", "Transfer-Encoding: chunked\r\n"), HTTP_MALFORMED_ANSWER,
         "The server's answer is malformed."},
        {"chunks cut", Ok("8000\r\n" + std::string(20000, 'c'), "Transfer-Encoding: chunked\r\n"), HTTP_CLOSED_EARLY,
         "The server closed the connection before the whole file arrived."},
    };
    for (const Case& c : cases) {
        server_.Answer("/cut", c.answer);
        // HTTPGet is used here because it also leaves the text in HTTPGetErrorMessage, which
        // callers can show.
        EXPECT_EQ(HTTPGet(server_.Url("/cut").c_str(), kDestination, FALSE, 1), c.code) << c.name;
        EXPECT_STREQ(HTTPGetErrorMessage, c.text) << c.name;
        EXPECT_FALSE(Exists()) << c.name;
        EXPECT_TRUE(Entries().empty()) << c.name;
    }
}

// A disk that takes only part of the file: the download fails and leaves
// no cut file behind.
TEST_F(HttpClientTest, AFileTheDiskCannotTakeWholeFailsAndLeavesNothing) {
    for (const char* coding : {"", "Transfer-Encoding: chunked\r\n"}) {
        const std::string body(200000, 'w');
        // Hexadecimal 30d40 is 200000, the length of the body. The plain answer gives no length,
        // so in both forms the failure has to come from the write and not from a size comparison.
        server_.Answer("/big", *coding ? Ok("30d40\r\n" + body + "\r\n0\r\n\r\n", coding) : Ok(body));
        long code;
        {
            // The limit lives in a block of its own around the fetch, a quarter of the body's
            // size, and the checks run once it has gone out of scope.
            FileSizeLimit limit(50000);
            ASSERT_TRUE(limit.Set());
            code = Fetch("/big").code;
        }
        EXPECT_EQ(code, HTTP_DEST_WRITE_FAILED) << coding;
        EXPECT_FALSE(Exists()) << coding;
        EXPECT_TRUE(Entries().empty()) << coding;
    }
}

TEST_F(HttpClientTest, HeaderPiecesAndEarlyEnds) {
    // A name inside a long line is not read as a header of its own.
    const std::string longLine = "X-Pad: " + std::string(249, 'p') + "Location: http://elsewhere/x\r\n";
    server_.Answer("/long", Ok("body", longLine));
    EXPECT_EQ(Fetch("/long").code, HTTP_OK);
    EXPECT_EQ(Got(), "body");
    // Bare line feeds end the header as well.
    server_.Answer("/lf", "HTTP/1.0 200 OK\nContent-Length: 2\n\nhi");
    EXPECT_EQ(Fetch("/lf").code, HTTP_OK);
    EXPECT_EQ(Got(), "hi");

    std::filesystem::remove(HostFile());
    // The header stops in the middle of a name. It and the 70000 bytes without a line end both
    // count as a read failure, because the blank line that ends a header never came.
    server_.Answer("/cut", "HTTP/1.0 200 OK\r\nContent-Le");
    EXPECT_EQ(Fetch("/cut").code, HTTP_READ_FAILED);
    server_.Answer("/endless", "HTTP/1.0 200 OK\r\n" + std::string(70000, 'h'));
    EXPECT_EQ(Fetch("/endless").code, HTTP_READ_FAILED);
    EXPECT_FALSE(Exists());
}

TEST_F(HttpClientTest, NoServerMeansConnectFailure) {
    // Made on the heap so that it can be destroyed while its URL is still needed. The port was
    // free a moment ago and now has no listener, so the connection is refused.
    LoopbackHttpServer* gone = new LoopbackHttpServer();
    const std::string goneUrl = gone->Url("/x");
    delete gone;
    EXPECT_EQ(HttpFetch(goneUrl, kDestination, {}, {5000}).code, HTTP_CONNECT_FAILED);
    // A port that is no number passes the URL check and fails when connecting.
    EXPECT_EQ(HttpFetch("http://127.0.0.1:notaport/x", kDestination, {}).code, HTTP_CONNECT_FAILED);
    EXPECT_FALSE(Exists());
}

TEST_F(HttpClientTest, CancelStopsAfterTheBlockAndLeavesNoPart) {
    // Sends 100 of 20000 bytes and then holds the connection open, so the fetch can end neither by
    // a full body nor by a close. The loop gives up after 6000 waits of 10 ms, about a minute.
    server_.Handle("/slow", [this](int fd) {
        LoopbackHttpServer::Send(fd, "HTTP/1.0 200 OK\r\nContent-Length: 20000\r\n\r\n" + std::string(100, 'a'));
        for (int i = 0; i < 6000 && !release_; ++i) usleep(10000);
    });
    HttpWatch watch;
    // Returning true asks the fetch to stop, here as soon as some bytes have been counted.
    watch.progress = [](uint64_t received, uint64_t length) {
        EXPECT_EQ(length, 20000u);
        return received > 0;
    };
    EXPECT_EQ(Fetch("/slow", watch).code, HTTP_CANCELLED);
    EXPECT_FALSE(Exists());

    // A silent server is given up on as soon as Cancel is seen.
    HttpWatch silent;
    // Cancels without looking at any progress, which covers the time when no data arrives and the
    // progress callback has nothing to report.
    silent.cancelled = [] { return true; };
    EXPECT_EQ(Fetch("/slow", silent).code, HTTP_CANCELLED);
    release_ = true;
}

// A server that goes silent, before its header or in the body, is given up
// on once the idle time has passed, and leaves no file: what it sends after
// is not waited for.
TEST_F(HttpClientTest, ASilentServerIsGivenUpOnAfterTheIdleTime) {
    // Captured by value in both handlers, as this local is gone by the time the server is
    // destroyed and joins their threads.
    const auto silence = [this] {
        for (int i = 0; i < 6000 && !release_; ++i) usleep(10000);
    };
    server_.Handle("/silent-header", [silence](int fd) {
        silence();
        LoopbackHttpServer::Send(fd, Ok("late"));
    });
    server_.Handle("/silent-body", [silence](int fd) {
        LoopbackHttpServer::Send(fd, "HTTP/1.0 200 OK\r\nContent-Length: 200\r\n\r\n" + std::string(100, 'a'));
        silence();
        LoopbackHttpServer::Send(fd, std::string(100, 'b'));
    });
    for (const char* path : {"/silent-header", "/silent-body"}) {
        // The idle time is 300 ms against a silence of up to a minute, so the late bytes cannot
        // arrive in time. The second path has already delivered 100 of its 200 bytes, which must
        // not remain as a file.
        EXPECT_EQ(HttpFetch(server_.Url(path), kDestination, {}, {300}).code, HTTP_READ_FAILED) << path;
        EXPECT_FALSE(Exists()) << path;
    }
    release_ = true;
}

// A bounded fetch takes an answer up to the bound, with or without its
// length told, and nothing of a larger one.
TEST_F(HttpClientTest, HTTPGetBoundedRefusesAnswersPastTheBound) {
    // The bound is ten bytes and includes the tenth: "0123456789" is accepted and one more
    // character is refused. Without a length the excess shows only while the body is being read.
    const struct {
        const char* what;
        std::string answer;
        LONG code;
    } cases[] = {
        {"as long as the bound", Ok("0123456789", "Content-Length: 10\r\n"), 0},
        {"as long, untold", Ok("0123456789"), 0},
        {"longer", Ok("0123456789a", "Content-Length: 11\r\n"), HTTP_TOO_LARGE},
        {"longer, untold", Ok("0123456789a"), HTTP_TOO_LARGE},
    };
    for (const auto& c : cases) {
        // The file from an accepted case would otherwise make the Exists() check of a refused one
        // fail.
        std::filesystem::remove(HostFile());
        server_.Answer("/bounded", c.answer);
        EXPECT_EQ(HTTPGetBounded(server_.Url("/bounded").c_str(), kDestination, 10), c.code) << c.what;
        EXPECT_EQ(Exists(), c.code == 0) << c.what;
        if (c.code != 0) {
            EXPECT_STREQ(HTTPGetErrorMessage, "The answer is too large.") << c.what;
        }
    }
}

// The codes are written as plain numbers here, which fixes the values callers receive: 0 for
// success, 1 for an empty URL, 11 for a size mismatch, 99 for Cancel, and the HTTP status itself.
// The TRUE argument turns the gauge on, and the number after it is the gauge's level.
TEST_F(HttpClientTest, HTTPGetKeepsTheResultAndDrivesTheGauge) {
    server_.Answer("/missing", "HTTP/1.0 404 Not Found\r\n\r\n");
    EXPECT_EQ(HTTPGet(server_.Url("/missing").c_str(), kDestination, FALSE, 1), 404);
    EXPECT_EQ(HTTPGetError, 404u);
    EXPECT_STREQ(HTTPGetErrorMessage, "404 Not Found");

    server_.Answer("/long", Ok("123456", "Content-Length: 3\r\n"));
    EXPECT_EQ(HTTPGet(server_.Url("/long").c_str(), kDestination, FALSE, 1), 11);
    EXPECT_STREQ(HTTPGetErrorMessage, "Source and destination sizes do not match.");
    // A null URL is treated like an empty one.
    EXPECT_EQ(HTTPGet(nullptr, kDestination, FALSE, 1), 1);
    EXPECT_STREQ(HTTPGetErrorMessage, "Empty URL.");

    const std::string big(100000, 'b');
    server_.Answer("/big", Ok(big, "Content-Length: 100000\r\n"));
    // ProgDone is read as Cancel when set, so it has to be clear before a download that should
    // finish.
    ProgDone = 0;
    doubles::Reset();
    EXPECT_EQ(HTTPGet(server_.Url("/big").c_str(), kDestination, TRUE, 2), 0);
    EXPECT_EQ(HTTPGetError, 0u);
    EXPECT_STREQ(HTTPGetErrorMessage, "Empty URL.");  // a success keeps the last failure's text
    EXPECT_EQ(Got(), big);
    // The recorded arguments are joined by a bar: level 2, and 100 percent once all 100000 bytes
    // have come.
    EXPECT_EQ(doubles::LastArguments()["ProgressWindowLevel"], "2|100");

    // Cancel pressed before the first block ends the call after it.
    ProgDone = 1;
    EXPECT_EQ(HTTPGet(server_.Url("/big").c_str(), kDestination, TRUE, 2), 99);
    EXPECT_STREQ(HTTPGetErrorMessage, "User aborted.");
    // Cleared again, or the next download would end as cancelled.
    ProgDone = 0;
    server_.Answer("/nolength", Ok("abc"));
    doubles::Reset();
    EXPECT_EQ(HTTPGet(server_.Url("/nolength").c_str(), kDestination, TRUE, 1), 0);
    // With no length told there is no percentage to work out, so the gauge stays at 0.
    EXPECT_EQ(doubles::LastArguments()["ProgressWindowLevel"], "1|0");
}

}  // namespace
