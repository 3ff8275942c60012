// Random text through every parser here: whatever a script or a user types,
// the answer is a result or an error, never a crash or a hang.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/dos/cmdline.h"
#include "platform/dos/patterns.h"
#include "platform/dos/readargs.h"

namespace {

// Draws 0 to 40 bytes, mostly characters that mean something to one of the parsers. The bytes
// beyond ASCII are picked one at a time, so the text is often not valid UTF-8. There is no NUL
// among them, so c_str() passes on the whole text.
std::string randomText(std::mt19937& rng) {
    static const std::string alphabet = "#?~%[]()|'*\"=;<> \t\nab-AZ/:\xC3\xA9\xFF";
    std::uniform_int_distribution<size_t> length(0, 40), pick(0, alphabet.size() - 1);
    std::string s;
    for (size_t n = length(rng); n > 0; --n)
        s += alphabet[pick(rng)];
    return s;
}

TEST(Robustness, RandomInputToEveryParser) {
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string text = randomText(rng);
        // Twice the length plus two is the size that is enough for any pattern.
        std::string tokens(text.size() * 2 + 2, '\0');
        LONG r = dos::ParsePatternNoCase(text.c_str(), tokens.data(), static_cast<LONG>(tokens.size()));
        ASSERT_TRUE(r >= -1 && r <= 1) << text;
        // Only a buffer that parsed is matched. The answer is ignored: the call just has to
        // return.
        if (r >= 0)
            dos::MatchPatternNoCase(tokens.c_str(), randomText(rng).c_str());

        dos::ParsedCommandLine line;
        // A refused line is a valid outcome here, so only accepted ones go through the quoting
        // round trip.
        if (dos::TokenizeCommandLine(text, line) && !line.words.empty()) {
            // Every word, quoted again, reads back the same.
            std::string again;
            for (const auto& w : line.words)
                again += dos::QuoteArgument(w.text) + " ";
            dos::ParsedCommandLine back;
            ASSERT_TRUE(dos::TokenizeCommandLine(again, back)) << again;
            ASSERT_EQ(back.words.size(), line.words.size()) << again;
            for (size_t i = 0; i < back.words.size(); ++i)
                EXPECT_EQ(back.words[i].text, line.words[i].text);
        }

        std::vector<IPTR> array(4, 0);
        dos::RDArgs* rd = dos::AllocRDArgs();
        rd->RDA_Source.CS_Buffer = text.data();
        rd->RDA_Source.CS_Length = static_cast<LONG>(text.size());
        // Success and error are both fine; the answers are freed only if there are any.
        if (dos::ReadArgs("NAME,A=ALL/S,N/K/N,REST/M", array.data(), rd))
            dos::FreeArgs(rd);
        dos::FreeRDArgs(rd);
    }
}

}  // namespace
