// Hash mode's comparison of contents (declared in tools/duplicate_finder.h).
// The groups are those of hashing every file, at a fraction of the reading:
// a file of a size of its own, or with first bytes of its own among the
// files of its size, has no duplicate and is never hashed. The files of one
// size are compared together, several sizes at once on worker threads where
// that pays; a small file's bytes are read once for its head and its hash.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "fileops/progress_window.h"
#include "listing/bounded_format.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/hashes.h"
#include "support/parallel_jobs.h"
#include "support/requesters.h"
#include "app/app_services.h"
#include "tools/duplicate_finder.h"
#include "tools/duplicate_reading.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_NO_HASH = 615, MSG_CONTINUE = 32;
constexpr ULONG kErrorImage = 3;
// The hash names by DuplicateFileHashType (0 CRC16 to 4 SHA-256).
constexpr LONG kHashNames[] = {629, 628, 627, 626, 625};

constexpr size_t kHeadBytes = 4096;
constexpr size_t kStreamBytes = 1024 * 1024;
// The heads of the files of one size are kept for their hashes up to this
// many files (4 MiB a thread); the files of a larger size are read again.
constexpr size_t kMostKeptHeads = 1024;
// A thread costs about as much as reading a few dozen files.
constexpr size_t kFilesPerWorker = 256;
constexpr unsigned kMostWorkers = 8;

constexpr LONG kCrc16 = 0, kCrc32 = 1, kSha256 = 4;

LONG HashType() {
    const LONG chosen = Prefs ? Prefs->DuplicateFileHashType : 3;
    return chosen >= 0 && chosen <= 4 ? chosen : 0;
}

void TellNoHash(const DuplicateCandidate& c, LONG hashType) {
    char message[256];
    BoundedFormat(message, sizeof message, Vek_LocaleString(MSG_NO_HASH), Vek_LocaleString(kHashNames[hashType]));
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s\n\n%s",
                    Vek_LocaleString(MSG_CONTINUE), c.key.c_str(), message);
}

// Only the main thread looks at the window.
bool CancelPressed() {
    if (!ProgressWindowOpen()) return false;
    ProgressWindowCheckCancel();
    return ProgDone != 0;
}

// The shown hash of a file and, where that is a CRC, the SHA-256 that
// proves two files with one CRC equal; both from one read.
class Digests {
public:
    explicit Digests(LONG type) : shown_(type) {
        if (type == kCrc16 || type == kCrc32) proof_.emplace(kSha256);
    }
    void Feed(const UBYTE* data, size_t length) {
        shown_.Feed(data, length);
        if (proof_) proof_->Feed(data, length);
    }
    // false when the shown hash cannot be had (a CRC of no bytes).
    bool Finish(DuplicateCandidate& c) {
        char text[FileDigest::kTextBytes];
        if (!shown_.Finish(text)) return false;
        c.hash = text;
        if (proof_ && proof_->Finish(text)) c.proof = text;
        return true;
    }

private:
    FileDigest shown_;
    std::optional<FileDigest> proof_;
};

// A key of a file's first bytes: equal bytes give equal keys and different
// ones almost never do (a clash only costs hashing both).
uint64_t HeadKey(const UBYTE* bytes, size_t count) {
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
    uint64_t key = count * kMix;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        key = (key ^ word) * kMix;
        key ^= key >> 29;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, count - i);
    key = (key ^ tail) * kMix;
    return key ^ (key >> 32);
}

// One file of the size being compared.
struct Member {
    size_t candidate;
    uint64_t head;
    const UBYTE* whole;  // all its bytes when they fitted in its kept head, else nullptr
    size_t length;       // of whole
};

// What a thread reads into, made once per thread rather than per file.
struct Scratch {
    std::unique_ptr<UBYTE[]> stream{new (std::nothrow) UBYTE[kStreamBytes]};
    std::vector<UBYTE> heads;
    std::vector<Member> members;
};

// The files of one size, as a range of the candidates sorted by size.
struct SizeRun {
    size_t first, last;
};

class Comparison {
public:
    Comparison(std::vector<DuplicateCandidate>& candidates, const std::vector<size_t>& bySize,
               const CandidateDrawers& drawers, LONG hashType)
        : candidates_(candidates), bySize_(bySize), drawers_(drawers), hashType_(hashType),
          failed_(candidates.size(), 0) {}

    bool Failed(size_t candidate) const { return failed_[candidate] != 0; }

    void Compare(const SizeRun& run, Scratch& scratch, JobsGoing& going) {
        if (!scratch.stream) return;  // no memory: not hashed
        ReadHeads(run, scratch, going);
        auto& members = scratch.members;
        std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.head < b.head; });
        for (size_t first = 0; first < members.size() && going();) {
            size_t last = first + 1;
            while (last < members.size() && members[last].head == members[first].head) ++last;
            if (last - first >= 2) HashSameHeads(members.data() + first, last - first, scratch, going);
            first = last;
        }
    }

