#include "platform/dos/read_ahead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dos/dir_context.h"
#include "platform/dos/examine.h"

namespace dos {

using namespace detail;

namespace {

// Drawers read ahead and not yet reached: the memory a walk holds beyond its
// own drawers. Entries of one drawer read ahead at most; the walk reads the
// rest of a larger drawer as it goes.
constexpr size_t kDrawersAhead = 32;
constexpr size_t kEntriesAhead = 4096;
constexpr unsigned kMostReaders = 4;

unsigned ReaderCount() {
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 2u);
    return std::min(cores - 1, kMostReaders);
}

enum class ReadState { Waiting, Reading, Read };

// A drawer of the tree the walk will go into: one of the walk's own drawers,
// or one waiting to be read, being read or read ahead.
struct Node {
    Node* parent = nullptr;
    size_t entry = 0;  // its place in the parent's read
    std::string name;  // its host name in the parent
    ReadState state = ReadState::Waiting;
    bool abandoned = false;  // the walk passed it while a reader had it
    DirContext* context = nullptr;
    std::vector<std::unique_ptr<Node>> children;  // the drawers in it to go into, in order
    size_t next = 0;  // the first child the walk has not reached
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() { ReleaseDirContext(context); }
};

bool GoesInto(const AheadEntry& a) {
    return (a.data.Type & FSO_TYPE_MASK) == FSO_TYPE_DIRECTORY && !(a.data.Type & FSOF_LINK_MASK) &&
           a.mountChecked && !a.mountPoint && !a.mountError;
}

// The drawer read ahead is still the one the parent's current entry names:
// nothing (a link above all) took its name meanwhile.
bool StillNamed(const DirContext* parent, const DirContext* drawer) {
    struct stat st {};
    return ::fstatat(parent->fd, parent->path.c_str() + parent->prefix, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(st.st_mode) && st.st_dev == drawer->device && st.st_ino == drawer->inode;
}

}  // namespace

struct TreeReadAhead::Tree {
    ULONG fields;
    EntryNameTest test;
    bool fileMounts = false;
    std::mutex lock;
    std::condition_variable wanted;  // a reader waits for a drawer to read
    std::condition_variable ready;   // the walk waits for a drawer being read
    size_t idle = 0;                 // readers waiting
    bool walkWaits = false;
    std::unique_ptr<Node> root;
    std::vector<Node*> walked;  // the walk's drawers, outermost first
    std::vector<std::unique_ptr<Node>> abandoned;
    size_t ahead = 0;  // read ahead or being read by a reader, not yet reached
    bool stopping = false;
    std::vector<std::thread> readers;

    DirContext* Read(DirContext* parent) {
        DirContext* context = ObtainDirEntryContext(parent, fields);
        ReadDirAhead(context, kEntriesAhead, test, fileMounts);
        return context;
    }

