// The FTPMount handler against a loopback server: the dos calls on
// "FTPMount:" paths list, read, write, rename, delete and make drawers on
// the server, refuse what a login may not do, and fail (never hang) when
// the server stops answering.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "../dos/dos_tree.h"
#include "loopback_ftp.h"
#include "platform/asl/drawer_read.h"
#include "platform/dos/dos.h"
#include "platform/dos/ftp_internal.h"
#include "platform/dos/ftpmount.h"
#include "platform/dos/replacement_files.h"
#include "platform/dos/safe_replace.h"
#include "platform/dos/system_tags.h"
#include "platform/icon/icon.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(random());
    return data;
}

// While a test asks (from 0 on), write(2) into a local copy of a site's
// file takes part of the first write and fails the next with no room, as a
// full T: does; every other write goes through.
std::atomic<int> localCopyWrites{-1};

bool IsLocalCopy(int fd) {
    char target[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return n > 0 && std::string_view(target, size_t(n)).find("/ftpmount-") != std::string_view::npos;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* data, size_t length) {
    if (localCopyWrites >= 0 && IsLocalCopy(fd)) {
        if (localCopyWrites++ == 0) return ::syscall(SYS_write, fd, data, length / 2);
        errno = ENOSPC;
        return -1;
    }
    return ::syscall(SYS_write, fd, data, length);
}

namespace {

// Whether a call gave a lock or a handle (let go of at once).
bool Released(BPTR lock) {
    if (lock) dos::UnLock(lock);
    return lock != ZERO;
}
bool Closed(BPTR file) {
    if (file) dos::Close(file);
    return file != ZERO;
}

std::string HostText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A call that may block, run on a thread of its own, so that a test can
// tell whether it returned in time (the thread is left behind when not).
class Background {
public:
    explicit Background(std::function<void()> call) : shared_(std::make_shared<Shared>()) {
        std::thread([shared = shared_, call = std::move(call)] {
            call();
            std::lock_guard guard(shared->mutex);
            shared->finished = true;
            shared->done.notify_all();
        }).detach();
    }
    bool Returns(std::chrono::seconds deadline = std::chrono::seconds(60)) {
        std::unique_lock hold(shared_->mutex);
        return shared_->done.wait_for(hold, deadline, [&] { return shared_->finished; });
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    std::shared_ptr<Shared> shared_;
};

class FtpMount : public DosTree {
protected:
    void SetUp() override {
        if (LoopbackFtp::Python().empty()) GTEST_SKIP() << "python3 with pyftpdlib is not installed";
        DosTree::SetUp();
        serverRoot_ = tmp_ + "/served";
        fs::create_directories(serverRoot_ + "/sub");
        std::ofstream(serverRoot_ + "/readme.txt") << "hello from the server\n";
        std::ofstream(serverRoot_ + "/sub/inner.txt") << "inner";
    }
    void TearDown() override {
        server_.Stop();
        dos::CloseFTPMountConnections();
        dos::detail::SetFtpListingLife(dos::detail::kFtpListingLife);
        if (!tmp_.empty()) DosTree::TearDown();
    }
    void Serve(int rate = 0, LONG timeout = 10, const std::string& commandLog = "") {
        ASSERT_TRUE(server_.Start(serverRoot_, rate, commandLog));
        for (auto [user, password] : {std::pair{"alice", "secret"}, std::pair{"reader", "readonly"}})
            dos::SetFTPMountLogin({user, "127.0.0.1", ULONG(server_.Port()), password, timeout});
    }
    // "FTPMount:" with the login and the loopback server, then rest.
    std::string Path(const std::string& login, const std::string& rest = "") const {
        return "FTPMount:" + login + "127.0.0.1," + std::to_string(server_.Port()) + (rest.empty() ? "" : "/" + rest);
    }
    std::set<std::string> Names(const std::string& drawer) {
        std::set<std::string> names;
        dos::DirContext* ctx = dos::ObtainDirContextTags({{dos::EX_StringNameInput, drawer.c_str()}});
        EXPECT_NE(ctx, nullptr) << "IoErr " << dos::IoErr();
        if (!ctx) return names;
        while (dos::ExamineData* d = dos::ExamineDir(ctx)) names.insert(d->Name);
        EXPECT_EQ(dos::IoErr(), dos::ERROR_NO_MORE_ENTRIES);
        dos::ReleaseDirContext(ctx);
        return names;
    }
    std::string ReadAll(const std::string& name) {
        BPTR file = dos::Open(name.c_str(), dos::MODE_OLDFILE);
        if (!file) return "<fail " + std::to_string(dos::IoErr()) + ">";
        std::string data;
        char buf[8192];
        for (LONG n; (n = dos::Read(file, buf, sizeof buf)) > 0;) data.append(buf, static_cast<size_t>(n));
        dos::Close(file);
        return data;
    }
    // The examined facts of name (Type < 0: IoErr in FileSize).
    struct Facts {
        LONG Type = -1;
        QUAD FileSize = 0;
        ULONG Protection = 0;
        std::string Name;
        LONG Days = 0;
    };
    Facts Examine(utility::Tag input, IPTR data) {
        dos::ExamineData* d = dos::ExamineObjectTags({{input, data}});
        if (!d) return Facts{-1, dos::IoErr(), 0, "", 0};
        Facts f{LONG(d->Type & dos::FSO_TYPE_MASK), d->FileSize, d->Protection, d->Name, d->Date.ds_Days};
        dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
        return f;
    }
    Facts Examine(const std::string& name) {
        return Examine(dos::EX_StringNameInput, reinterpret_cast<IPTR>(name.c_str()));
    }
    bool WriteAll(const std::string& name, const std::string& data) {
        BPTR file = dos::Open(name.c_str(), dos::MODE_NEWFILE);
        if (!file) return false;
        const bool written = dos::Write(file, data.data(), LONG(data.size())) == LONG(data.size());
        return dos::Close(file) && written;
    }

    LoopbackFtp server_;
    std::string serverRoot_;
};

TEST_F(FtpMount, ListsAndExaminesDrawersOfAnonymousAndUserLogins) {
    Serve();
    EXPECT_EQ(Names(Path("")), (std::set<std::string>{"readme.txt", "sub"}));
    EXPECT_EQ(Names(Path("alice@", "sub")), (std::set<std::string>{"inner.txt"}));

    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, Path("", "readme.txt").c_str()}});
    ASSERT_NE(d, nullptr) << dos::IoErr();
    EXPECT_EQ(d->Type & dos::FSO_TYPE_MASK, dos::FSO_TYPE_FILE);
    EXPECT_EQ(d->FileSize, 22);
    EXPECT_STREQ(d->Name, "readme.txt");
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);

    BPTR lock = dos::Lock(Path("alice@", "sub").c_str(), dos::SHARED_LOCK);
    ASSERT_NE(lock, ZERO) << dos::IoErr();
    EXPECT_EQ(Name(lock), Path("alice@", "sub"));
    d = dos::ExamineObjectTags({{dos::EX_FileLockInput, lock}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Type & dos::FSO_TYPE_MASK, dos::FSO_TYPE_DIRECTORY);
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    BPTR parent = dos::ParentDir(lock);
    EXPECT_EQ(Name(parent), Path("alice@"));
    BPTR top = dos::ParentDir(parent);
    EXPECT_EQ(Name(top), "FTPMount:");
    EXPECT_EQ(dos::ParentDir(top), ZERO);
    for (BPTR l : {lock, parent, top}) dos::UnLock(l);

    EXPECT_EQ(dos::Lock(Path("", "missing").c_str(), dos::SHARED_LOCK), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
}

// How a name is taken apart into the site and the path on its server, and
// what the site text says of the login, before any server is asked.
TEST_F(FtpMount, NamesAreTakenApartIntoSiteAndRemotePath) {
    const struct {
        std::string name;
        LONG error;
        const char* site;
        const char* remote;
        const char* shown;  // the object's own name
    } paths[] = {
        {"FTPMount:", 0, "", "", "FTPMount"},
        {"ftpmount:host", 0, "host", "", "host"},
        {"FTPMount:u@host,2121/a/b", 0, "u@host,2121", "a/b", "b"},
        {"FTPMount:host/a/", 0, "host", "a", "a"},
        {"FTPMount:host/a//b", 0, "host", "b", "b"},
        {"FTPMount:host/a/b//", 0, "host", "a", "a"},
        {"FTPMount:host//x", dos::ERROR_OBJECT_NOT_FOUND, "", "", ""},
        {"FTPMount:/x", dos::ERROR_OBJECT_NOT_FOUND, "", "", ""},
        {"FTPMoun", dos::ERROR_OBJECT_NOT_FOUND, "", "", ""},
        {"FTPMount:host/a/../b", dos::ERROR_INVALID_COMPONENT_NAME, "", "", ""},
        {"FTPMount:host/" + std::string(dos::MAX_PATH_BYTES - 14, 'n'), 0, "host",
         "", ""},
        {"FTPMount:host/" + std::string(dos::MAX_PATH_BYTES - 13, 'n'), dos::ERROR_PATH_TOO_LONG, "", "", ""},
    };
    for (const auto& c : paths) {
        SCOPED_TRACE(c.name.substr(0, 40));
        dos::detail::FtpPath path;
        ASSERT_EQ(dos::detail::ParseFtpPath(c.name, path), c.error);
        if (c.error) continue;
        EXPECT_EQ(path.siteText, c.site);
        if (path.remote.size() > 100) continue;  // the longest name: only that it is taken
        EXPECT_EQ(path.remote, c.remote);
        EXPECT_EQ(path.Name(), c.shown);
        EXPECT_EQ(path.DeviceRoot(), c.name == "FTPMount:");
        EXPECT_EQ(path.Amiga(), "FTPMount:" + std::string(c.site) + (*c.remote ? "/" : "") + c.remote);
    }

    const struct {
        std::string text;
        LONG error;
        const char* host;
        ULONG port;
        const char* user;
    } sites[] = {
        {"files.example.org", 0, "files.example.org", 21, ""},
        {"my-host_1,65535", 0, "my-host_1", 65535, ""},
        {"guest@host,1", 0, "host", 1, "guest"},
        {"we@ird@host", 0, "host", 21, "we@ird"},
        {"@host,2121", 0, "host", 2121, ""},
        {"host,", dos::ERROR_OBJECT_NOT_FOUND, "", 0, ""},
        {"host,21x", dos::ERROR_OBJECT_NOT_FOUND, "", 0, ""},
        {"host,65536", dos::ERROR_OBJECT_NOT_FOUND, "", 0, ""},
        {"", dos::ERROR_OBJECT_NOT_FOUND, "", 0, ""},
        {"u@", dos::ERROR_OBJECT_NOT_FOUND, "", 0, ""},
        {"ho st", dos::ERROR_OBJECT_NOT_FOUND, "", 0, ""},
        {std::string(253, 'h'), 0, "", 21, ""},
        {std::string(254, 'h'), dos::ERROR_OBJECT_NOT_FOUND, "", 0, ""},
    };
    for (const auto& c : sites) {
        SCOPED_TRACE(c.text.substr(0, 40));
        dos::detail::FtpSite site;
        ASSERT_EQ(dos::detail::SiteOf(c.text, site), c.error);
        if (c.error) continue;
        EXPECT_EQ(site.host, *c.host ? std::string(c.host) : c.text);
        EXPECT_EQ(site.port, c.port);
        EXPECT_EQ(site.user, c.user);
        EXPECT_EQ(site.password, "");
        EXPECT_EQ(site.timeout, dos::FTPMOUNT_DEFAULT_TIMEOUT);
    }
    EXPECT_EQ(dos::FTPMountFailureText("FTPMount:"), "");
    EXPECT_EQ(dos::FTPMountFailureText("FTPMount:host,0"), "");
}

TEST_F(FtpMount, ReadsAFileWithSeeking) {
    const std::string data = Bytes(300000, 1);
    std::ofstream(serverRoot_ + "/sub/data.bin", std::ios::binary) << data;
    Serve();
    EXPECT_EQ(ReadAll(Path("reader@", "sub/data.bin")), data);
    EXPECT_EQ(ReadAll(Path("", "sub/Data.BIN")), data) << "a name is found without regard to case";
    EXPECT_EQ(ReadAll(Path("", "sub/none")), "<fail 205>");

    BPTR file = dos::Open(Path("", "sub/data.bin").c_str(), dos::MODE_OLDFILE);
    ASSERT_NE(file, ZERO) << dos::IoErr();
    EXPECT_EQ(dos::GetFileSize(file), QUAD(data.size()));
    EXPECT_EQ(dos::Seek(file, 250000, dos::OFFSET_BEGINNING), 0);
    char buf[16];
    ASSERT_EQ(dos::Read(file, buf, sizeof buf), 16);
    EXPECT_EQ(std::string(buf, 16), data.substr(250000, 16));
    EXPECT_EQ(dos::Write(file, "x", 1), -1) << "a file opened to be read is not sent back";
    EXPECT_TRUE(dos::Close(file));

    EXPECT_EQ(dos::Open(Path("", "sub").c_str(), dos::MODE_OLDFILE), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_WRONG_TYPE);
}

TEST_F(FtpMount, WritesFilesWholeAndReplacesOldOnes) {
    Serve();
    const std::string data = Bytes(400000, 2);
    ASSERT_TRUE(WriteAll(Path("alice@", "sub/new.bin"), data)) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/sub/new.bin"), data);
    ASSERT_TRUE(WriteAll(Path("alice@", "readme.txt"), "replaced")) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/readme.txt"), "replaced");
    ASSERT_TRUE(WriteAll(Path("alice@", "empty"), ""));
    EXPECT_TRUE(fs::exists(serverRoot_ + "/empty"));
    BPTR update = dos::Open(Path("alice@", "sub/updated.txt").c_str(), dos::MODE_READWRITE);
    ASSERT_NE(update, ZERO) << "opened to update, a missing file is made: IoErr " << dos::IoErr();
    ASSERT_EQ(dos::Write(update, "made", 4), 4);
    ASSERT_TRUE(dos::Close(update)) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/sub/updated.txt"), "made");
    fs::remove(serverRoot_ + "/sub/updated.txt");
    EXPECT_EQ(dos::Open(Path("alice@", "sub").c_str(), dos::MODE_NEWFILE), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_WRONG_TYPE);
    // Nothing but the files themselves is left on the server.
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"readme.txt", "sub", "empty"}));
    EXPECT_EQ(Names(Path("alice@", "sub")), (std::set<std::string>{"inner.txt", "new.bin"}));
}

