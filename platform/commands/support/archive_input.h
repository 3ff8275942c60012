// Reading archives through libarchive, as the archive commands need it.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string>

namespace cmd {

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};
using ArchiveHandle = std::unique_ptr<archive, ArchiveCloser>;

// How an archive is read: seeking where its format gains by it (all of a
// Zip file's members as its central directory names them), or in order
// from its start, which reaches the first member soonest.
enum class Reading { Seeking, InOrder };

// Opens path for reading with every format libarchive knows. LHA member
// names are read as ISO-8859-1, as the Amiga writes them. A lone
// compressed file (.gz, .bz2, .xz ...) reads as one member. Null, with the
// reason in error, when the file cannot be opened.
ArchiveHandle OpenArchive(const std::string& path, const std::string& password, std::string& error,
                          Reading reading = Reading::Seeking);

// After the first header was read: the name of the archive's kind, such as
// "LhA", "Zip" or "Tar"; empty when the file is no archive libarchive knows
// (a plain file read by the raw reader, or an empty one).
std::string ClientName(archive* a);

// The member's path as UTF-8; a lone compressed file's member is named
// after the archive less its last extension.
std::string MemberPath(archive* a, archive_entry* entry, const std::string& archivePath);

// path without leading "./" and trailing '/'.
std::string CleanMemberPath(std::string path);

}  // namespace cmd
