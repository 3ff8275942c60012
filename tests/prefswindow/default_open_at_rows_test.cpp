// The start location chooser shows each fixed location the user stored on
// its own row; kinds outside that range fall back to "Custom...".
#include <gtest/gtest.h>

#include "prefswindow/enable_rules.h"

namespace {

TEST(DefaultOpenAtRows, EachFixedLocationKindKeepsItsRowAndOthersAreCustom) {
    for (LONG kind = 2; kind <= 7; ++kind) EXPECT_EQ(DefaultOpenAtRow(kind, ""), kind) << kind;
    for (LONG kind : {0, 1, 10, 12, 14}) EXPECT_EQ(DefaultOpenAtRow(kind, "Work:"), 0) << kind;
    EXPECT_EQ(DefaultOpenAtRow(8, nullptr), 8) << "no stored path: the recent list";
}

}  // namespace