// The file copier's replacements: stored only when committed, never over a
// name it was told to leave alone.
TEST_F(FtpMount, ReplacementsAreStoredOnlyWhenCommitted) {
    Serve();
    auto write = [](BPTR file, const std::string& data) { return dos::Write(file, data.data(), LONG(data.size())); };
    BOOL replacing = TRUE;
    BPTR file = dos::OpenReplacement(Path("alice@", "sub/copy.bin").c_str(), FALSE, &replacing);
    ASSERT_TRUE(file) << dos::IoErr();
    EXPECT_FALSE(replacing);
    const std::string data = Bytes(70000, 3);
    EXPECT_EQ(write(file, data), LONG(data.size()));
    ASSERT_TRUE(dos::CommitReplacement(file)) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/sub/copy.bin"), data);

    EXPECT_FALSE(dos::OpenReplacement(Path("alice@", "readme.txt").c_str(), FALSE, &replacing));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_EXISTS);
    EXPECT_FALSE(dos::OpenReplacement(Path("alice@", "sub").c_str(), TRUE, &replacing));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_WRONG_TYPE);

    // Closed without a commit (a cancelled copy): the old file stays as it was.
    file = dos::OpenReplacement(Path("alice@", "readme.txt").c_str(), TRUE, &replacing);
    ASSERT_TRUE(file) << dos::IoErr();
    EXPECT_TRUE(replacing);
    write(file, "abandoned");
    dos::Close(file);
    EXPECT_EQ(HostText(serverRoot_ + "/readme.txt"), "hello from the server\n");
    file = dos::OpenReplacement(Path("alice@", "readme.txt").c_str(), TRUE, &replacing);
    ASSERT_TRUE(file) << dos::IoErr();
    write(file, "committed");
    ASSERT_TRUE(dos::CommitReplacement(file)) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/readme.txt"), "committed");
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"readme.txt", "sub"}));
}

TEST_F(FtpMount, RenamesDeletesAndMakesDrawers) {
    Serve();
    BPTR made = dos::CreateDir(Path("alice@", "made").c_str());
    ASSERT_NE(made, ZERO) << dos::IoErr();
    dos::UnLock(made);
    EXPECT_TRUE(fs::is_directory(serverRoot_ + "/made"));
    EXPECT_EQ(dos::CreateDir(Path("alice@", "made").c_str()), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_EXISTS);

    EXPECT_TRUE(dos::Rename(Path("alice@", "readme.txt").c_str(), Path("alice@", "made/moved.txt").c_str()))
        << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/made/moved.txt"), "hello from the server\n");
    EXPECT_FALSE(dos::Rename(Path("alice@", "made/moved.txt").c_str(), Path("alice@", "sub/inner.txt").c_str()));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_EXISTS);
    EXPECT_FALSE(dos::Rename(Path("alice@", "made/moved.txt").c_str(), "RAM:moved.txt"));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_RENAME_ACROSS_DEVICES);
    EXPECT_FALSE(dos::Rename(Path("alice@", "made/moved.txt").c_str(), Path("reader@", "moved.txt").c_str()))
        << "another login is another volume";
    EXPECT_EQ(dos::IoErr(), dos::ERROR_RENAME_ACROSS_DEVICES);
    EXPECT_TRUE(dos::Rename(Path("alice@", "made/moved.txt").c_str(), Path("alice@", "made/moved.txt").c_str()))
        << "a rename onto itself changes nothing";

    struct dos::DateStamp date {};
    date.ds_Days = 10000;  // 19 May 2005
    EXPECT_TRUE(dos::SetFileDate(Path("alice@", "made/moved.txt").c_str(), &date)) << dos::IoErr();
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, Path("alice@", "made/moved.txt").c_str()}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Date.ds_Days, 10000);
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);

    EXPECT_FALSE(dos::DeleteFile(Path("alice@", "made").c_str()));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_DIRECTORY_NOT_EMPTY);
    EXPECT_TRUE(dos::DeleteFile(Path("alice@", "made/moved.txt").c_str())) << dos::IoErr();
    EXPECT_TRUE(dos::DeleteFile(Path("alice@", "made").c_str())) << dos::IoErr();
    EXPECT_FALSE(fs::exists(serverRoot_ + "/made"));
    EXPECT_FALSE(dos::DeleteFile(Path("alice@", "made").c_str()));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
}

// A name given in another case than the server's stands for the server's
// object in every call, which then acts on that object, not on a new one.
TEST_F(FtpMount, EveryCallActsOnTheObjectANameFoldsTo) {
    fs::permissions(serverRoot_ + "/readme.txt", fs::perms(0644));
    Serve();
    const std::string folded = Path("alice@", "README.TXT");
    BPTR lock = dos::Lock(folded.c_str(), dos::SHARED_LOCK);
    ASSERT_NE(lock, ZERO) << dos::IoErr();
    EXPECT_EQ(Name(lock), Path("alice@", "readme.txt"));
    dos::UnLock(lock);
    EXPECT_EQ(Examine(folded).Name, "readme.txt");

    struct dos::DateStamp date {};
    date.ds_Days = 10000;  // 19 May 2005
    ASSERT_TRUE(dos::SetFileDate(folded.c_str(), &date)) << dos::IoErr();
    struct stat st {};
    ASSERT_EQ(::stat((serverRoot_ + "/readme.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, time_t(12922) * 86400) << "the days from 1970 to the date";
    ASSERT_TRUE(dos::SetProtection(folded.c_str(), dos::FIBF_WRITE | dos::FIBF_EXECUTE)) << dos::IoErr();
    EXPECT_EQ(fs::status(serverRoot_ + "/readme.txt").permissions() & fs::perms::owner_all, fs::perms::owner_read);
    ASSERT_TRUE(dos::SetProtection(folded.c_str(), 0)) << dos::IoErr();

    BPTR update = dos::Open(folded.c_str(), dos::MODE_READWRITE);
    ASSERT_NE(update, ZERO) << dos::IoErr();
    EXPECT_EQ(dos::FileSizeWhenOpened(update), 22) << "the old file's size";
    dos::Seek(update, 0, dos::OFFSET_END);
    ASSERT_EQ(dos::Write(update, "more", 4), 4);
    ASSERT_TRUE(dos::Close(update)) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/readme.txt"), "hello from the server\nmore");

    BOOL replacing = FALSE;
    EXPECT_EQ(dos::OpenReplacement(folded.c_str(), FALSE, &replacing), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_EXISTS);
    BPTR replacement = dos::OpenReplacement(folded.c_str(), TRUE, &replacing);
    ASSERT_NE(replacement, ZERO) << dos::IoErr();
    EXPECT_TRUE(replacing);
    ASSERT_EQ(dos::Write(replacement, "replaced", 8), 8);
    ASSERT_TRUE(dos::CommitReplacement(replacement)) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/readme.txt"), "replaced");
    EXPECT_EQ(dos::CreateDir(Path("alice@", "SUB").c_str()), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_EXISTS);

    ASSERT_TRUE(dos::Rename(Path("alice@", "sub/INNER.TXT").c_str(), Path("alice@", "sub/renamed.txt").c_str()))
        << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/sub/renamed.txt"), "inner");
    ASSERT_TRUE(dos::DeleteFile(Path("alice@", "sub/RENAMED.txt").c_str())) << dos::IoErr();
    EXPECT_EQ(Names(Path("alice@", "sub")), std::set<std::string>{});
    // Only the case changes: the object takes the name as given.
    ASSERT_TRUE(dos::Rename(Path("alice@", "readme.txt").c_str(), Path("alice@", "ReadMe.txt").c_str()))
        << dos::IoErr();
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"ReadMe.txt", "sub"}));
}

