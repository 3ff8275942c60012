// A private system tree for running the host commands through SystemTags,
// with PROGDIR: the build's program drawer, and small archives made here.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/exec/types.h"

namespace commands_test {

namespace fs = std::filesystem;

struct Member {
    std::string name;  // stored bytes
    std::string data;
    bool drawer = false;
    unsigned type = 0;   // an AE_IF* kind other than file or drawer
    std::string linkTo;  // the target of a symbolic link
    unsigned perm = 0;   // 0: 0755 for drawers, 0644 for the rest
    long owner = 0;      // user and group id
    std::string hardLinkTo;  // the member a hard link names (tar)
};

// Writes an archive with libarchive: format "zip", "tar", "tar.gz" or "gz" (one
// member), optionally encrypted (zip) with password.
void WriteArchive(const fs::path& path, const std::string& format, const std::vector<Member>& members,
                  const std::string& password = "");

// A level-0 LHA archive with stored (-lh0-) members, names as given bytes;
// a member with perm set carries the Unix area with perm and owner.
void WriteLhaArchive(const fs::path& path, const std::vector<Member>& members);

std::string ReadFile(const fs::path& path);

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs line with NIL: streams; its return code.
    LONG Run(const std::string& line);
    // Runs line with its output into a file; the output.
    std::string Output(const std::string& line, LONG* rc = nullptr);
    // The host path of an Amiga path under the private tree.
    fs::path Host(const std::string& amiga);

    fs::path root_, home_;
    BPTR oldDir_ = ZERO;
};

}  // namespace commands_test
