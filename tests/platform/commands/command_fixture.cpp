/*
 * Gives each test a host directory tree of its own, points the dos namespace at it and runs
 * command lines there through SystemTags. SetUp has to get through InitNamespace before a dos path
 * can be used, then makes Home: the current directory, so that relative names in a command line
 * mean files in home_. Output is Run with a redirection added and the file read back. The archive
 * writers work on plain host paths and need none of that state.
 */
#include "command_fixture.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/dos/cmdline.h"
#include "platform/dos/files.h"
#include "platform/dos/locks.h"
#include "platform/dos/namespace.h"
#include "platform/dos/paths.h"
#include "platform/dos/system_tags.h"

namespace commands_test {

void WriteArchive(const fs::path& path, const std::string& format, const std::vector<Member>& members,
                  const std::string& password) {
    archive* a = archive_write_new();
    if (format == "zip") {
        archive_write_set_format_zip(a);
    } else if (format == "tar") {
        archive_write_set_format_pax_restricted(a);
    } else if (format == "tar.gz") {
        archive_write_set_format_pax_restricted(a);
        archive_write_add_filter_gzip(a);
    } else {
        // Raw holds the bytes of one member without a header, so the name, mode and owner set
        // below do not reach a "gz" file.
        archive_write_set_format_raw(a);
        archive_write_add_filter_gzip(a);
    }
    // libarchive takes options and a passphrase only before the open, and the "zip:" prefix makes
    // the option fail for the other formats, so a password goes with "zip" alone.
    if (!password.empty()) {
        ASSERT_EQ(archive_write_set_options(a, "zip:encryption=zipcrypt"), ARCHIVE_OK);
        ASSERT_EQ(archive_write_set_passphrase(a, password.c_str()), ARCHIVE_OK);
    }
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK) << archive_error_string(a);
    for (const Member& m : members) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, m.name.c_str());
        archive_entry_set_filetype(e, m.type ? m.type : m.drawer ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(e, m.perm ? m.perm : m.drawer ? 0755 : 0644);
        archive_entry_set_uid(e, m.owner);
        archive_entry_set_gid(e, m.owner);
        if (!m.linkTo.empty())
            archive_entry_set_symlink(e, m.linkTo.c_str());
        if (!m.hardLinkTo.empty())
            archive_entry_set_hardlink(e, m.hardLinkTo.c_str());
        if (m.type == AE_IFCHR) {
            archive_entry_set_rdevmajor(e, 1);
            archive_entry_set_rdevminor(e, 3);
        }
        archive_entry_set_size(e, static_cast<la_int64_t>(m.data.size()));
        archive_entry_set_mtime(e, 1560949542, 0);  // 19 June 2019
        ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK) << archive_error_string(a);
        archive_write_data(a, m.data.data(), m.data.size());
        archive_entry_free(e);
    }
    ASSERT_EQ(archive_write_close(a), ARCHIVE_OK);
    archive_write_free(a);
}

namespace {

// Bitwise CRC-16, lowest bit first and starting from 0, as LHA keeps it for the unpacked data: the
// single byte 0x01 gives 0xC0C1, empty data gives 0.
uint16_t crc16(const std::string& data) {
    uint16_t crc = 0;
    for (unsigned char c : data) {
        crc ^= c;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void WriteLhaArchive(const fs::path& path, const std::vector<Member>& members) {
    std::string out;
    for (const Member& m : members) {
        std::string h = "-lh0-";
        // Packed size, then original size: equal, since -lh0- stores the data as it is.
        putLe(h, static_cast<uint32_t>(m.data.size()), 4);
        putLe(h, static_cast<uint32_t>(m.data.size()), 4);
        putLe(h, (0x4EE6u << 16) | 0x68B5u, 4);  // an MS-DOS date and time in 2019
        h += '\x20';
        h += '\0';  // header level 0
        h += static_cast<char>(m.name.size());
        h += m.name;
        putLe(h, crc16(m.data), 2);
        if (m.perm) {  // the Unix area: mode, owner and group as a Unix packer stores them
            h += "U";
            h += '\0';
            putLe(h, 1560949542u, 4);
            putLe(h, 0100000u | m.perm, 2);
            putLe(h, static_cast<uint32_t>(m.owner), 2);
            putLe(h, static_cast<uint32_t>(m.owner), 2);
        }
        unsigned sum = 0;
        for (unsigned char c : h)
            sum += c;
        // The size byte counts h but neither itself nor the checksum: "ok.txt" gives 22 + 6 = 28,
        // or 40 with the Unix area. One byte holds 255 at most, so a name may have 233 bytes, or
        // 221 with that area.
        out += static_cast<char>(h.size());
        out += static_cast<char>(sum & 0xFF);
        out += h + m.data;
    }
    // A header size of 0 marks the end of the archive.
    out += '\0';
    std::ofstream(path, std::ios::binary) << out;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void CommandTest::SetUp() {
    char tmpl[] = "/tmp/orvane-hostcmd-XXXXXX";
    root_ = mkdtemp(tmpl);
    home_ = root_ / "home";
    fs::create_directories(home_);
    std::ofstream(root_ / "mountinfo").close();
    dos::HostConfig c;
    c.systemDir = (root_ / "System").string();
    c.runtimeDir = (root_ / "run").string();
    c.homeDir = home_.string();
    c.progDir = PROGRAM_DRAWER;
    c.mountInfo = (root_ / "mountinfo").string();
    c.sysBlockDir = (root_ / "noblock").string();
    c.labelDir = (root_ / "nolabels").string();
    ASSERT_TRUE(dos::InitNamespace(c));
    setenv("ORVANE_COMMANDS", PROGRAM_DRAWER "/Tools", 1);
    // This lock stays held as the current directory; the one it replaces waits in oldDir_ for
    // TearDown.
    BPTR lock = dos::Lock("Home:", dos::SHARED_LOCK);
    ASSERT_NE(lock, ZERO);
    oldDir_ = dos::CurrentDir(lock);
}

void CommandTest::TearDown() {
    // CurrentDir hands back the lock SetUp made, which is released before the tree under it goes.
    dos::UnLock(dos::CurrentDir(oldDir_));
    unsetenv("ORVANE_COMMANDS");
    fs::remove_all(root_);
}

LONG CommandTest::Run(const std::string& line) {
    BPTR in = dos::Open("NIL:", dos::MODE_OLDFILE);
    BPTR out = dos::Open("NIL:", dos::MODE_OLDFILE);
    LONG rc = dos::SystemTags(line.c_str(), dos::SYS_Input, in, dos::SYS_Output, out, utility::TAG_END);
    dos::Close(in);
    dos::Close(out);
    return rc;
}

std::string CommandTest::Output(const std::string& line, LONG* rc) {
    // Without this, a command that never opened its output would seem to print the previous one's.
    // The new file stays in home_, so a test that compares listings of home_ must take them before
    // calling Output.
    fs::remove(home_ / ".output");
    LONG code = Run(line + " >\"Home:.output\"");
    if (rc)
        *rc = code;
    return ReadFile(home_ / ".output");
}

fs::path CommandTest::Host(const std::string& amiga) {
    std::string host;
    return dos::AmigaToHostPath(amiga.c_str(), host) ? fs::path(host) : fs::path();
}

}  // namespace commands_test
