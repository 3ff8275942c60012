// icon: Workbench icons (".info" files). Reads and writes the classic
// planar form, the colour-icon form (IFF FORM ICON after the classic data)
// and PNG icons (icon data in an "icOn" chunk); gives every icon's images
// as ARGB32 pixels for drawing.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace icon {

// ---- the file format's numbers ------------------------------------------
constexpr UWORD WB_DISKMAGIC = 0xE310;
constexpr UWORD WB_DISKVERSION = 1;
constexpr UWORD WB_DISKREVISION = 1;
constexpr UWORD WB_DISKREVISIONMASK = 0xFF;
constexpr LONG NO_ICON_POSITION = static_cast<LONG>(0x80000000u);

// Icon types (do_Type).
enum : UBYTE {
    WBDISK = 1,
    WBDRAWER = 2,
    WBTOOL = 3,
    WBPROJECT = 4,
    WBGARBAGE = 5,
    WBDEVICE = 6,
    WBKICK = 7,
    WBAPPICON = 8,
};

// Drawer flags (dd_Flags) and view modes (dd_ViewModes).
constexpr ULONG DDFLAGS_SHOWDEFAULT = 0;
constexpr ULONG DDFLAGS_SHOWICONS = 0x1;
constexpr ULONG DDFLAGS_SHOWALL = 0x2;
constexpr UWORD DDVM_BYDEFAULT = 0;
constexpr UWORD DDVM_BYICON = 1;
constexpr UWORD DDVM_BYNAME = 2;
constexpr UWORD DDVM_BYDATE = 3;
constexpr UWORD DDVM_BYSIZE = 4;
constexpr UWORD DDVM_BYTYPE = 5;

// ---- records ---------------------------------------------------------------
// The planar image of a classic icon: Depth bit planes of Height rows of
// ((Width + 15) / 16) words each, plane after plane.
struct IconImage {
    WORD LeftEdge = 0;
    WORD TopEdge = 0;
    WORD Width = 0;
    WORD Height = 0;
    WORD Depth = 0;
    UWORD* ImageData = nullptr;
    UBYTE PlanePick = 0;
    UBYTE PlaneOnOff = 0;
    IconImage* NextImage = nullptr;
};

// The gadget record embedded in every icon (position, size, images).
struct IconGadget {
    IconGadget* NextGadget = nullptr;
    WORD LeftEdge = 0;
    WORD TopEdge = 0;
    WORD Width = 0;
    WORD Height = 0;
    UWORD Flags = 0;
    UWORD Activation = 0;
    UWORD GadgetType = 0;
    APTR GadgetRender = nullptr;  // IconImage*: the normal image
    APTR SelectRender = nullptr;  // IconImage*: the selected image, or none
    APTR GadgetText = nullptr;
    LONG MutualExclude = 0;
    APTR SpecialInfo = nullptr;
    UWORD GadgetID = 0;
    APTR UserData = nullptr;      // low byte: the icon's revision
};
constexpr UWORD GFLG_GADGHCOMP = 0x0000;
constexpr UWORD GFLG_GADGBACKFILL = 0x0001;
constexpr UWORD GFLG_GADGHIMAGE = 0x0002;

// The drawer window's box as the icon stores it.
struct IconNewWindow {
    WORD LeftEdge = 0;
    WORD TopEdge = 0;
    WORD Width = 0;
    WORD Height = 0;
    UBYTE DetailPen = 0;
    UBYTE BlockPen = 0;
    ULONG IDCMPFlags = 0;
    ULONG Flags = 0;
    WORD MinWidth = 0;
    WORD MinHeight = 0;
    UWORD MaxWidth = 0;
    UWORD MaxHeight = 0;
    UWORD Type = 0;
};

struct DrawerData {
    IconNewWindow dd_NewWindow;
    LONG dd_CurrentX = 0;
    LONG dd_CurrentY = 0;
    ULONG dd_Flags = 0;
    UWORD dd_ViewModes = 0;
};

struct DiskObject {
    UWORD do_Magic = WB_DISKMAGIC;
    UWORD do_Version = WB_DISKVERSION;
    IconGadget do_Gadget;
    UBYTE do_Type = 0;
    STRPTR do_DefaultTool = nullptr;
    STRPTR* do_ToolTypes = nullptr;   // NULL-terminated
    LONG do_CurrentX = NO_ICON_POSITION;
    LONG do_CurrentY = NO_ICON_POSITION;
    DrawerData* do_DrawerData = nullptr;
    STRPTR do_ToolWindow = nullptr;
    LONG do_StackSize = 0;
};

