// Public ports seen by every running copy of the same user.
//
// A named public port (AddPort) is also claimed in a private directory: an
// exclusive lock on "<name>.lock", held while the port is public (a crashed
// process frees it), and a Unix socket "<name>.sock" on which other
// processes of the same user hand it messages. FindPort finds such ports of
// other processes too and answers with a stand-in port that takes no exec
// messages; what crosses is a framed message (a kind and a byte string),
// sent with SendPortFrame or over a PortConnection. Inside Forbid the whole
// directory is locked until Permit, so find-then-add is one step for every
// process of the user.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exec/ports.h"

namespace exec {

// ORVANE_PORTS_DIR, else "ports" in the runtime directory (ORVANE_RUNTIME_DIR,
// else $XDG_RUNTIME_DIR/orvane, else below the home; see runtime_dir.h). Made with mode 0700;
// "" when it cannot be made or another user owns it (ports then stay local).
std::string PublicPortsDir();

// The names of every live public port of this user: this process's and
// other processes'. A port whose process ended is not listed (and its
// files are removed). Sorted with digit runs compared as numbers.
std::vector<std::string> PublicPortNames();

// The same as a list of nodes (ln_Name each), for walks under Forbid; valid
// until the next call.
const List* PublicPortList();

// Whether a port FindPort returned belongs to another process.
bool IsRemotePort(const MsgPort* port);

// A framed message that arrived from another process on a public port of
// this one. Reply with ReplyMsg, after putting the answer in pfm_Reply when
// pfm_WantsReply is set; the answer goes back over the same connection.
struct PortFrameMessage {
    Message pfm_Message;
    ULONG pfm_Kind = 0;
    std::string pfm_Body;
    bool pfm_WantsReply = false;
    std::string pfm_Reply;
    pid_t pfm_SenderPid = 0;
    ULONG pfm_Sequence = 0;  // pairs the answer with its message
    std::shared_ptr<struct PortConnectionState> pfm_Connection;  // the host's
};

// nullptr when `message` did not come from another process.
PortFrameMessage* AsPortFrame(Message* message);

// Makes frames for `port` arrive as the exec messages the translator makes
// of them (nullptr: dropped), for ports whose readers expect messages of
// their own kind. The translator runs on the host's listener thread; the
// messages it makes are its owner's to free. Set before AddPort.
using FrameTranslator = std::function<Message*(ULONG kind, const std::string& body, pid_t sender)>;
void SetFrameTranslator(MsgPort* port, FrameTranslator translator);

// Milliseconds a sender waits for an answer before it counts the port as
// not answering: ORVANE_PORT_TIMEOUT_MS, else 10000.
int PortAnswerTimeoutMs();

enum class PortSend {
    Delivered,      // handed over; no answer asked for
    Answered,       // handed over and answered (reply filled)
    NoPort,         // no live public port of that name
    NoAnswer,       // handed over but not answered in time, or the connection broke
};

// One connection to a public port of any process (this one included), for
// several messages in a row; they arrive in the order sent.
class PortConnection {
public:
    // nullptr when no live port has that name, or when its process takes no
    // connection within the time-out (-1: the port time-out); failure then
    // tells which (NoPort or NoAnswer). A port that took none in time is
    // reported once and, until it takes one, tried without waiting.
    static std::unique_ptr<PortConnection> Open(const std::string& portName, int timeoutMs = -1,
                                                PortSend* failure = nullptr);
    ~PortConnection();
    PortConnection(const PortConnection&) = delete;
    PortConnection& operator=(const PortConnection&) = delete;

    // Without `reply` the call returns as soon as the frame is written.
    PortSend Send(ULONG kind, std::string_view body, std::string* reply = nullptr, int timeoutMs = -1);
    // Send in two halves, for a sender that collects the answer elsewhere:
    // Ask writes a frame that wants an answer, Await reads that answer.
    PortSend Ask(ULONG kind, std::string_view body, int timeoutMs = -1);
    PortSend Await(std::string& reply, int timeoutMs = -1);
    // Makes a waiting Await (on any thread) return NoAnswer at once.
    void Abort();

private:
    explicit PortConnection(int fd) : fd_(fd) {}
    PortSend Write(ULONG kind, std::string_view body, bool wantsReply, int timeoutMs);
    int fd_;
    ULONG nextSequence_ = 1;
    ULONG awaited_ = 0;
};

// Opens, sends one frame and closes.
PortSend SendPortFrame(const std::string& portName, ULONG kind, std::string_view body,
                       std::string* reply = nullptr, int timeoutMs = -1);

}  // namespace exec
