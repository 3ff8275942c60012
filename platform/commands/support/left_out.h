// What the unpackers leave out of an extraction: only files, drawers and
// links that stay inside the destination are written, never with an owner
// from the archive, and with its modes as tar gives them to an ordinary
// user: less the user's umask, no set-id or sticky bit. A device node or
// FIFO made by an unpacker running as root reaches whatever the user opens
// it as; a link leading out sends later writes outside. The members left out are named
// on the error stream and added, one a line, to the file the variable
// ORVANE_LEFT_OUT names, which the program lists once the extraction ends;
// so are members refused for their paths and those that failed to be
// written, each with its reason.
#pragma once

#include <archive_entry.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace cmd {

// Why a member is refused for its path: absolute, or climbing out of the
// destination with "..".
inline constexpr char kPathLeaves[] = "path leaves the destination, not extracted";

// Why a member read by libarchive, to be written at target (below the
// destination), is left out; nullptr when it may be written.
const char* LeftOutBecause(archive_entry* entry, const std::string& target);
// The same for an object another unpacker made in a staging drawer.
const char* LeftOutBecause(const std::filesystem::path& staged, const std::string& target);

// Names the member and why on the error stream, and adds "<member>: <why>"
// to the list, with any control character of the member's name shown as
// '?', so that a name never reads as two lines there.
void NoteLeftOut(std::string_view command, const std::string& member, std::string_view why);

// The mode a member stored with mode is written with under umask: a shared
// 1777 or a set-id 6755 member is no more open to other users than the
// files the user makes.
mode_t ExtractedMode(mode_t stored, mode_t umask);

// The process's umask, left as it was.
mode_t CurrentUmask();

// A staged file becomes this user's, with ExtractedMode of whatever the
// unpacker gave it; FALSE when it could not.
bool MakeOwnPlainFile(const std::filesystem::path& staged);

}  // namespace cmd
