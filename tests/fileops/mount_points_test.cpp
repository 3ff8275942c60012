// Delete and cut-and-paste meeting mounted file systems (bind mounts of the
// same file system and tmpfs) made for the test in a private namespace: what
// is mounted stays whole, the requester names the mount point, the rest goes.
#include <sys/stat.h>

#include <cstring>
#include <functional>

#include "browse/browse_services.h"
#include "fileops/cut_copy.h"
#include "fileops/delete_files.h"
#include "fileops/paste.h"
#include "fileops_fixture.h"
#include "platform/dos/dos.h"
#include "platform/intuition/scripted.h"
#include "private_mounts.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

enum : LONG { DOS_CONTINUE = 1, DELETE_ANYWAY = 4, DELETE_OK = 5 };
enum class Kind { Bind = 1, Tmpfs = 2 };

class MountPointTest : public FileopsTree {
protected:
    static void Answer(LONG number) { QueueScriptedAnswer(ScriptedAnswer{number}); }
    void Show(const char* drawer, std::initializer_list<const char*> names) {
        ASSERT_TRUE(Scan(drawer));
        std::strcpy(CurrentPath, drawer);
        SelectRows(names);
    }
    // A mount on host drawer point holding the file "keep"; false when refused.
    bool MountWithKeep(private_mounts::Mounts& mounts, Kind kind, const std::string& point) {
        std::filesystem::create_directories(point);
        if (kind == Kind::Bind) {
            const std::string source = HomeHost("outside" + std::to_string(++sources_));
            Write(source + "/keep", "kept");
            return mounts.Bind(source, point);
        }
        if (!mounts.Tmpfs(point)) return false;
        Write(point + "/keep", "kept");
        return true;
    }
    // Whether a requester named the mount point with the error "object is in use".
    static bool Reported(const std::string& point) {
        for (const auto& r : intuition::RecordedRequests())
            if (r.body.find(point + "\n\nobject is in use") != std::string::npos) return true;
        return false;
    }
    // Runs one case per kind of mount on a fresh tree; the first failed
    // check as kind * 10 + its number.
    int ForEachKind(const std::function<int(private_mounts::Mounts&, Kind)>& run) {
        for (Kind kind : {Kind::Bind, Kind::Tmpfs}) {
            int answer;
            {
                private_mounts::Mounts mounts;
                answer = run(mounts, kind);
            }
            if (answer == private_mounts::kNoMounts) return answer;
            if (answer) return int(kind) * 10 + answer;
            std::filesystem::remove_all(Fix(""));
            std::filesystem::remove_all(HomeHost("w"));
            std::filesystem::create_directories(Fix(""));
            std::filesystem::create_directories(HomeHost("w"));
        }
        return 0;
    }

private:
    int sources_ = 0;
};

TEST_F(MountPointTest, DeleteLeavesAMountInsideAndASelectedOneWhole) {
    EXPECT_PRIVATE_MOUNTS_HOLD([&] {
        return ForEachKind([&](private_mounts::Mounts& mounts, Kind kind) {
            Write(Fix("D/a"), "a");
            if (!MountWithKeep(mounts, kind, Fix("D/mnt")) || !MountWithKeep(mounts, kind, Fix("top")))
                return private_mounts::kNoMounts;
            Answer(DELETE_OK);
            Answer(DOS_CONTINUE);  // the mount point inside
            Answer(DOS_CONTINUE);  // D still holds it
            Show("data:Fix", {"D"});
            DeleteFiles(TRUE);
            if (Read(Fix("D/mnt/keep")) != "kept") return 1;
            if (Exists(Fix("D/a"))) return 2;
            if (!Reported("data:Fix/D/mnt")) return 3;
            Answer(DELETE_OK);
            Answer(DOS_CONTINUE);
            Show("data:Fix", {"top"});
            DeleteFiles(TRUE);
            if (Read(Fix("top/keep")) != "kept") return 4;
            return Reported("data:Fix/top") ? 0 : 5;
        });
    });
}

// A delete-protected file on a write-protected disk: forcing it fails at
// its protection, and the error says why, not that it is protected.
TEST_F(MountPointTest, AForcedDeleteOnAWriteProtectedDiskTellsSo) {
    EXPECT_PRIVATE_MOUNTS_HOLD([&] {
        private_mounts::Mounts mounts;
        Write(HomeHost("disk/p"), "p");
        if (!dos::SetProtection("Home:disk/p", dos::FIBF_DELETE)) return 1;
        std::filesystem::create_directories(Fix("ro"));
        if (!mounts.Bind(HomeHost("disk"), Fix("ro")) || !mounts.ReadOnly(Fix("ro"))) return private_mounts::kNoMounts;
        Answer(DELETE_OK);
        Answer(DELETE_ANYWAY);
        Answer(DOS_CONTINUE);
        Show("data:Fix/ro", {"p"});
        DeleteFiles(TRUE);
        if (Read(Fix("ro/p")) != "p") return 2;
        const auto requests = intuition::RecordedRequests();
        if (requests.size() != 3) return 3;
        return requests[2].body.find("disk is write-protected") != std::string::npos ? 0 : 4;
    });
}

