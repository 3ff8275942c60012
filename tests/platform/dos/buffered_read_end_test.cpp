// A file read a character or a line at a time ends where the file does: the
// last byte, then the end, again and again, never a byte from past it.
#include <string>

#include "dos_tree.h"

using namespace dos;

TEST_F(DosTree, CharactersAndLinesEndWithTheFile) {
    WriteHost("data/two", "ab");
    BPTR file = Open("DH1:two", MODE_OLDFILE);
    ASSERT_NE(file, ZERO);
    EXPECT_EQ(FGetC(file), 'a');
    EXPECT_EQ(FGetC(file), 'b');
    for (int again = 0; again < 3; ++again) EXPECT_EQ(FGetC(file), -1) << again;
    EXPECT_TRUE(Close(file));

    WriteHost("data/lines", "one\nlast");
    file = Open("DH1:lines", MODE_OLDFILE);
    ASSERT_NE(file, ZERO);
    char line[16];
    ASSERT_NE(FGets(file, line, sizeof line), nullptr);
    EXPECT_EQ(std::string(line), "one\n");
    ASSERT_NE(FGets(file, line, sizeof line), nullptr);
    EXPECT_EQ(std::string(line), "last");
    EXPECT_EQ(FGets(file, line, sizeof line), nullptr);
    EXPECT_TRUE(Close(file));
}
