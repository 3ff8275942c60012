// Identification through the cut type database against the whole one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "platform/datatypes/identify.h"
#include "platform/datatypes/magic_cookies.h"
#include "platform/datatypes/type_database_cut.h"

using namespace datatypes;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Chars(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Every byte of a literal but its closing NUL, NULs inside included.
template <size_t N>
Bytes Raw(const char (&s)[N]) {
    return Bytes(s, s + N - 1);
}

std::string Name(const KnownType* t) { return t ? t->header.dth_Name : "(none)"; }

// Up to `perKind` files of each extension (spread over the sorted paths of
// that extension), so that a few kinds with thousands of files (compressed
// manuals, Python) do not crowd out the rest.
std::vector<fs::path> VariedFiles(const std::vector<const char*>& roots, size_t perKind) {
    std::map<std::string, std::vector<fs::path>> byKind;
    for (const char* root : roots) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && !it->is_symlink(ec))
                byKind[it->path().extension().string()].push_back(it->path());
        }
    }
    std::vector<fs::path> chosen;
    for (auto& [kind, paths] : byKind) {
        std::sort(paths.begin(), paths.end());
        const size_t step = std::max<size_t>(1, paths.size() / perKind);
        for (size_t i = 0; i < paths.size() && i / step < perKind; i += step) chosen.push_back(paths[i]);
    }
    return chosen;
}

Bytes Head(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes b(kIdentifyBytes);
    in.read(reinterpret_cast<char*>(b.data()), std::streamsize(b.size()));
    b.resize(size_t(in.gcount()));
    return b;
}

// An empty ID3 version 2 tag, then `head` and `zeros` NULs, twice for a
// frame that libmagic wants to see repeat.
Bytes Id3(const Bytes& head, size_t zeros) {
    Bytes b = Raw("ID3\x03\0\0\0\0\0\0");
    for (int i = 0; i < (zeros ? 2 : 1); ++i) {
        b.insert(b.end(), head.begin(), head.end());
        b.resize(b.size() + zeros, 0);
    }
    return b;
}

