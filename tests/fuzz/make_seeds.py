#!/usr/bin/env python3
"""Writes the seed files of the binary format fuzzers: small, well-formed
files of each kind (AIFF, ID3 tagged MP3, FLAC, catalog, IFF) into
tests/fuzz/corpus/<name>/. Run again after a change; the files are committed.

With --listings XADUNFILE it also makes archives with zip/bsdtar and
writes the unpacker's listing of each into corpus/archive_listing/.

The archives of corpus/archive_members/ hold the members the unpackers
refuse or leave out (paths leaving the destination, links leading out,
device nodes, FIFOs, set-id and shared modes) beside ordinary ones; they
are made here with Python's own writers, and with lha where the host has
it."""
import argparse
import gzip
import io
import os
import shutil
import struct
import subprocess
import tarfile
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def write(name, file, data):
    path = os.path.join(CORPUS, name, file)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def be32(v):
    return struct.pack(">I", v)


def be16(v):
    return struct.pack(">H", v)


def chunk(cid, data, pad=True):
    """An IFF chunk; odd data gets its pad byte."""
    out = cid + be32(len(data)) + data
    return out + b"\0" if pad and len(data) & 1 else out


def form(ftype, *chunks, cid=b"FORM"):
    body = ftype + b"".join(chunks)
    return cid + be32(len(body)) + body


# A minimal JPEG: SOI, an APP0 and EOI, enough for the picture finders.
JPEG = bytes.fromhex("ffd8ffe000104a46494600010100000100010000") + b"\xff\xd9"


# ---- AIFF -------------------------------------------------------------------

def aiff_comm(channels=2, frames=4, bits=16):
    rate = bytes.fromhex("400eac44000000000000")  # 44100 as an 80-bit float
    return chunk(b"COMM", be16(channels) + be32(frames) + be16(bits) + rate)


def comt(*texts):
    body = be16(len(texts))
    for t in texts:
        body += be32(0x12345678) + be16(0) + be16(len(t)) + t
        if len(t) & 1:
            body += b"\0"
    return chunk(b"COMT", body)


def ssnd(n=16):
    return chunk(b"SSND", be32(0) + be32(0) + bytes(n))


def aiff_seeds():
    write("aiff", "all-text.aiff", form(b"AIFF", aiff_comm(), chunk(b"NAME", b"Song Title"),
                                        chunk(b"AUTH", b"Some Artist"), chunk(b"ANNO", b"made by hand"),
                                        chunk(b"(c) ", b"2026"), comt(b"first comment", b"second"), ssnd()))
    write("aiff", "odd-sizes-latin1.aiff", form(b"AIFF", aiff_comm(1, 2, 8), chunk(b"NAME", b"Caf\xe9"),
                                                chunk(b"AUTH", "Straße".encode()), ssnd(3)))
    write("aiff", "text-after-sound.aiff", form(b"AIFF", aiff_comm(), ssnd(8), chunk(b"NAME", b"unseen")))
    write("aiff", "empty-comment.aiff", form(b"AIFF", aiff_comm(), chunk(b"COMT", be16(0)),
                                             chunk(b"NAME", b"Tab\there^"), ssnd()))
    # Filler ahead pushes the last text chunk to the end of the head the reader looks at.
    write("aiff", "late-chunk.aiff", form(b"AIFF", aiff_comm(), chunk(b"APPL", bytes(880)),
                                          chunk(b"NAME", b"near the limit"), ssnd()))
    write("aiff", "aifc.aiff", form(b"AIFC", chunk(b"FVER", be32(0xA2805140)), aiff_comm(),
                                    chunk(b"NAME", b"compressed"), ssnd()))


# ---- ID3 --------------------------------------------------------------------

MPEG_FRAME = bytes.fromhex("fffb9064") + bytes(64)


def synchsafe(v):
    return bytes([(v >> 21) & 0x7F, (v >> 14) & 0x7F, (v >> 7) & 0x7F, v & 0x7F])


def id3_frame(fid, payload, version, flags=b"\0\0"):
    size = synchsafe(len(payload)) if version == 4 else be32(len(payload))
    return fid + size + flags + payload


def id3_tag(version, frames, flags=0, padding=16):
    body = b"".join(frames) + bytes(padding)
    return b"ID3" + bytes([version, 0, flags]) + synchsafe(len(body)) + body


