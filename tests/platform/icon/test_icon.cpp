/*
 * Checks that icons keep their fields and pictures when written and read in the classic, colour
 * and PNG forms, that damaged input is survived, and that icon files and defaults are found.
 * FullIcon builds an icon in memory, RoundTrip turns it into bytes and back, and ExpectSameFields
 * and Pixels supply the comparison. WithForeignBlocks adds blocks the writer would not make, to
 * see that they are kept. The IconFiles tests work on real files in a private tree, where Home: is
 * the directory home_. Icons handed out by the library belong to the test, which frees them with
 * FreeDiskObject.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/returns_in_time.h"
#include "icon_tree.h"
#include "platform/icon/icon.h"

using namespace icon;
namespace fs = std::filesystem;

namespace {

// Pixels from the classic palette (0 is transparent), so every form can
// hold the picture exactly.
constexpr ULONG kPens[] = {0x00000000, 0xFF000000, 0xFFFFFFFF, 0xFF3B67A2,
                           0xFF7B7B7B, 0xFFAFAFAF, 0xFFAA907C, 0xFFFFA997};

// Lays the pens in blocks 3 wide and 2 high. The seed shifts which pen comes first, so seeds less
// than 8 apart give different pictures: with seed 3, pixel 0,0 is pen 3 and pixel 3,0 is pen 4.
std::vector<ULONG> PenPicture(LONG w, LONG h, int seed) {
    std::vector<ULONG> px(size_t(w) * h);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) px[size_t(y) * w + x] = kPens[(x / 3 + y / 2 + seed) % 8];
    return px;
}

// IconControl fills in the size and a pointer to the pixels of the picture asked for. The pixels
// are copied out, so the result still holds after the icon is changed or freed. An empty vector
// means there is no picture.
std::vector<ULONG> Pixels(DiskObject* obj, bool second, LONG* w = nullptr, LONG* h = nullptr) {
    LONG width = 0, height = 0;
    const ULONG* data = nullptr;
    IconControl(obj, {{ICONCTRLA_GetWidth, IPTR(&width)}, {ICONCTRLA_GetHeight, IPTR(&height)},
                      {second ? ICONCTRLA_GetARGBImage2 : ICONCTRLA_GetARGBImage1, IPTR(&data)}});
    if (w) *w = width;
    if (h) *h = height;
    if (!data) return {};
    return std::vector<ULONG>(data, data + size_t(width) * height);
}

// A drawer icon with every field set.
DiskObject* FullIcon(LONG form, LONG w, LONG h, const std::vector<ULONG>& img1,
                     const std::vector<ULONG>& img2) {
    DiskObject* obj = NewDiskObject(WBDRAWER);
    obj->do_CurrentX = 120;
    obj->do_CurrentY = -7;
    obj->do_StackSize = 32768;
    // The icon is given these pointers themselves, so the strings and the array are static and
    // outlive this call.
    static char tool[] = "SYS:Utilities/MultiView";
    static char window[] = "CON:0/0/640/200/Out";
    static char t1[] = "FILETYPE=text";
    static char t2[] = "(DISABLED=1)";
    static char t3[] = "";
    static char* types[] = {t1, t2, t3, nullptr};
    obj->do_DefaultTool = tool;
    obj->do_ToolWindow = window;
    obj->do_ToolTypes = types;
    obj->do_DrawerData->dd_NewWindow.LeftEdge = 10;
    obj->do_DrawerData->dd_NewWindow.TopEdge = 20;
    obj->do_DrawerData->dd_NewWindow.Width = 300;
    obj->do_DrawerData->dd_NewWindow.Height = 150;
    obj->do_DrawerData->dd_CurrentX = 5;
    obj->do_DrawerData->dd_CurrentY = 6;
    obj->do_DrawerData->dd_Flags = 0x201;
    obj->do_DrawerData->dd_ViewModes = DDVM_BYNAME;
    // The vectors' own sizes are not passed on: width and height say how many pixels there are, so
    // img1, and img2 when given, must hold w × h. An empty img2 goes in as null, which leaves the
    // icon without a real second picture.
    IconControl(obj, {{ICONCTRLA_SetForm, IPTR(form)}, {ICONCTRLA_SetWidth, IPTR(w)},
                      {ICONCTRLA_SetHeight, IPTR(h)}, {ICONCTRLA_SetARGBImage1, IPTR(img1.data())},
                      {ICONCTRLA_SetARGBImage2, IPTR(img2.empty() ? nullptr : img2.data())},
                      {ICONCTRLA_SetFrameless, TRUE}});
    return obj;
}

// Pictures, form and frame are not compared here. The icon a must have its strings, tool types and
// drawer data set, as FullIcon does. A failed ASSERT ends this helper but not the test that called
// it.
void ExpectSameFields(const DiskObject* a, const DiskObject* b) {
    EXPECT_EQ(a->do_Type, b->do_Type);
    EXPECT_EQ(a->do_CurrentX, b->do_CurrentX);
    EXPECT_EQ(a->do_CurrentY, b->do_CurrentY);
    EXPECT_EQ(a->do_StackSize, b->do_StackSize);
    ASSERT_NE(b->do_DefaultTool, nullptr);
    EXPECT_STREQ(a->do_DefaultTool, b->do_DefaultTool);
    ASSERT_NE(b->do_ToolWindow, nullptr);
    EXPECT_STREQ(a->do_ToolWindow, b->do_ToolWindow);
    ASSERT_NE(b->do_ToolTypes, nullptr);
    size_t i = 0;
    for (; a->do_ToolTypes[i]; ++i) {
        ASSERT_NE(b->do_ToolTypes[i], nullptr);
        EXPECT_STREQ(a->do_ToolTypes[i], b->do_ToolTypes[i]);
    }
    // i is now the length of a's list, so this catches a longer list in b.
    EXPECT_EQ(b->do_ToolTypes[i], nullptr);
    ASSERT_NE(b->do_DrawerData, nullptr);
    const DrawerData& da = *a->do_DrawerData;
    const DrawerData& db = *b->do_DrawerData;
    EXPECT_EQ(da.dd_NewWindow.LeftEdge, db.dd_NewWindow.LeftEdge);
    EXPECT_EQ(da.dd_NewWindow.TopEdge, db.dd_NewWindow.TopEdge);
    EXPECT_EQ(da.dd_NewWindow.Width, db.dd_NewWindow.Width);
    EXPECT_EQ(da.dd_NewWindow.Height, db.dd_NewWindow.Height);
    EXPECT_EQ(da.dd_CurrentX, db.dd_CurrentX);
    EXPECT_EQ(da.dd_CurrentY, db.dd_CurrentY);
    EXPECT_EQ(da.dd_Flags, db.dd_Flags);
    EXPECT_EQ(da.dd_ViewModes, db.dd_ViewModes);
}

// The bytes stay with the caller for further checks. So does the icon read back, which may be null
// and has to be freed.
DiskObject* RoundTrip(const DiskObject* obj, std::vector<UBYTE>* bytes) {
    EXPECT_TRUE(WriteDiskObjectToMemory(obj, *bytes));
    return ReadDiskObjectFromMemory(bytes->data(), bytes->size());
}

}  // namespace

TEST(IconForms, EachFormRoundTripsEveryFieldAndPicture) {
    const LONG w = 37, h = 21;  // odd sizes: rows of a part word, odd chunk sizes
    auto img1 = PenPicture(w, h, 0);
    auto img2 = PenPicture(w, h, 3);
    for (LONG form : {ICONFORM_CLASSIC, ICONFORM_COLOR, ICONFORM_PNG}) {
        SCOPED_TRACE(form);
        DiskObject* obj = FullIcon(form, w, h, img1, img2);
        std::vector<UBYTE> bytes;
        DiskObject* back = RoundTrip(obj, &bytes);
        ASSERT_NE(back, nullptr);
        ExpectSameFields(obj, back);
        LONG form2 = -1, frameless = -1, real2 = -1, bw = 0, bh = 0;
        IconControl(back, {{ICONCTRLA_GetForm, IPTR(&form2)}, {ICONCTRLA_GetFrameless, IPTR(&frameless)},
                           {ICONCTRLA_HasRealImage2, IPTR(&real2)}});
        EXPECT_EQ(form2, form);
        EXPECT_EQ(real2, TRUE);
        if (form != ICONFORM_CLASSIC) {
            EXPECT_EQ(frameless, TRUE);
        }
        EXPECT_EQ(Pixels(back, false, &bw, &bh), img1);
        EXPECT_EQ(bw, w);
        EXPECT_EQ(bh, h);
        EXPECT_EQ(Pixels(back, true), img2);
        // Written again, the file is the same byte for byte.
        std::vector<UBYTE> again;
        ASSERT_TRUE(WriteDiskObjectToMemory(back, again));
        EXPECT_EQ(again, bytes);
        FreeDiskObject(back);
        FreeDiskObject(obj);
    }
}

TEST(IconForms, ColourAndPngKeepWhatTheClassicPaletteCannot) {
    const LONG w = 16, h = 16;
    std::vector<ULONG> many(w * h), alpha(w * h);
    for (LONG i = 0; i < w * h; ++i) {
        // The multiples of 17 up to 255 are transparent. The largest product left, 254 × 0x010203
        // = 0xFFFEFA, fits in 24 bits, so the colours are distinct and the alpha byte stays 0xFF.
        many[i] = i % 17 == 0 ? 0 : 0xFF000000u | ULONG(i * 0x010203);  // 241 colours + transparent
        // Alpha runs from 0 to 255 over one colour: pixel 128 is 0x80336699. Pixel 0 is
        // 0x00336699, so the PNG form has to keep the colour even of a wholly transparent pixel.
        alpha[i] = ULONG(i) << 24 | 0x00336699u;
    }
    DiskObject* colour = FullIcon(ICONFORM_COLOR, w, h, many, {});
    std::vector<UBYTE> bytes;
    DiskObject* back = RoundTrip(colour, &bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Pixels(back, false), many);
    LONG real2 = -1;
    IconControl(back, {{ICONCTRLA_HasRealImage2, IPTR(&real2)}});
    EXPECT_EQ(real2, FALSE);
    EXPECT_FALSE(Pixels(back, true).empty());  // a darker stand-in to draw selected
    FreeDiskObject(back);
    FreeDiskObject(colour);

    DiskObject* png = FullIcon(ICONFORM_PNG, w, h, alpha, {});
    back = RoundTrip(png, &bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Pixels(back, false), alpha);
    LONG isPng = 0;
    IconControl(back, {{ICONCTRLA_IsPNGIcon, IPTR(&isPng)}});
    EXPECT_TRUE(isPng);
    // Every icon also offers planar images, whatever its form.
    ASSERT_NE(back->do_Gadget.GadgetRender, nullptr);
    EXPECT_EQ(static_cast<IconImage*>(back->do_Gadget.GadgetRender)->Width, w);
    FreeDiskObject(back);
    FreeDiskObject(png);
}

TEST(IconForms, ColourIconShowsOverItsPlanarFallback) {
    auto pens = PenPicture(20, 10, 1);
    DiskObject* obj = FullIcon(ICONFORM_COLOR, 20, 10, pens, {});
    std::vector<UBYTE> bytes;
    ASSERT_TRUE(WriteDiskObjectToMemory(obj, bytes));
    // Cut off the colour form: the classic part alone still loads.
    size_t form = 0;
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], "FORM", 4) == 0) form = i;
    ASSERT_GT(form, 0u);
    DiskObject* classic = ReadDiskObjectFromMemory(bytes.data(), form);
    ASSERT_NE(classic, nullptr);
    LONG f = -1;
    IconControl(classic, {{ICONCTRLA_GetForm, IPTR(&f)}});
    EXPECT_EQ(f, ICONFORM_CLASSIC);
    EXPECT_EQ(Pixels(classic, false), pens);
    FreeDiskObject(classic);
    FreeDiskObject(obj);
}

namespace {

// Gives the place of the first match, or npos. Adding to i, and not subtracting from in.size(),
// keeps the loop right when the input is shorter than the text. memcmp goes on past zero bytes,
// which binary data needs.
size_t Find(const std::vector<UBYTE>& in, const std::string& what) {
    for (size_t i = 0; i + what.size() <= in.size(); ++i)
        if (std::memcmp(&in[i], what.data(), what.size()) == 0) return i;
    return std::string::npos;
}

void Insert(std::vector<UBYTE>& into, size_t at, const std::string& what) {
    into.insert(into.begin() + std::ptrdiff_t(at), what.begin(), what.end());
}

// Reads a big-endian number, the way IFF and PNG store sizes. at + 3 must lie within the vector.
ULONG Be32At(const std::vector<UBYTE>& in, size_t at) {
    return ULONG(in[at]) << 24 | ULONG(in[at + 1]) << 16 | ULONG(in[at + 2]) << 8 | in[at + 3];
}

// An icon file of the form with blocks this library does not write itself:
// a chunk of its own ahead of the colour form's images, or a private chunk
// in the PNG picture, or an image-less colour form behind classic data;
// and bytes of some other program at the end. The part of it that has to
// come through a change of tool types unaltered is its end from `kept`.
struct ForeignIcon {
    std::vector<UBYTE> bytes;
    size_t kept = 0;
};

ForeignIcon WithForeignBlocks(LONG form, const std::vector<ULONG>& pens) {
    DiskObject* obj = FullIcon(form, 20, 10, pens, pens);
    ForeignIcon f;
    EXPECT_TRUE(WriteDiskObjectToMemory(obj, f.bytes));
    FreeDiskObject(obj);
    // An IFF chunk: four letters, the size 2 and two data bytes. The length 10 is given because
    // the text holds zero bytes, at which a plain C string would end.
    const std::string own("XTRA\0\0\0\x02hi", 10);
    if (form == ICONFORM_CLASSIC) {
        f.kept = f.bytes.size();
        // The size 0x12 = 18 counts ICON, the FACE header and its 6 bytes: 4 + 8 + 6. With FORM
        // and the size field that makes 26. The classic data ahead changes with the tool types, so
        // kept starts at this block.
        Insert(f.bytes, f.bytes.size(), std::string("FORM\0\0\0\x12ICONFACE\0\0\0\x06\0\0\0\0\0\0", 26));
    } else if (form == ICONFORM_COLOR) {
        const size_t at = Find(f.bytes, "FORM");
        f.kept = at;
        Insert(f.bytes, at + 12, own);  // ahead of FACE, where a rewrite would not put it
        // The form has grown by 10 bytes and its size must follow, or the form would seem to end
        // 10 bytes early. A size of 300 becomes 310, stored big-endian as 00 00 01 36.
        const ULONG size = Be32At(f.bytes, at + 4) + ULONG(own.size());
        for (int i = 0; i < 4; ++i) f.bytes[at + 4 + i] = UBYTE(size >> (24 - 8 * i));
    } else {
        // A PNG chunk is length, type, data and checksum, 4 + 4 + n + 4 bytes, and starts 4 before
        // its type. Start + 12 + n is thus the first byte behind icOn, the chunk that changes with
        // the tool types.
        const size_t icOn = Find(f.bytes, "icOn") - 4;
        f.kept = icOn + 12 + Be32At(f.bytes, icOn);
        Insert(f.bytes, Find(f.bytes, "IEND") - 4, std::string("\0\0\0\x02prVthi\0\0\0\0", 14));
    }
    Insert(f.bytes, f.bytes.size(), std::string("\0\1tail of another program", 25));
    return f;
}

}  // namespace

// A change of what the icon says keeps every block it does not touch byte
// for byte; new pictures replace the picture blocks kept.
TEST(IconForms, BlocksNotChangedAreWrittenAsTheyWereRead) {
    auto pens = PenPicture(20, 10, 4);
    for (LONG form : {ICONFORM_CLASSIC, ICONFORM_COLOR, ICONFORM_PNG}) {
        SCOPED_TRACE(form);
        const ForeignIcon foreign = WithForeignBlocks(form, pens);
        DiskObject* obj = ReadDiskObjectFromMemory(foreign.bytes.data(), foreign.bytes.size());
        ASSERT_NE(obj, nullptr);
        std::vector<UBYTE> out;
        ASSERT_TRUE(WriteDiskObjectToMemory(obj, out));
        // Nothing was changed, so even the foreign blocks and the bytes at the end have to come
        // out as they went in.
        EXPECT_EQ(out, foreign.bytes);

        static char changed[] = "NEW=1";
        static char* types[] = {changed, nullptr};
        obj->do_ToolTypes = types;
        ASSERT_TRUE(WriteDiskObjectToMemory(obj, out));
        const std::vector<UBYTE> kept(foreign.bytes.begin() + std::ptrdiff_t(foreign.kept), foreign.bytes.end());
        ASSERT_GE(out.size(), kept.size());
        // New tool types change the length of what comes first, so the kept part is compared from
        // the end of the file. The size check above keeps the start of that range within the
        // vector.
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), out.end() - std::ptrdiff_t(kept.size())));
        DiskObject* back = ReadDiskObjectFromMemory(out.data(), out.size());
        ASSERT_NE(back, nullptr);
        ASSERT_NE(back->do_ToolTypes, nullptr);
        EXPECT_STREQ(back->do_ToolTypes[0], "NEW=1");
        FreeDiskObject(back);

        const auto other = PenPicture(20, 10, 6);
        // A new picture, unlike new tool types, gives up the picture blocks that were read. It is
        // 20 × 10 like the old one, so no size tags are needed.
        IconControl(obj, {{ICONCTRLA_SetARGBImage1, IPTR(other.data())}});
        ASSERT_TRUE(WriteDiskObjectToMemory(obj, out));
        back = ReadDiskObjectFromMemory(out.data(), out.size());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Pixels(back, false), other);
        FreeDiskObject(back);
        // The array is static and not the icon's own, so it is taken out before the icon is freed.
        obj->do_ToolTypes = nullptr;
        FreeDiskObject(obj);
    }
}

// The frame turned on or off is saved, also in an icon whose picture
// blocks were read and are kept to be written as they were.
TEST(IconForms, FramelessTurnedOnOrOffIsSaved) {
    auto pens = PenPicture(20, 10, 4);
    for (LONG form : {ICONFORM_COLOR, ICONFORM_PNG}) {
        SCOPED_TRACE(form);
        const ForeignIcon foreign = WithForeignBlocks(form, pens);
        std::vector<UBYTE> bytes = foreign.bytes;
        // FullIcon starts out frameless, so the first round changes nothing and the next two turn
        // the setting off and on again. Each round reads what the one before wrote, as bytes is
        // overwritten.
        for (LONG frameless : {TRUE, FALSE, TRUE}) {
            DiskObject* obj = ReadDiskObjectFromMemory(bytes.data(), bytes.size());
            ASSERT_NE(obj, nullptr);
            IconControl(obj, {{ICONCTRLA_SetFrameless, IPTR(frameless)}});
            ASSERT_TRUE(WriteDiskObjectToMemory(obj, bytes));
            FreeDiskObject(obj);
            DiskObject* back = ReadDiskObjectFromMemory(bytes.data(), bytes.size());
            ASSERT_NE(back, nullptr);
            LONG saved = -1;
            IconControl(back, {{ICONCTRLA_GetFrameless, IPTR(&saved)}});
            EXPECT_EQ(saved, frameless);
            EXPECT_EQ(Pixels(back, false), pens);
            FreeDiskObject(back);
        }
    }
}

TEST(IconBadInput, TruncatedAndDamagedFilesNeverCrash) {
    auto pens = PenPicture(24, 12, 2);
    for (LONG form : {ICONFORM_CLASSIC, ICONFORM_COLOR, ICONFORM_PNG}) {
        DiskObject* obj = FullIcon(form, 24, 12, pens, pens);
        std::vector<UBYTE> bytes;
        ASSERT_TRUE(WriteDiskObjectToMemory(obj, bytes));
        FreeDiskObject(obj);
        // Tries each shorter length, from the empty file up to one byte missing. The reader may
        // return null or an icon; FreeDiskObject takes either.
        for (size_t len = 0; len < bytes.size(); ++len) {
            std::vector<UBYTE> cut(bytes.begin(), bytes.begin() + len);  // exact-size buffer for ASan
            FreeDiskObject(ReadDiskObjectFromMemory(cut.data(), cut.size()));
        }
        // The seed is the form number, so a failing round comes back with the same damage on the
        // next run.
        std::mt19937 rng(form);
        for (int round = 0; round < 300; ++round) {
            std::vector<UBYTE> bad = bytes;
            for (int k = 0; k < 4; ++k) bad[rng() % bad.size()] = UBYTE(rng());
            FreeDiskObject(ReadDiskObjectFromMemory(bad.data(), bad.size()));
        }
    }
    // A header whose counts promise far more than the file holds.
    std::vector<UBYTE> header(78, 0);
    header[0] = 0xE3, header[1] = 0x10, header[3] = 1;
    header[0x36] = 1;  // tool types present
    // Read as big-endian this count is 4294967280, with nothing behind it. The reader has to
    // refuse the file and return null.
    header.insert(header.end(), {0xFF, 0xFF, 0xFF, 0xF0});
    EXPECT_EQ(ReadDiskObjectFromMemory(header.data(), header.size()), nullptr);
    const UBYTE junk[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'c', 'o', 'n'};
    EXPECT_EQ(ReadDiskObjectFromMemory(junk, sizeof junk), nullptr);
}

TEST(IconToolTypes, FindAndMatch) {
    static char a[] = "PUBSCREEN=Workbench", b[] = "DONOTPROMPT", c[] = "(DISABLED=1)",
                d[] = "FILETYPE=text|ascii|Guide";
    STRPTR types[] = {a, b, c, d, nullptr};
    struct Case { const char* name; const char* want; };
    // A null want means not found, while an empty one means found without a value. Names match in
    // either letter case but in full: DONOT does not find DONOTPROMPT, and an entry in brackets
    // does not count.
    const Case cases[] = {
        {"PUBSCREEN", "Workbench"}, {"pubscreen", "Workbench"}, {"DONOTPROMPT", ""},
        {"DONOT", nullptr}, {"DISABLED", nullptr}, {"MISSING", nullptr},
    };
    for (const Case& k : cases) {
        STRPTR got = FindToolType(types, k.name);
        if (!k.want) {
            EXPECT_EQ(got, nullptr) << k.name;
        } else {
            ASSERT_NE(got, nullptr) << k.name;
            EXPECT_STREQ(got, k.want) << k.name;
        }
    }
    EXPECT_EQ(FindToolType(nullptr, "X"), nullptr);
    STRPTR value = FindToolType(types, "FILETYPE");
    // The value is a list split at |, and one whole part must match, in either letter case. asc is
    // a mere piece of a part, and text|ascii spans two.
    EXPECT_TRUE(MatchToolValue(value, "ASCII"));
    EXPECT_TRUE(MatchToolValue(value, "guide"));
    EXPECT_FALSE(MatchToolValue(value, "asc"));
    EXPECT_FALSE(MatchToolValue(value, "text|ascii"));
}

using IconFiles = IconTree;

TEST_F(IconFiles, PutGetDeleteAndDefaults) {
    const char* name = "Home:Thing";
    auto pens = PenPicture(10, 8, 0);
    DiskObject* obj = FullIcon(ICONFORM_COLOR, 10, 8, pens, {});
    // The type changes but the drawer data stays, and ExpectSameFields wants it back, so it must
    // be stored for a project icon too.
    obj->do_Type = WBPROJECT;
    ASSERT_TRUE(PutDiskObject(name, obj));
    EXPECT_TRUE(fs::exists(home_ + "/Thing.info"));
    DiskObject* back = GetDiskObject(name);
    ASSERT_NE(back, nullptr);
    ExpectSameFields(obj, back);

    // Only the position changes; the stored tool types stay.
    back->do_CurrentX = 1;
    back->do_ToolTypes = nullptr;
    // back now lacks its tool types. The update has to take the position from it and leave the
    // rest of the file alone, or the stored tool types would be lost.
    ASSERT_TRUE(PutIconTags(name, back, {{ICONPUTA_OnlyUpdatePosition, TRUE}}));
    DiskObject* moved = GetDiskObject(name);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->do_CurrentX, 1);
    EXPECT_STREQ(FindToolType(moved->do_ToolTypes, "FILETYPE"), "text");
    FreeDiskObject(moved);
    FreeDiskObject(back);
    FreeDiskObject(obj);

    // A write-protected icon is kept as it is.
    ASSERT_TRUE(dos::SetProtection("Home:Thing.info", dos::FIBF_WRITE));
    DiskObject* other = NewDiskObject(WBTOOL);
    EXPECT_FALSE(PutDiskObject(name, other));
    EXPECT_EQ(dos::IoErr(), dos::ERROR_WRITE_PROTECTED);
    FreeDiskObject(other);
    moved = GetDiskObject(name);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->do_Type, WBPROJECT);
    FreeDiskObject(moved);
    ASSERT_TRUE(dos::SetProtection("Home:Thing.info", 0));

    EXPECT_TRUE(DeleteDiskObject(name));
    EXPECT_EQ(GetDiskObject(name), nullptr);
    EXPECT_EQ(dos::IoErr(), dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_FALSE(DeleteDiskObject(name));
    DiskObject* orphan = NewDiskObject(WBTOOL);
    EXPECT_FALSE(PutDiskObject("Home:NoDrawer/Thing", orphan));
    FreeDiskObject(orphan);

    // No icon of its own: a default of the object's kind on request.
    fs::create_directory(home_ + "/Drawer");
    std::ofstream(home_ + "/plain.txt") << "x";
    LONG isDefault = FALSE;
    // The tag has to switch off failing: the call further down that leaves it out returns null for
    // this same drawer.
    DiskObject* def = GetIconTags("Home:Drawer", {{ICONGETA_FailIfUnavailable, FALSE},
                                                  {ICONGETA_IsDefaultIcon, IPTR(&isDefault)}});
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->do_Type, WBDRAWER);
    EXPECT_TRUE(isDefault);
    EXPECT_FALSE(Pixels(def, false).empty());
    FreeDiskObject(def);
    def = GetDiskObjectNew("Home:plain.txt");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->do_Type, WBPROJECT);
    FreeDiskObject(def);
    def = GetDiskObjectNew("Home:");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->do_Type, WBDISK);
    FreeDiskObject(def);
    EXPECT_EQ(GetIconTags("Home:Drawer", {{ICONGETA_Screen, 0}}), nullptr);
    // A default stands in for a missing icon, not for a missing object.
    EXPECT_EQ(GetDiskObjectNew("Home:absent"), nullptr);
}

// A drawer holding "a" and an "a.info" that leads to a pipe must not freeze.
TEST_F(IconFiles, IconThatIsAPipeIsNoIcon) {
    std::ofstream(home_ + "/a") << "x";
    ASSERT_EQ(::mkfifo((home_ + "/pipe").c_str(), 0644), 0);
    fs::create_symlink("pipe", home_ + "/a.info");
    // Opening a pipe for reading normally waits until someone opens it for writing, which nobody
    // does here. ReturnsInTime turns such a hang into a failed test.
    EXPECT_TRUE(ReturnsInTime([] {
        DiskObject* obj = GetDiskObject("Home:a");
        // IoErr is asked at once, before a further call can set it anew.
        bool refused = !obj && dos::IoErr() == dos::ERROR_OBJECT_WRONG_TYPE;
        FreeDiskObject(obj);
        DiskObject* def = GetDiskObjectNew("Home:a");
        bool defaulted = def && def->do_Type == WBPROJECT;
        FreeDiskObject(def);
        return refused && defaulted;
    }));
}

TEST_F(IconFiles, DefaultIconsFromEnvArcOrBuiltIn) {
    // None stored: a built-in icon of the type.
    DiskObject* tool = GetDefDiskObject(WBTOOL);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->do_Type, WBTOOL);
    EXPECT_EQ(tool->do_DefaultTool, nullptr);
    // Stored under ENVARC:Sys/def_tool.info, it is the one given.
    static char t[] = "STORED=1";
    static char* types[] = {t, nullptr};
    tool->do_ToolTypes = types;
    ASSERT_TRUE(PutDefDiskObject(tool));
    EXPECT_TRUE(fs::exists(envarc_ + "/Sys/def_tool.info"));
    FreeDiskObject(tool);
    tool = GetDefDiskObject(WBTOOL);
    ASSERT_NE(tool, nullptr);
    EXPECT_STREQ(FindToolType(tool->do_ToolTypes, "STORED"), "1");
    FreeDiskObject(tool);

    // Default by datatype name: def_<name>.info, else nothing.
    DiskObject* ilbm = NewDiskObject(WBPROJECT);
    static char viewer[] = "SYS:Utilities/MultiView";
    ilbm->do_DefaultTool = viewer;
    ASSERT_TRUE(PutDiskObject("ENVARC:Sys/def_ILBM", ilbm));
    FreeDiskObject(ilbm);
    LONG isDefault = FALSE;
    DiskObject* byName = GetIconTags(nullptr, {{ICONGETA_GetDefaultName, IPTR("ILBM")},
                                               {ICONGETA_IsDefaultIcon, IPTR(&isDefault)}});
    ASSERT_NE(byName, nullptr);
    EXPECT_STREQ(byName->do_DefaultTool, viewer);
    EXPECT_TRUE(isDefault);
    FreeDiskObject(byName);
    EXPECT_EQ(GetIconTags(nullptr, {{ICONGETA_GetDefaultName, IPTR("JPEG")}}), nullptr);
    // No def_JPEG is stored, so the name alone gave null. The type passed with it is the next
    // choice and brings the default project icon.
    byName = GetIconTags(nullptr, {{ICONGETA_GetDefaultName, IPTR("JPEG")}, {ICONGETA_GetDefaultType, WBPROJECT}});
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->do_Type, WBPROJECT);
    FreeDiskObject(byName);
    EXPECT_EQ(GetDefDiskObject(99), nullptr);
}
