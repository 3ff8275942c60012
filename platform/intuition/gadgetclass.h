// gadgetclass and imageclass: the records every gadget and image object
// starts with, their attributes, methods and method messages, GadgetInfo.
#pragma once

#include "platform/intuition/boopsi.h"
#include "platform/intuition/inputevent.h"

namespace graphics {
struct RastPort;
struct Region;
struct Rectangle;
struct Layer;
}  // namespace graphics

namespace intuition {

struct Window;
struct Screen;
struct Requester;
struct DrawInfo;
struct IntuiText;

struct IBox {
    WORD Left = 0;
    WORD Top = 0;
    WORD Width = 0;
    WORD Height = 0;
};

// The gadget record: the first thing in every gadget object.
struct Gadget {
    Gadget* NextGadget = nullptr;
    WORD LeftEdge = 0;
    WORD TopEdge = 0;
    WORD Width = 0;
    WORD Height = 0;
    UWORD Flags = 0;
    UWORD Activation = 0;
    UWORD GadgetType = 0;
    APTR GadgetRender = nullptr;
    APTR SelectRender = nullptr;
    IntuiText* GadgetText = nullptr;
    LONG MutualExclude = 0;
    APTR SpecialInfo = nullptr;
    UWORD GadgetID = 0;
    APTR UserData = nullptr;
};

// Gadget.Flags
constexpr UWORD GFLG_GADGHCOMP = 0x0000;
constexpr UWORD GFLG_GADGHIMAGE = 0x0002;
constexpr UWORD GFLG_SELECTED = 0x0080;
constexpr UWORD GFLG_DISABLED = 0x0100;
constexpr UWORD GFLG_TABCYCLE = 0x0200;
constexpr UWORD GFLG_RELSPECIAL = 0x4000;
// Gadget.Activation
constexpr UWORD GACT_RELVERIFY = 0x0001;
constexpr UWORD GACT_IMMEDIATE = 0x0002;
constexpr UWORD GACT_FOLLOWMOUSE = 0x0008;
constexpr UWORD GACT_TOGGLESELECT = 0x0100;
constexpr UWORD GACT_ACTIVEGADGET = 0x4000;
// Gadget.GadgetType
constexpr UWORD GTYP_CUSTOMGADGET = 0x0005;

// The image record: the first thing in every image object.
struct Image {
    WORD LeftEdge = 0;
    WORD TopEdge = 0;
    WORD Width = 0;
    WORD Height = 0;
    WORD Depth = 0;
    UWORD* ImageData = nullptr;
    UBYTE PlanePick = 0;
    UBYTE PlaneOnOff = 0;
    Image* NextImage = nullptr;
};
constexpr WORD CUSTOMIMAGEDEPTH = -1;

// What a gadget is told about where it lives while a method runs.
struct GadgetInfo {
    Requester* gi_Requester = nullptr;
    Window* gi_Window = nullptr;
    Screen* gi_Screen = nullptr;
    graphics::RastPort* gi_RastPort = nullptr;  // nullptr: use ObtainGIRPort
    graphics::Layer* gi_Layer = nullptr;
    IBox gi_Domain;                             // the box the gadget's position is relative to
    struct {
        UBYTE DetailPen = 0;
        UBYTE BlockPen = 0;
    } gi_Pens;
    DrawInfo* gi_DrInfo = nullptr;
    void* gi_Host = nullptr;  // the view the gadget is shown in (host)
};

// ---- attributes ------------------------------------------------------------
constexpr Tag GA_Dummy = utility::TAG_USER + 0x30000;
constexpr Tag GA_Left = GA_Dummy + 0x01;
constexpr Tag GA_Top = GA_Dummy + 0x02;
constexpr Tag GA_Width = GA_Dummy + 0x03;
constexpr Tag GA_Height = GA_Dummy + 0x04;
constexpr Tag GA_RelRight = GA_Dummy + 0x05;
constexpr Tag GA_RelBottom = GA_Dummy + 0x06;
constexpr Tag GA_RelWidth = GA_Dummy + 0x07;
constexpr Tag GA_RelHeight = GA_Dummy + 0x08;
constexpr Tag GA_ID = GA_Dummy + 0x09;
constexpr Tag GA_UserData = GA_Dummy + 0x0A;
constexpr Tag GA_Disabled = GA_Dummy + 0x0B;
constexpr Tag GA_Selected = GA_Dummy + 0x0C;
constexpr Tag GA_Immediate = GA_Dummy + 0x0D;
constexpr Tag GA_RelVerify = GA_Dummy + 0x0E;
constexpr Tag GA_FollowMouse = GA_Dummy + 0x0F;
constexpr Tag GA_ToggleSelect = GA_Dummy + 0x10;
constexpr Tag GA_RelSpecial = GA_Dummy + 0x11;
constexpr Tag GA_Text = GA_Dummy + 0x12;
constexpr Tag GA_Image = GA_Dummy + 0x13;
constexpr Tag GA_SelectRender = GA_Dummy + 0x14;
constexpr Tag GA_LabelImage = GA_Dummy + 0x15;
constexpr Tag GA_Previous = GA_Dummy + 0x16;
constexpr Tag GA_DrawInfo = GA_Dummy + 0x17;
constexpr Tag GA_TabCycle = GA_Dummy + 0x18;
constexpr Tag GA_GadgetHelp = GA_Dummy + 0x19;
constexpr Tag GA_TextAttr = GA_Dummy + 0x1A;
constexpr Tag GA_ReadOnly = GA_Dummy + 0x1B;
constexpr Tag GA_Underscore = GA_Dummy + 0x1C;
constexpr Tag GA_ActivateKey = GA_Dummy + 0x1D;
constexpr Tag GA_BackFill = GA_Dummy + 0x1E;
constexpr Tag GA_HintInfo = GA_Dummy + 0x1F;
constexpr Tag GA_SpecialInfo = GA_Dummy + 0x20;
constexpr Tag GA_Bounds = GA_Dummy + 0x21;
constexpr Tag GA_Highlight = GA_Dummy + 0x22;
constexpr Tag GA_EndGadget = GA_Dummy + 0x23;
constexpr Tag GA_GadgetHelpText = GA_Dummy + 0x24;
constexpr Tag GA_IntuiText = GA_Dummy + 0x25;
// Classes' own attributes start at GA_Dummy + 0x100 and beyond.

constexpr Tag IA_Dummy = utility::TAG_USER + 0x20000;
constexpr Tag IA_Left = IA_Dummy + 0x01;
constexpr Tag IA_Top = IA_Dummy + 0x02;
constexpr Tag IA_Width = IA_Dummy + 0x03;
constexpr Tag IA_Height = IA_Dummy + 0x04;
constexpr Tag IA_FGPen = IA_Dummy + 0x05;
constexpr Tag IA_BGPen = IA_Dummy + 0x06;
constexpr Tag IA_Data = IA_Dummy + 0x07;
constexpr Tag IA_Recessed = IA_Dummy + 0x08;
constexpr Tag IA_DoubleEmboss = IA_Dummy + 0x09;
constexpr Tag IA_EdgesOnly = IA_Dummy + 0x0A;
constexpr Tag IA_Mode = IA_Dummy + 0x0B;
constexpr Tag IA_Font = IA_Dummy + 0x0C;
constexpr Tag IA_Underscore = IA_Dummy + 0x0D;
constexpr Tag IA_Scalable = IA_Dummy + 0x0E;
constexpr Tag IA_Label = IA_Dummy + 0x0F;
constexpr Tag IA_Screen = IA_Dummy + 0x10;
constexpr Tag IA_Disabled = IA_Dummy + 0x11;  // imageclass's only flag attribute

// Interconnection (icclass, gadgetclass)
constexpr Tag ICA_Dummy = utility::TAG_USER + 0x40000;
constexpr Tag ICA_TARGET = ICA_Dummy + 1;
constexpr Tag ICA_MAP = ICA_Dummy + 2;
constexpr Tag ICSPECIAL_CODE = ICA_Dummy + 3;  // in an IDCMPUPDATE list: the event's code
constexpr IPTR ICTARGET_IDCMP = ~static_cast<IPTR>(0);

// ---- gadget methods ----------------------------------------------------------
constexpr IPTR GM_HITTEST = 0;
constexpr IPTR GM_RENDER = 1;
constexpr IPTR GM_GOACTIVE = 2;
constexpr IPTR GM_HANDLEINPUT = 3;
constexpr IPTR GM_GOINACTIVE = 4;
constexpr IPTR GM_HELPTEST = 5;
constexpr IPTR GM_LAYOUT = 6;
constexpr IPTR GM_DOMAIN = 7;
constexpr IPTR GM_KEYTEST = 8;
constexpr IPTR GM_KEYGOACTIVE = 9;
constexpr IPTR GM_KEYGOINACTIVE = 10;
constexpr IPTR GM_EXTENT = 13;
constexpr IPTR GM_HANDLESCROLL = 14;  // the mouse wheel
constexpr IPTR GM_QUERY = 15;
constexpr IPTR GM_CLIPRECT = 0x550001;

// GM_HITTEST
constexpr IPTR GMR_GADGETHIT = 4;
constexpr IPTR GMR_HELPHIT = 4;
struct gpHitTest {
    IPTR MethodID;
    GadgetInfo* gpht_GInfo;
    struct {
        WORD X;
        WORD Y;
    } gpht_Mouse;  // relative to the gadget's box
};

// GM_RENDER
constexpr IPTR GREDRAW_TOGGLE = 0;
constexpr IPTR GREDRAW_REDRAW = 1;
constexpr IPTR GREDRAW_UPDATE = 2;
struct gpRender {
    IPTR MethodID;
    GadgetInfo* gpr_GInfo;
    graphics::RastPort* gpr_RPort;
    SIPTR gpr_Redraw;
};

// GM_GOACTIVE, GM_HANDLEINPUT: answers are bits.
constexpr IPTR GMR_MEACTIVE = 0;
constexpr IPTR GMR_NOREUSE = 1u << 1;
constexpr IPTR GMR_REUSE = 1u << 2;
constexpr IPTR GMR_VERIFY = 1u << 3;      // the activation ended with a gadget-up
constexpr IPTR GMR_NEXTACTIVE = 1u << 4;
constexpr IPTR GMR_PREVACTIVE = 1u << 5;
struct gpInput {
    IPTR MethodID;
    GadgetInfo* gpi_GInfo;
    InputEvent* gpi_IEvent;
    LONG* gpi_Termination;  // the gadget-up's code when GMR_VERIFY is answered
    struct {
        WORD X;
        WORD Y;
    } gpi_Mouse;  // relative to the gadget's box
    APTR gpi_TabletData;
};

// GM_GOINACTIVE
struct gpGoInactive {
    IPTR MethodID;
    GadgetInfo* gpgi_GInfo;
    IPTR gpgi_Abort;  // 1: the host ended the activation
};

// GM_LAYOUT
struct gpLayout {
    IPTR MethodID;
    GadgetInfo* gpl_GInfo;
    IPTR gpl_Initial;  // TRUE on the first layout in a window
};

// GM_DOMAIN: the class fills gpd_Domain (Width, Height) and answers TRUE.
constexpr IPTR GDOMAIN_MINIMUM = 0;
constexpr IPTR GDOMAIN_NOMINAL = 1;
constexpr IPTR GDOMAIN_MAXIMUM = 2;
struct gpDomain {
    IPTR MethodID;
    GadgetInfo* gpd_GInfo;
    graphics::RastPort* gpd_RPort;  // may be nullptr
    SIPTR gpd_Which;
    IBox gpd_Domain;
    TagItem* gpd_Attrs;
};

// GM_EXTENT: apply the gadget's extent to gpe_Region by gpe_Action.
constexpr IPTR GEXTENT_CLEAR = 0;
constexpr IPTR GEXTENT_OR = 1;
constexpr IPTR GEXTENT_XOR = 2;
constexpr IPTR GEXTENT_AND = 3;
constexpr IPTR GMR_EXTENT_DONE = 64;
struct gpExtent {
    IPTR MethodID;
    GadgetInfo* gpe_GInfo;
    graphics::RastPort* gpe_RPort;
    graphics::Region* gpe_Region;
    IPTR gpe_Action;
    TagItem* gpe_Attrs;
};

// GM_HANDLESCROLL: the wheel; ie_Y of the event holds the step (negative up).
struct gpScroll {
    IPTR MethodID;
    GadgetInfo* gps_GInfo;
    InputEvent* gps_IEvent;
    LONG* gps_Result;
};
constexpr IPTR GMR_SCROLL_HANDLED = 8;

// GM_QUERY: type GMQ_HINTINFO asks the hint text for the event's position
// (window coordinates); answer GMR_QUERY_ANSWERED with *gpq_Data set, or
// GMR_QUERY_NONE.
constexpr IPTR GMQ_HINTINFO = 1;
constexpr IPTR GMR_QUERY_ANSWERED = 2;
constexpr IPTR GMR_QUERY_NONE = 4;
struct gpQuery {
    IPTR MethodID;
    GadgetInfo* gpq_GInfo;
    InputEvent* gpq_IEvent;
    IPTR gpq_Type;
    STRPTR* gpq_Data;
};

// GM_CLIPRECT: the host offers the visible part of the gadget; a class that
// clips its own drawing answers GMR_CLIPDONE.
constexpr IPTR GMR_CLIPDONE = 2;
struct gpClipRect {
    IPTR MethodID;
    GadgetInfo* gpc_GInfo;
    graphics::Rectangle* gpc_ClipRect;
    IPTR gpc_Flags;
};

// ---- image methods -------------------------------------------------------------
constexpr IPTR IM_DRAW = 0x202;
constexpr IPTR IM_HITTEST = 0x203;
constexpr IPTR IM_ERASE = 0x204;
constexpr IPTR IM_MOVE = 0x205;
constexpr IPTR IM_DRAWFRAME = 0x206;
constexpr IPTR IM_FRAMEBOX = 0x207;
constexpr IPTR IM_HITFRAME = 0x208;
constexpr IPTR IM_ERASEFRAME = 0x209;
constexpr IPTR IM_DOMAINFRAME = 0x20A;
constexpr IPTR IM_EXTENT = 0x20B;
constexpr IPTR IM_EXTENTFRAME = 0x20C;

// Image states
constexpr IPTR IDS_NORMAL = 0;
constexpr IPTR IDS_SELECTED = 1;
constexpr IPTR IDS_DISABLED = 2;
constexpr IPTR IDS_BUSY = 3;
constexpr IPTR IDS_INDETERMINATE = 4;
constexpr IPTR IDS_INACTIVENORMAL = 5;
constexpr IPTR IDS_INACTIVESELECTED = 6;
constexpr IPTR IDS_INACTIVEDISABLED = 7;
constexpr IPTR IDS_SELECTEDDISABLED = 8;

// IM_DRAW, IM_DRAWFRAME (the frame size is used by IM_DRAWFRAME only)
struct impDraw {
    IPTR MethodID;
    graphics::RastPort* imp_RPort;
    struct {
        WORD X;
        WORD Y;
    } imp_Offset;
    IPTR imp_State;
    DrawInfo* imp_DrInfo;
    struct {
        WORD Width;
        WORD Height;
    } imp_Dimensions;
};

// IM_HITTEST, IM_HITFRAME
struct impHitTest {
    IPTR MethodID;
    struct {
        WORD X;
        WORD Y;
    } imp_Point;
    struct {
        WORD Width;
        WORD Height;
    } imp_Dimensions;
};

// IM_ERASE, IM_ERASEFRAME
struct impErase {
    IPTR MethodID;
    graphics::RastPort* imp_RPort;
    struct {
        WORD X;
        WORD Y;
    } imp_Offset;
    struct {
        WORD Width;
        WORD Height;
    } imp_Dimensions;
};

// IM_EXTENT, IM_EXTENTFRAME: answered with GMR_EXTENT_DONE like GM_EXTENT.
struct impExtent {
    IPTR MethodID;
    graphics::RastPort* impe_RPort;
    graphics::Region* impe_Region;
    IPTR impe_Action;
    GadgetInfo* impe_GInfo;
    TagItem* impe_Attrs;
    IPTR impe_State;
};

// ---- calls -------------------------------------------------------------------------
// Sets attributes of a gadget shown in `win` (or not shown: win nullptr);
// from a thread other than the main one the change is queued, in order.
ULONG SetGadgetAttrsA(Gadget* g, Window* win, Requester* req, const TagItem* tags);
template <typename... A>
ULONG SetGadgetAttrs(Gadget* g, Window* win, Requester* req, A... args) {
    IPTR t[] = {ToIPTR(args)..., 0, 0};
    return SetGadgetAttrsA(g, win, req, reinterpret_cast<const TagItem*>(t));
}
// Runs a method on a gadget with the GadgetInfo of its window.
IPTR DoGadgetMethodA(Gadget* g, Window* win, Requester* req, Msg msg);
template <typename... A>
IPTR DoGadgetMethod(Gadget* g, Window* win, Requester* req, IPTR methodID, A... args) {
    IPTR m[] = {methodID, ToIPTR(args)...};
    return DoGadgetMethodA(g, win, req, reinterpret_cast<Msg>(m));
}
// Makes the gadget the window's active one (main thread): a shown gadget's
// view takes it (the keyboard focus, a pop-up; a gadget that draws itself
// gets GM_GOACTIVE), one not shown gets GM_GOACTIVE with the window's
// GadgetInfo. FALSE for no gadget, or one neither shown nor given a window.
BOOL ActivateGadget(Gadget* g, Window* win, Requester* req);
// A RastPort to draw the gadget in now; release it to show the drawing.
graphics::RastPort* ObtainGIRPort(GadgetInfo* gi);
void ReleaseGIRPort(graphics::RastPort* rp);
// GM_RENDER through an obtained RastPort.
void DoRender(Object* o, GadgetInfo* gi, ULONG flags);

// GadgetBox: domain kinds and flags
constexpr ULONG GBD_WINDOW = 0;
constexpr ULONG GBD_GINFO = 3;
constexpr ULONG GBF_BOUNDS = 1;  // answer an IBox (else a graphics::Rectangle)
BOOL GadgetBox(Gadget* g, APTR domain, ULONG domainType, ULONG flags, APTR box);

// Image drawing
void DrawImageState(graphics::RastPort* rp, Image* image, LONG left, LONG top, ULONG state, DrawInfo* dri);
void DrawImage(graphics::RastPort* rp, Image* image, LONG left, LONG top);
void DisposeImage(Image* image);  // = DisposeObject for image objects

// Notification helper for classes: sends OM_NOTIFY {tags} through the object's
// class chain (gadgetclass and icclass apply ICA_TARGET and ICA_MAP).
IPTR NotifyAttrsA(Object* o, GadgetInfo* gi, ULONG flags, const TagItem* tags);
template <typename... A>
IPTR NotifyAttrs(Object* o, GadgetInfo* gi, ULONG flags, A... args) {
    IPTR t[] = {ToIPTR(args)..., 0, 0};
    return NotifyAttrsA(o, gi, flags, reinterpret_cast<const TagItem*>(t));
}

}  // namespace intuition