def text(encoding, s):
    codec = {0: "latin-1", 1: "utf-16", 2: "utf-16-be", 3: "utf-8"}[encoding]
    return bytes([encoding]) + s.encode(codec) + (b"\0\0" if encoding in (1, 2) else b"\0")


def unsync(data):
    out = bytearray()
    for i, b in enumerate(data):
        out.append(b)
        if b == 0xFF and (i + 1 == len(data) or data[i + 1] >= 0xE0 or data[i + 1] == 0):
            out.append(0)
    return bytes(out)


def id3_seeds():
    apic = b"\0image/jpeg\0\x03cover\0" + JPEG
    comm = b"\0eng" + b"desc\0" + b"a comment"
    comm16 = b"\x01eng" + "d".encode("utf-16") + b"\0\0" + "Kommentar ü".encode("utf-16")
    frames3 = [id3_frame(b"TIT2", text(0, "Title"), 3), id3_frame(b"TPE1", text(1, "Artist \u00e9"), 3),
               id3_frame(b"TALB", text(0, "Album"), 3), id3_frame(b"TYER", text(0, "1999"), 3),
               id3_frame(b"TRCK", text(0, "3/12"), 3), id3_frame(b"TCON", text(0, "(17)Rock"), 3),
               id3_frame(b"COMM", comm, 3), id3_frame(b"TXXX", text(0, "other"), 3)]
    write("id3", "v23-text.mp3", id3_tag(3, frames3) + MPEG_FRAME)
    frames4 = [id3_frame(b"TIT2", text(3, "Titel ✓"), 4), id3_frame(b"TPE2", text(2, "Band"), 4),
               id3_frame(b"TDRC", text(3, "2026-12-17"), 4), id3_frame(b"TPOS", text(0, "1/2"), 4),
               id3_frame(b"TCOM", text(1, "Composer"), 4), id3_frame(b"TENC", text(3, "encoder"), 4),
               id3_frame(b"COMM", comm16, 4), id3_frame(b"APIC", apic, 4)]
    write("id3", "v24-apic.mp3", id3_tag(4, frames4) + MPEG_FRAME)
    # Version 4 frames with a data length and unsynchronised payloads.
    raw = text(0, "\xff\xfe title")
    frame = id3_frame(b"TIT2", be32(len(raw)) + unsync(raw), 4, b"\0\x03")
    write("id3", "v24-frame-unsync.mp3", id3_tag(4, [frame, id3_frame(b"APIC", b"\0image/jpeg\0\0\0" + unsync(JPEG), 4,
                                                                      b"\0\x02")]) + MPEG_FRAME)
    # Version 3 with the whole tag unsynchronised.
    body = unsync(b"".join([id3_frame(b"TIT2", text(0, "\xffUnsync"), 3), id3_frame(b"APIC", apic, 3)])) + bytes(8)
    write("id3", "v23-tag-unsync.mp3", b"ID3\x03\x00\x80" + synchsafe(len(body)) + body + MPEG_FRAME)
    # A picture frame past a big frame: found by the picture walk, not by the text reader.
    write("id3", "v23-late-apic.mp3", id3_tag(3, [id3_frame(b"PRIV", bytes(2300), 3), id3_frame(b"APIC", apic, 3)])
          + MPEG_FRAME)


# ---- FLAC -------------------------------------------------------------------

def flac_block(btype, data, last=False):
    return bytes([btype | (0x80 if last else 0)]) + len(data).to_bytes(3, "big") + data


def streaminfo():
    return (be16(4096) + be16(4096) + bytes(3) + bytes(3) + bytes.fromhex("0ac442f000000000")
            + bytes(16))


def vorbis_comments(vendor, comments):
    out = struct.pack("<I", len(vendor)) + vendor + struct.pack("<I", len(comments))
    for c in comments:
        out += struct.pack("<I", len(c)) + c
    return out


def picture(mime, data, ptype=3):
    return (be32(ptype) + be32(len(mime)) + mime + be32(5) + b"front" + be32(1) + be32(1) + be32(24) + be32(0)
            + be32(len(data)) + data)


FLAC_FRAME = bytes.fromhex("fff8690800") + bytes(16)