// Texts and heads of binary formats the cut keeps or leaves out, each where
// one test decides between a type of ours and a text.
std::vector<std::pair<std::string, Bytes>> CraftedBuffers() {
    const std::string comment = "<!-- " + std::string(6000, 'x') + " -->\n";
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"></svg>\n";
    std::vector<std::pair<std::string, Bytes>> b = {
        {"svg tag first", Chars(svg)},
        {"svg after xml", Chars("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svg)},
        {"svg far in", Chars("<?xml version=\"1.0\"?>\n" + comment + svg)},
        {"svg doctype", Chars("<?xml version=\"1.0\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\">\n" + svg)},
        {"xhtml", Chars("<?xml version=\"1.0\"?>\n<html><body>svg</body></html>\n")},
        {"pbm text", Chars("P1\n2 2\n0 1\n1 0\n")},
        {"pgm text", Chars("P2\n2 2\n255\n0 10\n20 30\n")},
        {"ppm text", Chars("P3\n1 1\n255\n1 2 3\n")},
        {"pbm raw", Chars("P4\n2 2\nab")},
        {"pgm raw", Chars("P5\n2 2\n255\nabcd")},
        {"ppm raw", Chars("P6\n1 1\n255\nabc")},
        {"pnm word", Chars("P5 is a parking place.\n")},
        {"pdf text", Chars("%PDF-1.4\nonly text follows here\n")},
        {"pdf word", Chars("%PDF files are documents.\n")},
        {"gif8 text", Chars("GIF88a is no picture\n")},
        {"gif text", Chars("GIF is a picture format.\n")},
        {"riff wave text", Chars("RIFF1234WAVEfmt and some text\n")},
        {"riff avi text", Chars("RIFF1234AVI LIST and some text\n")},
        {"riff webp text", Chars("RIFF1234WEBPVP8 and some text\n")},
        {"riff other", Chars("RIFF1234ABCDsome text\n")},
        {"form text", Chars("FORM1234ABCDsome text\n")},
        {"form aiff text", Chars("FORM1234AIFFCOMMsome text\n")},
        {"flac text", Chars("fLaC is a sound format\n")},
        {"ogg text", Chars("OggS is a page\n")},
        {"bzip2 text", Chars("BZh91AY&SY text\n")},
        {"bzip2 word", Chars("BZh is short\n")},
        {"id3 text", Chars("ID3 tags name songs\n")},
        // A tag before other data, which libmagic reads again from after it.
        {"id3 mp3", Id3(Raw("\xff\xfb\x90\x64"), 417)},
        {"id3 flac", Id3(Raw("fLaC\x80\0\0\x22"), 34)},
        {"id3 png", Id3(Raw("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\1\0\0\0\1\x08\x06\0\0\0"), 0)},
        {"id3 then text", Id3(Chars("hello text\n"), 0)},
        {"midi text", Chars("MThd in text\n")},
        {"zip text", Chars("PK\x03\x04 text after\n")},
        {"elf text", Chars("\x7f" "ELF text\n")},
        {"jpeg-ls text", Chars("\xff\xd8\xff\xf7 text\n")},
        {"mp3 frame text", Chars("\xff\xfb\x90\x64 text\n")},
        {"latin-1", Chars("caf\xe9 na\xefve, \xe0 la carte\n")},
        {"latin-1 c1", Chars("caf\xe9 \x85 na\xefve\n")},
        {"utf-8", Chars("caf\xc3\xa9 na\xc3\xafve \xe2\x82\xac\n")},
        {"utf-16", Raw("\xff\xfeh\0i\0\n\0")},
        {"text nul tail", Raw("some text\n\0\0\0")},
        {"text escape", Chars("red \x1b[31mtext\x1b[0m\n")},
        {"text backspace", Chars("over_\bstrike\n")},
        {"json", Chars("{\"name\": \"x\", \"n\": [1, 2, 3]}\n")},
        {"json array", Chars("[1, 2, {\"a\": null}]\n")},
        {"sh", Chars("#!/bin/sh\necho hello\n")},
        {"python", Chars("#!/usr/bin/env python3\nprint('hi')\n")},
        {"perl", Chars("#!/usr/bin/perl\nprint \"hi\";\n")},
        {"c", Chars("#include <stdio.h>\nint main(void) { return 0; }\n")},
        {"postscript", Chars("%!PS-Adobe-3.0\n%%Pages: 1\nshowpage\n")},
        {"rtf", Chars("{\\rtf1\\ansi hello}\n")},
        {"html", Chars("<!DOCTYPE html>\n<html><head><title>x</title></head></html>\n")},
        {"xml", Chars("<?xml version=\"1.0\"?>\n<root/>\n")},
        {"ini", Chars("[section]\nkey=value\n")},
        // Control codes libmagic reads as text and a text datatype does not.
        {"bell text", Chars("ring \a the bell\n")},
        {"bell postscript", Chars("%!PS-Adobe-3.0\n\a\n")},
        {"bell script", Chars("#!/bin/sh\necho \a\n")},
        {"bell javascript", Chars("#!/usr/bin/node\nx\a\n")},
        {"bell php", Chars("<?php echo 1; \a ?>\n")},
        {"bell pdf", Chars("%PDF-1.4\n\a\n")},
        // Text heads on binary data that libmagic still calls text/*.
        {"rtf binary", Raw("{\\rtf1\\ansi\0\1\2 binary")},
        {"pgp binary", Raw("-----BEGIN PGP SIGNED MESSAGE-----\0\1\2")},
        {"bash binary", Raw("#!/bin/bash\0\1\2")},
        {"vcard binary", Raw("BEGIN:VCARD\0\1\2")},
        {"two bytes", Chars("hi")},
        {"one byte", Chars("h")},
        {"binary", Bytes{0x01, 0x02, 0x03, 'd', 'a', 't', 'a', 0xFF, 0xFE}},
        {"zeros", Bytes(64, 0)},
        {"tar-ish text", [] {
             std::string s(1024, ' ');
             s.replace(257, 6, "ustar ");
             return Chars(s);
         }()},
    };
    return b;
}

}  // namespace

// Every file of a varied corpus, under its own name, and every crafted
// buffer, under no name and names the extension table knows, gets the same
// type through the cut database as through the whole one.
TEST(IdentifyCut, AnswersAsTheWholeDatabase) {
    struct Case { std::string what; Bytes data; std::vector<std::string> names; };
    std::vector<Case> cases;
    for (auto& [what, data] : CraftedBuffers()) cases.push_back({what, data, {"", "x.mp3", "x.mod", "x.txt"}});
    for (const fs::path& p : VariedFiles({"/usr/share", "/usr/lib"}, 6))
        cases.push_back({p.string(), Head(p), {p.filename().string()}});
    ASSERT_GT(cases.size(), 1000u);
    size_t differ = 0;
    for (const Case& c : cases) {
        for (const std::string& name : c.names) {
            const std::string cut = Name(IdentifyData(c.data.data(), c.data.size(), name));
            const std::string whole = Name(IdentifyDataByWholeDatabase(c.data.data(), c.data.size(), name));
            EXPECT_EQ(cut, whole) << c.what << " named \"" << name << "\"";
            differ += cut != whole;
            ASSERT_LT(differ, 20u);
        }
    }
}

// The cut keeps only what identification acts on, libmagic takes it, and
// what else it answers from its entries stands out; bytes that are no
// compiled database of the known layout give no cut.
TEST(IdentifyCut, CutsTheInstalledDatabaseOrNothing) {
    auto decides = [](const char* mime) { return std::string(mime) == "image/png"; };
    const std::vector<CompiledDatabase> cuts = CutInstalledDatabases(decides);
    ASSERT_FALSE(cuts.empty());
    const CompiledDatabase& cut = cuts.back();
    EXPECT_LT(cut.size(), fs::file_size("/usr/share/misc/magic.mgc") / 2);
    MagicCookies cookies(cuts);
    const std::pair<Bytes, std::string> answers[] = {
        {Raw("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\1\0\0\0\1\x08\x06\0\0\0"), "image/png"},
        {Raw("{\\rtf1\\ansi\0\1\2 binary"), kUndecidedMime},
        {Chars("Hello world.\n"), "text/plain"},
        {Chars("{\"a\": 1}\n"), "application/json"},
        {Raw("\1\2\3 data"), "application/octet-stream"},
    };
    for (const auto& [data, mime] : answers) EXPECT_EQ(cookies.MimeOf(data.data(), data.size()), mime) << mime;
    for (size_t size : {size_t(0), size_t(100), cut.size() - 1})
        EXPECT_TRUE(CutCompiledDatabase(cut.data(), size, decides).empty()) << size;
    CompiledDatabase otherVersion = cut;
    otherVersion[4] = 17;
    EXPECT_TRUE(CutCompiledDatabase(otherVersion.data(), otherVersion.size(), decides).empty());
}
