// Private to exec: the ports directory, claims of names and the frames on
// the wire.
#pragma once

#include <sys/types.h>
#include <sys/un.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/exec/publicports.h"

namespace exec::detail {

const std::string& PortsDir();  // "" when ports stay local
std::string EncodePortName(const std::string& name);
bool DecodePortName(const std::string& file, std::string& name);
std::string PortFile(const std::string& name, const char* suffix);  // ".lock" or ".sock"

// Holds the directory lock for the scope, or (inside Forbid) until the
// outermost Permit.
class PortsDirLock {
public:
    PortsDirLock();
    ~PortsDirLock();
    PortsDirLock(const PortsDirLock&) = delete;
    PortsDirLock& operator=(const PortsDirLock&) = delete;
    bool Held() const { return held_; }

private:
    bool held_ = false;
    bool ownsThreadLock_ = false;
    bool releaseOnExit_ = false;
};
void ReleasePortsDirLockOfForbid();  // from Permit
int ForbidDepth();                   // of the calling thread

// Claims: AddPort, RemPort and FindPort's view of other processes.
void ClaimPublicName(MsgPort* port);    // under PortLock's caller, not holding it
void ReleasePublicName(MsgPort* port);
void ForgetTranslator(const MsgPort* port);  // DeleteMsgPort
MsgPort* FindRemotePort(const std::string& name);
bool IsFrameReplyPort(const MsgPort* port);
// The address of a port's socket file (sun_path is short: a long directory
// is reached through a descriptor); false when it cannot be expressed.
bool SocketAddress(const std::string& file, sockaddr_un& addr);
// Whether the other end of a connected socket is this user (and its pid).
bool PeerIsSameUser(int fd, pid_t* pid);
void AnswerFrame(Message* message);     // ReplyMsg of a PortFrameMessage
std::vector<std::string> LocalPublicPortNames();

// The frame header on the wire (host byte order: both ends are on this machine).
constexpr uint32_t FRAME_MAGIC = 0x4F56504D;  // request
constexpr uint32_t REPLY_MAGIC = 0x4F565052;  // answer
constexpr uint32_t FRAME_WANTS_REPLY = 1;
constexpr uint32_t MAX_FRAME_BODY = 1u << 20;
struct FrameHeader {
    uint32_t magic;
    uint32_t kind;
    uint32_t sequence;
    uint32_t flags;
    uint32_t length;
};

}  // namespace exec::detail