def flac_seeds():
    comments = [b"TITLE=Title", b"artist=Artist", b"ALBUM=Album", b"DATE=2026", b"TRACKNUMBER=4",
                b"GENRE=Ambient", b"COMMENT=line one\nline two", b"ALBUM ARTIST=Band", b"DISCNUMBER=1",
                b"COMPOSER=Someone", b"ENCODED-BY=hand", b"YEAR=1999", b"ENSEMBLE=Choir", b"UNKNOWN=x",
                "TITLE=Ünïcode".encode()]
    write("flac", "all-comments.flac", b"fLaC" + flac_block(0, streaminfo())
          + flac_block(4, vorbis_comments(b"reference libFLAC 1.4.2", comments))
          + flac_block(6, picture(b"image/jpeg", JPEG)) + flac_block(1, bytes(32), last=True) + FLAC_FRAME)
    write("flac", "png-then-jpeg.flac", b"fLaC" + flac_block(0, streaminfo())
          + flac_block(6, picture(b"image/png", b"\x89PNG\r\n\x1a\n")) + flac_block(2, b"appl" + bytes(4))
          + flac_block(4, vorbis_comments(b"", [b"TITLE=\tlead tab", b"ARTIST="]), last=True) + FLAC_FRAME)
    write("flac", "latin1-comment.flac", b"fLaC" + flac_block(0, streaminfo())
          + flac_block(4, vorbis_comments(b"v", [b"TITLE=Caf\xe9"]), last=True) + FLAC_FRAME)
    write("flac", "id3-ahead.flac", id3_tag(3, [id3_frame(b"TIT2", text(0, "x"), 3)]) + b"fLaC"
          + flac_block(0, streaminfo(), last=True))


# ---- catalogs ---------------------------------------------------------------

def strs(strings):
    out = b""
    for sid, s in strings:
        out += be32(sid & 0xFFFFFFFF) + be32(len(s)) + s + bytes(-len(s) % 4)
    return out


def catalog(lang, codeset, strings, version=b"$VER: orvane.catalog 2.5 (17.12.2026)\0"):
    return form(b"CTLG", chunk(b"FVER", version), chunk(b"LANG", lang + b"\0"),
                chunk(b"CSET", be32(codeset) + bytes(28)), chunk(b"STRS", strs(strings)))


def catalog_seeds():
    write("catalog", "utf8.catalog", catalog(b"deutsch", 106, [(0, "Öffnen".encode()), (1, b"Schlie\xc3\x9fen"),
                                                                (65535, b"\0"), (-1, b"minus one")]))
    write("catalog", "latin2.catalog", catalog(b"polski", 5, [(3, b"Zamkni\xea"), (4, b"\xb3\xb1czno\xb6\xe6")]))
    write("catalog", "latin9.catalog", catalog(b"fran\xe7ais", 111, [(10, b"\xa4 euro"), (11, b"\xe9t\xe9")]))
    write("catalog", "cyrillic.catalog", catalog(b"russian", 8, [(2, b"\xbe\xe2\xda\xe0\xeb\xe2\xec")]))
    write("catalog", "no-version.catalog", form(b"CTLG", chunk(b"LANG", b"english\0"), chunk(b"STRS", strs([(7, b"x")])),
                                                chunk(b"NAME", b"extra")))


# ---- IFF --------------------------------------------------------------------

def iff_seeds():
    bmhd = chunk(b"BMHD", be16(4) + be16(2) + be16(0) + be16(0) + bytes([1, 0, 0, 0]) + be16(0) + bytes([10, 11])
                 + be16(4) + be16(2))
    write("iff", "ilbm.iff", form(b"ILBM", bmhd, chunk(b"CMAP", bytes([0, 0, 0, 255, 255, 255])),
                                  chunk(b"BODY", bytes(4))))
    write("iff", "ftxt-odd.iff", form(b"FTXT", chunk(b"CHRS", b"odd text"), chunk(b"CHRS", b"odd")))
    svx = form(b"8SVX", chunk(b"VHDR", bytes(20)), chunk(b"NAME", b"beep"), chunk(b"BODY", bytes(9)))
    test = form(b"TEST", chunk(b"HEAD", b"h"), chunk(b"NAME", b"name"), chunk(b"DATA", bytes(5)))
    write("iff", "cat-mixed.iff", form(b"    ", svx, test, cid=b"CAT "))
    prop = form(b"TEST", chunk(b"HEAD", b"shared"), cid=b"PROP")
    nested = form(b"TEST", chunk(b"DATA", b"x"), form(b"TEST", chunk(b"HEAD", b"inner")))
    write("iff", "list-props-nested.iff", form(b"TEST", prop, nested, test, cid=b"LIST"))
    write("iff", "empty-chunks.iff", form(b"TEST", chunk(b"HEAD", b""), chunk(b"DATA", b""), chunk(b"NAME", b"")))


