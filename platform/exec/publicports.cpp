// Claims of public names, the listener that turns frames from other
// processes into messages on the claimed ports, and the sending side.
#include "platform/exec/publicports.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/exec/debug.h"
#include "platform/exec/exec.h"
#include "platform/exec/publicports_internal.h"

namespace exec {

// Shared by the listener's connection list and the frame messages that came in on it. The last
// owner closes the descriptor, so its number cannot be reused while a task may still answer on it.
struct PortConnectionState {
    int fd = -1;
    std::string portName;  // the claimed port its frames go to
    pid_t peerPid = 0;
    std::string pending;   // bytes read but not yet a whole frame
    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
    // Keeps answers sent by different tasks on one connection from mixing their bytes.
    std::mutex writeLock;
    ~PortConnectionState() {
        if (fd >= 0) ::close(fd);
    }
};

namespace detail {

namespace {

// One process may hold this many connections to this one; past it the
// oldest goes, so a sender that never closes cannot use up the descriptors.
constexpr size_t kConnectionsPerPeer = 32;
// A connection that brought nothing for this long, with no answer owed on
// it, is closed.
constexpr auto kIdleConnection = std::chrono::minutes(5);

// A plain copyable record that does not close its descriptors; ReleasePublicName does that. The
// open lockFd is what holds the name.
struct Listening {
    std::string name;
    MsgPort* port = nullptr;
    int lockFd = -1;
    int listenFd = -1;
};

// The lock guards the containers and the running flag. The listener thread holds it while it
// delivers, so a translator runs under it and must not call anything that takes it again, such as
// SetFrameTranslator or DeleteMsgPort.
struct Listener {
    std::mutex lock;
    std::map<const MsgPort*, FrameTranslator> translators;
    std::vector<Listening> claims;
    std::vector<std::shared_ptr<PortConnectionState>> connections;
    int wakeFd = -1;
    bool running = false;
};

Listener& TheListener() {
    // Not freed, because the detached thread refers to it until the program ends.
    static auto* l = new Listener;
    return *l;
}

// ReplyMsg of a frame message comes here instead of to a queue.
MsgPort& FrameReplyPort() {
    // Only this port's address matters: it marks a message as a frame for ReplyMsg and
    // AsPortFrame, and nothing is queued on it.
    static auto* p = [] {
        auto* port = new MsgPort;
        port->mp_Flags = PA_IGNORE;
        NewList(&port->mp_MsgList);
        return port;
    }();
    return *p;
}

void Wake(Listener& l) {
    const uint64_t one = 1;
    // The result is ignored because an event counter too full to take the write is readable
    // already, so the poll wakes anyway.
    if (l.wakeFd >= 0) (void)!::write(l.wakeFd, &one, sizeof one);
}

// Called with the listener's lock held. The claim is looked up by name for each frame, so frames
// for a released name are dropped. A port found here cannot be deleted meanwhile, since its
// deletion has to take the same lock first.
void Deliver(Listener& l, const std::shared_ptr<PortConnectionState>& conn, const FrameHeader& h, std::string body) {
    auto it = std::find_if(l.claims.begin(), l.claims.end(),
                           [&](const Listening& c) { return c.name == conn->portName; });
    if (it == l.claims.end()) return;
    if (auto tr = l.translators.find(it->port); tr != l.translators.end()) {
        // A null result means that the translator used up the frame and nothing is queued.
        if (Message* translated = tr->second(h.kind, body, conn->peerPid)) PutMsg(it->port, translated);
        return;
    }
    auto* m = new PortFrameMessage;
    m->pfm_Message.mn_ReplyPort = &FrameReplyPort();
    m->pfm_Message.mn_Length = sizeof(PortFrameMessage);
    m->pfm_Kind = h.kind;
    m->pfm_Body = std::move(body);
    m->pfm_WantsReply = (h.flags & FRAME_WANTS_REPLY) != 0;
    m->pfm_SenderPid = conn->peerPid;
    // This reference keeps the socket open and exempt from DropIdle until the message is replied
    // and deleted.
    m->pfm_Connection = conn;
    m->pfm_Sequence = h.sequence;
    // From here the message belongs to whoever takes it off the port, who hands it back through
    // ReplyMsg, where it is deleted.
    PutMsg(it->port, &m->pfm_Message);
}

// Reads what the connection has; false when it ended or broke the rules.
bool ReadFrames(Listener& l, const std::shared_ptr<PortConnectionState>& conn) {
    char buf[16384];
    bool open = true;
    // Reads until the socket is empty or ended; only then are the collected bytes cut into frames.
    while (open) {
        const ssize_t n = ::recv(conn->fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            conn->pending.append(buf, static_cast<size_t>(n));
            conn->lastFrame = std::chrono::steady_clock::now();
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            open = false;  // a sender that wrote and left: its frames still count
        }
    }
    // A stream keeps no frame borders, so pending may hold part of a frame or several. With a body
    // length of 100, a frame is taken once the header and 100 bytes are there; 30 bytes beyond it
    // stay for the next round.
    while (conn->pending.size() >= sizeof(FrameHeader)) {
        FrameHeader h;
        // Copied out because the buffer need not be aligned for the header.
        std::memcpy(&h, conn->pending.data(), sizeof h);
        // The length is checked before anything waits for that many bytes, which bounds the size
        // of one awaited frame. After a bad header the start of the next frame cannot be found, so
        // the connection is given up.
        if (h.magic != FRAME_MAGIC || h.length > MAX_FRAME_BODY) return false;
        if (conn->pending.size() < sizeof h + h.length) break;
        std::string body = conn->pending.substr(sizeof h, h.length);
        conn->pending.erase(0, sizeof h + h.length);
        Deliver(l, conn, h, std::move(body));
    }
    return open;
}

void Drop(Listener& l, std::vector<std::shared_ptr<PortConnectionState>>::iterator conn) {
    ::shutdown((*conn)->fd, SHUT_RDWR);
    // Shut down but not closed: frame messages may still share the state, and the descriptor
    // closes with its last owner.
    l.connections.erase(conn);
}

// Makes room for one more connection of the peer.
void DropOldestBeyondCap(Listener& l, pid_t pid) {
    const auto ofPeer = [pid](const auto& c) { return c->peerPid == pid; };
    // Accept calls this before it appends, so a peer with 32 connections loses one before the 33rd
    // goes in. New ones are added at the end, which makes the first match the oldest.
    if (size_t(std::count_if(l.connections.begin(), l.connections.end(), ofPeer)) < kConnectionsPerPeer) return;
    Drop(l, std::find_if(l.connections.begin(), l.connections.end(), ofPeer));
}

// A message still being answered holds its connection too: that one is busy.
void DropIdle(Listener& l) {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = l.connections.begin(); it != l.connections.end();) {
        // A count of 1 means that only this list holds the connection. It cannot rise meanwhile,
        // because Deliver makes new references on this same thread.
        if ((*it).use_count() == 1 && now - (*it)->lastFrame > kIdleConnection) {
            ::shutdown((*it)->fd, SHUT_RDWR);
            it = l.connections.erase(it);
        } else {
            ++it;
        }
    }
}

void Accept(Listener& l, const Listening& claim) {
    // The listening socket does not block, so the loop takes all waiting connections and ends at
    // the first failed accept.
    for (;;) {
        const int fd = ::accept4(claim.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        pid_t pid = 0;
        if (!PeerIsSameUser(fd, &pid)) {
            DebugPrintF("exec: refused a connection to public port %s from another user\n", claim.name.c_str());
            ::close(fd);
            continue;
        }
        auto conn = std::make_shared<PortConnectionState>();
        conn->fd = fd;
        conn->portName = claim.name;
        conn->peerPid = pid;
        DropOldestBeyondCap(l, pid);
        l.connections.push_back(std::move(conn));
    }
}

// Host service thread: only queues messages and signals the port's task.
void ListenerLoop(Listener& l) {
    std::vector<pollfd> fds;
    for (;;) {
        // The set is rebuilt each round under the lock, while the poll itself runs without it so
        // that other threads can claim and release names.
        fds.clear();
        {
            std::lock_guard guard(l.lock);
            fds.push_back({l.wakeFd, POLLIN, 0});
            for (const auto& c : l.claims) fds.push_back({c.listenFd, POLLIN, 0});
            for (const auto& c : l.connections) fds.push_back({c->fd, POLLIN, 0});
        }
        // Woken now and then even when nothing comes, for the idle ones.
        const int ready = ::poll(fds.data(), fds.size(), int(std::chrono::milliseconds(kIdleConnection).count() / 5));
        if (ready < 0) {
            if (errno == EINTR) continue;
            // Keeps a lasting poll error from turning into a busy loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        // Reading resets the event counter; left alone, it would make each later poll return at
        // once.
        if (fds[0].revents) {
            uint64_t v;
            (void)!::read(l.wakeFd, &v, sizeof v);
        }
        std::lock_guard guard(l.lock);
        // Claims and connections may have changed between the poll and the lock, so each ready
        // descriptor is looked up again and one that is gone is skipped. A reused number does no
        // harm, because accept and recv return at once when nothing is there.
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            auto claim = std::find_if(l.claims.begin(), l.claims.end(),
                                      [&](const Listening& c) { return c.listenFd == fds[i].fd; });
            if (claim != l.claims.end()) {
                Accept(l, *claim);
                continue;
            }
            auto conn = std::find_if(l.connections.begin(), l.connections.end(),
                                     [&](const auto& c) { return c->fd == fds[i].fd; });
            if (conn == l.connections.end()) continue;
            if (!ReadFrames(l, *conn)) Drop(l, conn);
        }
        // The poll times out after 300000 / 5 = 60000 ms, so a silent connection goes about a
        // minute after its five minutes at the latest.
        DropIdle(l);
    }
}

void StartListener(Listener& l) {
    // Called with the listener's lock held; the flag makes the first claim start the one thread
    // that all later claims share.
    if (l.running) return;
    l.wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    l.running = true;
    std::thread([&l] { ListenerLoop(l); }).detach();
}

// True when someone holds the name's lock; a lock file nobody holds is
// left over from an ended process and is removed with its socket.
// Called with the directory lock held.
bool NameIsLive(const std::string& name) {
    const std::string lockPath = PortFile(name, ".lock");
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // Only a copy of this user's holds a name: another user's file is no copy.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return false;
    }
    // Getting the lock proves that nobody holds the name. A claim of this very process counts as
    // held too, since flock locks belong to the open file and not to the process. Leftover files
    // are unlinked while the probe still has the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    }
    ::unlink(PortFile(name, ".sock").c_str());
    ::unlink(lockPath.c_str());
    ::close(fd);
    return false;
}

// Local ports that represent ports of other processes. Entries are added to both containers and
// not taken out, so a name keeps the same pointer for the whole run, even after its owner has
// gone.
struct Proxies {
    std::mutex lock;
    std::map<std::string, MsgPort*> byName;
    std::set<const MsgPort*> all;
};

Proxies& TheProxies() {
    static auto* p = new Proxies;
    return *p;
}

// Natural order: "ORVANE.2" before "ORVANE.10".
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Runs of digits compare as numbers of any length without conversion: leading zeros are
        // cut, then the longer run is greater, and equal lengths compare as text. For "2" and "10"
        // the lengths 1 and 2 decide.
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            const size_t za = na.find_first_not_of('0'), zb = nb.find_first_not_of('0');
            const std::string ta = za == std::string::npos ? "" : na.substr(za);
            const std::string tb = zb == std::string::npos ? "" : nb.substr(zb);
            if (ta.size() != tb.size()) return ta.size() < tb.size();
            if (ta != tb) return ta < tb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // With everything equal so far, the name with less left comes first: "ORVANE" before
    // "ORVANE.2".
    return a.size() - i < b.size() - j;
}

}  // namespace

