#include "platform/commands/support/archive_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/commands/support/command_args.h"
#include "platform/commands/support/latin1.h"

namespace cmd {

namespace {

// libarchive converts names into the locale's character set; the host
// names it writes must be UTF-8, whatever locale the command started in.
void useUtf8Names() {
    static bool done = false;
    if (!done) {
        if (!std::setlocale(LC_CTYPE, "C.UTF-8"))
            std::setlocale(LC_CTYPE, "");
        done = true;
    }
}

// Without TZ the C library looks at the zone file again on every time
// conversion, two for each member libarchive reads; naming the same file
// once spares those looks.
void nameLocalZone() {
    if (!std::getenv("TZ"))
        ::setenv("TZ", ":/etc/localtime", 0);
}

bool isLoneCompressedFile(archive* a) { return archive_format(a) == ARCHIVE_FORMAT_RAW; }

std::string filterName(int code) {
    switch (code) {
    case ARCHIVE_FILTER_GZIP: return "GZip";
    case ARCHIVE_FILTER_BZIP2: return "BZip2";
    case ARCHIVE_FILTER_XZ: return "XZ";
    case ARCHIVE_FILTER_LZMA: return "LZMA";
    case ARCHIVE_FILTER_COMPRESS: return "Compress";
    case ARCHIVE_FILTER_ZSTD: return "ZStd";
    case ARCHIVE_FILTER_LZIP: return "LZip";
    case ARCHIVE_FILTER_LZ4: return "LZ4";
    default: return {};
    }
}

// A file read from its start on without seeking: telling an archive's kind
// then costs its first header, where a seeking reader takes in a Zip
// file's whole central directory before it.
struct InOrderFile {
    int fd;
    std::vector<char> buffer = std::vector<char>(65536);

    static la_ssize_t Read(archive*, void* data, const void** block) {
        auto* file = static_cast<InOrderFile*>(data);
        ssize_t n;
        do n = ::read(file->fd, file->buffer.data(), file->buffer.size());
        while (n < 0 && errno == EINTR);
        *block = file->buffer.data();
        return n;
    }
    static int Close(archive*, void* data) {
        auto* file = static_cast<InOrderFile*>(data);
        ::close(file->fd);
        delete file;
        return ARCHIVE_OK;
    }
};

int openInOrder(archive* a, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        archive_set_error(a, errno, "%s", std::strerror(errno));
        return ARCHIVE_FATAL;
    }
    return archive_read_open(a, new InOrderFile{fd}, nullptr, InOrderFile::Read, InOrderFile::Close);
}

}  // namespace

ArchiveHandle OpenArchive(const std::string& path, const std::string& password, std::string& error, Reading reading) {
    useUtf8Names();
    nameLocalZone();
    ArchiveHandle a(archive_read_new());
    archive_read_support_filter_all(a.get());
    // Not every format libarchive reads: mtree would take a plain text
    // file for a listing of paths.
    for (auto support : {archive_read_support_format_lha, archive_read_support_format_zip,
                         archive_read_support_format_tar, archive_read_support_format_7zip,
                         archive_read_support_format_rar, archive_read_support_format_rar5,
                         archive_read_support_format_cab, archive_read_support_format_iso9660,
                         archive_read_support_format_cpio, archive_read_support_format_ar,
                         archive_read_support_format_xar, archive_read_support_format_raw})
        support(a.get());
    archive_read_set_format_option(a.get(), "lha", "hdrcharset", "ISO-8859-1");
    if (!password.empty())
        archive_read_add_passphrase(a.get(), password.c_str());
    const int opened = reading == Reading::InOrder ? openInOrder(a.get(), path)
                                                   : archive_read_open_filename(a.get(), path.c_str(), 65536);
    if (opened != ARCHIVE_OK) {
        const char* why = archive_error_string(a.get());
        error = why ? why : "cannot open";
        return nullptr;
    }
    return a;
}

std::string ClientName(archive* a) {
    int format = archive_format(a) & ARCHIVE_FORMAT_BASE_MASK;
    switch (format) {
    case ARCHIVE_FORMAT_LHA: return "LhA";
    case ARCHIVE_FORMAT_ZIP: return "Zip";
    case ARCHIVE_FORMAT_TAR: return "Tar";
    case ARCHIVE_FORMAT_7ZIP: return "7-Zip";
    case ARCHIVE_FORMAT_RAR:
    case ARCHIVE_FORMAT_RAR_V5: return "RAR";
    case ARCHIVE_FORMAT_CAB: return "CAB";
    case ARCHIVE_FORMAT_ISO9660: return "ISO9660";
    case ARCHIVE_FORMAT_CPIO: return "CPIO";
    case ARCHIVE_FORMAT_AR: return "Ar";
    case ARCHIVE_FORMAT_XAR: return "XAR";
    case ARCHIVE_FORMAT_RAW:
        // A plain file passes the raw reader too; only a compressed one counts.
        return archive_filter_count(a) > 1 ? filterName(archive_filter_code(a, 0)) : std::string();
    case ARCHIVE_FORMAT_EMPTY: return {};
    default: {
        const char* name = archive_format_name(a);
        return name ? name : "";
    }
    }
}

std::string MemberPath(archive* a, archive_entry* entry, const std::string& archivePath) {
    if (isLoneCompressedFile(a)) {
        std::string name(FilePart(archivePath));
        size_t dot = name.rfind('.');
        return dot == std::string::npos || dot == 0 ? name + ".out" : name.substr(0, dot);
    }
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return utf8;
    const char* raw = archive_entry_pathname(entry);
    return raw ? HostNameAsUtf8(raw) : std::string();
}

std::string CleanMemberPath(std::string path) {
    while (path.starts_with("./"))
        path.erase(0, 2);
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace cmd
