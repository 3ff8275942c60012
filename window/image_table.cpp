/*
 * Decides which picture belongs to each numbered slot of ImgObjects and loads it on first use.
 * LoadBitMapImages makes two progress bars and the half-alpha bitmap, builds a table of file names
 * and boxes for the current bar size and sound datatype, and only then hands LoadSlotNumber to
 * ImgObjects. From there a request for a slot runs through LoadSlotNumber and LoadSlot to the
 * loader for its kind. Table and bar size are shared through InForce. DisposeBitMapImages takes
 * the loader away before freeing, and must run before a second LoadBitMapImages, which overwrites
 * the pointers.
 */
#include "window/image_table.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "assets/images_logo.h"
#include "platform/gadgets/bitmap.h"
#include "platform/gadgets/glyph.h"
#include "platform/graphics/bitmap.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/images.h"
#include "support/progress_bar_class.h"
#include "window/window_services.h"

ImageSlots ImgObjects;
graphics::BitMap* HalfAlphaBM = nullptr;
intuition::Object* FuelGaugeObject = nullptr;
intuition::Object* SoundProgressImage = nullptr;

namespace {

// These two slots have no row in the table: LoadSlotNumber makes the check mark from a glyph and
// the logo from data built into the program.
constexpr LONG SLOT_CHECKMARK = 1;
constexpr LONG SLOT_LOGO = 146;

enum class Kind {
    Button,   // normal, "_s" and "_g" files, cut to the bar size from the top left
    State,    // normal, selected and disabled files at their own size
    Picture,  // one file fitted into a box, with a fallback file
    Empty,    // a transparent place holder
};

constexpr ULONG OWN = VEK_OWN_SIZE;
// LoadPicture swaps this 0 for the real bar size, 16 or 24, when the slot is loaded, so a row need
// not know it.
constexpr ULONG BAR = 0;  // the bar size of the ToolbarImageSize preference

// With only a file given, the picture is asked for at its own size, not enlarged and with its
// proportions kept. A null file makes LoadPicture give nullptr, which is how a row without a
// fallback ends.
struct Picture {
    const char* file = nullptr;
    ULONG width = OWN, height = OWN;
    bool enlarge = false, keepAspect = true, ghosted = false;
};

struct Slot {
    LONG slot;
    Kind kind;
    Picture picture;           // Button and State take only its file
    Picture fallback = {};     // Picture: tried when the first file gives nothing
    const char* selected = nullptr;  // State files of their own; else "_s" and "_g" forms
    const char* disabled = nullptr;
};

constexpr Picture Own(const char* file) { return {file}; }
// An icon at 32, 64, 128 or 256 pixels: the two large sizes are enlarged.
constexpr Picture Icon(const char* file, ULONG size, bool ghosted = false) {
    // A size of 64 gives a 64 by 64 box with enlarging off, 128 gives a 128 by 128 box with it on.
    return {file, size, size, size >= 128, true, ghosted};
}
constexpr Picture Boxed(const char* file, ULONG w, ULONG h) { return {file, w, h, false, true, false}; }

constexpr std::array<ULONG, 4> ICON_SIZES = {32, 64, 128, 256};

// The slot numbers follow from the order of the names, so a name put in or moved shifts those
// after it. The 30 names fill slots 2 to 31, and SlotTable goes on at 32.
std::vector<Slot> Buttons() {
    static const char* const names[] = {
        // navigation bar: Back, Forward, History, Parent, Reload (slots 2 to 6)
        "TBImages/nav_west", "TBImages/nav_east", "TBImages/autobutton_dnarrow", "TBImages/parent",
        "TBImages/refresh",
        // toolbar (slots 7 to 31)
        "TBImages/file_selectall", "TBImages/file_unselectall", "TBImages/selecttoggle", "TBImages/select",
        "TBImages/filepattern", "TBImages/cut", "TBImages/copy", "TBImages/paste", "TBImages/delete",
        "TBImages/newdrawer", "TBImages/rename", "TBImages/renamemulti", "TBImages/protect",
        "TBImages/filecomments", "TBImages/archive", "TBImages/editor", "TBImages/filesize", "TBImages/addicon",
        "TBImages/removeicon", "TBImages/version", "TBImages/info", "TBImages/download", "TBImages/arexx",
        "TBImages/iconleaveout", "TBImages/iconputaway"};
    std::vector<Slot> slots;
    LONG slot = 2;
    for (const char* name : names) slots.push_back({slot++, Kind::Button, Own(name)});
    return slots;
}

// Four icon sizes from first on: the file, else the fallback with the same box.
void IconSizes(std::vector<Slot>& slots, LONG first, const char* file, const char* fallback, bool ghosted = false) {
    // first counts up along with the sizes: started at 45, the 32-pixel icon goes to 45, 64 to 46,
    // 128 to 47 and 256 to 48, so the caller's next free number is 49.
    for (ULONG size : ICON_SIZES) slots.push_back({first++, Kind::Picture, Icon(file, size, ghosted), Icon(fallback, size, ghosted)});
}

// Every slot but the check mark and the logo, in ascending order.
std::vector<Slot> SlotTable(bool smallBar, bool enhancerSound) {
    // Rows carry their own number, so gaps are allowed: 60, 95 and 124 have no row, and
    // LoadSlotNumber gives nullptr for them. A number must not appear twice, since the search
    // stops at its first row.
    std::vector<Slot> s = Buttons();
    s.push_back({32, Kind::Picture, Boxed(smallBar ? "Img_Separator16.png" : "Img_Separator.png", 9999, 9999)});
    // Both sides follow the bar size and the proportions are not kept, so the box is 16 by 16 or
    // 24 by 24.
    s.push_back({33, Kind::Picture, {"TBImages/seperatorsmall", BAR, BAR, false, false, false}});
    s.push_back({34, Kind::Button, Own("TBImages/search")});
    s.push_back({35, Kind::Button, Own("TBImages/viewas_tiles")});
    s.push_back({36, Kind::Button, Own("Img_Layout.png")});
    // Eight names fill 37 to 44; a ninth would run into the icons that start at 45.
    LONG slot = 37;
    for (const char* list : {"TBImages/list_favourite", "TBImages/list_workbench", "TBImages/list_computer",
                             "TBImages/list_assign", "TBImages/list_ftp", "TBImages/list_os4depot",
                             "TBImages/list_aminet", "TBImages/list_harddisk"})
        s.push_back({slot++, Kind::Picture, Own(list)});
    IconSizes(s, 45, "ENVARC:Sys/def_disk.info", "TBImages/harddisk");
    s.push_back({49, Kind::Picture, Own("TBImages/list_drawer")});
    IconSizes(s, 50, "ENVARC:Sys/def_drawer.info", "TBImages/drawer");
    // Slots 54 to 58 are the ghosted counterparts of 49 to 53. The list picture gets a 16 by 16
    // box here, where slot 49 keeps the file's own size.
    s.push_back({54, Kind::Picture, {"TBImages/list_drawer", 16, 16, false, true, true}});
    IconSizes(s, 55, "ENVARC:Sys/def_drawer.info", "TBImages/drawer", true);
    s.push_back({59, Kind::Picture, Own("TBImages/list_drawerlink")});
    s.push_back({61, Kind::Picture, Own("TBImages/list_file")});
    IconSizes(s, 62, "ENVARC:Sys/def_file.info", "TBImages/file");
    s.push_back({66, Kind::Picture, {"TBImages/list_file", 16, 16, false, true, true}});
    IconSizes(s, 67, "ENVARC:Sys/def_file.info", "TBImages/file", true);
    s.push_back({71, Kind::Picture, Own("TBImages/list_filelink")});
    s.push_back({72, Kind::Picture, Own("TBImages/list_assign"), Boxed("ENVARC:Sys/def_drawer.info", 20, 18)});
    slot = 73;
    // Slots 73 to 76. The fallback is made with Boxed, not Icon, so a drawer standing in at 128 or
    // 256 is not enlarged, while the assign picture is.
    for (ULONG size : ICON_SIZES)
        s.push_back({slot++, Kind::Picture, Icon("Img_Assigns.png", size), Boxed("ENVARC:Sys/def_drawer.info", size, size)});
    s.push_back({77, Kind::Picture, Own("TBImages/list_archive")});
    IconSizes(s, 78, "ENVARC:Sys/def_archive.info", "TBImages/list_archive");
    // Device kinds; 95 (Blu-ray) has no picture.
    s.push_back({82, Kind::Picture, Own("TBImages/list_ramdisk")});
    s.push_back({83, Kind::Picture, Own("TBImages/list_disk")});
    s.push_back({84, Kind::Picture, Own("TBImages/list_cd")});
    s.push_back({85, Kind::Picture, Own("TBImages/list_raddisk")});
    s.push_back({86, Kind::Picture, Boxed("ENVARC:Sys/def_zipdisk.info", 20, 18)});
    s.push_back({87, Kind::Picture, Boxed("ENVARC:Sys/def_jazdisk.info", 20, 18)});
    s.push_back({88, Kind::Picture, Boxed("ENVARC:Sys/def_PC0.info", 20, 18)});
    s.push_back({89, Kind::Picture, Boxed("ENVARC:Sys/def_crossdos.info", 20, 18)});
    slot = 90;
    for (const char* device : {"TBImages/list_googledrive", "TBImages/list_dropbox", "TBImages/list_onedrive",
                               "TBImages/list_amicloud", "TBImages/list_dvd"})
        s.push_back({slot++, Kind::Picture, Own(device)});
    slot = 96;
    for (const char* device : {"TBImages/list_netdisk", "TBImages/list_usb", "TBImages/list_ftp",
                               "TBImages/list_deviceunknown", "TBImages/list_fileunknown"})
        s.push_back({slot++, Kind::Picture, Own(device)});
    // The 19 names fill 101 to 119, right up to the pop buttons at 120.
    slot = 101;
    for (const char* req : {"Req_Update.png", "Req_Archive.png", "Req_Delete.png", "Req_Filenote.png",
                            "Req_GetHash.png", "Req_GetVersion.png", "Req_NewDrawer.png", "Req_Pattern.png",
                            "Req_Protect.png", "Req_Relabel.png", "Req_Rename.png", "Req_SetFileDate.png",
                            "Img_Assigns.png", "Req_CustomString.png", "Req_Record.png", "Img_Search.png",
                            "Req_ExecuteCommand.png", "Req_MakeLink.png", "Req_SearchDatabase.png"})
        s.push_back({slot++, Kind::Picture, Own(req)});
    slot = 120;
    for (const char* pop : {"TBImages/autobutton_popdrawer", "TBImages/autobutton_popfile",
                            "TBImages/autobutton_popdate", "TBImages/autobutton_popfont"})
        s.push_back({slot++, Kind::State, Own(pop)});
    s.push_back({125, Kind::State, Own("TBImages/list_ledred")});
    s.push_back({126, Kind::State, Own("DoubleAngleLeft")});
    s.push_back({127, Kind::State, Own("DoubleAngleRight")});
    // The selected picture shows what a press does while playing: pause with the enhancer sound
    // datatype, stop without it.
    s.push_back({128, Kind::State, Own("Img_Play.png"), {}, enhancerSound ? "Img_Pause.png" : "Img_Stop.png",
                 "Img_Play_g.png"});
    // The normal file is named again for the disabled state, because a null there would make
    // LoadSlot look for a "_g" file.
    s.push_back({129, Kind::State, Own("MP3_Loop.png"), {}, "MP3_Loop_s.png", "MP3_Loop.png"});
    s.push_back({130, Kind::State, Own("MP3_Play.png"), {}, enhancerSound ? "MP3_Pause.png" : "MP3_Stop.png",
                 "MP3_Play.png"});
    s.push_back({131, Kind::State, Own("MP3_Mute.png"), {}, "MP3_Mute_s.png", "MP3_Mute.png"});
    s.push_back({132, Kind::State, Own("Img_Transparent.png")});
    s.push_back({133, Kind::State, Own("Img_TransparentBig.png")});
    slot = 134;
    for (const char* link : {"TBImages/home", "TBImages/forum", "TBImages/mail", "Img_PayPal.png", "Img_Amazon.png"})
        s.push_back({slot++, Kind::Picture, Own(link)});
    s.push_back({139, Kind::State, Own("TBImages/list_ok")});
    s.push_back({140, Kind::State, Own("TBImages/list_cancel")});
    slot = 141;
    // Slots 141 to 145, each one pixel high; they have no file, only a width.
    for (ULONG width : {1u, 4u, 6u, 16u, 24u}) s.push_back({slot++, Kind::Empty, {nullptr, width, 1}});
    return s;
}

// "PROGDIR:Images/" before every name but those of ENVARC:.
std::string FullPath(const char* name) {
    std::string n = name;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    return n.rfind("ENVARC:", 0) == 0 ? n : "PROGDIR:Images/" + n;
}

// "<name>_s" or "<name>_g", before the extension when the name has one.
std::string StateForm(const char* name, const char* suffix) {
    std::string n = FullPath(name);
    // FullPath always puts a colon in the name, so slash is always found. A dot counts only after
    // it: "Img_Transparent.png" becomes "PROGDIR:Images/Img_Transparent_s.png", while
    // "TBImages/cut" has no extension and becomes "PROGDIR:Images/TBImages/cut_s".
    size_t dot = n.rfind('.'), slash = n.find_last_of("/:");
    if (dot != std::string::npos && dot > slash) return n.substr(0, dot) + suffix + n.substr(dot);
    return n + suffix;
}

intuition::Object* LoadPicture(const Picture& p, ULONG barSize) {
    if (!p.file) return nullptr;
    ULONG w = p.width == BAR ? barSize : p.width, h = p.height == BAR ? barSize : p.height;
    return Vek_LoadImage(FullPath(p.file).c_str(), w, h, p.enlarge, p.keepAspect, p.ghosted);
}

intuition::Object* LoadSlot(const Slot& s, ULONG barSize) {
    // Empty rows have a null file, and a std::string must not be made from a null pointer, hence
    // the empty text in its place.
    const std::string normal = FullPath(s.picture.file ? s.picture.file : "");
    switch (s.kind) {
    case Kind::Button:
        // The image object can exist without a readable file behind it, so ImageWithPicture turns
        // such an object into nullptr. The two zeros start the cut at the top left.
        return ImageWithPicture(Vek_LoadImageGadgetClipped(normal.c_str(), StateForm(s.picture.file, "_s").c_str(),
                                                           StateForm(s.picture.file, "_g").c_str(), 0, 0,
                                                           LONG(barSize), LONG(barSize)));
    case Kind::State: {
        // A file named in the row wins over the derived form, for each of the two states on its
        // own.
        std::string selected = s.selected ? FullPath(s.selected) : StateForm(s.picture.file, "_s");
        std::string disabled = s.disabled ? FullPath(s.disabled) : StateForm(s.picture.file, "_g");
        return ImageWithPicture(Vek_LoadImageGadget(normal.c_str(), selected.c_str(), disabled.c_str()));
    }
    case Kind::Picture:
        // The fallback is tried only on nullptr; when the row has none, LoadPicture sees its null
        // file and the slot stays empty.
        if (intuition::Object* image = LoadPicture(s.picture, barSize)) return image;
        return LoadPicture(s.fallback, barSize);
    case Kind::Empty: return Vek_CreateEmptyImage(s.picture.width, s.picture.height);
    }
    return nullptr;
}

// What the table in force loads its slots from: the slots of the bar size
// and sound datatype it was made for.
struct Loading {
    std::vector<Slot> table;
    ULONG barSize = 24;
};
// One record for the whole program, made on the first call: LoadBitMapImages fills it and
// LoadSlotNumber reads it later, each time a slot is loaded.
Loading& InForce() {
    static Loading loading;
    return loading;
}

// The loader given to ImgObjects. It needs the table filled by LoadBitMapImages, and ActiveScreen
// still the one the window is built for.
intuition::Object* LoadSlotNumber(LONG slot) {
    if (slot == SLOT_CHECKMARK)
        return intuition::NewObject(gadgets::GlyphClass(), nullptr, gadgets::GLYPH_Glyph, gadgets::GLYPH_CHECKMARK,
                                    utility::TAG_END);
    if (slot == SLOT_LOGO) return Vek_LoadImageInternal(Images_Logo, ULONG(Images_Logo_Size), 191, 226);
    const Loading& loading = InForce();
    for (const Slot& s : loading.table)
        if (s.slot == slot) return LoadSlot(s, loading.barSize);
    return nullptr;
}

intuition::Object* NewProgressBar(LONG percent) {
    return intuition::NewObject(Vek_ProgressBarClass, nullptr, intuition::IA_Width, 204, intuition::IA_Height, 14,
                                PROGRESSBAR_Screen, ActiveScreen, PROGRESSBAR_Percent, percent, utility::TAG_END);
}

// Takes the pointer by reference, so that the caller's variable or slot is cleared and a second
// call finds nullptr.
void Dispose(intuition::Object*& image) {
    DisposeImage(image);
    image = nullptr;
}

}  // namespace