# ---- archive listings -------------------------------------------------------

def archive_seeds(xadunfile):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        os.makedirs(os.path.join(src, "docs", "en"))
        os.makedirs(os.path.join(src, "empty drawer"))
        for path, data in [("readme.txt", b"hello\n"), ("docs/en/guide.txt", b"words " * 40),
                           ("docs/name with blanks.txt", b"x"), ("docs/en/ünïcode.txt", b"u")]:
            with open(os.path.join(src, path), "wb") as f:
                f.write(data)
        os.chmod(os.path.join(src, "readme.txt"), 0o751)
        os.symlink("readme.txt", os.path.join(src, "link"))
        zpath = os.path.join(tmp, "a.zip")
        with zipfile.ZipFile(zpath, "w", zipfile.ZIP_DEFLATED) as z:
            for root, dirs, files in sorted(os.walk(src)):
                for d in sorted(dirs):
                    z.write(os.path.join(root, d), os.path.relpath(os.path.join(root, d), src))
                for f in sorted(files):
                    full = os.path.join(root, f)
                    if os.path.islink(full):
                        continue
                    info = zipfile.ZipInfo.from_file(full, os.path.relpath(full, src))
                    info.comment = b"a filenote" if f == "readme.txt" else b""
                    z.writestr(info, open(full, "rb").read(), zipfile.ZIP_DEFLATED)
        archives = {"zip-members": zpath}
        for fmt, name in [("ustar", "a.tar"), ("pax", "a.tgz"), ("cpio", "a.cpio"), ("7zip", "a.7z"),
                          ("iso9660", "a.iso")]:
            out = os.path.join(tmp, name)
            args = ["bsdtar", "-c", "-f", out, "--format", fmt]
            if name.endswith(".tgz"):
                args.append("-z")
            subprocess.run(args + ["-C", src, "."], check=True)
            archives[fmt if fmt != "pax" else "tgz"] = out
        for kind, path in archives.items():
            listing = subprocess.run([xadunfile, path, "info", "showprot"], capture_output=True, check=True).stdout
            write("archive_listing", kind + ".txt", listing)


# ---- archive members ---------------------------------------------------------

def tar_member(name, kind=tarfile.REGTYPE, data=b"", mode=0o644, link=""):
    info = tarfile.TarInfo(name)
    info.type, info.mode, info.linkname, info.size = kind, mode, link, len(data)
    info.mtime, info.uid, info.gid = 1560949542, 4242, 4242
    if kind in (tarfile.CHRTYPE, tarfile.BLKTYPE):
        info.devmajor, info.devminor = 1, 3
    return info, io.BytesIO(data) if data else None


HOSTILE_TAR = [
    tar_member("docs/", tarfile.DIRTYPE, mode=0o777),
    tar_member("docs/readme.txt", data=b"read me\n"),
    tar_member("../escape.txt", data=b"bad"),
    tar_member("/abs.txt", data=b"bad"),
    tar_member("dir/../../up.txt", data=b"bad"),
    tar_member("./docs/./dot.txt", data=b"dots"),
    tar_member("null", tarfile.CHRTYPE),
    tar_member("disk", tarfile.BLKTYPE),
    tar_member("pipe", tarfile.FIFOTYPE),
    tar_member("docs/back", tarfile.SYMTYPE, link="../docs/readme.txt"),
    tar_member("docs/out", tarfile.SYMTYPE, link="/etc/passwd"),
    tar_member("docs/climb", tarfile.SYMTYPE, link="sub/../../x"),
    tar_member("same", tarfile.LNKTYPE, link="docs/readme.txt"),
    tar_member("passwd", tarfile.LNKTYPE, link="../../etc/passwd"),
    tar_member("setid", data=b"#!/bin/sh\n", mode=0o6755),
    tar_member("shared", tarfile.DIRTYPE, mode=0o1777),
    tar_member("caf\u00e9.txt", data=b"latin"),
]


