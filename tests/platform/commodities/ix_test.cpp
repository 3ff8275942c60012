// Input descriptions: which texts are valid and which events they match.
#include <gtest/gtest.h>

#include "platform/commodities/ix.h"

namespace {

using namespace commodities;
using namespace intuition;

// Parses short key descriptions into IX records with ParseIX and holds each result against a
// table. Texts that must be refused come first, then accepted texts whose records are run against
// hand-made events with MatchIX, and last a few records turned into X11 key symbols by KeySymOfIX.
// The tests share no state; a record means something only after ParseIX has returned 0 for it.
constexpr UWORD LSHIFT = IEQUALIFIER_LSHIFT, RSHIFT = IEQUALIFIER_RSHIFT, CAPS = IEQUALIFIER_CAPSLOCK,
                CTRL = IEQUALIFIER_CONTROL, LALT = IEQUALIFIER_LALT, RALT = IEQUALIFIER_RALT,
                LCMD = IEQUALIFIER_LCOMMAND, REPEAT = IEQUALIFIER_REPEAT;

InputEvent key(UWORD code, UWORD qualifier, UBYTE cls = IECLASS_RAWKEY) {
    InputEvent e;
    e.ie_Class = cls;
    e.ie_Code = code;
    e.ie_Qualifier = qualifier;
    return e;
}

TEST(ParseIX, RefusesDescriptionsThatNameNoUsableKey) {
    // Among these are texts with no key at all, an unknown word, words after the key, as in "e
    // lcommand" and "lcommand e f", and a key with a minus in front.
    for (const char* bad : {"", "   ", "rawkey", "lcommand", "rawkey -capslock lcommand", "rawkey lcommand foo",
                            "e lcommand", "lcommand e f", "rawkey -e", "f13", "ctrl ctrl-e"}) {
        IX ix;
        // A marker value: a parser that stored the key of "lcommand e f" before meeting the
        // surplus "f" would overwrite it and be caught.
        ix.ix_Code = 0x1234;
        EXPECT_EQ(ParseIX(bad, &ix), -1) << '"' << bad << '"';
        EXPECT_EQ(ix.ix_Code, 0x1234) << "a refused description leaves the record alone: " << bad;
    }
    // With both pointers null, the refusal must come before anything is written through the
    // record.
    EXPECT_EQ(ParseIX(nullptr, nullptr), -1);
}

// A false `matches` still needs a description that parses; only the event differs from it.
struct MatchCase {
    const char* description;
    InputEvent event;
    bool matches;
};

TEST(ParseIX, DescriptionsMatchTheEventsTheyName) {
    const MatchCase cases[] = {
        // The default hot key: Left-Amiga E with Caps Lock ignored, key press only.
        {"rawkey -capslock lcommand e", key(0x12, LCMD), true},
        {"rawkey -capslock lcommand e", key(0x12, LCMD | CAPS), true},
        {"rawkey -capslock lcommand e", key(0x12, LCMD | REPEAT), true},
        {"rawkey -capslock lcommand e", key(0x12, 0), false},
        {"rawkey -capslock lcommand e", key(0x12, LCMD | LSHIFT), false},
        {"rawkey -capslock lcommand e", key(0x12 | IECODE_UP_PREFIX, LCMD), false},
        {"rawkey -capslock lcommand e", key(0x13, LCMD), false},
        {"rawkey -capslock lcommand e", key(0x12, LCMD, IECLASS_RAWMOUSE), false},
        // Without "-capslock" the lock must be off; case does not matter.
        {"RawKey LCommand E", key(0x12, LCMD | CAPS), false},
        // What the recorder writes: synonyms stand for either key.
        {"ctrl alt f1", key(0x50, CTRL | RALT), true},
        {"ctrl alt f1", key(0x50, CTRL | LALT | RALT), true},
        {"ctrl alt f1", key(0x50, CTRL), false},
        {"shift a", key(0x20, RSHIFT), true},
        {"lshift a", key(0x20, RSHIFT), false},
        {"caps x", key(0x32, CAPS), true},
        {"caps x", key(0x32, LSHIFT), true},
        {"caps x", key(0x32, 0), false},
        {"-CAPSLOCK ctrl return", key(0x44, CTRL | CAPS), true},
        // Up strokes.
        {"upstroke f5", key(0x54 | IECODE_UP_PREFIX, 0), true},
        {"upstroke f5", key(0x54, 0), false},
        {"-upstroke f5", key(0x54, 0), true},
        {"-upstroke f5", key(0x54 | IECODE_UP_PREFIX, 0), true},
        // Keypad keys, punctuation and named keys.
        {"numericpad 1", key(0x1D, IEQUALIFIER_NUMERICPAD), true},
        {"numericpad 1", key(0x01, IEQUALIFIER_NUMERICPAD), false},
        {"ctrl ,", key(0x38, CTRL), true},
        {"shift ?", key(0x3A, LSHIFT), true},
        {"alt del", key(0x46, LALT), true},
        // Mouse events need no key.
        {"rawmouse", key(0x68, 0, IECLASS_RAWMOUSE), true},
    };
    for (const MatchCase& c : cases) {
        IX ix;
        // A refused description ends the test here, since matching against an unfilled record
        // would prove nothing. A wrong match below only gets reported, and the remaining rows
        // still run.
        ASSERT_EQ(ParseIX(c.description, &ix), 0) << c.description;
        EXPECT_EQ(MatchIX(&c.event, &ix) != 0, c.matches)
            << '"' << c.description << "\" code " << c.event.ie_Code << " qualifier " << c.event.ie_Qualifier;
    }
}

TEST(ParseIX, KeysHaveTheirX11Symbols) {
    // One record serves all three parses, so each must replace the key left by the one before.
    IX ix;
    ASSERT_EQ(ParseIX("-capslock lcommand e", &ix), 0);
    EXPECT_EQ(KeySymOfIX(&ix), 0x65u);
    ASSERT_EQ(ParseIX("upstroke f12", &ix), 0);
    EXPECT_EQ(KeySymOfIX(&ix), 0xFFC9u);
    ASSERT_EQ(ParseIX("numericpad 7", &ix), 0);
    // The keypad's own symbol, not the 0x37 of the digit 7 in the main row.
    EXPECT_EQ(KeySymOfIX(&ix), 0xFFB7u);
}

}  // namespace
