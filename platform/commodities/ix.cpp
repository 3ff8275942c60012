/*
 * Turns a description into an IX in one pass over its lower-cased words, and tests events against
 * the result by comparing values under masks. Parsing sets each value together with its mask, so
 * matching needs no knowledge of the text. Names that cover several keys also leave a flag in
 * ix_QualSame, which normalise uses to make those keys equal before the comparison. Key names and
 * key symbols come from the key table.
 */
#include "platform/commodities/ix.h"

#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/commodities/keynames.h"

namespace commodities {

namespace {

using namespace intuition;

struct ClassName {
    const char* name;
    UBYTE cls;
    // When false, parsing rejects a key name and clears the code mask, so events match whatever
    // their code.
    bool needsKey;
};

const ClassName kClasses[] = {
    {"rawkey", IECLASS_RAWKEY, true},
    {"rawmouse", IECLASS_RAWMOUSE, false},
};

struct QualifierName {
    const char* name;
    UWORD bits;
    // IXSYM flag for a name that any one of several keys satisfies; 0 where the bits are compared
    // as they are.
    UWORD same;
};

const QualifierName kQualifiers[] = {
    {"lshift", IEQUALIFIER_LSHIFT, 0},
    {"rshift", IEQUALIFIER_RSHIFT, 0},
    {"shift", IEQUALIFIER_LSHIFT | IEQUALIFIER_RSHIFT, IXSYM_SHIFT},
    {"capslock", IEQUALIFIER_CAPSLOCK, 0},
    {"caps", IEQUALIFIER_LSHIFT | IEQUALIFIER_RSHIFT | IEQUALIFIER_CAPSLOCK, IXSYM_CAPS},
    {"control", IEQUALIFIER_CONTROL, 0},
    {"ctrl", IEQUALIFIER_CONTROL, 0},
    {"lalt", IEQUALIFIER_LALT, 0},
    {"ralt", IEQUALIFIER_RALT, 0},
    {"alt", IEQUALIFIER_LALT | IEQUALIFIER_RALT, IXSYM_ALT},
    {"lcommand", IEQUALIFIER_LCOMMAND, 0},
    {"rcommand", IEQUALIFIER_RCOMMAND, 0},
    {"numericpad", IEQUALIFIER_NUMERICPAD, 0},
    {"repeat", IEQUALIFIER_REPEAT, 0},
    {"midbutton", IEQUALIFIER_MIDBUTTON, 0},
    {"rbutton", IEQUALIFIER_RBUTTON, 0},
    {"leftbutton", IEQUALIFIER_LEFTBUTTON, 0},
};

const QualifierName* findQualifier(const std::string& word) {
    for (const QualifierName& q : kQualifiers)
        if (word == q.name) return &q;
    return nullptr;
}

std::vector<std::string> lowerWords(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) {
        // The cast matters: tolower is undefined for negative values, which a plain char above
        // 0x7F can have.
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        words.push_back(w);
    }
    return words;
}

// If one key of a group is held, the whole group is set; if none is, nothing changes, so "shift"
// still needs a Shift key.
UWORD normalise(UWORD q, UWORD same) {
    constexpr UWORD shifts = IEQUALIFIER_LSHIFT | IEQUALIFIER_RSHIFT;
    constexpr UWORD alts = IEQUALIFIER_LALT | IEQUALIFIER_RALT;
    if ((same & IXSYM_SHIFT) && (q & shifts)) q |= shifts;
    if ((same & IXSYM_CAPS) && (q & (shifts | IEQUALIFIER_CAPSLOCK))) q |= shifts | IEQUALIFIER_CAPSLOCK;
    if ((same & IXSYM_ALT) && (q & alts)) q |= alts;
    return q;
}

}  // namespace

LONG ParseIX(CONST_STRPTR description, IX* ix) {
    if (!description || !ix) return -1;
    std::vector<std::string> words = lowerWords(description);
    size_t i = 0;
    // Filled locally and copied to the caller only at the end, so a failed parse changes nothing.
    IX out;
    out.ix_Class = IECLASS_RAWKEY;
    bool needsKey = true;
    if (i < words.size())
        for (const ClassName& c : kClasses)
            if (words[i] == c.name) {
                out.ix_Class = c.cls;
                needsKey = c.needsKey;
                if (!needsKey) out.ix_CodeMask = 0;
                ++i;
                break;
            }
    const KeyName* key = nullptr;
    for (; i < words.size(); ++i) {
        std::string w = words[i];
        // A lone "-" is the minus key, so the prefix counts only when something follows it.
        bool dontCare = w.size() > 1 && w[0] == '-';
        if (dontCare) w.erase(0, 1);
        if (w == "upstroke") {
            if (dontCare) out.ix_CodeMask &= static_cast<UWORD>(~IECODE_UP_PREFIX);
            else out.ix_Code |= IECODE_UP_PREFIX;
            continue;
        }
        if (const QualifierName* q = findQualifier(w)) {
            if (dontCare) {
                // Only the mask changes, so the qualifier is ignored whether held or not.
                out.ix_QualMask &= static_cast<UWORD>(~q->bits);
            } else {
                // Adding to the mask matters for names outside IX_NORMALQUALS, such as
                // "numericpad", which are otherwise not compared.
                out.ix_Qualifier |= q->bits;
                out.ix_QualMask |= q->bits;
                out.ix_QualSame |= q->same;
            }
            continue;
        }
        // The key ends the description; it exists only for raw keys.
        if (dontCare || !needsKey || i + 1 != words.size()) return -1;
        key = FindKeyName(w);
        if (!key) return -1;
    }
    if (needsKey && !key) return -1;
    if (key) {
        // "numericpad 7" takes the keypad code 0x3D instead of 0x07. A key without a keypad twin
        // keeps its normal code. The code is combined by OR to preserve a release bit set by
        // "upstroke".
        bool keypad = (out.ix_Qualifier & IEQUALIFIER_NUMERICPAD) && key->keypadCode != kNoKey;
        out.ix_Code |= keypad ? key->keypadCode : key->code;
    }
    *ix = out;
    return 0;
}

BOOL MatchIX(const InputEvent* event, const IX* ix) {
    if (!event || !ix || event->ie_Class != ix->ix_Class) return FALSE;
    if ((event->ie_Code ^ ix->ix_Code) & ix->ix_CodeMask) return FALSE;
    // Both sides are widened alike: for "shift a" with only the left Shift held, both become left
    // plus right and the difference is 0.
    UWORD have = normalise(event->ie_Qualifier, ix->ix_QualSame);
    UWORD want = normalise(ix->ix_Qualifier, ix->ix_QualSame);
    return ((have ^ want) & ix->ix_QualMask) == 0 ? TRUE : FALSE;
}

ULONG KeySymOfIX(const IX* ix) {
    if (!ix || ix->ix_Class != IECLASS_RAWKEY) return 0;
    // The key table holds codes without the release bit, so an "upstroke" description would find
    // no symbol otherwise.
    return KeySymOfRawKey(static_cast<UWORD>(ix->ix_Code & ~IECODE_UP_PREFIX));
}

}  // namespace commodities