def tar_bytes(members, fmt=tarfile.PAX_FORMAT, gzipped=False):
    if gzipped:
        return gzip.compress(tar_bytes(members, fmt), mtime=1560949542)
    out = io.BytesIO()
    with tarfile.open(fileobj=out, mode="w", format=fmt) as t:
        for info, data in members:
            if data:
                data.seek(0)
            t.addfile(info, data)
    # The end mark's two blocks, without the padding to a whole record.
    body = out.getvalue().rstrip(b"\0")
    return body + b"\0" * (-len(body) % 512 + 1024)


def lha0(members):
    """A level-0 LHA archive of stored members, as the host command tests write it."""
    def crc16(data):
        crc = 0
        for c in data:
            crc ^= c
            for _ in range(8):
                crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
        return crc
    out = b""
    for name, data, method, perm in members:
        h = method + struct.pack("<IIIBB", len(data), len(data), 0x4EE668B5, 0x20, 0)
        h += bytes([len(name)]) + name + struct.pack("<H", crc16(data))
        if perm:
            h += b"U\0" + struct.pack("<IHHH", 1560949542, 0o100000 | perm, 4242, 4242)
        out += bytes([len(h), sum(h) & 0xFF]) + h + data
    return out + b"\0"


def archive_member_seeds():
    write("archive_members", "hostile.tar", tar_bytes(HOSTILE_TAR))
    write("archive_members", "hostile-gnu.tgz", tar_bytes(HOSTILE_TAR, tarfile.GNU_FORMAT, gzipped=True))
    write("archive_members", "ustar.tar", tar_bytes(HOSTILE_TAR[:6], tarfile.USTAR_FORMAT))
    z = io.BytesIO()
    with zipfile.ZipFile(z, "w", zipfile.ZIP_DEFLATED) as f:
        for name in ["docs/", "docs/readme.txt", "../escape.txt", "/abs.txt", "docs/../../up.txt", "caf\u00e9.txt"]:
            f.writestr(zipfile.ZipInfo(name, (2019, 6, 19, 12, 0, 0)), b"" if name.endswith("/") else b"zip " + name.encode())
        link = zipfile.ZipInfo("link", (2019, 6, 19, 12, 0, 0))
        link.external_attr = (0o120777 << 16)
        f.writestr(link, b"../../outside")
    write("archive_members", "hostile.zip", z.getvalue())
    write("archive_members", "hostile.lha", lha0([
        (b"ok.txt", b"fine", b"-lh0-", 0), (b"../escape.txt", b"bad", b"-lh0-", 0),
        (b"Docs\\a.txt", b"a", b"-lh0-", 0o644), (b"setid", b"#!/bin/sh\n", b"-lh0-", 0o6755),
        (b"shared", b"x", b"-lh0-", 0o1777), (b"/abs.txt", b"", b"-lh0-", 0), (b"caf\xe9.txt", b"latin", b"-lh0-", 0)]))
    write("archive_members", "notes.txt.gz", gzip.compress(b"one compressed file", mtime=1560949542))
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        os.makedirs(os.path.join(src, "Docs", "sub"))
        for path, data in [("top.txt", b"top"), ("Docs/a.txt", b"a" * 50), ("Docs/sub/b.txt", b"b")]:
            with open(os.path.join(src, path), "wb") as f:
                f.write(data)
        os.chmod(os.path.join(src, "top.txt"), 0o4755)
        os.symlink("../top.txt", os.path.join(src, "Docs", "up"))
        for root, dirs, files in os.walk(src):  # the same bytes on every run
            for name in dirs + files:
                os.utime(os.path.join(root, name), (1560949542, 1560949542), follow_symlinks=False)
        if shutil.which("lha"):
            out = os.path.join(tmp, "a.lha")
            subprocess.run(["lha", "-aq", out, "top.txt", "Docs"], cwd=src, check=True, capture_output=True)
            write("archive_members", "lha-tool.lha", open(out, "rb").read())


# ---- MPEG tag span and sound facts --------------------------------------------

