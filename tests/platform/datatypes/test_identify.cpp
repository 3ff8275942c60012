/*
 * Builds small byte samples of many file formats and checks which datatype and group
 * identification gives them. The same question is asked through memory, a lock, a path, a host
 * file name and a plain type name. Content decides first and the file name's extension only when
 * content says nothing; a null pointer means no datatype was found. A DataType that is obtained
 * must go back through ReleaseDataType, and its header is read before that. Tests that need the
 * Home: volume run on the DtTree fixture, whose home_ is the host directory behind it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/returns_in_time.h"
#include "dt_tree.h"
#include "platform/datatypes/datatypes.h"
#include "platform/datatypes/identify.h"
#include "platform/dos/errors.h"

using namespace datatypes;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A bare literal turns into a std::string on the way in and so ends at its first NUL; data with a
// NUL inside must be passed as a string with an explicit length.
Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }

// An IFF file whose body is all zeros, so only the form type tells one kind from another. The
// length counts the four type letters and the body but not the first eight bytes: a body of 32
// gives 36, stored as 00 00 00 24.
Bytes Iff(const char type[4], size_t body = 32) {
    Bytes b = Str("FORM");
    ULONG len = ULONG(4 + body);
    // IFF numbers are big-endian, so the highest byte goes first.
    for (int i = 3; i >= 0; --i) b.push_back(UBYTE(len >> (8 * i)));
    b.insert(b.end(), type, type + 4);
    b.resize(b.size() + body, 0);
    return b;
}

// Only the start of an archive header: the method "-lh5-" sits at offset 2, behind the header size
// and checksum bytes, and the rest stays zero.
Bytes Lha() {
    Bytes b(64, 0);
    const UBYTE head[] = {0x20, 0x00, '-', 'l', 'h', '5', '-'};
    std::copy(std::begin(head), std::end(head), b.begin());
    return b;
}

// The mark of a module stands at offset 1080, far from the start, with nothing but zeros before
// it. Identification that looked only at the first kilobyte would miss it.
Bytes Mod() {
    Bytes b(1084 + 64, 0);
    std::memcpy(b.data() + 1080, "M.K.", 4);
    return b;
}

// The signature and a complete IHDR chunk for a 1 by 1 picture, with no image data after it; the
// start of the file has to be enough.
Bytes Png() {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
               0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0, 0x1F, 0x15, 0xC4, 0x89};
    return b;
}

// Start marker and a JFIF segment of 16 bytes, padded with zeros to 200 bytes. There is no picture
// to decode.
Bytes Jpeg() {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01,
               0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
    b.resize(200, 0);
    return b;
}

// `form` must point to at least four characters. The size of 36 is little-endian and covers the
// form name (4), the "fmt " chunk (8 + 16) and the empty "data" chunk (8).
Bytes Riff(const char* form) {
    Bytes b = Str("RIFF");
    b.insert(b.end(), {36, 0, 0, 0});
    b.insert(b.end(), form, form + 4);
    Bytes fmt = Str("fmt ");
    b.insert(b.end(), fmt.begin(), fmt.end());
    b.insert(b.end(), {16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0});
    Bytes data = Str("data");
    b.insert(b.end(), data.begin(), data.end());
    b.insert(b.end(), {0, 0, 0, 0});
    return b;
}

// The tag header is ten bytes long and claims a size of zero, so the first frame starts at offset
// 10.
Bytes Mp3() {
    Bytes b = Str("ID3");
    b.insert(b.end(), {3, 0, 0, 0, 0, 0, 0});
    // One MPEG-1 layer III frame header after the empty tag, twice.
    for (int i = 0; i < 2; ++i) {
        // At 128 kbit/s and 44100 Hz a frame without padding takes 144 * 128000 / 44100 = 417
        // bytes, rounded down. The second header thus stands exactly where the first says its
        // frame ends.
        Bytes frame(417, 0);
        frame[0] = 0xFF, frame[1] = 0xFB, frame[2] = 0x90, frame[3] = 0x64;
        b.insert(b.end(), frame.begin(), frame.end());
    }
    return b;
}

// 0x80 marks the stream information block as the last metadata block, and 34 is its fixed length;
// its contents are left zero.
Bytes Flac() {
    Bytes b = Str("fLaC");
    b.insert(b.end(), {0x80, 0, 0, 34});
    b.resize(b.size() + 34, 0);
    return b;
}

// The caller releases a result that isn't null. Without a name the DTA_Name tag carries a null
// pointer, so only the bytes can decide.
DataType* FromMemory(const Bytes& b, const char* name = nullptr) {
    return ObtainDataType(DTST_MEMORY, nullptr,
                          {{DTA_SourceAddress, IPTR(b.data())}, {DTA_SourceSize, b.size()}, {DTA_Name, IPTR(name)}});
}

}  // namespace

TEST(Identify, KindsTheProgramNames) {
    // `what` only labels a failure; `name` is the answer expected, which may differ from it, as
    // for "pbm", which is reported as ILBM.
    struct Case { const char* what; Bytes data; const char* name; ULONG group; };
    const Case cases[] = {
        {"ilbm", Iff("ILBM"), "ILBM", GID_PICTURE},
        {"pbm", Iff("PBM "), "ILBM", GID_PICTURE},
        {"anim", Iff("ANIM"), "ANIM", GID_ANIMATION},
        {"8svx", Iff("8SVX"), "8SVX", GID_SOUND},
        {"aiff", Iff("AIFF"), "AIFF", GID_SOUND},
        {"ftxt", Iff("FTXT"), "FTXT", GID_TEXT},
        {"png", Png(), "PNG", GID_PICTURE},
        {"jpeg", Jpeg(), "JPEG", GID_PICTURE},
        {"gif", Str("GIF89a\x01\x00\x01\x00\x80\x00\x00"), "GIF", GID_PICTURE},
        {"bmp", [] { Bytes b = Str("BM"); b.resize(64, 0); b[14] = 40; b[26] = 1; b[28] = 24; return b; }(),
         "BMP", GID_PICTURE},
        {"wav", Riff("WAVE"), "WAV", GID_SOUND},
        {"mp3", Mp3(), "MP3", GID_SOUND},
        {"flac", Flac(), "FLAC", GID_SOUND},
        {"mod", Mod(), "MOD", GID_MUSIC},
        {"text", Str("Hello world.\nA second line.\n"), "ASCII", GID_TEXT},
        // Texts libmagic names by what they hold are texts all the same.
        {"json", Str("{\"name\": \"caf\xc3\xa9\", \"n\": [1, 2]}\n"), "ASCII", GID_TEXT},
        {"script", Str("#!/usr/bin/env node\nconsole.log('hi');\n"), "ASCII", GID_TEXT},
        {"postscript", Str("%!PS-Adobe-3.0\n%%Pages: 1\nshowpage\n"), "ASCII", GID_TEXT},
        {"guide", Str("@database test.guide\n@node main\nHi\n@endnode\n"), "AmigaGuide", GID_DOCUMENT},
        {"lha", Lha(), "LhA", GID_SYSTEM},
        {"lzx", [] { Bytes b = Str("LZX"); b.resize(32, 0); return b; }(), "LZX", GID_SYSTEM},
        {"hunk", Bytes{0x00, 0x00, 0x03, 0xF3, 0, 0, 0, 0, 0, 0, 0, 1}, "Executable", GID_SYSTEM},
        {"pdf", Str("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n"), "PDF", GID_DOCUMENT},
    };
    for (const Case& c : cases) {
        DataType* dt = FromMemory(c.data);
        // The checks below read through the pointer, so a null one must stop the test here.
        ASSERT_NE(dt, nullptr) << c.what;
        EXPECT_STREQ(dt->dtn_Header->dth_Name, c.name) << c.what;
        // The name is reachable through the node as well as the header, and both must agree.
        EXPECT_STREQ(dt->dtn_Node1.ln_Name, c.name) << c.what;
        EXPECT_EQ(dt->dtn_Header->dth_GroupID, c.group) << c.what;
        ReleaseDataType(dt);
    }
}

TEST(Identify, BytesNoTextHoldsStayUnknown) {
    // Readable letters don't make a text when control bytes stand among them, and a single NUL is
    // enough to spoil one. The length 16 keeps the string from ending at that NUL.
    for (const Bytes& data : {Bytes{0x01, 0x02, 0x03, 'd', 'a', 't', 'a', 0xFF, 0xFE},
                              Str(std::string("text\0with a NUL\n", 16))}) {
        DataType* dt = FromMemory(data);
        EXPECT_EQ(dt, nullptr) << (dt ? dt->dtn_Header->dth_Name : "");
        if (dt) ReleaseDataType(dt);
    }
}

// Several threads identify at once, each with a type database of its own;
// letting the spare ones go leaves identification answering as before, on
// one thread or on several again.
TEST(Identify, SameAnswersAfterTheSpareDatabasesGo) {
    const Bytes text = Str("Hello world.\nA second line.\n");
    // The result vector has its full size before any thread starts and each thread writes only its
    // own slot, so no lock is needed; the slots are read after all threads are joined. Each slot
    // keeps the last of its 20 answers.
    auto identifyOnThreads = [&text](int threads) {
        std::vector<const KnownType*> found(size_t(threads), nullptr);
        std::vector<std::thread> running;
        for (int i = 0; i < threads; ++i)
            running.emplace_back([&, i] {
                for (int n = 0; n < 20; ++n) found[size_t(i)] = IdentifyData(text.data(), text.size(), "");
            });
        for (std::thread& t : running) t.join();
        return found;
    };
    // Known types are compared by address: identification and FindKnownType must give the very
    // same entry.
    for (const KnownType* k : identifyOnThreads(4)) EXPECT_EQ(k, FindKnownType("ASCII"));
    ReleaseSpareIdentifiers();
    EXPECT_EQ(IdentifyData(text.data(), text.size(), ""), FindKnownType("ASCII"));
    ReleaseSpareIdentifiers();
    for (const KnownType* k : identifyOnThreads(3)) EXPECT_EQ(k, FindKnownType("ASCII"));
}

TEST(Identify, UnknownDataHasNoDatatype) {
    Bytes noise(256);
    // Since 151 is odd, i * 151 + 7 takes every byte value once over 256 steps, and the XOR only
    // reorders them. The data looks random but is the same on each run.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = UBYTE((i * 151 + 7) ^ 0xA5);
    noise[0] = 0x01, noise[1] = 0x02;
    EXPECT_EQ(FromMemory(noise), nullptr);
    EXPECT_EQ(FromMemory(Bytes{}), nullptr);
    EXPECT_EQ(ObtainDataType(DTST_MEMORY, nullptr, {{DTA_SourceSize, 100}}), nullptr);  // no address
    // An unknown IFF form is no picture.
    EXPECT_EQ(FromMemory(Iff("XYZW")), nullptr);
}

TEST(Identify, ExtensionOnlyWhenTheContentSaysNothing) {
    // 0x5A is the letter Z, so without the 0x01 in front this would be a plain run of letters.
    Bytes noise(256, 0x5A);
    noise[0] = 0x01;
    // The extension has to be found behind a volume and a drawer, and in upper case.
    DataType* dt = FromMemory(noise, "Work:Music/song.MP3");
    ASSERT_NE(dt, nullptr);
    EXPECT_STREQ(dt->dtn_Header->dth_Name, "MP3");
    ReleaseDataType(dt);
    // Content wins over a misleading name.
    dt = FromMemory(Iff("ILBM"), "picture.mp3");
    ASSERT_NE(dt, nullptr);
    EXPECT_STREQ(dt->dtn_Header->dth_Name, "ILBM");
    ReleaseDataType(dt);
}

TEST(Identify, ByNameAnyCase) {
    for (const char* name : {"PNG", "jpeg", "JPEG", "bmp", "GIF", "ilbm", "TIFF"}) {
        // With DTST_RAM the source argument is the name of a type, not data. The group is compared
        // because the names here come in mixed case.
        DataType* dt = ObtainDataType(DTST_RAM, const_cast<char*>(name), nullptr);
        ASSERT_NE(dt, nullptr) << name;
        EXPECT_EQ(dt->dtn_Header->dth_GroupID, GID_PICTURE) << name;
        ReleaseDataType(dt);
    }
    EXPECT_EQ(ObtainDataType(DTST_RAM, const_cast<char*>("nosuch"), nullptr), nullptr);
}

TEST(Identify, HostFilesAndGroupNames) {
    // mkdtemp replaces the six X's in place, so it needs a writable string of its own.
    std::string tmpl = (fs::temp_directory_path() / "orv-dt-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    Bytes ilbm = Iff("ILBM");
    // The name has no extension, which leaves the content alone to identify the file.
    std::ofstream(dir / "pic", std::ios::binary).write(reinterpret_cast<const char*>(ilbm.data()), ilbm.size());
    DataType* dt = ObtainDataTypeOfHostFile((dir / "pic").c_str());
    ASSERT_NE(dt, nullptr);
    EXPECT_STREQ(GetDTString(dt->dtn_Header->dth_GroupID), "Picture");
    ReleaseDataType(dt);
    EXPECT_EQ(ObtainDataTypeOfHostFile((dir / "missing").c_str()), nullptr);
    // The error code belongs to the call just before and must be read before another call can
    // change it.
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_EQ(ObtainDataTypeOfHostFile(dir.c_str()), nullptr);  // a drawer
    fs::remove_all(dir);

    const std::pair<ULONG, const char*> names[] = {
        {GID_SYSTEM, "System"}, {GID_TEXT, "Text"}, {GID_DOCUMENT, "Document"}, {GID_SOUND, "Sound"},
        {GID_INSTRUMENT, "Instrument"}, {GID_MUSIC, "Music"}, {GID_PICTURE, "Picture"},
        {GID_ANIMATION, "Animation"}, {GID_MOVIE, "Movie"}, {MakeID('a', 'b', 'c', 'd'), "abcd"},
    };
    // An ID outside the known groups is spelled out as its own four letters, here "abcd".
    for (const auto& [id, text] : names) EXPECT_STREQ(GetDTString(id), text);
}

using IdentifyLocks = DtTree;

TEST_F(IdentifyLocks, FileByLock) {
    Bytes lha = Lha();
    std::ofstream(home_ + "/archive.lha", std::ios::binary).write(reinterpret_cast<const char*>(lha.data()), lha.size());
    BPTR lock = dos::Lock("Home:archive.lha", dos::SHARED_LOCK);
    ASSERT_NE(lock, ZERO);
    // The lock travels in the untyped source pointer. It still belongs to the test after the call,
    // which is why it is unlocked below.
    DataType* dt = ObtainDataType(DTST_FILE, reinterpret_cast<APTR>(lock), nullptr);
    ASSERT_NE(dt, nullptr);
    EXPECT_STREQ(dt->dtn_Header->dth_Name, "LhA");
    EXPECT_STREQ(GetDTString(dt->dtn_Header->dth_GroupID), "System");
    ReleaseDataType(dt);
    dos::UnLock(lock);
    // A drawer's lock identifies as nothing.
    lock = dos::Lock("Home:", dos::SHARED_LOCK);
    EXPECT_EQ(ObtainDataType(DTST_FILE, reinterpret_cast<APTR>(lock), nullptr), nullptr);
    dos::UnLock(lock);
    EXPECT_EQ(ObtainDataType(DTST_FILE, nullptr, nullptr), nullptr);
}

// Identifying reads the start of a file: a pipe would make it wait forever.
TEST_F(IdentifyLocks, PipeIsNoFile) {
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // ReturnsInTime turns such a hang into a failure.
    ASSERT_EQ(::mkfifo((home_ + "/pipe").c_str(), 0644), 0);
    fs::create_symlink("pipe", home_ + "/a.info");
    EXPECT_TRUE(ReturnsInTime([&] {
        BPTR lock = dos::Lock("Home:a.info", dos::SHARED_LOCK);
        // A null lock makes this false, so a failed Lock can't pass for a refused pipe.
        bool byLock = lock && !ObtainDataType(DTST_FILE, reinterpret_cast<APTR>(lock), nullptr);
        dos::UnLock(lock);
        // The && runs left to right, so IoErr is asked only after the host file call has failed.
        return byLock && !ObtainDataTypeOfHostFile((home_ + "/a.info").c_str()) &&
               dos::IoErr() == dos::ERROR_OBJECT_WRONG_TYPE;
    }));
}

// A drawer's fill identifies by path with one walk of it: every kind of file
// gets the answer a lock on it gets, links by their target's name.
TEST_F(IdentifyLocks, ByPathAnswersAsByLock) {
    auto write = [this](const std::string& name, const Bytes& b) {
        std::ofstream(home_ + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
    };
    // Bytes that identify as nothing, written below as both song.mp3 and noise.bin: the first must
    // come out as MP3 by its extension, the second as nothing.
    Bytes untagged(256, 0x5A);
    untagged[0] = 0x01;
    const Bytes hunk = {0x00, 0x00, 0x03, 0xF3, 0, 0, 0, 0, 0, 0, 0, 1};
    // The same executable with a version string behind it; "tool" and "plain" must get the same
    // answer.
    Bytes versioned = hunk;
    for (char c : std::string("$VER: tool 1.2 (1.1.2020)")) versioned.push_back(UBYTE(c));
    versioned.push_back(0);
    write("notes.txt", Str("Hello world.\nA second line.\n"));
    write("run.sh", Str("#!/bin/sh\necho hello\n"));
    write("main.c", Str("#include <stdio.h>\nint main(void) { return 0; }\n"));
    write("pic.png", Png());
    write("pic.jpg", Jpeg());
    write("anim.gif", Str("GIF89a\x01\x00\x01\x00\x80\x00\x00"));
    write("sound.wav", Riff("WAVE"));
    write("song.mp3", untagged);
    write("noise.bin", untagged);
    write("tune.flac", Flac());
    write("archive.lha", Lha());
    write("tool", versioned);
    write("plain", hunk);
    write("empty", Bytes{});
    write("locked.txt", Str("Hello world.\n"));
    ::chmod((home_ + "/locked.txt").c_str(), 0);
    fs::create_symlink("noise.bin", home_ + "/linked.mp3");  // the target's name has no extension
    // The reverse of the link above: its own name has no extension, but the target's .mp3 makes it
    // an MP3.
    fs::create_symlink("song.mp3", home_ + "/linked");
    fs::create_symlink("pic.png", home_ + "/linked.png");
    fs::create_symlink("missing", home_ + "/dangling.txt");
    fs::create_directory(home_ + "/Drawer");

    // Takes over the DataType and releases it. The name is copied out first, because the header
    // must not be read after the release.
    auto name = [](DataType* dt) {
        std::string n = dt ? dt->dtn_Header->dth_Name : "(none)";
        ReleaseDataType(dt);
        return n;
    };
    // A path that can't be locked counts as "(none)", so the dangling link and the missing file
    // compare equal to the answer by path.
    auto byLock = [&](const std::string& path) {
        BPTR lock = dos::Lock(path.c_str(), dos::SHARED_LOCK);
        if (!lock) return std::string("(none)");
        std::string n = name(ObtainDataType(DTST_FILE, reinterpret_cast<APTR>(lock), nullptr));
        dos::UnLock(lock);
        return n;
    };
    // Root may read a file of mode 0, so the answer expected for locked.txt depends on who runs
    // the test.
    const bool readsLocked = ::access((home_ + "/locked.txt").c_str(), R_OK) == 0;  // as root
    const std::pair<const char*, const char*> cases[] = {
        {"notes.txt", "ASCII"}, {"run.sh", "ASCII"}, {"main.c", "ASCII"}, {"pic.png", "PNG"},
        {"pic.jpg", "JPEG"}, {"anim.gif", "GIF"}, {"sound.wav", "WAV"}, {"song.mp3", "MP3"},
        {"noise.bin", "(none)"}, {"tune.flac", "FLAC"}, {"archive.lha", "LhA"}, {"tool", "Executable"},
        {"plain", "Executable"}, {"empty", "(none)"}, {"locked.txt", readsLocked ? "ASCII" : "(none)"},
        {"linked.mp3", "(none)"}, {"linked", "MP3"}, {"linked.png", "PNG"}, {"dangling.txt", "(none)"},
        {"Drawer", "(none)"}, {"nothing.here", "(none)"},
    };
    for (const auto& [file, expected] : cases) {
        const std::string path = std::string("Home:") + file;
        // Both ways are held against the same expected name, so a failure shows which of them
        // strayed.
        EXPECT_EQ(name(ObtainDataTypeOfPath(path.c_str())), expected) << file;
        EXPECT_EQ(byLock(path), expected) << file;
    }
    EXPECT_EQ(ObtainDataTypeOfPath(nullptr), nullptr);
    // Made only after the table has run; the path alone must be enough to turn the pipe down
    // without opening it for a blocking read.
    ASSERT_EQ(::mkfifo((home_ + "/pipe").c_str(), 0644), 0);
    EXPECT_TRUE(ReturnsInTime([&] { return name(ObtainDataTypeOfPath("Home:pipe")) == "(none)"; }));
}