// A site's root, and the handler's own root, are drawers no call may
// replace, delete, rename, date or protect; nothing reaches the server.
TEST_F(FtpMount, TheRootsAreNoObjectsToChange) {
    const std::string log = tmp_ + "/commands";
    Serve(0, 10, log);
    const std::string file = Path("alice@", "readme.txt");
    const struct {
        const char* call;
        std::function<bool(const char*)> succeeds;
        LONG error;
    } calls[] = {
        {"Open to read", [](const char* n) { return Closed(dos::Open(n, dos::MODE_OLDFILE)); },
         dos::ERROR_OBJECT_WRONG_TYPE},
        {"Open new", [](const char* n) { return Closed(dos::Open(n, dos::MODE_NEWFILE)); },
         dos::ERROR_OBJECT_WRONG_TYPE},
        {"OpenReplacement", [](const char* n) { return Closed(dos::OpenReplacement(n, TRUE, nullptr)); },
         dos::ERROR_OBJECT_WRONG_TYPE},
        {"DeleteFile", [](const char* n) { return dos::DeleteFile(n) != FALSE; }, dos::ERROR_DELETE_PROTECTED},
        {"Rename from", [&file](const char* n) { return dos::Rename(n, (file + "2").c_str()) != FALSE; },
         dos::ERROR_OBJECT_WRONG_TYPE},
        {"Rename to", [&file](const char* n) { return dos::Rename(file.c_str(), n) != FALSE; },
         dos::ERROR_OBJECT_WRONG_TYPE},
        {"CreateDir", [](const char* n) { return Released(dos::CreateDir(n)); }, dos::ERROR_OBJECT_EXISTS},
        {"SetFileDate",
         [](const char* n) {
             const struct dos::DateStamp date {};
             return dos::SetFileDate(n, &date) != FALSE;
         },
         dos::ERROR_OBJECT_WRONG_TYPE},
        {"SetProtection", [](const char* n) { return dos::SetProtection(n, 0) != FALSE; },
         dos::ERROR_OBJECT_WRONG_TYPE},
    };
    for (const std::string& root : {Path("alice@"), std::string("FTPMount:")})
        for (const auto& c : calls) {
            SCOPED_TRACE(std::string(c.call) + " of " + root);
            EXPECT_FALSE(c.succeeds(root.c_str()));
            EXPECT_EQ(dos::IoErr(), c.error);
        }
    EXPECT_EQ(HostText(log), "") << "a command went to the server";
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"readme.txt", "sub"}));
}

TEST_F(FtpMount, ReadOnlyLoginsChangeNothing) {
    Serve();
    for (const std::string login : {"", "reader@"}) {
        SCOPED_TRACE(login);
        EXPECT_FALSE(WriteAll(Path(login, "readme.txt"), "overwritten"));
        EXPECT_NE(dos::IoErr(), 0);
        EXPECT_FALSE(dos::DeleteFile(Path(login, "readme.txt").c_str()));
        EXPECT_EQ(dos::IoErr(), dos::ERROR_DELETE_PROTECTED);
        EXPECT_EQ(dos::CreateDir(Path(login, "new").c_str()), ZERO);
        EXPECT_FALSE(dos::Rename(Path(login, "readme.txt").c_str(), Path(login, "renamed").c_str()));
    }
    EXPECT_EQ(HostText(serverRoot_ + "/readme.txt"), "hello from the server\n");
    EXPECT_EQ(Names(Path("")), (std::set<std::string>{"readme.txt", "sub"}));
}

TEST_F(FtpMount, RefusedLoginIsAnErrorOfTheCall) {
    Serve();
    dos::SetFTPMountLogin({"alice", "127.0.0.1", ULONG(server_.Port()), "wrong", 10});
    auto lock = std::make_shared<LONG>(-1);
    auto open = std::make_shared<LONG>(-1);
    const std::string drawer = Path("alice@"), file = Path("alice@", "readme.txt");
    ASSERT_TRUE(Background([=] {
                    if (!dos::Lock(drawer.c_str(), dos::SHARED_LOCK)) *lock = dos::IoErr();
                    if (!dos::Open(file.c_str(), dos::MODE_OLDFILE)) *open = dos::IoErr();
                }).Returns());
    EXPECT_EQ(*lock, dos::ERROR_LOGIN_REFUSED);
    EXPECT_EQ(*open, dos::ERROR_LOGIN_REFUSED);
    EXPECT_EQ(dos::Lock(Path("nobody@").c_str(), dos::SHARED_LOCK), ZERO);
}

// The calls that follow a refused login closely (a look, then a listing, as
// opening a drawer makes them) are refused without logging in again: a
// server that waits seconds before each refusal is told once. Another
// password is tried at once.
TEST_F(FtpMount, ARefusedLoginIsNotTriedAgainByTheCallsRightAfterIt) {
    const std::string log = tmp_ + "/commands";
    Serve(0, 10, log);
    auto logins = [&log] {
        std::ifstream in(log);
        int count = 0;
        for (std::string command; std::getline(in, command);) count += command == "PASS";
        return count;
    };
    dos::SetFTPMountLogin({"alice", "127.0.0.1", ULONG(server_.Port()), "wrong", 10});
    EXPECT_EQ(dos::Lock(Path("alice@").c_str(), dos::SHARED_LOCK), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_LOGIN_REFUSED);
    EXPECT_EQ(Examine(Path("alice@", "sub")).FileSize, dos::ERROR_LOGIN_REFUSED);
    EXPECT_EQ(dos::ObtainDirContextTags({{dos::EX_StringNameInput, Path("alice@", "sub").c_str()}}), nullptr);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_LOGIN_REFUSED);
    EXPECT_EQ(dos::Open(Path("alice@", "readme.txt").c_str(), dos::MODE_OLDFILE), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_LOGIN_REFUSED);
    EXPECT_FALSE(WriteAll(Path("alice@", "new.txt"), "x"));
    EXPECT_EQ(logins(), 1);
    EXPECT_EQ(dos::FTPMountFailureText(Path("alice@")), "alice@127.0.0.1," + std::to_string(server_.Port()) +
                                                            ": login refused by the server\n\n530 Authentication failed.");

    dos::SetFTPMountLogin({"alice", "127.0.0.1", ULONG(server_.Port()), "secret", 10});
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"readme.txt", "sub"}));
    EXPECT_EQ(logins(), 2);
    EXPECT_FALSE(fs::exists(serverRoot_ + "/new.txt"));
}

// A refused login and an unreachable server are told apart, each with the
// site's name, and the refusal with the server's own answer; a password handed
// over reaches the server.
TEST_F(FtpMount, AFailedLoginIsToldWithTheSiteAndTheServersAnswer) {
    Serve();
    dos::SetFTPMountLogin({"alice", "127.0.0.1", ULONG(server_.Port()), "", 10, "Loopback"});
    EXPECT_EQ(dos::Lock(Path("alice@").c_str(), dos::SHARED_LOCK), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_LOGIN_REFUSED);
    EXPECT_EQ(dos::FTPMountFailureText(Path("alice@", "sub")),
              "Loopback: login refused by the server\n\n530 Authentication failed.");

    dos::SetFTPMountLogin({"alice", "127.0.0.1", ULONG(server_.Port()), "secret", 10, "Loopback"});
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"readme.txt", "sub"}));
    EXPECT_EQ(dos::FTPMountFailureText(Path("alice@")), "") << "a success forgets the failure";

    EXPECT_EQ(dos::Lock("FTPMount:127.0.0.1,1", dos::SHARED_LOCK), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_SERVER_UNREACHABLE);
    EXPECT_EQ(dos::FTPMountFailureText("FTPMount:127.0.0.1,1/x"), "127.0.0.1,1: the server cannot be reached");
    for (const char* port : {"0", "65536"}) {
        EXPECT_EQ(dos::Lock((std::string("FTPMount:127.0.0.1,") + port).c_str(), dos::SHARED_LOCK), ZERO);
        EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND) << port;
    }
}

// "." and ".." are names of no AmigaDOS path, and a name with control
// characters could carry a command of its own to the server; a site with a
// port or host no server has is none. Every call refuses them before
// anything is sent, so no path leaves the drawer it names.
TEST_F(FtpMount, MalformedNamesAreRefusedByEveryCallNotSent) {
    const std::string log = tmp_ + "/commands";
    Serve(0, 10, log);
    const struct {
        std::string name;
        LONG error;
    } names[] = {
        {Path("alice@", "sub/.."), dos::ERROR_INVALID_COMPONENT_NAME},
        {Path("alice@", "sub/../readme.txt"), dos::ERROR_INVALID_COMPONENT_NAME},
        {Path("alice@", "./readme.txt"), dos::ERROR_INVALID_COMPONENT_NAME},
        {Path("alice@", "sub/./inner.txt"), dos::ERROR_INVALID_COMPONENT_NAME},
        {Path("alice@", "new\r\nDELE readme.txt"), dos::ERROR_INVALID_COMPONENT_NAME},
        {Path("alice@", "sub/rub\x7Fout"), dos::ERROR_INVALID_COMPONENT_NAME},
        {"FTPMount:alice@127.0.0.1,0/readme.txt", dos::ERROR_OBJECT_NOT_FOUND},
        {"FTPMount:alice@bad host/readme.txt", dos::ERROR_OBJECT_NOT_FOUND},
    };
    const std::string good = Path("alice@", "readme.txt");
    const struct {
        const char* call;
        std::function<bool(const char*)> succeeds;
    } calls[] = {
        {"Lock", [](const char* n) { return Released(dos::Lock(n, dos::SHARED_LOCK)); }},
        {"Examine", [this](const char* n) { return Examine(n).Type >= 0; }},
        {"ObtainDirContext",
         [](const char* n) {
             dos::DirContext* ctx = dos::ObtainDirContextTags({{dos::EX_StringNameInput, n}});
             if (ctx) dos::ReleaseDirContext(ctx);
             return ctx != nullptr;
         }},
        {"Open to read", [](const char* n) { return Closed(dos::Open(n, dos::MODE_OLDFILE)); }},
        {"Open new", [](const char* n) { return Closed(dos::Open(n, dos::MODE_NEWFILE)); }},
        {"Open to update", [](const char* n) { return Closed(dos::Open(n, dos::MODE_READWRITE)); }},
        {"OpenReplacement", [](const char* n) { return Closed(dos::OpenReplacement(n, TRUE, nullptr)); }},
        {"DeleteFile", [](const char* n) { return dos::DeleteFile(n) != FALSE; }},
        {"Rename from", [&good](const char* n) { return dos::Rename(n, good.c_str()) != FALSE; }},
        {"Rename to", [&good](const char* n) { return dos::Rename(good.c_str(), n) != FALSE; }},
        {"CreateDir", [](const char* n) { return Released(dos::CreateDir(n)); }},
        {"SetFileDate",
         [](const char* n) {
             const struct dos::DateStamp date {};
             return dos::SetFileDate(n, &date) != FALSE;
         }},
        {"SetProtection", [](const char* n) { return dos::SetProtection(n, 0) != FALSE; }},
        {"SetComment", [](const char* n) { return dos::SetComment(n, "") != FALSE; }},
        {"GetDiskInfo",
         [](const char* n) {
             dos::InfoData info;
             return dos::GetDiskInfoTags({{dos::GDI_StringNameInput, n}, {dos::GDI_InfoData, &info}}) != FALSE;
         }},
    };
    for (const auto& n : names)
        for (const auto& c : calls) {
            SCOPED_TRACE(std::string(c.call) + " of " + n.name);
            EXPECT_FALSE(c.succeeds(n.name.c_str()));
            EXPECT_EQ(dos::IoErr(), n.error);
        }
    EXPECT_EQ(HostText(log), "") << "a command went to the server";
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"readme.txt", "sub"}));
    EXPECT_EQ(HostText(serverRoot_ + "/readme.txt"), "hello from the server\n");
    // The parent is the Amiga one: an empty part.
    EXPECT_EQ(ReadAll(Path("alice@", "sub//readme.txt")), "hello from the server\n");
}