// sun_path is short; a long directory is reached through its descriptor.
bool SocketAddress(const std::string& file, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::string path = PortsDir() + "/" + file;
    // The terminating null has to fit too: with Linux's 108 bytes, a path of 107 characters is
    // used directly and one of 108 goes through the descriptor.
    if (path.size() >= sizeof addr.sun_path) {
        // Opened once and kept open, since each such address resolves through this number.
        static const int dirFd = ::open(PortsDir().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        path = "/proc/self/fd/" + std::to_string(dirFd) + "/" + file;
        if (dirFd < 0 || path.size() >= sizeof addr.sun_path) return false;
    }
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsSameUser(int fd, pid_t* pid) {
    ucred cred {};
    socklen_t len = sizeof cred;
    // The kernel supplies these credentials, not the peer's own data. If they cannot be read, the
    // peer counts as another user; pid is filled in even when the users differ.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    if (pid) *pid = cred.pid;
    return cred.uid == ::geteuid();
}

void ClaimPublicName(MsgPort* port) {
    const char* name = port->mp_Node.ln_Name;
    // A port without a name, or without a ports directory, stays known to this process only.
    if (!name || !*name || PortsDir().empty()) return;
    // Held across creating and locking the file. In between, NameIsLive in another process would
    // see a lock file that nobody holds and remove it.
    PortsDirLock dirLock;
    const int lockFd =
        ::open(PortFile(name, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) return;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {  // another process (or port) has the name
        ::close(lockFd);
        return;
    }
    sockaddr_un addr;
    const std::string sockFile = EncodePortName(name) + ".sock";
    // With the name's lock held, a socket file of that name can only be a leftover. It is unlinked
    // first because bind fails on an existing path.
    const int listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ::unlink((PortsDir() + "/" + sockFile).c_str());
    if (listenFd < 0 || !SocketAddress(sockFile, addr) ||
        ::bind(listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd, 128) != 0) {
        DebugPrintF("exec: public port %s takes no messages from other processes (%s)\n", name,
                    std::strerror(errno));
        if (listenFd >= 0) ::close(listenFd);
        // The name stays claimed, so no other process takes it.
    }
    Listener& l = TheListener();
    std::lock_guard guard(l.lock);
    // lockFd stays open with the claim; the system drops the lock when the process ends in
    // whatever way, which is how others notice a dead name.
    l.claims.push_back({name, port, lockFd, listenFd});
    StartListener(l);
    // A poll already under way does not know the new socket, so it is interrupted to rebuild its
    // set.
    Wake(l);
}

void ReleasePublicName(MsgPort* port) {
    Listener& l = TheListener();
    Listening claim;
    {
        std::lock_guard guard(l.lock);
        auto it = std::find_if(l.claims.begin(), l.claims.end(), [&](const Listening& c) { return c.port == port; });
        if (it == l.claims.end()) return;
        // Copied and erased under the lock, which stops deliveries to the port; the files and
        // descriptors are dealt with afterwards.
        claim = *it;
        l.claims.erase(it);
        l.translators.erase(port);
        Wake(l);
    }
    // Taken only after the listener's lock is free, because ClaimPublicName takes the directory
    // lock first and the listener's second. The files go before lockFd closes, so the name is not
    // given up while they still exist.
    PortsDirLock dirLock;
    ::unlink(PortFile(claim.name, ".sock").c_str());
    ::unlink(PortFile(claim.name, ".lock").c_str());
    if (claim.listenFd >= 0) ::close(claim.listenFd);
    ::close(claim.lockFd);
}

MsgPort* FindRemotePort(const std::string& name) {
    if (name.empty() || PortsDir().empty()) return nullptr;
    {
        PortsDirLock dirLock;
        if (!NameIsLive(name)) return nullptr;
    }
    Proxies& p = TheProxies();
    std::lock_guard guard(p.lock);
    // A reference into the map: a new name yields a null slot, which is filled in place below.
    MsgPort*& proxy = p.byName[name];
    if (!proxy) {
        proxy = new MsgPort;
        // There is no local task to signal; PutMsg recognises the port by its address and does not
        // queue on it.
        proxy->mp_Flags = PA_IGNORE;
        proxy->mp_Node.ln_Type = NT_MSGPORT;
        proxy->mp_Node.ln_Name = ::strdup(name.c_str());
        NewList(&proxy->mp_MsgList);
        p.all.insert(proxy);
    }
    return proxy;
}

bool IsFrameReplyPort(const MsgPort* port) { return port == &FrameReplyPort(); }

void ForgetTranslator(const MsgPort* port) {
    Listener& l = TheListener();
    std::lock_guard guard(l.lock);
    l.translators.erase(port);
}

void AnswerFrame(Message* message) {
    // The cast needs pfm_Message to stay the first member of PortFrameMessage.
    auto* frame = reinterpret_cast<PortFrameMessage*>(message);
    const auto& conn = frame->pfm_Connection;
    if (frame->pfm_WantsReply && conn) {
        // Kind and sequence are copied from the request, so the sender can match the answer to it.
        FrameHeader h {REPLY_MAGIC, frame->pfm_Kind, frame->pfm_Sequence, 0,
                       static_cast<uint32_t>(frame->pfm_Reply.size())};
        std::string out(reinterpret_cast<const char*>(&h), sizeof h);
        out += frame->pfm_Reply;
        // Scoped to this block so that it is released before the frame is deleted: that may drop
        // the last reference and destroy the mutex with the connection.
        std::lock_guard guard(conn->writeLock);
        size_t done = 0;
        while (done < out.size()) {
            // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that could end
            // the process. A partial send goes on from done.
            const ssize_t n = ::send(conn->fd, out.data() + done, out.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // With a full buffer, the task waits up to 1000 ms for room each time. After a timeout
            // or another error the connection is shut down, because a half-sent answer would spoil
            // whatever followed it.
            pollfd pfd {conn->fd, POLLOUT, 0};
            // A sender that stops reading is given up on, never waited for.
            if (n < 0 && errno == EAGAIN && ::poll(&pfd, 1, 1000) == 1) continue;
            ::shutdown(conn->fd, SHUT_RDWR);
            break;
        }
    }
    delete frame;
}

}  // namespace detail

std::string PublicPortsDir() { return detail::PortsDir(); }

std::vector<std::string> PublicPortNames() {
    std::vector<std::string> names = detail::LocalPublicPortNames();
    if (!detail::PortsDir().empty()) {
        // Names claimed here are already in the local list, so they are skipped in the directory.
        // The listener's lock is let go before the directory lock is taken, which keeps to the
        // locking order.
        std::set<std::string> own;
        {
            detail::Listener& l = detail::TheListener();
            std::lock_guard guard(l.lock);
            for (const auto& c : l.claims) own.insert(c.name);
        }
        detail::PortsDirLock dirLock;
        if (DIR* d = ::opendir(detail::PortsDir().c_str())) {
            while (dirent* e = ::readdir(d)) {
                std::string file = e->d_name, name;
                // "ABC.lock" has 8 characters and leaves "ABC" to decode; a bare ".lock" or a
                // hidden file is passed over.
                if (file.size() <= 5 || file[0] == '.' || file.compare(file.size() - 5, 5, ".lock") != 0) continue;
                if (!detail::DecodePortName(file.substr(0, file.size() - 5), name) || own.count(name)) continue;
                // Also removes the files of names that nobody holds any more.
                if (detail::NameIsLive(name)) names.push_back(name);
            }
            ::closedir(d);
        }
    }
    std::sort(names.begin(), names.end(), detail::NaturalLess);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const List* PublicPortList() {
    struct Snapshot {
        std::vector<std::string> names;
        std::vector<Node> nodes;
        List list;
    };
    // One snapshot is reused, so each call ends the life of the list returned before. Nothing
    // guards it, so calls and use of the result must not overlap between threads.
    static auto* snap = new Snapshot;
    snap->names = PublicPortNames();
    // Given its full size before linking, because the list stores node addresses and a growing
    // vector would move them.
    snap->nodes.assign(snap->names.size(), Node {});
    NewList(&snap->list);
    for (size_t i = 0; i < snap->names.size(); ++i) {
        snap->nodes[i].ln_Name = snap->names[i].data();
        snap->nodes[i].ln_Type = NT_MSGPORT;
        AddTail(&snap->list, &snap->nodes[i]);
    }
    return &snap->list;
}

void SetFrameTranslator(MsgPort* port, FrameTranslator translator) {
    detail::Listener& l = detail::TheListener();
    std::lock_guard guard(l.lock);
    l.translators[port] = std::move(translator);
}

bool IsRemotePort(const MsgPort* port) {
    detail::Proxies& p = detail::TheProxies();
    std::lock_guard guard(p.lock);
    // Only the address is looked up; the port itself is not read.
    return p.all.count(port) != 0;
}

PortFrameMessage* AsPortFrame(Message* message) {
    // The reply port is the mark of a frame, so a receiver must leave it unchanged, or ReplyMsg
    // would not reach AnswerFrame.
    if (!message || !detail::IsFrameReplyPort(message->mn_ReplyPort)) return nullptr;
    return reinterpret_cast<PortFrameMessage*>(message);
}


}  // namespace exec