private:
    void ReadHeads(const SizeRun& run, Scratch& scratch, JobsGoing& going) {
        const size_t count = run.last - run.first;
        const bool keep = count <= kMostKeptHeads;
        if (keep && scratch.heads.size() < count * kHeadBytes) scratch.heads.resize(count * kHeadBytes);
        scratch.members.clear();
        for (size_t m = 0; m < count && going(); ++m) {
            const size_t i = bySize_[run.first + m];
            UBYTE* into = keep ? scratch.heads.data() + m * kHeadBytes : scratch.stream.get();
            CandidateFile file(candidates_[i], drawers_.DrawerOf(i));
            const ssize_t got = file.IsOpen() ? file.Read(into, kHeadBytes) : -1;
            if (got < 0) {
                failed_[i] = 1;
                continue;
            }
            const bool whole = keep && size_t(got) < kHeadBytes;
            scratch.members.push_back({i, HeadKey(into, size_t(got)), whole ? into : nullptr, size_t(got)});
        }
    }

    // Files of equal size and equal heads: a small one is hashed from its
    // bytes (once for every file with the same bytes), a larger one whole.
    void HashSameHeads(const Member* members, size_t count, Scratch& scratch, JobsGoing& going) {
        const Member* hashed = nullptr;
        for (const Member* m = members; m < members + count && going(); ++m) {
            if (m->whole && hashed && hashed->length == m->length &&
                std::memcmp(hashed->whole, m->whole, m->length) == 0) {
                candidates_[m->candidate].hash = candidates_[hashed->candidate].hash;
                candidates_[m->candidate].proof = candidates_[hashed->candidate].proof;
                continue;
            }
            if (m->whole) {
                Digests digest(hashType_);
                digest.Feed(m->whole, m->length);
                if (Finish(digest, m->candidate)) hashed = m;
            } else {
                HashWhole(m->candidate, scratch, going);
            }
        }
    }

    void HashWhole(size_t i, Scratch& scratch, JobsGoing& going) {
        CandidateFile file(candidates_[i], drawers_.DrawerOf(i));
        Digests digest(hashType_);
        for (ssize_t got = file.IsOpen() ? ssize_t(kStreamBytes) : -1; got == ssize_t(kStreamBytes);) {
            if (!going()) return;  // neither hashed nor failed
            got = file.Read(scratch.stream.get(), kStreamBytes);
            if (got > 0) digest.Feed(scratch.stream.get(), size_t(got));
            if (got < 0) {
                failed_[i] = 1;
                return;
            }
        }
        if (file.IsOpen()) Finish(digest, i);
        else failed_[i] = 1;
    }

    // A CRC of no bytes fails, as the hash services' do.
    bool Finish(Digests& digest, size_t i) {
        if (digest.Finish(candidates_[i])) return true;
        failed_[i] = 1;
        return false;
    }

    std::vector<DuplicateCandidate>& candidates_;
    const std::vector<size_t>& bySize_;
    const CandidateDrawers& drawers_;
    const LONG hashType_;
    std::vector<char> failed_;  // per candidate; each written by one thread only
};

// The candidates in order of size, and the runs of two or more of one size.
std::vector<SizeRun> RunsOfOneSize(const std::vector<DuplicateCandidate>& candidates, std::vector<size_t>& bySize) {
    // Sizes beside their candidates' numbers: the sort then stays in cache.
    std::vector<std::pair<UQUAD, size_t>> sizes(candidates.size());
    for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = {candidates[i].size, i};
    std::sort(sizes.begin(), sizes.end());
    bySize.resize(sizes.size());
    std::vector<SizeRun> runs;
    for (size_t first = 0; first < sizes.size();) {
        size_t last = first;
        for (; last < sizes.size() && sizes[last].first == sizes[first].first; ++last)
            bySize[last] = sizes[last].second;
        if (last - first >= 2) runs.push_back({first, last});
        first = last;
    }
    return runs;
}

}  // namespace

BOOL HashDuplicateCandidates(std::vector<DuplicateCandidate>& candidates) {
    const WORD discoveryCancelled = std::exchange(ProgDone, 0);
    std::vector<size_t> bySize;
    const std::vector<SizeRun> runs = RunsOfOneSize(candidates, bySize);
    std::vector<char> toRead(candidates.size(), 0);
    size_t reading = 0;
    for (const SizeRun& run : runs) {
        for (size_t k = run.first; k < run.last; ++k) toRead[bySize[k]] = 1;
        reading += run.last - run.first;
    }
    FindHostPaths(candidates, toRead);
    const CandidateDrawers drawers(candidates, toRead);
    // The preference as the run began, read once for all threads.
    const LONG hashType = HashType();
    Comparison comparison(candidates, bySize, drawers, hashType);
    const unsigned workers = WorkersFor(reading, kFilesPerWorker, kMostWorkers);
    std::vector<Scratch> scratch(workers + 1);
    const bool whole = RunJobs(
        runs.size(), workers,
        [&](size_t job, unsigned thread, JobsGoing& going) {
            comparison.Compare(runs[job], scratch[thread], going);
        },
        CancelPressed);
    // The requesters in the order the files were found; the unhashed go.
    size_t kept = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (comparison.Failed(i)) TellNoHash(candidates[i], hashType);
        if (comparison.Failed(i) || candidates[i].hash.empty()) continue;
        if (kept != i) candidates[kept] = std::move(candidates[i]);
        ++kept;
    }
    candidates.resize(kept);
    if (!whole) return FALSE;
    ProgDone = discoveryCancelled;
    return TRUE;
}