TEST_F(MountPointTest, CutAndPasteMovesTheRestAndNothingOfAMount) {
    EXPECT_PRIVATE_MOUNTS_HOLD([&] {
        return ForEachKind([&](private_mounts::Mounts& mounts, Kind kind) {
            Write(Fix("D/a"), "a");
            Write(Fix("b"), "b");
            if (!MountWithKeep(mounts, kind, Fix("D/mnt")) || !MountWithKeep(mounts, kind, Fix("top")))
                return private_mounts::kNoMounts;
            Show("data:Fix", {"D", "b", "top"});
            CCP_Cut(TRUE, FALSE);
            Answer(DOS_CONTINUE);  // the mount point inside D
            Answer(DOS_CONTINUE);  // the cut mount point
            Show("Home:w", {});
            CCP_Paste();
            if (Read(Fix("D/mnt/keep")) != "kept" || Read(Fix("top/keep")) != "kept") return 1;
            if (Read(HomeHost("w/D/a")) != "a" || Read(HomeHost("w/b")) != "b") return 2;
            if (Exists(HomeHost("w/D/mnt")) || Exists(HomeHost("w/top"))) return 3;
            if (Exists(Fix("D/a")) || Exists(Fix("b"))) return 4;
            return Reported("data:Fix/D/mnt") && Reported("data:Fix/top") ? 0 : 5;
        });
    });
}

// A file with another file mounted over it is a mount point too: the walk,
// which looks at each entry from the drawer it reads, leaves it out.
TEST_F(MountPointTest, AFileMountedInsideACopiedDrawerIsLeftOut) {
    EXPECT_PRIVATE_MOUNTS_HOLD([&] {
        private_mounts::Mounts mounts;
        Write(Fix("D/a"), "a");
        Write(Fix("D/over"), "under");
        Write(HomeHost("outside/file"), "mounted");
        if (!mounts.Bind(HomeHost("outside/file"), Fix("D/over"))) return private_mounts::kNoMounts;
        Show("data:Fix", {"D"});
        CCP_Copy(TRUE, FALSE);
        Answer(DOS_CONTINUE);  // the mounted file
        Show("Home:w", {});
        CCP_Paste();
        if (Read(HomeHost("w/D/a")) != "a") return 1;
        if (Exists(HomeHost("w/D/over"))) return 2;
        if (Read(Fix("D/over")) != "mounted") return 3;
        return Reported("data:Fix/D/over") ? 0 : 4;
    });
}

// Across file systems a copy and a move give every drawer and file its
// source's whole mode, as on one.
TEST_F(MountPointTest, ACopyAndAMoveOntoAnotherFileSystemKeepTheModes) {
    EXPECT_PRIVATE_MOUNTS_HOLD([&] {
        private_mounts::Mounts mounts;
        std::filesystem::create_directories(HomeHost("w/Other"));
        if (!mounts.Tmpfs(HomeHost("w/Other"))) return private_mounts::kNoMounts;
        const struct {
            const char* path;
            mode_t mode;
        } tree[] = {{"P/secret", 0600}, {"P/Inner/notes", 0640}, {"P/Inner", 0750}, {"P", 0700}};
        Write(Fix("P/secret"), "secret");
        Write(Fix("P/Inner/notes"), "notes");
        for (const auto& e : tree) ::chmod(Fix(e.path).c_str(), e.mode);
        // Each mode as expected below top; the number of the first that is not.
        auto wrongMode = [&](const std::string& top) {
            for (size_t i = 0; i < std::size(tree); ++i) {
                struct stat st {};
                if (::lstat((top + tree[i].path).c_str(), &st) != 0 || (st.st_mode & 07777) != tree[i].mode)
                    return int(i) + 1;
            }
            return 0;
        };
        const mode_t kept = ::umask(022);
        Show("data:Fix", {"P"});
        CCP_Copy(TRUE, FALSE);
        Show("Home:w/Other", {});
        CCP_Paste();
        int wrong = wrongMode(HomeHost("w/Other/"));
        std::filesystem::create_directories(Fix("Back"));
        Show("Home:w/Other", {"P"});
        CCP_Cut(TRUE, FALSE);
        Show("data:Fix/Back", {});
        CCP_Paste();
        ::umask(kept);
        if (wrong) return wrong;
        if (Exists(HomeHost("w/Other/P"))) return 5;
        wrong = wrongMode(Fix("Back/"));
        return wrong ? 5 + wrong : 0;
    });
}

}  // namespace