// A server without room says so with 452 or 552: the disk is full, never
// write protected; the old file stays.
TEST_F(FtpMount, NoRoomOnTheServerIsADiskFull) {
    fs::create_directories(serverRoot_ + "/full");
    std::ofstream(serverRoot_ + "/full/old.txt") << "old";
    Serve();
    EXPECT_FALSE(WriteAll(Path("alice@", "full/old.txt"), "new"));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_DISK_FULL);
    BPTR file = dos::OpenReplacement(Path("alice@", "full/new.txt").c_str(), TRUE, nullptr);
    ASSERT_NE(file, ZERO) << dos::IoErr();
    ASSERT_EQ(dos::Write(file, "new", 3), 3);
    EXPECT_FALSE(dos::CommitReplacement(file));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_DISK_FULL);
    EXPECT_EQ(dos::CreateDir(Path("alice@", "full/drawer").c_str()), ZERO);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_DISK_FULL);
    EXPECT_EQ(HostText(serverRoot_ + "/full/old.txt"), "old");
    EXPECT_EQ(Names(Path("alice@", "full")), (std::set<std::string>{"old.txt"}));
}

// A local file that cannot be read must not pass for stored.
TEST_F(FtpMount, AStoreWhoseLocalFileCannotBeReadFailsAndLeavesNothing) {
    Serve();
    const std::string local = serverRoot_ + "/../unreadable.bin";
    std::ofstream(local, std::ios::binary) << std::string(70000, 'x');
    const int fd = ::open(local.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const dos::detail::FtpSite site{"127.0.0.1", ULONG(server_.Port()), "alice", "secret", 10, ""};
    EXPECT_NE(dos::detail::FtpStore(site, "stored.bin", fd), 0);
    ::close(fd);
    for (const auto& e : fs::directory_iterator(serverRoot_))
        EXPECT_EQ(e.path().filename().string().find("stored"), std::string::npos) << e.path();
}

// Upload temporaries are never listed; one left by a process of this machine
// that has ended goes when its drawer is read, one that may still be written
// (by this process, or on another machine) stays.
// Blanks and the signs a URL gives meaning to ("#", "%", "?") are part of
// the names they are in, for every call.
TEST_F(FtpMount, NamesWithBlanksAndURLSignsAreTakenWhole) {
    fs::create_directories(serverRoot_ + "/with space");
    std::ofstream(serverRoot_ + "/with space/odd #1 %41?.txt") << "odd";
    Serve();
    EXPECT_EQ(Names(Path("alice@", "with space")), (std::set<std::string>{"odd #1 %41?.txt"}));
    EXPECT_EQ(ReadAll(Path("alice@", "with space/odd #1 %41?.txt")), "odd");
    EXPECT_EQ(Examine(Path("alice@", "with space/odd #1 %41?.txt")).FileSize, 3);
    ASSERT_TRUE(WriteAll(Path("alice@", "with space/new #2%.txt"), "new")) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/with space/new #2%.txt"), "new");
    ASSERT_TRUE(dos::Rename(Path("alice@", "with space/new #2%.txt").c_str(),
                            Path("alice@", "with space/re named?.txt").c_str()))
        << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/with space/re named?.txt"), "new");
    ASSERT_TRUE(dos::DeleteFile(Path("alice@", "with space/odd #1 %41?.txt").c_str())) << dos::IoErr();
    const BPTR made = dos::CreateDir(Path("alice@", "with space/drawer %25").c_str());
    EXPECT_TRUE(Released(made)) << dos::IoErr();
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(serverRoot_ + "/with space")) left.insert(e.path().filename());
    EXPECT_EQ(left, (std::set<std::string>{"re named?.txt", "drawer %25"}));
}

// A file of a site is read through a copy in T:; when T: can take none,
// the read fails and says why.
TEST_F(FtpMount, AReadWithNoPlaceForItsCopyFailsAndSaysWhy) {
    Serve();
    std::string t;
    ASSERT_TRUE(dos::AmigaToHostPath("T:", t));
    fs::rename(t, t + ".away");
    std::ofstream(t) << "no drawer";
    dos::SetIoErr(0);
    const BPTR file = dos::Open(Path("alice@", "readme.txt").c_str(), dos::MODE_OLDFILE);
    const LONG error = dos::IoErr();
    fs::remove(t);
    fs::rename(t + ".away", t);
    EXPECT_FALSE(Closed(file));
    EXPECT_EQ(error, dos::ERROR_OBJECT_WRONG_TYPE);
    EXPECT_EQ(ReadAll(Path("alice@", "readme.txt")), "hello from the server\n");
}

TEST_F(FtpMount, LeftoverUploadTemporariesGoWhenTheirDrawerIsRead) {
    using dos::detail::WorkFileName;
    const dos::detail::WorkFileOwner self = dos::detail::ThisProcess();
    if (self.machine.empty()) GTEST_SKIP() << "the system keeps no machine id";
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    dos::detail::WorkFileOwner gone{self.machine, long(ended), self.started + 1};
    dos::detail::WorkFileOwner reused{self.machine, self.pid, self.started - 5};  // this number, an earlier process
    dos::detail::WorkFileOwner elsewhere{"0123456789abcdef", long(ended), self.started};
    dos::detail::WorkFileOwner untold{self.machine, long(ended), 0};  // a start that could not be told
    const std::string left = WorkFileName("big.bin", gone, 1), earlier = WorkFileName("big.bin", reused, 2),
                      running = WorkFileName("big.bin", self, 3), other = WorkFileName("big.bin", elsewhere, 4),
                      unsure = WorkFileName("big.bin", untold, 5);
    for (const std::string& name : {left, earlier, running, other, unsure})
        std::ofstream(serverRoot_ + "/sub/" + name) << "part";
    Serve();
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(Names(Path("alice@", "sub")), (std::set<std::string>{"inner.txt"}));
        EXPECT_FALSE(fs::exists(serverRoot_ + "/sub/" + left));
        EXPECT_FALSE(fs::exists(serverRoot_ + "/sub/" + earlier));
        EXPECT_TRUE(fs::exists(serverRoot_ + "/sub/" + running));
        EXPECT_TRUE(fs::exists(serverRoot_ + "/sub/" + other));
        EXPECT_TRUE(fs::exists(serverRoot_ + "/sub/" + unsure));
    }
    // An anonymous login that may not delete lists them no more than any.
    std::ofstream(serverRoot_ + "/sub/" + left) << "part";
    EXPECT_EQ(Names(Path("", "sub")), (std::set<std::string>{"inner.txt"}));
    EXPECT_TRUE(dos::detail::IsWorkFileName(dos::detail::WorkFileBeside("a/b.txt").substr(2)));
}

// A server that knows LIST but not MLSD or MLST is listed and examined
// with LIST.
TEST_F(FtpMount, AServerWithoutMachineListingsIsListedWithList) {
    Serve();
    dos::SetFTPMountLogin({"plain", "127.0.0.1", ULONG(server_.Port()), "plain", 10});
    EXPECT_EQ(Names(Path("plain@")), (std::set<std::string>{"readme.txt", "sub"}));
    EXPECT_EQ(Names(Path("plain@", "sub")), (std::set<std::string>{"inner.txt"}));
    EXPECT_EQ(ReadAll(Path("plain@", "sub/inner.txt")), "inner");
}

// A drawer the server lists but refuses to list itself is there, and read
// protected; one it does not list is not there.
TEST_F(FtpMount, ARefusedListingIsAReadProtectedDrawer) {
    fs::create_directories(serverRoot_ + "/private");
    std::ofstream(serverRoot_ + "/private/hidden.txt") << "hidden";
    Serve();
    BPTR lock = dos::Lock(Path("alice@", "private").c_str(), dos::SHARED_LOCK);
    EXPECT_NE(lock, ZERO) << dos::IoErr();
    dos::UnLock(lock);
    EXPECT_EQ(dos::ObtainDirContextTags({{dos::EX_StringNameInput, Path("alice@", "private").c_str()}}), nullptr);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_READ_PROTECTED);
    EXPECT_EQ(dos::ObtainDirContextTags({{dos::EX_StringNameInput, Path("alice@", "missing").c_str()}}), nullptr);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_EQ(Names(Path("alice@", "sub")), (std::set<std::string>{"inner.txt"}));
}