intuition::Object* ImageWithPicture(intuition::Object* image) {
    if (!image) return nullptr;
    // Starts at 0, so an object that does not answer the question counts as having no picture.
    IPTR width = 0;
    intuition::GetAttr(gadgets::BITMAP_Width, image, &width);
    if (width > 0) return image;
    DisposeImage(image);
    return nullptr;
}

BOOL LoadBitMapImages() {
    // With no loader set, touching a slot in the loop below does not load its picture just to
    // overwrite it.
    ImgObjects.LoadWhenAsked(nullptr);
    // Counting starts at 1, as in DisposeBitMapImages; slot 0 is not used by either.
    for (LONG slot = 1; slot < IMGOBJECTS_COUNT; ++slot) ImgObjects[slot] = nullptr;
    FuelGaugeObject = NewProgressBar(0);
    if (!FuelGaugeObject) return FALSE;
    SoundProgressImage = NewProgressBar(SoundPercent);
    if (!SoundProgressImage) return FALSE;
    // Ghosted pictures are blended through it, so it comes first.
    HalfAlphaBM = Vek_CreateHalfAlphaImage();
    if (!HalfAlphaBM) return FALSE;

    Loading& loading = InForce();
    // Without Prefs the size is 24; only a preference of 0 gives 16. The choice holds until the
    // next LoadBitMapImages, as the table is made just here.
    loading.barSize = Prefs && Prefs->ToolbarImageSize == 0 ? 16 : 24;
    loading.table = SlotTable(loading.barSize == 16, FoundEnhancerSoundDatatype);
    // Comes last, when the table and HalfAlphaBM are ready. After an earlier FALSE the loader
    // therefore stays unset.
    ImgObjects.LoadWhenAsked(&LoadSlotNumber);
    return TRUE;
}