def ape_tag(value):
    """An APEv2 tag with its header and one text item."""
    items = struct.pack("<II", len(value), 0) + b"Title\0" + value
    def part(flags):
        return b"APETAGEX" + struct.pack("<IIII", 2000, len(items) + 32, 1, flags) + bytes(8)
    return part(0xA0000000) + items + part(0x80000000)


def id3v1(title):
    return (b"TAG" + title).ljust(128, b"\0")


def mpeg_tags_seeds():
    frames = (b"\xff\xfb\x90\x00" + bytes(413)) * 8  # whole frames of 128 kbit/s at 44100 Hz
    tag = id3_tag(4, [id3_frame(b"TIT2", text(3, "Song"), 4)])
    # A version 4 tag with its footer: "3DI" and the header's size again.
    footed = bytearray(tag)
    footed[5] |= 0x10
    write("mpeg_tags", "footer.mp3", bytes(footed) + frames + b"3DI" + bytes(footed[3:10]))
    write("mpeg_tags", "ape-id3v1.mp3", tag + frames + ape_tag(b"Title") + id3v1(b"Old"))
    write("mpeg_tags", "frames.mp3", frames)
    write("mpeg_tags", "tag-past-end.mp3", b"ID3\x03\x00\x00" + synchsafe(0x0FFFFFFF) + frames[:40])
    write("mpeg_tags", "sound.aiff", form(b"AIFF", aiff_comm(1, 8, 8), ssnd(8)))
    wav = b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8) + b"data" + struct.pack("<I", 8) + bytes(8)
    write("mpeg_tags", "sound.wav", b"RIFF" + struct.pack("<I", len(wav)) + wav)


# ---- the private clipboard unit ------------------------------------------------

def clip_record(name, path, comment=b""):
    """One record as the program stores it: 1327 bytes, then the comment."""
    r = bytearray(1327)
    r[0:2] = be16(1)
    r[2:6] = be32(1)
    r[10:10 + 4] = b"File"
    r[95:95 + len(name)] = name
    r[223:223 + len(path)] = path
    r[1247:1255] = struct.pack(">Q", 0x100000002)
    r[1288:1288 + 18] = b"14-Dec-26 21:00:00"
    r[1323:1327] = be32(len(comment))
    return bytes(r) + comment


def clipboard_seeds():
    records = clip_record(b"Letter.txt", b"Work:[:]Letter.txt", b"hello\0") + clip_record(b"Docs", b"Work:Docs/[:]Docs")
    write("clipboard", "two-records", form(b"FTXT", chunk(b"CHRS", be32(2)), chunk(b"CCNT", be32(2)),
                                           chunk(b"CLPS", records)))
    write("clipboard", "empty", form(b"FTXT", chunk(b"CHRS", be32(0)), chunk(b"CCNT", be32(0)), chunk(b"CLPS", b"")))


# ---- the smart rename's journal -----------------------------------------------

def rename_journal_seeds():
    head = [b"orvane-renames 1", b"4242", b"123456", b"/home/user/Work", b"1048577"]
    steps = [b"a", b".smartrename-4242-0", b"b", b"2097153", b"b", b".smartrename-4242-1", b"a", b"2097154"]
    write("rename_journal", "two-steps", b"\0".join(head + steps + [b"end"]) + b"\0")
    write("rename_journal", "cut-short", b"\0".join(head + steps[:3]) + b"\0")


# ---- the OS4Depot index -----------------------------------------------------------

def os4depot_seeds():
    head = b"".join(b"header %d\n" % i for i in range(6))
    write("os4depot", "full", head + b"game/puzzle Foo.LHA 2048 20190102-13.45 1.2  A puzzle game\n"
          b"game/shoot Bang.lha 3 20190102-13.47 1.0  Loud\nnoblank\nutil/misc Bar.zip 10 20200304-05.06 0.1\n")
    write("os4depot", "recent", b"game/puzzle Foo.LHA 2048 20190102-13.45 1.2  A puzzle game\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--listings", metavar="XADUNFILE", help="also make the archive listings with this unpacker")
    args = ap.parse_args()
    aiff_seeds()
    id3_seeds()
    flac_seeds()
    catalog_seeds()
    iff_seeds()
    archive_member_seeds()
    mpeg_tags_seeds()
    clipboard_seeds()
    rename_journal_seeds()
    os4depot_seeds()
    if args.listings:
        archive_seeds(args.listings)


if __name__ == "__main__":
    main()