TEST_F(FtpMount, HostIconsAreTheRootAndGiveTheirLogin) {
    Serve();
    dos::UnLock(dos::CreateDir("SYS:FTPMount"));
    dos::UnLock(dos::CreateDir("SYS:FTPMount/Hosts"));
    ASSERT_TRUE(dos::AssignLock("FTPMountDir", dos::Lock("SYS:FTPMount", dos::SHARED_LOCK)));
    std::string host = "HOST=127.0.0.1", port = "PORT=" + std::to_string(server_.Port()), user = "USER=alice",
                password = "PASSWORDCRYPT=secret", timeout = "TIMEOUT=5";
    char* types[] = {host.data(), port.data(), user.data(), password.data(), timeout.data(), nullptr};
    icon::DiskObject* obj = icon::NewDiskObject(icon::WBPROJECT);
    obj->do_ToolTypes = types;
    ASSERT_TRUE(icon::PutDiskObject("FTPMountDir:Hosts/Loopback", obj)) << dos::IoErr();
    obj->do_ToolTypes = nullptr;
    icon::FreeDiskObject(obj);

    // Only icons whose names can be a site's are sites.
    for (const char* other : {"notes.txt", "user@host.info", "host,21.info", ".info"})
        ASSERT_TRUE(WriteAll(std::string("FTPMountDir:Hosts/") + other, "not an icon")) << other;
    dos::UnLock(dos::CreateDir("FTPMountDir:Hosts/Drawer.info"));
    EXPECT_EQ(Names("FTPMount:"), (std::set<std::string>{"Loopback"}));
    dos::DirContext* ctx = dos::ObtainDirContextTags({{dos::EX_StringNameInput, "FTPMount:"}});
    ASSERT_NE(ctx, nullptr) << dos::IoErr();
    dos::ExamineData* site = dos::ExamineDir(ctx);
    ASSERT_NE(site, nullptr) << dos::IoErr();
    EXPECT_EQ(site->Type & dos::FSO_TYPE_MASK, dos::FSO_TYPE_DIRECTORY) << "a site is a drawer";
    dos::ReleaseDirContext(ctx);
    EXPECT_EQ(Names("FTPMount:Loopback/sub"), (std::set<std::string>{"inner.txt"}));
    ASSERT_TRUE(WriteAll("FTPMount:Loopback/sub/by-icon.txt", "icon")) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/sub/by-icon.txt"), "icon");
    // Paths naming the icon's host (and user) find its login there, its
    // port too when they give none, as opening a host entry makes them.
    dos::CloseFTPMountConnections();
    for (const char* site : {"@127.0.0.1", "alice@127.0.0.1"}) {
        EXPECT_EQ(Names(std::string("FTPMount:") + site + "/sub"),
                  (std::set<std::string>{"inner.txt", "by-icon.txt"}))
            << site;
    }
    EXPECT_TRUE(WriteAll(Path("@", "sub/by-icon.txt"), "again")) << dos::IoErr();
    // The icon's wait for the server holds on every path that finds it.
    for (const char* siteText : {"Loopback", "@127.0.0.1"}) {
        dos::detail::FtpSite site;
        ASSERT_EQ(dos::detail::SiteOf(siteText, site), 0) << siteText;
        EXPECT_EQ(site.timeout, 5) << siteText;
    }
    // A login handed over without its password takes the icon's.
    dos::SetFTPMountLogin({"alice", "127.0.0.1", ULONG(server_.Port()), "", 10});
    dos::CloseFTPMountConnections();
    EXPECT_EQ(Names("FTPMount:alice@127.0.0.1/sub"), (std::set<std::string>{"inner.txt", "by-icon.txt"}))
        << dos::IoErr();

    // A port no server can have is none: the icon's login goes to port 21.
    for (const char* given : {"PORT=0", "PORT=65536"}) {
        std::string zeroPort = given;
        char* zeroTypes[] = {host.data(), zeroPort.data(), nullptr};
        icon::DiskObject* zero = icon::NewDiskObject(icon::WBPROJECT);
        zero->do_ToolTypes = zeroTypes;
        ASSERT_TRUE(icon::PutDiskObject("FTPMountDir:Hosts/Zero", zero)) << dos::IoErr();
        zero->do_ToolTypes = nullptr;
        icon::FreeDiskObject(zero);
        dos::detail::FtpSite site;
        ASSERT_EQ(dos::detail::SiteOf("Zero", site), 0) << given;
        EXPECT_EQ(site.port, 21u) << given;
        EXPECT_EQ(site.timeout, dos::FTPMOUNT_DEFAULT_TIMEOUT) << "an icon without TIMEOUT waits the usual time";
    }
}

// The handler is a device process entry as any file system's: its port,
// and no directory for an "FTPMount:" path, whose part after the colon then
// names the object; a name relative to a drawer on it gets that drawer.
TEST_F(FtpMount, DeviceProcessEntryStandsForTheHandler) {
    Serve();
    const std::string site = Path("alice@").substr(std::string("FTPMount:").size());
    dos::DevProc* dp = dos::GetDeviceProc(Path("alice@", "sub").c_str(), nullptr);
    ASSERT_NE(dp, nullptr) << dos::IoErr();
    EXPECT_NE(dp->dvp_Port, ZERO);
    EXPECT_EQ(dp->dvp_Lock, ZERO);
    const BPTR oldPort = dos::SetFileSysPort(dp->dvp_Port);
    const BPTR oldDir = dos::SetCurrentDir(dp->dvp_Lock);
    BPTR lock = dos::Lock((site + "/sub").c_str(), dos::SHARED_LOCK);
    dos::SetCurrentDir(oldDir);
    dos::SetFileSysPort(oldPort);
    ASSERT_NE(lock, ZERO) << dos::IoErr();
    EXPECT_EQ(Name(lock), Path("alice@", "sub"));
    EXPECT_EQ(dos::GetDeviceProc(nullptr, dp), nullptr) << "one directory";
    EXPECT_EQ(dos::IoErr(), dos::ERROR_NO_MORE_ENTRIES);

    const BPTR old = dos::CurrentDir(lock);
    dp = dos::GetDeviceProc("inner.txt", nullptr);
    ASSERT_NE(dp, nullptr) << dos::IoErr();
    EXPECT_EQ(Name(dp->dvp_Lock), Path("alice@", "sub"));
    dos::FreeDeviceProc(dp);
    dp = dos::GetDeviceProc(":readme.txt", nullptr);
    ASSERT_NE(dp, nullptr) << dos::IoErr();
    EXPECT_EQ(Name(dp->dvp_Lock), Path("alice@")) << "the site is the volume";
    dos::FreeDeviceProc(dp);
    dos::CurrentDir(old);
    dos::UnLock(lock);
}

// With a drawer on FTPMount as the current directory, names without a
// device are taken in it, "/" going up and ":" to the site's root.
TEST_F(FtpMount, RelativeNamesUnderAnFTPMountDrawer) {
    Serve();
    BPTR sub = dos::Lock(Path("alice@", "sub").c_str(), dos::SHARED_LOCK);
    ASSERT_NE(sub, ZERO) << dos::IoErr();
    const BPTR old = dos::CurrentDir(sub);
    auto lockName = [&](const char* name) {
        BPTR lock = dos::Lock(name, dos::SHARED_LOCK);
        if (!lock) return "<fail " + std::to_string(dos::IoErr()) + ">";
        std::string text = Name(lock);
        dos::UnLock(lock);
        return text;
    };
    EXPECT_EQ(lockName("inner.txt"), Path("alice@", "sub/inner.txt"));
    EXPECT_EQ(lockName(""), Path("alice@", "sub"));
    EXPECT_EQ(lockName("/readme.txt"), Path("alice@", "readme.txt"));
    EXPECT_EQ(lockName(":sub"), Path("alice@", "sub"));
    EXPECT_EQ(lockName("//x"), "<fail 205>") << "nothing above the site's root";
    EXPECT_EQ(ReadAll("inner.txt"), "inner");
    EXPECT_EQ(Examine("/readme.txt").FileSize, 22);
    char name[256];
    ASSERT_TRUE(dos::NameFromLock(ZERO, name, sizeof name));
    EXPECT_EQ(std::string(name), Path("alice@", "sub")) << "ZERO stands for the current directory";
    EXPECT_EQ(Examine(dos::EX_FileLockInput, ZERO).Name, "sub");
    BPTR up = dos::ParentDir(ZERO);
    EXPECT_EQ(Name(up), Path("alice@"));
    dos::UnLock(up);

    ASSERT_TRUE(WriteAll("written.txt", "relative")) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/sub/written.txt"), "relative");
    EXPECT_TRUE(dos::Rename("written.txt", "/moved.txt")) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/moved.txt"), "relative");
    BPTR made = dos::CreateDir("made");
    ASSERT_NE(made, ZERO) << dos::IoErr();
    dos::UnLock(made);
    EXPECT_TRUE(fs::is_directory(serverRoot_ + "/sub/made"));
    EXPECT_TRUE(dos::DeleteFile("made")) << dos::IoErr();
    EXPECT_TRUE(dos::DeleteFile(":moved.txt")) << dos::IoErr();
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"readme.txt", "sub"}));

    // A local current directory leaves such names local again.
    dos::CurrentDir(old);
    EXPECT_EQ(dos::Lock("inner.txt", dos::SHARED_LOCK), ZERO);
    dos::UnLock(sub);
}

// An open file is examined by its handle: the server's facts, the size of
// what the handle holds (a file being written is not on the server yet).
TEST_F(FtpMount, OpenFilesAreExaminedByTheirHandles) {
    Serve();
    BPTR in = dos::Open(Path("", "readme.txt").c_str(), dos::MODE_OLDFILE);
    ASSERT_NE(in, ZERO) << dos::IoErr();
    Facts f = Examine(dos::EX_FileHandleInput, in);
    EXPECT_EQ(f.Type, dos::FSO_TYPE_FILE);
    EXPECT_EQ(f.FileSize, 22);
    EXPECT_EQ(f.Name, "readme.txt");
    dos::Close(in);

    BPTR out = dos::Open(Path("alice@", "sub/growing.txt").c_str(), dos::MODE_NEWFILE);
    ASSERT_NE(out, ZERO) << dos::IoErr();
    ASSERT_EQ(dos::Write(out, "12345", 5), 5);
    f = Examine(dos::EX_FileHandleInput, out);
    EXPECT_EQ(f.Type, dos::FSO_TYPE_FILE);
    EXPECT_EQ(f.FileSize, 5);
    EXPECT_EQ(f.Name, "growing.txt");
    struct dos::DateStamp today {};
    dos::DateStamp(&today);
    EXPECT_NEAR(f.Days, today.ds_Days, 1) << "a file being written is dated now";
    EXPECT_TRUE(dos::Close(out)) << dos::IoErr();
    EXPECT_EQ(Examine(Path("alice@", "sub/growing.txt")).FileSize, 5);
}

// Protection bits show what the login may do and the owner's mode; the
// mode is set where the server takes SITE CHMOD; comments and links are
// refused cleanly, having no comment is granted.
TEST_F(FtpMount, ProtectionCommentsAndLinksAsFarAsTheServerGoes) {
    fs::permissions(serverRoot_ + "/readme.txt", fs::perms(0644));
    Serve();
    constexpr ULONG kRWED = dos::FIBF_READ | dos::FIBF_WRITE | dos::FIBF_EXECUTE | dos::FIBF_DELETE;
    EXPECT_EQ(Examine(Path("alice@", "readme.txt")).Protection & kRWED, dos::FIBF_EXECUTE);
    EXPECT_EQ(Examine(Path("", "readme.txt")).Protection & kRWED,
              dos::FIBF_EXECUTE | dos::FIBF_WRITE | dos::FIBF_DELETE)
        << "anonymous may only read";

    EXPECT_TRUE(dos::SetProtection(Path("alice@", "readme.txt").c_str(), dos::FIBF_WRITE | dos::FIBF_EXECUTE))
        << dos::IoErr();
    EXPECT_EQ(fs::status(serverRoot_ + "/readme.txt").permissions() & fs::perms::owner_all, fs::perms::owner_read);
    EXPECT_EQ(Examine(Path("alice@", "readme.txt")).Protection & kRWED, dos::FIBF_WRITE | dos::FIBF_EXECUTE)
        << "seen at once: the kept listing was dropped";
    EXPECT_FALSE(dos::SetProtection(Path("reader@", "readme.txt").c_str(), 0));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_WRITE_PROTECTED);
    EXPECT_EQ(fs::status(serverRoot_ + "/readme.txt").permissions() & fs::perms::owner_all, fs::perms::owner_read);

    EXPECT_FALSE(dos::SetComment(Path("alice@", "readme.txt").c_str(), "a note"));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_ACTION_NOT_KNOWN);
    EXPECT_TRUE(dos::SetComment(Path("alice@", "readme.txt").c_str(), "")) << dos::IoErr();
    EXPECT_FALSE(dos::SetComment(Path("alice@", "missing").c_str(), ""));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_FALSE(dos::SetProtection(Path("alice@", "missing").c_str(), 0));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_FALSE(dos::MakeLink(Path("alice@", "link").c_str(), reinterpret_cast<IPTR>("readme.txt"), dos::LINK_SOFT));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_ACTION_NOT_KNOWN);
}

