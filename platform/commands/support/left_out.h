// What the unpackers leave out of an extraction: only files, drawers and
// links that stay inside the destination are written, never with an owner
// or set-id bits from the archive. A device node or FIFO made by an
// unpacker running as root reaches whatever the user opens it as; a link
// leading out sends later writes outside. The members left out are named
// on the error stream and added, one a line, to the file the variable
// ORVANE_LEFT_OUT names, which the program lists once the extraction ends.
#pragma once

#include <archive_entry.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace cmd {

// Why a member read by libarchive, to be written at target (below the
// destination), is left out; nullptr when it may be written.
const char* LeftOutBecause(archive_entry* entry, const std::string& target);
// The same for an object another unpacker made in a staging drawer.
const char* LeftOutBecause(const std::filesystem::path& staged, const std::string& target);

// Names the member and why, and adds it to the list.
void NoteLeftOut(std::string_view command, const std::string& member, const char* why);

// A staged file becomes this user's, without set-user-id or set-group-id
// bits, whatever the unpacker gave it; FALSE when it could not.
bool MakeOwnPlainFile(const std::filesystem::path& staged);

}  // namespace cmd
