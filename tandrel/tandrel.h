// The picture-flow gadget class "tandrel.gadget": what a client needs to
// create the gadget, hand it pictures and read its clicks back.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace graphics {
struct BitMap;
}

namespace tandrel {

constexpr utility::Tag TANDREL_Dummy = utility::TAG_USER + 0x4000000;
constexpr utility::Tag TANDREL_Nodes = TANDREL_Dummy + 1;            // (exec::List*) ISG; ~0 drops the list, keeps the items
constexpr utility::Tag TANDREL_NodeType = TANDREL_Dummy + 2;         // (LONG) ISG, TANDREL_NODE_*
constexpr utility::Tag TANDREL_Vertical = TANDREL_Dummy + 3;         // (BOOL) ISG
constexpr utility::Tag TANDREL_Current = TANDREL_Dummy + 4;          // (LONG) SGN; -1 = none
constexpr utility::Tag TANDREL_CurrentPosition = TANDREL_Dummy + 5;  // (LONG) ISG, TANDREL_POS_*
constexpr utility::Tag TANDREL_Style = TANDREL_Dummy + 6;            // (LONG) ISG, TANDREL_STYLE_*
constexpr utility::Tag TANDREL_Effect = TANDREL_Dummy + 7;           // (LONG) ISG, TANDREL_EFFECT_*
constexpr utility::Tag TANDREL_SpareWord = TANDREL_Dummy + 8;        // (WORD) ISG, stored only
constexpr utility::Tag TANDREL_ClickType = TANDREL_Dummy + 9;        // (LONG) G, TANDREL_CLICK_*
constexpr utility::Tag TANDREL_ClickedIndex = TANDREL_Dummy + 10;    // (LONG) G; -1 beside the items
constexpr utility::Tag TANDREL_NoUpscale = TANDREL_Dummy + 11;       // (BOOL) IS
constexpr utility::Tag TANDREL_SpareLong = TANDREL_Dummy + 12;       // (LONG) ISG, stored only
constexpr utility::Tag TANDREL_ShowName = TANDREL_Dummy + 13;        // (BOOL) IS
constexpr utility::Tag TANDREL_HintMode = TANDREL_Dummy + 14;        // (LONG) IS, TANDREL_HINT_*
constexpr utility::Tag TANDREL_ClickedNode = TANDREL_Dummy + 15;     // (exec::Node*) G
constexpr utility::Tag TANDREL_NewNode = TANDREL_Dummy + 16;         // (TandrelNode*) G: a new, cleared node
constexpr utility::Tag TANDREL_FreeNode = TANDREL_Dummy + 17;        // (TandrelNode*) S: frees a node of NewNode

enum : LONG { TANDREL_NODE_PATH = 0, TANDREL_NODE_BITMAP = 1, TANDREL_NODE_TANDREL = 2 };
enum : LONG { TANDREL_POS_START = 0, TANDREL_POS_CENTRE = 1 };
enum : LONG { TANDREL_STYLE_PLAIN = 0, TANDREL_STYLE_FILMSTRIP = 1, TANDREL_STYLE_3D = 2 };
enum : LONG { TANDREL_EFFECT_NONE = 0, TANDREL_EFFECT_REFLECTION = 1 };
enum : LONG { TANDREL_CLICK_WHEEL = 0, TANDREL_CLICK_DOUBLE = 1, TANDREL_CLICK_SINGLE = 2 };
enum : LONG { TANDREL_HINT_NONE = 0, TANDREL_HINT_FILEPART = 1, TANDREL_HINT_PATH = 2, TANDREL_HINT_TOOLTIP = 3 };

// A source node for TANDREL_NodeType 2. The client owns it; the gadget only
// reads it. The carried value and the user values are pointer-sized so that
// a client can keep a pointer there.
struct TandrelNode {
    exec::MinNode tn_Node;
    ULONG tn_Reserved;               // neither read nor written; leave it 0
    STRPTR tn_Path;                  // loaded when there is no bitmap
    graphics::BitMap* tn_BitMap;     // a ready picture, never freed by the gadget
    LONG tn_Width;                   // 0: asked of the bitmap
    LONG tn_Height;
    IPTR tn_Carried;                 // copied, never interpreted
    STRPTR tn_Tooltip;               // the hint of TANDREL_HINT_TOOLTIP
    IPTR tn_UserData1;               // copied, never interpreted
    IPTR tn_UserData2;
};

constexpr const char* TANDREL_CLASS_NAME = "tandrel.gadget";
constexpr UWORD TANDREL_MIN_VERSION = 1;
constexpr UWORD TANDREL_MIN_REVISION = 7;

}  // namespace tandrel