// ---- tags ------------------------------------------------------------------
constexpr utility::Tag ICONA_Dummy = utility::TAG_USER + 0x7000;
// GetIconTags
constexpr utility::Tag ICONGETA_GetDefaultType = ICONA_Dummy + 1;     // LONG: a WB type
constexpr utility::Tag ICONGETA_GetDefaultName = ICONA_Dummy + 2;     // STRPTR: "def_<name>"
constexpr utility::Tag ICONGETA_FailIfUnavailable = ICONA_Dummy + 3;  // BOOL, TRUE by default
constexpr utility::Tag ICONGETA_IsDefaultIcon = ICONA_Dummy + 4;      // LONG*: set when a default was given
constexpr utility::Tag ICONGETA_Screen = ICONA_Dummy + 5;             // accepted; pixels are ARGB anyway
constexpr utility::Tag ICONGETA_RemapIcon = ICONA_Dummy + 6;          // accepted
constexpr utility::Tag ICONGETA_GenerateImageMasks = ICONA_Dummy + 7; // accepted
constexpr utility::Tag ICONGETA_Label = ICONA_Dummy + 8;              // accepted
// PutIconTags
constexpr utility::Tag ICONPUTA_NotifyWorkbench = ICONA_Dummy + 20;   // accepted
constexpr utility::Tag ICONPUTA_OnlyUpdatePosition = ICONA_Dummy + 21; // BOOL
// IconControl
constexpr utility::Tag ICONCTRLA_GetWidth = ICONA_Dummy + 40;         // LONG*
constexpr utility::Tag ICONCTRLA_GetHeight = ICONA_Dummy + 41;        // LONG*
constexpr utility::Tag ICONCTRLA_GetARGBImage1 = ICONA_Dummy + 42;    // const ULONG**: width*height pixels
constexpr utility::Tag ICONCTRLA_GetARGBImage2 = ICONA_Dummy + 43;    // const ULONG**: the selected image
constexpr utility::Tag ICONCTRLA_HasRealImage2 = ICONA_Dummy + 44;    // LONG*: the file has a selected image
constexpr utility::Tag ICONCTRLA_GetFrameless = ICONA_Dummy + 45;     // LONG*
constexpr utility::Tag ICONCTRLA_SetFrameless = ICONA_Dummy + 46;     // LONG
constexpr utility::Tag ICONCTRLA_GetForm = ICONA_Dummy + 47;          // LONG*: ICONFORM_
constexpr utility::Tag ICONCTRLA_SetForm = ICONA_Dummy + 48;          // LONG: the form PutDiskObject writes
constexpr utility::Tag ICONCTRLA_IsPNGIcon = ICONA_Dummy + 49;        // LONG*
constexpr utility::Tag ICONCTRLA_SetWidth = ICONA_Dummy + 50;         // LONG, with SetHeight and SetARGBImage1
constexpr utility::Tag ICONCTRLA_SetHeight = ICONA_Dummy + 51;        // LONG
constexpr utility::Tag ICONCTRLA_SetARGBImage1 = ICONA_Dummy + 52;    // const ULONG*: copied
constexpr utility::Tag ICONCTRLA_SetARGBImage2 = ICONA_Dummy + 53;    // const ULONG*: copied, nullptr = none

enum : LONG {
    ICONFORM_CLASSIC = 0,  // planar images only (a fixed 8-colour palette)
    ICONFORM_COLOR = 1,    // planar images plus FORM ICON colour images
    ICONFORM_PNG = 2,      // PNG images with an icOn chunk
};

// ---- calls -----------------------------------------------------------------
// Names are given without ".info". Failures answer nullptr/FALSE and set
// IoErr (a truncated or damaged file is ERROR_OBJECT_WRONG_TYPE).
DiskObject* GetDiskObject(CONST_STRPTR name);
DiskObject* GetDiskObjectNew(CONST_STRPTR name);  // a default icon when there is none
DiskObject* GetIconTags(CONST_STRPTR name, const utility::TagItem* tags);
DiskObject* GetIconTags(CONST_STRPTR name, std::initializer_list<utility::TagItem> tags);
DiskObject* GetDefDiskObject(LONG type);
BOOL PutDiskObject(CONST_STRPTR name, const DiskObject* icon);
BOOL PutIconTags(CONST_STRPTR name, const DiskObject* icon, const utility::TagItem* tags);
BOOL PutIconTags(CONST_STRPTR name, const DiskObject* icon, std::initializer_list<utility::TagItem> tags);
BOOL PutDefDiskObject(const DiskObject* icon);
BOOL DeleteDiskObject(CONST_STRPTR name);
void FreeDiskObject(DiskObject* icon);
// A new empty icon of a type, with a blank image (for callers that build one).
DiskObject* NewDiskObject(LONG type);
// Reads or sets the icon's images and host facts; the number of tags handled.
ULONG IconControl(DiskObject* icon, const utility::TagItem* tags);
ULONG IconControl(DiskObject* icon, std::initializer_list<utility::TagItem> tags);

// Tool types: the value of "NAME=value" ("" for a bare "NAME"), names
// compared without regard to case; nullptr when absent.
STRPTR FindToolType(const STRPTR* toolTypes, CONST_STRPTR typeName);
// Whether value is one of the '|'-separated words of typeString (any case).
BOOL MatchToolValue(CONST_STRPTR typeString, CONST_STRPTR value);

// ---- byte forms (the file layer and tests) -------------------------------
// Parses a whole .info file; nullptr (with IoErr set) when it is not one.
DiskObject* ReadDiskObjectFromMemory(const UBYTE* data, size_t size);
// Serialises an icon in its form (see ICONCTRLA_SetForm); FALSE when it
// does not fit that form.
BOOL WriteDiskObjectToMemory(const DiskObject* icon, std::vector<UBYTE>& out);

}  // namespace icon
