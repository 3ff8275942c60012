/*
 * Checks the headers of a shared object against the size of its file, without mapping it.
 * IsWholeSharedObject reads the ELF header, then the program headers it points to, and passes each
 * to a helper that returns a reason text, or nullptr when it finds no fault. The order is needed:
 * the table is read only after HeaderFault has accepted its place, count and entry size.
 */
#include "platform/exec/elf_check.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace exec {

namespace {

using Ehdr = ElfW(Ehdr);
using Phdr = ElfW(Phdr);

#if defined(__x86_64__)
constexpr unsigned kMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr unsigned kMachine = EM_386;
#elif defined(__arm__)
constexpr unsigned kMachine = EM_ARM;
#elif defined(__powerpc64__)
constexpr unsigned kMachine = EM_PPC64;
#elif defined(__riscv)
constexpr unsigned kMachine = EM_RISCV;
#else
constexpr unsigned kMachine = EM_NONE;  // any machine: the loader tells
#endif

constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

// Whether [offset, offset + count * size) lies within the file, without overflow.
bool Within(unsigned long long offset, unsigned long long count, unsigned long long size, unsigned long long file) {
    if (offset > file) return false;
    // Divides instead of multiplying, so huge header values cannot wrap. With a file of 100 bytes
    // and offset 90, one item of 10 passes (10 / 10 = 1), while one of 11 fails (10 / 11 = 0).
    if (size != 0 && count > (file - offset) / size) return false;
    return true;
}

// pread may return fewer bytes than asked for, so this loops until the buffer is full. The end of
// the file counts as a failure, just like an error.
bool ReadAt(int fd, void* buffer, size_t size, off_t offset) {
    auto* p = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::pread(fd, p, size, offset);
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
        offset += n;
    }
    return true;
}

const char* HeaderFault(const Ehdr& h, unsigned long long file) {
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0) return "not an ELF file";
    // Class and byte order come before the wider fields, whose size and meaning depend on them.
    if (h.e_ident[EI_CLASS] != kClass || h.e_ident[EI_DATA] != kByteOrder) return "not for this machine";
    if (h.e_type != ET_DYN) return "not a shared object";
    if (kMachine != EM_NONE && h.e_machine != kMachine) return "not for this machine";
    // The entry size must match exactly, because the caller reads the table straight into an array
    // of Phdr.
    if (h.e_phentsize != sizeof(Phdr) || h.e_phnum == 0) return "no program headers";
    if (!Within(h.e_phoff, h.e_phnum, h.e_phentsize, file)) return "program headers beyond the end of the file";
    // Section headers are optional in a loadable file, so a count of zero skips the test.
    if (h.e_shnum != 0 && !Within(h.e_shoff, h.e_shnum, h.e_shentsize, file))
        return "section headers beyond the end of the file";
    return nullptr;
}

// Tests p_filesz, not p_memsz: a segment may be larger in memory than in the file, the rest being
// zero-filled.
const char* SegmentFault(const std::vector<Phdr>& segments, unsigned long long file) {
    for (const Phdr& p : segments)
        if (p.p_type != PT_NULL && !Within(p.p_offset, 1, p.p_filesz, file)) return "a segment beyond the end of the file";
    return nullptr;
}

}  // namespace

bool IsWholeSharedObject(const std::string& hostPath, std::string* why) {
    const char* fault = nullptr;
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    Ehdr header{};
    // Each step runs only if the one before it succeeded, and the first fault is the one reported.
    // A directory can be opened for reading, so the file type is tested separately.
    if (fd < 0 || ::fstat(fd, &st) != 0) fault = "cannot be read";
    else if (!S_ISREG(st.st_mode)) fault = "not a file";
    else if (!ReadAt(fd, &header, sizeof header, 0)) fault = "shorter than an ELF header";
    else fault = HeaderFault(header, static_cast<unsigned long long>(st.st_size));
    if (!fault) {
        std::vector<Phdr> segments(header.e_phnum);
        if (!ReadAt(fd, segments.data(), segments.size() * sizeof(Phdr), off_t(header.e_phoff)))
            fault = "program headers cannot be read";
        else fault = SegmentFault(segments, static_cast<unsigned long long>(st.st_size));
    }
    if (fd >= 0) ::close(fd);
    if (fault && why) *why = fault;
    return fault == nullptr;
}

}  // namespace exec
