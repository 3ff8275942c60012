// InfoData: a private gadget class for read-only information. It shows one
// column of lines, each a label on the left and a value to its right (a
// text, a number, a separator bar or an image); values that do not fit are
// cut and marked with "...". Only changed lines are redrawn.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/screen.h"

// Attributes: I at creation, S by OM_SET/OM_UPDATE, G by OM_GET; "line"
// attributes act on the current line (see INFODATA_PickLine).
constexpr utility::Tag INFODATA_BackgroundPen = 0x80000001;  // LONG, ISG: -1 the screen's background
constexpr utility::Tag INFODATA_BackgroundColor = 0x80000002; // STRPTR RRGGBB, IS
constexpr utility::Tag INFODATA_Transparent = 0x80000003;    // BOOL, ISG
constexpr utility::Tag INFODATA_Frame = 0x80000004;          // BOOL, IG (TRUE)
constexpr utility::Tag INFODATA_Gap = 0x80000005;            // LONG, IG
constexpr utility::Tag INFODATA_Margin = 0x80000006;         // LONG, IG
constexpr utility::Tag INFODATA_LineSpacing = 0x80000007;    // LONG, IG
constexpr utility::Tag INFODATA_CutText = 0x80000008;        // BOOL, ISG (TRUE)
constexpr utility::Tag INFODATA_MinChars = 0x80000009;       // LONG, IG (1)
constexpr utility::Tag INFODATA_MaxChars = 0x8000000A;       // LONG, IG (32767: no maximum)
constexpr utility::Tag INFODATA_Lines = 0x8000000B;          // LONG, IG: makes the lines
constexpr utility::Tag INFODATA_PickLine = 0x8000000C;       // LONG, IS: the current line
constexpr utility::Tag INFODATA_Label = 0x8000000D;          // STRPTR, IS line (copied)
constexpr utility::Tag INFODATA_LabelPen = 0x8000000E;       // LONG, IS line
constexpr utility::Tag INFODATA_LabelColor = 0x8000000F;     // STRPTR RRGGBB, IS line
constexpr utility::Tag INFODATA_LabelStyle = 0x80000010;     // LONG soft style, IS line
constexpr utility::Tag INFODATA_LabelAlign = 0x80000011;     // LONG 0 left 1 centre 2 right, IS line
constexpr utility::Tag INFODATA_Value = 0x80000012;          // STRPTR, IS line (copied)
constexpr utility::Tag INFODATA_Number = 0x80000013;         // LONG, IS line: the value as "%ld"
constexpr utility::Tag INFODATA_ValuePen = 0x80000014;       // LONG, IS line
constexpr utility::Tag INFODATA_ValueColor = 0x80000015;     // STRPTR RRGGBB, IS line
constexpr utility::Tag INFODATA_ValueStyle = 0x80000016;     // LONG soft style, IS line
constexpr utility::Tag INFODATA_ValueAlign = 0x80000017;     // LONG, IS line
constexpr utility::Tag INFODATA_Separator = 0x80000018;      // LONG (16 bits), IS line
constexpr utility::Tag INFODATA_Image = 0x80000019;          // Object*, IS line (not owned)
constexpr utility::Tag INFODATA_ImageAlign = 0x8000001A;     // LONG, IS line
constexpr utility::Tag INFODATA_FrameStyle = 0x8000001B;     // LONG bevel style, I (14)
// The second name of the backfill hook attribute (the same as GA_BackFill).
constexpr utility::Tag INFODATA_BackFill = 0x85000001;

extern intuition::Class* InfoDataClass;  // nullptr until InfoData_Init

// Makes the class (superclass "gadgetclass"); FALSE when it cannot be made.
BOOL InfoData_Init();
void InfoData_ShutDown();

// The nearest pen of the screen for an RRGGBB text; -1 without a screen or
// for a text that is not six hexadecimal digits.
LONG Class_ObtainPenFromHex(intuition::Screen* screen, CONST_STRPTR hex);
// The pixel width of a text in the RastPort's current font.
LONG Class_TextLength(graphics::RastPort* rp, CONST_STRPTR text);