void DisposeBitMapImages() {
    ImgObjects.LoadWhenAsked(nullptr);  // what was never asked for is not loaded to be freed
    Dispose(FuelGaugeObject);
    Dispose(SoundProgressImage);
    if (HalfAlphaBM) graphics::FreeBitMap(HalfAlphaBM);
    HalfAlphaBM = nullptr;
    // Slots never asked for are still nullptr, which DisposeImage passes over.
    for (LONG slot = IMGOBJECTS_COUNT - 1; slot >= 1; --slot) Dispose(ImgObjects[slot]);
}

void DisposeImage(intuition::Object* image) {
    if (!image) return;
    // Both values are read while the object still exists and used after it has gone. They start at
    // 0, so for an image that reports neither, no bitmap is freed.
    IPTR bitmap = 0, owns = 0;
    intuition::GetAttr(gadgets::BITMAP_BitMap, image, &bitmap);
    intuition::GetAttr(gadgets::BITMAP_OwnsBitMap, image, &owns);
    intuition::DisposeObject(image);
    // The bitmap goes after the object that draws from it, and only when the image says it owns
    // one; a borrowed bitmap is left to its owner.
    if (owns == 1 && bitmap) graphics::FreeBitMap(reinterpret_cast<graphics::BitMap*>(bitmap));
}