    void AddChildren(Node* node) {
        if (!node->context) return;
        const std::vector<AheadEntry>& entries = node->context->ahead;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!GoesInto(entries[i])) continue;
            auto child = std::make_unique<Node>();
            child->parent = node;
            child->entry = i;
            child->name = entries[i].hostName;
            node->children.push_back(std::move(child));
        }
    }

    // Passes a drawer the walk will not go into, with all read below it.
    void Drop(std::unique_ptr<Node>& node) {
        if (!node) return;
        for (auto& child : node->children) Drop(child);
        if (node->state == ReadState::Reading) {
            node->abandoned = true;
            abandoned.push_back(std::move(node));
            return;
        }
        if (node->state == ReadState::Read) --ahead;
        node.reset();
    }

    static Node* WaitingIn(Node* node) {
        if (!node || node->state == ReadState::Reading) return nullptr;
        if (node->state == ReadState::Waiting) return node;
        for (auto& child : node->children)
            if (Node* waiting = WaitingIn(child.get())) return waiting;
        return nullptr;
    }

    // The first drawer in the walk's order that nobody reads yet.
    Node* NextToRead() {
        for (auto level = walked.rbegin(); level != walked.rend(); ++level)
            for (size_t i = (*level)->next; i < (*level)->children.size(); ++i)
                if (Node* waiting = WaitingIn((*level)->children[i].get())) return waiting;
        return nullptr;
    }

    // Wakes a waiting reader when there is a drawer for it; each reader
    // woken wakes the next while there is more (no crowd at the lock).
    void WakeReader() {
        if (idle && ahead < kDrawersAhead && NextToRead()) wanted.notify_one();
    }

    void ReadOn() {
        std::unique_lock guard(lock);
        for (;;) {
            Node* node = nullptr;
            ++idle;
            wanted.wait(guard, [&] { return stopping || (ahead < kDrawersAhead && (node = NextToRead())); });
            --idle;
            if (stopping) return;
            node->state = ReadState::Reading;
            ++ahead;
            WakeReader();
            const DirContext* parent = node->parent->context;
            const int parentFd = ::fcntl(parent->fd, F_DUPFD_CLOEXEC, 0);
            const std::string parentHost = parent->host;
            const std::string name = node->name;
            guard.unlock();
            DirContext* context = parentFd < 0 ? nullptr : OpenDrawerAt(parentFd, name.c_str(), parentHost, fields);
            if (parentFd >= 0) ::close(parentFd);
            ReadDirAhead(context, kEntriesAhead, test, fileMounts);
            guard.lock();
            Finish(node, context);
            if (walkWaits) ready.notify_one();
            WakeReader();
        }
    }

    void Finish(Node* node, DirContext* context) {
        node->context = context;
        if (!node->abandoned) {
            node->state = ReadState::Read;
            AddChildren(node);
            return;
        }
        --ahead;
        std::erase_if(abandoned, [&](const std::unique_ptr<Node>& n) { return n.get() == node; });
    }

    void StartReaders() {
        if (!readers.empty()) return;
        try {
            for (unsigned i = ReaderCount(); i > 0; --i) readers.emplace_back([this] { ReadOn(); });
        } catch (const std::system_error&) {
            // Fewer readers, or none: the walk reads what nobody read ahead itself.
        }
    }

    DirContext* Enter(Node* node) {
        walked.push_back(node);
        if (!node->children.empty()) StartReaders();
        WakeReader();
        return node->context;
    }

    // The walk's own read of the drawer at parent's current entry, in place
    // of the child of top that is next (or before it, where it had none).
    DirContext* ReadHere(std::unique_lock<std::mutex>& guard, Node* top, DirContext* parent) {
        guard.unlock();
        DirContext* context = Read(parent);
        guard.lock();
        if (!context) return nullptr;
        auto node = std::make_unique<Node>();
        node->parent = top;
        node->state = ReadState::Read;
        node->context = context;
        AddChildren(node.get());
        Node* const entered = node.get();
        top->children.insert(top->children.begin() + std::ptrdiff_t(top->next), std::move(node));
        ++top->next;
        return Enter(entered);
    }

    DirContext* Below(DirContext* parent) {
        Node* const top = walked.back();
        std::unique_lock guard(lock);
        // An entry the parent's read ahead did not reach comes after all it did.
        const size_t entry = parent->currentAhead ? size_t(parent->currentAhead - parent->ahead.data()) : SIZE_MAX;
        auto& children = top->children;
        while (top->next < children.size() && children[top->next]->entry < entry) Drop(children[top->next++]);
        Node* const child = top->next < children.size() && children[top->next]->entry == entry ? children[top->next].get() : nullptr;
        if (!child) return ReadHere(guard, top, parent);
        if (child->state == ReadState::Waiting) {
            child->state = ReadState::Reading;  // by the walk itself
            guard.unlock();
            DirContext* context = Read(parent);
            guard.lock();
            child->context = context;
            child->state = ReadState::Read;
            AddChildren(child);
            ++top->next;
            if (context) return Enter(child);
            top->children[top->next - 1].reset();
            return nullptr;
        }
        walkWaits = true;
        ready.wait(guard, [&] { return child->state == ReadState::Read; });
        walkWaits = false;
        ++top->next;
        if (child->context && StillNamed(parent, child->context)) {
            --ahead;
            return Enter(child);
        }
        // Not read (its error is the walk's to see) or no longer the drawer named.
        Drop(top->children[--top->next]);
        top->children.erase(top->children.begin() + std::ptrdiff_t(top->next));
        return ReadHere(guard, top, parent);
    }

    void Leave() {
        std::lock_guard guard(lock);
        Node* const node = walked.back();
        walked.pop_back();
        for (auto& child : node->children) Drop(child);
        if (walked.empty()) root.reset();
        else walked.back()->children[walked.back()->next - 1].reset();
        WakeReader();
    }
};

TreeReadAhead::TreeReadAhead(ULONG fields, EntryNameTest wantsAllFacts, bool fileMounts)
    : tree_(std::make_unique<Tree>()) {
    tree_->fields = fields;
    tree_->fileMounts = fileMounts;
    tree_->test = std::move(wantsAllFacts);
}

TreeReadAhead::~TreeReadAhead() {
    {
        std::lock_guard guard(tree_->lock);
        tree_->stopping = true;
    }
    tree_->wanted.notify_all();
    for (std::thread& reader : tree_->readers) reader.join();
}

DirContext* TreeReadAhead::ObtainByPath(CONST_STRPTR path) {
    DirContext* context = ObtainDirContextTags({{EX_StringNameInput, path}, {EX_DataFields, tree_->fields}});
    // Another drawer's reads (FTPMount) are read as they come.
    if (!context || !context->dir || tree_->root) return context;
    ReadDirAhead(context, kEntriesAhead, tree_->test, tree_->fileMounts);
    std::lock_guard guard(tree_->lock);
    tree_->root = std::make_unique<Node>();
    tree_->root->state = ReadState::Read;
    tree_->root->context = context;
    tree_->AddChildren(tree_->root.get());
    return tree_->Enter(tree_->root.get());
}

DirContext* TreeReadAhead::ObtainBelow(DirContext* parent) {
    if (tree_->walked.empty() || tree_->walked.back()->context != parent)
        return ObtainDirEntryContext(parent, tree_->fields);
    return tree_->Below(parent);
}

void TreeReadAhead::Release(DirContext* context) {
    if (tree_->walked.empty() || tree_->walked.back()->context != context) return ReleaseDirContext(context);
    tree_->Leave();
}

}  // namespace dos