// A site has no sizes to tell: no blocks, a block size, a type of its own;
// the handler's root holds no files.
TEST_F(FtpMount, DiskFactsOfASite) {
    Serve();
    dos::InfoData info;
    info.id_NumBlocks = 99;
    ASSERT_TRUE(dos::GetDiskInfoTags({{dos::GDI_StringNameInput, Path("alice@", "sub").c_str()}, {dos::GDI_InfoData, &info}}))
        << dos::IoErr();
    EXPECT_EQ(info.id_NumBlocks, 0u);
    EXPECT_EQ(info.id_NumBlocksUsed, 0u);
    EXPECT_GT(info.id_BytesPerBlock, 0u);
    EXPECT_EQ(info.id_DiskType, dos::MakeDiskType('F', 'T', 'P', 0));
    EXPECT_EQ(info.id_DiskState, dos::ID_VALIDATED);

    BPTR lock = dos::Lock("FTPMount:", dos::SHARED_LOCK);
    ASSERT_NE(lock, ZERO);
    ASSERT_TRUE(dos::Info(lock, &info)) << dos::IoErr();
    EXPECT_EQ(info.id_DiskState, dos::ID_WRITE_PROTECTED);
    dos::UnLock(lock);
    BPTR file = dos::Open(Path("", "readme.txt").c_str(), dos::MODE_OLDFILE);
    ASSERT_NE(file, ZERO);
    EXPECT_TRUE(dos::GetDiskInfoTags({{dos::GDI_FileHandleInput, file}, {dos::GDI_InfoData, &info}})) << dos::IoErr();
    dos::Close(file);
    EXPECT_FALSE(dos::GetDiskInfoTags({{dos::GDI_StringNameInput, Path("", "missing").c_str()}, {dos::GDI_InfoData, &info}}));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
}

// A drawer's listing answers the readings and look-ups after it (a change on
// the server behind the handler's back is not listed) until a change through
// the handler in that drawer; a change elsewhere, or another login, lists anew.
TEST_F(FtpMount, ListingsAreKeptUntilAChangeThroughTheHandler) {
    dos::detail::SetFtpListingLife(std::chrono::hours(1));
    Serve();
    const std::set<std::string> before{"inner.txt"};
    EXPECT_EQ(Names(Path("alice@", "sub")), before);
    std::ofstream(serverRoot_ + "/sub/behind.txt") << "x";
    EXPECT_EQ(Names(Path("alice@", "sub")), before);
    EXPECT_EQ(Examine(Path("alice@", "sub/inner.txt")).FileSize, 5);
    EXPECT_EQ(Names(Path("", "sub")), (std::set<std::string>{"inner.txt", "behind.txt"})) << "another login";

    ASSERT_TRUE(WriteAll(Path("alice@", "elsewhere.txt"), "x"));
    EXPECT_EQ(Names(Path("alice@", "sub")), before) << "a change in another drawer";
    ASSERT_TRUE(WriteAll(Path("alice@", "sub/through.txt"), "x"));
    EXPECT_EQ(Names(Path("alice@", "sub")), (std::set<std::string>{"inner.txt", "behind.txt", "through.txt"}));

    dos::detail::SetFtpListingLife(std::chrono::milliseconds(0));
    std::ofstream(serverRoot_ + "/sub/later.txt") << "x";
    EXPECT_EQ(Examine(Path("alice@", "sub/later.txt")).FileSize, 1) << "nothing kept";
}

// A drawer made on the server just after its parent was listed (by another
// client, or by the user beside this program) is found at once: a name
// missing from a kept listing is asked of the server before it is called
// missing, and the listing that missed it is made anew.
TEST_F(FtpMount, ANameMissingFromAKeptListingIsAskedOfTheServer) {
    dos::detail::SetFtpListingLife(std::chrono::hours(1));
    Serve();
    dos::SetFTPMountLogin({"plain", "127.0.0.1", ULONG(server_.Port()), "plain", 10});
    for (const char* login : {"alice@", "plain@"}) {  // asked with MLST, and by listing anew without it
        const std::string made = std::string("made-by-") + (login[0] == 'a' ? "alice" : "plain");
        const std::set<std::string> listed = Names(Path(login));
        fs::create_directories(serverRoot_ + "/" + made);
        std::ofstream(serverRoot_ + "/" + made + "/in.txt") << "in";
        BPTR lock = dos::Lock(Path(login, made).c_str(), dos::SHARED_LOCK);
        EXPECT_NE(lock, ZERO) << login << " IoErr " << dos::IoErr();
        dos::UnLock(lock);
        EXPECT_EQ(Examine(Path(login, made)).Type, LONG(dos::FSO_TYPE_DIRECTORY)) << login;
        EXPECT_EQ(Names(Path(login, made)), (std::set<std::string>{"in.txt"})) << login;
        EXPECT_TRUE(Names(Path(login)).count(made)) << login << ": the parent listed anew";
        EXPECT_EQ(Examine(Path(login, "never-made")).FileSize, dos::ERROR_OBJECT_NOT_FOUND) << login;
        EXPECT_EQ(dos::Lock(Path(login, "never-made/deeper").c_str(), dos::SHARED_LOCK), ZERO) << login;
        EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND) << login;
        EXPECT_FALSE(listed.count(made));
    }
}

// A drawer renamed through the handler takes the kept listings of the
// drawers below it along: one made again under the old name is listed anew.
TEST_F(FtpMount, ARenamedDrawerDropsTheKeptListingsBelowIt) {
    dos::detail::SetFtpListingLife(std::chrono::hours(1));
    fs::create_directories(serverRoot_ + "/top/low");
    std::ofstream(serverRoot_ + "/top/low/old.txt") << "x";
    Serve();
    EXPECT_EQ(Names(Path("alice@", "top/low")), (std::set<std::string>{"old.txt"}));
    ASSERT_TRUE(dos::Rename(Path("alice@", "top").c_str(), Path("alice@", "moved").c_str())) << dos::IoErr();
    fs::create_directories(serverRoot_ + "/top/low");
    std::ofstream(serverRoot_ + "/top/low/new.txt") << "y";
    EXPECT_EQ(Names(Path("alice@", "top/low")), (std::set<std::string>{"new.txt"}));
    EXPECT_EQ(Names(Path("alice@", "moved/low")), (std::set<std::string>{"old.txt"}));
}

// A copy of many files into a large drawer: each file stored is written
// into the kept listing, so the drawer is listed once, not again for every
// file; a name another client put there between two files is still found.
TEST_F(FtpMount, StoresIntoALargeDrawerListItOnceAndStillSeeOthers) {
    dos::detail::SetFtpListingLife(std::chrono::hours(1));
    fs::create_directories(serverRoot_ + "/big");
    for (int i = 0; i < 500; ++i) std::ofstream(serverRoot_ + "/big/old" + std::to_string(i)) << "old";
    const std::string log = tmp_ + "/commands.log";
    Serve(0, 10, log);
    auto listings = [&log] {
        std::ifstream in(log);
        int count = 0;
        for (std::string command; std::getline(in, command);)
            count += command == "LIST" || command == "MLSD" || command == "NLST";
        return count;
    };
    // As the copier stores a file: replace or not, write, commit.
    auto store = [this](const std::string& name, BOOL mayReplace, BOOL& replacing) {
        replacing = !mayReplace;
        BPTR out = dos::OpenReplacement(Path("alice@", "big/" + name).c_str(), mayReplace, &replacing);
        if (!out) return false;
        const std::string data = "new " + name;
        const bool written = dos::Write(out, data.data(), LONG(data.size())) == LONG(data.size());
        if (!written) return dos::Close(out), false;
        return dos::CommitReplacement(out) != FALSE;
    };
    ASSERT_EQ(Names(Path("alice@", "big")).size(), 500u);
    BOOL replacing = FALSE;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(store("new" + std::to_string(i), FALSE, replacing)) << i << " IoErr " << dos::IoErr();
        EXPECT_FALSE(replacing);
    }
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(store("old" + std::to_string(i), TRUE, replacing)) << i << " IoErr " << dos::IoErr();
        EXPECT_TRUE(replacing);
    }
    EXPECT_EQ(listings(), 1);
    EXPECT_EQ(HostText(serverRoot_ + "/big/new42"), "new new42");
    EXPECT_EQ(HostText(serverRoot_ + "/big/old7"), "new old7");
    EXPECT_EQ(Examine(Path("alice@", "big/new42")).FileSize, 9);
    EXPECT_EQ(Examine(Path("alice@", "big/old7")).FileSize, 8);
    EXPECT_EQ(Examine(Path("alice@", "big/missing")).FileSize, dos::ERROR_OBJECT_NOT_FOUND);

    std::ofstream(serverRoot_ + "/big/theirs.txt") << "theirs";
    EXPECT_FALSE(store("theirs.txt", FALSE, replacing));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_EXISTS);
    EXPECT_EQ(HostText(serverRoot_ + "/big/theirs.txt"), "theirs");
    ASSERT_TRUE(store("new100", FALSE, replacing));
    std::ofstream(serverRoot_ + "/big/other.txt") << "other";
    EXPECT_EQ(Examine(Path("alice@", "big/other.txt")).FileSize, 5);
    ASSERT_TRUE(store("new101", FALSE, replacing));
    fs::remove(serverRoot_ + "/big/old30");
    ASSERT_TRUE(store("new102", FALSE, replacing));
    std::set<std::string> names = Names(Path("alice@", "big"));
    EXPECT_EQ(names.size(), 500u + 103 + 2 - 1);
    EXPECT_TRUE(names.count("theirs.txt") && names.count("other.txt") && !names.count("old30"))
        << "a drawer read after a store lists anew";
}

