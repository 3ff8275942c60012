/*
 * Translates Qt key codes, modifiers and mouse buttons into Amiga raw-key codes and IEQUALIFIER
 * bits. Two constant tables, built on first use, hold the key codes: the keypad table is tried
 * first for keypad keys, and the main table serves the rest. Qualifiers are worked out from the
 * flags passed in or, for CurrentQualifier, from what Qt reports at the moment of the call.
 * Nothing here keeps state between calls.
 */
#include "platform/intuition/keymap.h"

#include <QGuiApplication>
#include <unordered_map>

#include "platform/intuition/inputevent.h"

namespace intuition {

namespace {

// Raw codes name a key's position while Qt names the symbol typed, so both symbols of a key share
// a code: Key_1 and Key_Exclam are both 0x01. The pairs follow the US layout. Codes stay below
// 0x80, leaving that bit free for IECODE_UP.
const std::unordered_map<int, UWORD>& MainKeys() {
    static const std::unordered_map<int, UWORD> keys = {
        {Qt::Key_QuoteLeft, 0x00}, {Qt::Key_AsciiTilde, 0x00},
        {Qt::Key_1, 0x01}, {Qt::Key_Exclam, 0x01}, {Qt::Key_2, 0x02}, {Qt::Key_At, 0x02},
        {Qt::Key_3, 0x03}, {Qt::Key_NumberSign, 0x03}, {Qt::Key_4, 0x04}, {Qt::Key_Dollar, 0x04},
        {Qt::Key_5, 0x05}, {Qt::Key_Percent, 0x05}, {Qt::Key_6, 0x06}, {Qt::Key_AsciiCircum, 0x06},
        {Qt::Key_7, 0x07}, {Qt::Key_Ampersand, 0x07}, {Qt::Key_8, 0x08}, {Qt::Key_Asterisk, 0x08},
        {Qt::Key_9, 0x09}, {Qt::Key_ParenLeft, 0x09}, {Qt::Key_0, 0x0A}, {Qt::Key_ParenRight, 0x0A},
        {Qt::Key_Minus, 0x0B}, {Qt::Key_Underscore, 0x0B}, {Qt::Key_Equal, 0x0C}, {Qt::Key_Plus, 0x0C},
        {Qt::Key_Backslash, 0x0D}, {Qt::Key_Bar, 0x0D},
        {Qt::Key_Q, 0x10}, {Qt::Key_W, 0x11}, {Qt::Key_E, 0x12}, {Qt::Key_R, 0x13}, {Qt::Key_T, 0x14},
        {Qt::Key_Y, 0x15}, {Qt::Key_U, 0x16}, {Qt::Key_I, 0x17}, {Qt::Key_O, 0x18}, {Qt::Key_P, 0x19},
        {Qt::Key_BracketLeft, 0x1A}, {Qt::Key_BraceLeft, 0x1A}, {Qt::Key_BracketRight, 0x1B},
        {Qt::Key_BraceRight, 0x1B},
        {Qt::Key_A, 0x20}, {Qt::Key_S, 0x21}, {Qt::Key_D, 0x22}, {Qt::Key_F, 0x23}, {Qt::Key_G, 0x24},
        {Qt::Key_H, 0x25}, {Qt::Key_J, 0x26}, {Qt::Key_K, 0x27}, {Qt::Key_L, 0x28},
        {Qt::Key_Semicolon, 0x29}, {Qt::Key_Colon, 0x29}, {Qt::Key_Apostrophe, 0x2A}, {Qt::Key_QuoteDbl, 0x2A},
        {Qt::Key_Z, 0x31}, {Qt::Key_X, 0x32}, {Qt::Key_C, 0x33}, {Qt::Key_V, 0x34}, {Qt::Key_B, 0x35},
        {Qt::Key_N, 0x36}, {Qt::Key_M, 0x37}, {Qt::Key_Comma, 0x38}, {Qt::Key_Less, 0x38},
        {Qt::Key_Period, 0x39}, {Qt::Key_Greater, 0x39}, {Qt::Key_Slash, 0x3A}, {Qt::Key_Question, 0x3A},
        {Qt::Key_Space, 0x40}, {Qt::Key_Backspace, 0x41}, {Qt::Key_Tab, 0x42}, {Qt::Key_Backtab, 0x42},
        {Qt::Key_Return, 0x44}, {Qt::Key_Escape, 0x45}, {Qt::Key_Delete, 0x46}, {Qt::Key_Insert, 0x47},
        {Qt::Key_PageUp, 0x48}, {Qt::Key_PageDown, 0x49}, {Qt::Key_F11, 0x4B},
        {Qt::Key_Up, 0x4C}, {Qt::Key_Down, 0x4D}, {Qt::Key_Right, 0x4E}, {Qt::Key_Left, 0x4F},
        {Qt::Key_F1, 0x50}, {Qt::Key_F2, 0x51}, {Qt::Key_F3, 0x52}, {Qt::Key_F4, 0x53}, {Qt::Key_F5, 0x54},
        {Qt::Key_F6, 0x55}, {Qt::Key_F7, 0x56}, {Qt::Key_F8, 0x57}, {Qt::Key_F9, 0x58}, {Qt::Key_F10, 0x59},
        {Qt::Key_Help, 0x5F},
        {Qt::Key_Shift, 0x60}, {Qt::Key_CapsLock, 0x62}, {Qt::Key_Control, 0x63}, {Qt::Key_Alt, 0x64},
        {Qt::Key_AltGr, 0x65}, {Qt::Key_Meta, 0x66}, {Qt::Key_Super_L, 0x66}, {Qt::Key_Super_R, 0x67},
        {Qt::Key_F12, 0x6F}, {Qt::Key_Home, 0x70}, {Qt::Key_End, 0x71},
    };
    return keys;
}

// Digits and signs with a key of their own on the keypad: Key_1 is 0x1D here but 0x01 in MainKeys.
const std::unordered_map<int, UWORD>& KeypadKeys() {
    static const std::unordered_map<int, UWORD> keys = {
        {Qt::Key_0, 0x0F}, {Qt::Key_1, 0x1D}, {Qt::Key_2, 0x1E}, {Qt::Key_3, 0x1F}, {Qt::Key_4, 0x2D},
        {Qt::Key_5, 0x2E}, {Qt::Key_6, 0x2F}, {Qt::Key_7, 0x3D}, {Qt::Key_8, 0x3E}, {Qt::Key_9, 0x3F},
        {Qt::Key_Period, 0x3C}, {Qt::Key_Comma, 0x3C}, {Qt::Key_Minus, 0x4A}, {Qt::Key_Enter, 0x43},
        {Qt::Key_ParenLeft, 0x5A}, {Qt::Key_ParenRight, 0x5B}, {Qt::Key_Slash, 0x5C},
        {Qt::Key_Asterisk, 0x5D}, {Qt::Key_Plus, 0x5E},
    };
    return keys;
}

}  // namespace

UWORD RawKeyFromQt(int qtKey, bool keypad) {
    // Qt keeps Key_Enter for the keypad and Key_Return (0x44) for the main block, so this key
    // needs no keypad flag.
    if (qtKey == Qt::Key_Enter) return 0x43;
    if (keypad) {
        auto it = KeypadKeys().find(qtKey);
        if (it != KeypadKeys().end()) return it->second;
    }
    // Also reached by keypad keys that the keypad table lacks, such as Home with Num Lock off,
    // which gives 0x70. A miss answers RAWKEY_NONE rather than 0, since 0x00 is a real code.
    auto it = MainKeys().find(qtKey);
    return it == MainKeys().end() ? RAWKEY_NONE : it->second;
}

// Qt's modifier flags don't tell left from right, so a right Shift also sets IEQUALIFIER_LSHIFT.
// They have no flag for Caps Lock, so its state doesn't show in the result.
UWORD QualifierFromModifiers(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
    UWORD q = 0;
    if (mods & Qt::ShiftModifier) q |= IEQUALIFIER_LSHIFT;
    if (mods & Qt::ControlModifier) q |= IEQUALIFIER_CONTROL;
    if (mods & Qt::AltModifier) q |= IEQUALIFIER_LALT;
    if (mods & Qt::MetaModifier) q |= IEQUALIFIER_LCOMMAND;
    if (mods & Qt::KeypadModifier) q |= IEQUALIFIER_NUMERICPAD;
    if (buttons & Qt::LeftButton) q |= IEQUALIFIER_LEFTBUTTON;
    if (buttons & Qt::RightButton) q |= IEQUALIFIER_RBUTTON;
    if (buttons & Qt::MiddleButton) q |= IEQUALIFIER_MIDBUTTON;
    return q;
}

UWORD CurrentQualifier() {
    // The keyboard query goes through the application's platform plugin, so without an application
    // the answer is 0.
    if (!QGuiApplication::instance()) return 0;
    return QualifierFromModifiers(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons());
}

}  // namespace intuition