// A double-click runs WBRun on the file: one on a site, which has no host
// path, reaches the desktop's opener as a local copy under its own name.
TEST_F(FtpMount, WBRunHandsAFileOfASiteToTheOpenerAsALocalCopy) {
    Serve();
    const std::string opened = tmp_ + "/opened";
    const std::string opener = tmp_ + "/opener";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened << ".name'\ncat \"$1\" > '" << opened
                          << ".part' && mv '" << opened << ".part' '" << opened << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    setenv("ORVANE_COMMANDS", COMMANDS_DRAWER, 1);
    setenv("ORVANE_OPENER", opener.c_str(), 1);
    auto wbrun = [](const std::string& name) {
        BPTR in = dos::Open("NIL:", dos::MODE_OLDFILE);
        BPTR out = dos::Open("NIL:", dos::MODE_OLDFILE);
        const LONG rc = dos::SystemTags(("WBRun " + dos::QuoteArgument(name)).c_str(), dos::SYS_Input, in,
                                        dos::SYS_Output, out, utility::TAG_END);
        dos::Close(in);
        dos::Close(out);
        return rc;
    };
    EXPECT_EQ(wbrun(Path("", "readme.txt")), 0) << dos::IoErr();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(opened) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(HostText(opened), "hello from the server\n");
    const fs::path copy = HostText(opened + ".name");
    EXPECT_EQ(copy.filename(), "readme.txt");
    EXPECT_NE(copy.parent_path(), fs::path(serverRoot_));

    EXPECT_NE(wbrun(Path("", "missing.txt")), 0);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    unsetenv("ORVANE_OPENER");
    unsetenv("ORVANE_COMMANDS");
}

// A local copy that cannot be written whole (T: full) is a failure that
// leaves nothing behind, never a shorter file handed to the opener.
TEST_F(FtpMount, ALocalCopyNotWrittenWholeIsAFailure) {
    const std::string data = Bytes(300000, 19);
    std::ofstream(serverRoot_ + "/big.bin", std::ios::binary) << data;
    Serve();
    std::string whole;
    ASSERT_TRUE(dos::detail::FtpLocalCopy(Path("", "big.bin"), whole)) << dos::IoErr();
    EXPECT_EQ(HostText(whole), data);
    const fs::path temporaries = fs::path(whole).parent_path().parent_path();
    auto copies = [&temporaries] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(temporaries))
            if (e.path().filename().string().rfind("ftpmount-", 0) == 0) names.insert(e.path().filename());
        return names;
    };
    const std::set<std::string> before = copies();

    std::string cut;
    localCopyWrites = 0;
    const bool copied = dos::detail::FtpLocalCopy(Path("", "big.bin"), cut);
    const LONG error = dos::IoErr();
    localCopyWrites = -1;
    EXPECT_FALSE(copied) << "a cut copy was handed on: " << cut;
    EXPECT_EQ(error, dos::ERROR_DISK_FULL);
    EXPECT_EQ(copies(), before);
}

// The server stops answering in the middle of a transfer: the call fails
// within the site's time-out, and what was there before is whole.
TEST_F(FtpMount, StoppedServerFailsTheCallInItsTimeOut) {
    const std::string old = Bytes(2000000, 3);
    std::ofstream(serverRoot_ + "/keep.bin", std::ios::binary) << old;
    Serve(100000, 2);

    BPTR file = dos::Open(Path("alice@", "keep.bin").c_str(), dos::MODE_NEWFILE);
    ASSERT_NE(file, ZERO) << dos::IoErr();
    const std::string fresh = Bytes(2000000, 4);
    ASSERT_EQ(dos::Write(file, fresh.data(), LONG(fresh.size())), LONG(fresh.size()));
    auto closed = std::make_shared<BOOL>(TRUE);
    auto error = std::make_shared<LONG>(0);
    Background upload([=] {
        *closed = dos::Close(file);
        *error = dos::IoErr();
    });
    // Stopped once the upload has begun to arrive.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto arriving = [&] {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(serverRoot_, ec))
            if (e.path().extension() == ".part" && fs::file_size(e.path(), ec) > 0) return true;
        return false;
    };
    while (!arriving() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server_.Pause();
    ASSERT_TRUE(upload.Returns()) << "still waiting for the stopped server";
    EXPECT_FALSE(*closed);
    EXPECT_EQ(*error, dos::ERROR_CONNECTION_LOST);
    EXPECT_EQ(HostText(serverRoot_ + "/keep.bin"), old);

    // A read the server stops answering fails the same way.
    server_.Stop();
    Serve(100000, 2);
    auto failed = std::make_shared<LONG>(0);
    const std::string name = Path("alice@", "keep.bin");
    Background read([=] {
        BPTR in = dos::Open(name.c_str(), dos::MODE_OLDFILE);
        *failed = in ? 0 : dos::IoErr();
        char buf[65536];
        LONG n = 0;
        while (in && (n = dos::Read(in, buf, sizeof buf)) > 0) {}
        if (n < 0) *failed = dos::IoErr();
        if (in) dos::Close(in);
    });
    server_.Pause();
    ASSERT_TRUE(read.Returns()) << "still waiting for the stopped server";
    EXPECT_EQ(*failed, dos::ERROR_CONNECTION_LOST);
}

// Changes asked of a server that stopped answering, on names a kept listing
// still shows: each fails within the site's time-out, none is told as done.
TEST_F(FtpMount, ChangesOnAStoppedServerFailNotSucceed) {
    dos::detail::SetFtpListingLife(std::chrono::hours(1));
    Serve(0, 2);
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"readme.txt", "sub"}));
    server_.Pause();
    const std::string file = Path("alice@", "readme.txt"), moved = Path("alice@", "sub/moved.txt"),
                      made = Path("alice@", "made");
    const struct {
        const char* call;
        std::function<bool()> succeeds;
    } calls[] = {
        {"Rename into a drawer not listed", [=] { return dos::Rename(file.c_str(), moved.c_str()) != FALSE; }},
        {"DeleteFile", [=] { return dos::DeleteFile(file.c_str()) != FALSE; }},
        {"CreateDir", [=] { return Released(dos::CreateDir(made.c_str())); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.call);
        auto result = std::make_shared<std::pair<bool, LONG>>(true, 0);
        Background call([=, succeeds = c.succeeds] { *result = {succeeds(), dos::IoErr()}; });
        ASSERT_TRUE(call.Returns()) << "still waiting for the stopped server";
        EXPECT_FALSE(result->first);
        EXPECT_EQ(result->second, dos::ERROR_CONNECTION_LOST);
    }
    server_.Stop();
    EXPECT_EQ(HostText(serverRoot_ + "/readme.txt"), "hello from the server\n");
}

// A file requester closed while it reads a drawer of a site that stopped
// answering leaves the read behind; the program's end waits for that read
// (which uses the handler) to end instead of going while it runs.
TEST_F(FtpMount, TheEndWaitsForAReadARequesterLeftOnAStoppedSite) {
    Serve(0, 3);
    server_.Pause();
    { asl::detail::DrawerRead left(Path("alice@", "sub")); }
    Background end(asl::detail::EndStoppedDrawerReads);
    EXPECT_FALSE(end.Returns(std::chrono::seconds(1))) << "the read still runs";
    ASSERT_TRUE(end.Returns()) << "the read never ended";
}

// Large files move while the handle is used: a read gets the bytes as they
// arrive and a replacement sends them as they are written, so the caller
// shows the bytes going and can stop between them; whatever stops early
// leaves no partial file under the real name.
class FtpTransfers : public FtpMount {
protected:
    // A file the throttled server needs far longer to send than any test waits.
    static constexpr size_t kLarge = 6000000;
    static constexpr int kSlowRate = 40000;

    std::string PartFileOnServer() {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(serverRoot_, ec))
            if (e.path().extension() == ".part") return e.path().string();
        return "";
    }
    bool ArrivingOnServer(const std::string& host, uintmax_t atLeast) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::error_code ec;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string part = host.empty() ? PartFileOnServer() : host;
            if (!part.empty() && fs::exists(part, ec) && fs::file_size(part, ec) >= atLeast && !ec) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(FtpTransfers, AFileIsReadWhileItArrivesAndAnEarlyCloseStopsIt) {
    const std::string data = Bytes(kLarge, 7);
    std::ofstream(serverRoot_ + "/big.bin", std::ios::binary) << data;
    Serve(kSlowRate);
    dos::SetFTPMountLogin({"plain", "127.0.0.1", ULONG(server_.Port()), "plain", 10});
    // The size comes with the transfer, or from the listing where the server
    // tells none with it.
    for (const char* login : {"", "plain@"}) {
        SCOPED_TRACE(login);
        const std::string name = Path(login, "big.bin");
        auto head = std::make_shared<std::string>();
        auto size = std::make_shared<QUAD>(-1);
        Background firstBytes([=] {
            BPTR file = dos::Open(name.c_str(), dos::MODE_OLDFILE);
            if (!file) return;
            *size = dos::FileSizeWhenOpened(file);
            char buf[20000];
            const LONG n = dos::Read(file, buf, sizeof buf);
            if (n > 0) head->assign(buf, size_t(n));
            dos::Close(file);
        });
        ASSERT_TRUE(firstBytes.Returns()) << "the open waited for the whole file";
        EXPECT_EQ(*head, data.substr(0, 20000));
        EXPECT_EQ(*size, QUAD(data.size())) << "the size is known before the bytes are";
    }

    EXPECT_EQ(ReadAll(Path("", "readme.txt")), "hello from the server\n") << "the stopped transfer held up the login";
}

TEST_F(FtpTransfers, ReadingsAndSeeksWaitForTheBytesTheyNeed) {
    const std::string data = Bytes(1500000, 8);
    std::ofstream(serverRoot_ + "/mid.bin", std::ios::binary) << data;
    Serve(1000000);
    BPTR file = dos::Open(Path("", "mid.bin").c_str(), dos::MODE_OLDFILE);
    ASSERT_NE(file, ZERO) << dos::IoErr();
    EXPECT_EQ(dos::GetFileSize(file), QUAD(data.size()));
    ASSERT_TRUE(dos::ChangeFilePosition(file, 1200000, dos::OFFSET_BEGINNING)) << dos::IoErr();
    char buf[16];
    ASSERT_EQ(dos::Read(file, buf, sizeof buf), 16);
    EXPECT_EQ(std::string(buf, 16), data.substr(1200000, 16));
    ASSERT_TRUE(dos::ChangeFilePosition(file, -16, dos::OFFSET_END)) << dos::IoErr();
    ASSERT_EQ(dos::Read(file, buf, sizeof buf), 16);
    EXPECT_EQ(std::string(buf, 16), data.substr(data.size() - 16));
    EXPECT_EQ(dos::Read(file, buf, sizeof buf), 0);
    EXPECT_TRUE(dos::Close(file));
}

TEST_F(FtpTransfers, AServerLostWhileAFileArrivesFailsTheReadNotEndsIt) {
    std::ofstream(serverRoot_ + "/big.bin", std::ios::binary) << Bytes(kLarge, 9);
    Serve(kSlowRate);
    BPTR file = dos::Open(Path("", "big.bin").c_str(), dos::MODE_OLDFILE);
    ASSERT_NE(file, ZERO) << dos::IoErr();
    char buf[4096];
    ASSERT_GT(dos::Read(file, buf, sizeof buf), 0);
    server_.Stop();
    auto last = std::make_shared<LONG>(0);
    auto error = std::make_shared<LONG>(0);
    auto total = std::make_shared<QUAD>(sizeof buf);
    Background rest([=] {
        char more[65536];
        while ((*last = dos::Read(file, more, sizeof more)) > 0) *total += *last;
        *error = dos::IoErr();
    });
    ASSERT_TRUE(rest.Returns());
    EXPECT_EQ(*last, -1) << "a file cut short looked whole after " << *total << " bytes";
    EXPECT_EQ(*error, dos::ERROR_CONNECTION_LOST);
    dos::Close(file);
}

TEST_F(FtpTransfers, AReplacementIsSentWhileItIsWritten) {
    const std::string old = "the old file\n";
    std::ofstream(serverRoot_ + "/keep.bin", std::ios::binary) << old;
    Serve(1000000);
    const std::string data = Bytes(kLarge, 10);
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "abandoned");
        BOOL replacing = FALSE;
        BPTR file = dos::OpenReplacement(Path("alice@", "keep.bin").c_str(), TRUE, &replacing);
        ASSERT_NE(file, ZERO) << dos::IoErr();
        ASSERT_EQ(dos::Write(file, data.data(), 3000000), 3000000) << dos::IoErr();
        EXPECT_TRUE(ArrivingOnServer("", 100000)) << "nothing was sent while the file was written";
        EXPECT_EQ(HostText(serverRoot_ + "/keep.bin"), old);
        ASSERT_EQ(dos::Write(file, data.data() + 3000000, LONG(data.size() - 3000000)), LONG(data.size() - 3000000));
        if (commit) ASSERT_TRUE(dos::CommitReplacement(file)) << dos::IoErr();
        else dos::Close(file);
        EXPECT_EQ(PartFileOnServer(), "") << "a partial upload was left";
        EXPECT_EQ(HostText(serverRoot_ + "/keep.bin"), commit ? data : old);
    }
}

TEST_F(FtpTransfers, AReplacementWrittenOutOfOrderIsSentWholeAtTheCommit) {
    Serve();
    BPTR file = dos::OpenReplacement(Path("alice@", "patched.bin").c_str(), TRUE, nullptr);
    ASSERT_NE(file, ZERO) << dos::IoErr();
    const std::string data = Bytes(300000, 11);
    ASSERT_EQ(dos::Write(file, data.data(), LONG(data.size())), LONG(data.size()));
    ASSERT_TRUE(dos::ChangeFilePosition(file, 10, dos::OFFSET_BEGINNING));
    ASSERT_EQ(dos::Write(file, "PATCH", 5), 5);
    ASSERT_TRUE(dos::CommitReplacement(file)) << dos::IoErr();
    std::string patched = data;
    patched.replace(10, 5, "PATCH");
    EXPECT_EQ(HostText(serverRoot_ + "/patched.bin"), patched);
    EXPECT_EQ(Names(Path("alice@")), (std::set<std::string>{"readme.txt", "sub", "patched.bin"}));
}

// A replacement written back over bytes already sent (some are: the writer
// runs only so far ahead of the sending), then on at its end or to the same
// end, is stored with exactly the bytes written.
TEST_F(FtpTransfers, AReplacementWrittenBackAndOnIsStoredAsWritten) {
    Serve();
    const std::string data = Bytes(5 << 20, 15);
    const struct {
        const char* how;
        QUAD at;
        std::string over, tail;
    } cases[] = {
        {"patched, then on at its end", 10, "PATCH", Bytes(1000, 16)},
        {"written over to the same end", 0, Bytes(data.size(), 17), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        BPTR file = dos::OpenReplacement(Path("alice@", "again.bin").c_str(), TRUE, nullptr);
        ASSERT_NE(file, ZERO) << dos::IoErr();
        ASSERT_EQ(dos::Write(file, data.data(), LONG(data.size())), LONG(data.size())) << dos::IoErr();
        ASSERT_TRUE(dos::ChangeFilePosition(file, c.at, dos::OFFSET_BEGINNING));
        ASSERT_EQ(dos::Write(file, c.over.data(), LONG(c.over.size())), LONG(c.over.size())) << dos::IoErr();
        ASSERT_TRUE(dos::ChangeFilePosition(file, 0, dos::OFFSET_END));
        ASSERT_EQ(dos::Write(file, c.tail.data(), LONG(c.tail.size())), LONG(c.tail.size())) << dos::IoErr();
        ASSERT_TRUE(dos::CommitReplacement(file)) << dos::IoErr();
        std::string expected = data;
        expected.replace(size_t(c.at), c.over.size(), c.over);
        expected += c.tail;
        const std::string stored = HostText(serverRoot_ + "/again.bin");
        EXPECT_EQ(stored.size(), expected.size());
        EXPECT_TRUE(stored == expected) << "the bytes stored are not those written";
    }
}

// A replacement whose file changed size after the writes it was told of
// (its holder cut it short or made it longer through its descriptor) is
// stored as it stands at the commit.
TEST_F(FtpTransfers, AReplacementWhoseSizeChangedAfterItsWritesIsStoredAsItStands) {
    Serve();
    const std::string data = Bytes(5 << 20, 18);
    for (size_t size : {size_t(1000), data.size() + 1000}) {
        SCOPED_TRACE(size);
        BPTR file = dos::OpenReplacement(Path("alice@", "resized.bin").c_str(), TRUE, nullptr);
        ASSERT_NE(file, ZERO) << dos::IoErr();
        ASSERT_EQ(dos::Write(file, data.data(), LONG(data.size())), LONG(data.size())) << dos::IoErr();
        ASSERT_EQ(::ftruncate(dos::HostFileDescriptor(file), off_t(size)), 0);
        ASSERT_TRUE(dos::CommitReplacement(file)) << dos::IoErr();
        std::string expected = data;
        expected.resize(size, '\0');
        const std::string stored = HostText(serverRoot_ + "/resized.bin");
        EXPECT_EQ(stored.size(), expected.size());
        EXPECT_TRUE(stored == expected) << "the bytes stored are not the file's";
    }
}

TEST_F(FtpTransfers, AServerLostWhileAReplacementIsSentFailsItAndKeepsTheOldFile) {
    const std::string old = "the old file\n";
    std::ofstream(serverRoot_ + "/keep.bin", std::ios::binary) << old;
    Serve(kSlowRate);
    BPTR file = dos::OpenReplacement(Path("alice@", "keep.bin").c_str(), TRUE, nullptr);
    ASSERT_NE(file, ZERO) << dos::IoErr();
    const std::string data = Bytes(kLarge, 12);
    ASSERT_EQ(dos::Write(file, data.data(), 65536), 65536);
    ASSERT_TRUE(ArrivingOnServer("", 1));
    server_.Stop();
    auto failed = std::make_shared<LONG>(0);
    Background rest([=] {
        LONG put = 0;
        for (size_t at = 65536; at < data.size() && put >= 0; at += 65536)
            put = dos::Write(file, data.data() + at, LONG(std::min<size_t>(65536, data.size() - at)));
        *failed = put < 0 || !dos::CommitReplacement(file) ? dos::IoErr() : 0;
        if (put < 0) dos::Close(file);
    });
    ASSERT_TRUE(rest.Returns());
    EXPECT_EQ(*failed, dos::ERROR_CONNECTION_LOST);
    EXPECT_EQ(HostText(serverRoot_ + "/keep.bin"), old);
}

// The copier's own loop: the system copies the bytes between the handles.
TEST_F(FtpTransfers, SystemCopiesBetweenTransfersAreWhole) {
    const std::string data = Bytes(2500000, 13);
    std::ofstream(serverRoot_ + "/source.bin", std::ios::binary) << data;
    Serve(4000000);
    auto copy = [](const std::string& from, const std::string& to) {
        BPTR in = dos::Open(from.c_str(), dos::MODE_OLDFILE);
        BPTR out = dos::OpenReplacement(to.c_str(), TRUE, nullptr);
        bool ok = in && out;
        for (LONG n; ok && (n = dos::CopyFileBytes(in, out, 8 << 20)) != 0;) ok = n > 0;
        ok = ok && dos::CommitReplacement(out);
        if (in) dos::Close(in);
        if (!ok && out) dos::Close(out);
        return ok;
    };
    ASSERT_TRUE(copy(Path("", "source.bin"), "RAM:local.bin")) << dos::IoErr();
    EXPECT_EQ(HostText(Host("run/user/orvane/RAM/local.bin")), data);
    ASSERT_TRUE(copy("RAM:local.bin", Path("alice@", "sub/back.bin"))) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/sub/back.bin"), data);
    ASSERT_TRUE(copy(Path("alice@", "sub/back.bin"), Path("alice@", "twice.bin"))) << dos::IoErr();
    EXPECT_EQ(HostText(serverRoot_ + "/twice.bin"), data);
}

// The system's copy to a site takes note of each block it copies: the file
// is on its way before the copy ends, not sent whole at the commit.
TEST_F(FtpTransfers, ASystemCopyToTheSiteIsSentWhileItIsCopied) {
    const std::string data = Bytes(2000000, 14);
    fs::create_directories(Host("run/user/orvane/RAM"));
    std::ofstream(Host("run/user/orvane/RAM/local.bin"), std::ios::binary) << data;
    Serve(1000000);
    BPTR in = dos::Open("RAM:local.bin", dos::MODE_OLDFILE);
    BPTR out = dos::OpenReplacement(Path("alice@", "sent.bin").c_str(), TRUE, nullptr);
    ASSERT_TRUE(in && out) << dos::IoErr();
    ASSERT_EQ(dos::CopyFileBytes(in, out, 500000), 500000) << dos::IoErr();
    ASSERT_EQ(dos::CopyFileBytes(in, out, 500000), 500000) << dos::IoErr();
    EXPECT_TRUE(ArrivingOnServer("", 100000)) << "nothing was sent while the file was copied";
    for (LONG n; (n = dos::CopyFileBytes(in, out, 8 << 20)) != 0;) ASSERT_GT(n, 0) << dos::IoErr();
    ASSERT_TRUE(dos::CommitReplacement(out)) << dos::IoErr();
    dos::Close(in);
    EXPECT_EQ(HostText(serverRoot_ + "/sent.bin"), data);
}

// Many small files one after the other, as a drawer is copied: each costs
// its commands, not a wait for a readiness the library missed (a second on
// every few files once it starts).
TEST_F(FtpTransfers, SmallFilesOneAfterTheOtherTakeNoSecondEach) {
    fs::create_directories(serverRoot_ + "/many");
    for (int i = 0; i < 3000; ++i) std::ofstream(serverRoot_ + "/many/f" + std::to_string(i)) << "file " << i;
    Serve();
    int stalled = 0;
    for (int i = 0; i < 300; ++i) {
        const auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(ReadAll(Path("", "many/f" + std::to_string(i))), "file " + std::to_string(i));
        if (std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(900)) ++stalled;
    }
    // A loaded machine may hold up one or two; the stall held up every few.
    EXPECT_LE(stalled, 2);
}

}  // namespace
